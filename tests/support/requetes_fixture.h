#pragma once
// Sheet codes picked by their format, and rows the record writers do not cover (back, referees,
// signatures), for the tests of the sheet queries and checks.
#include <cstdint>
#include <string>

#include "core/catalogue.h"
#include "core/tdata.h"
#include "support/feuille_builder.h"

namespace talvo::test {

// The first code of the catalogue with that many player lines (-1: any), doubles (-1: any) and
// games (-1: any); 0 when none.
inline int CodeAvec(int joueurs, int doubles, int parties = -1) {
  for (int code : CodesFormats())
    if ((joueurs < 0 || JoueursParEquipe(code) == joueurs) &&
        (doubles < 0 || NombreDoubles(code) == doubles) && (parties < 0 || NombreParties(code) == parties))
      return code;
  return 0;
}

inline Value Ent(int64_t v) { return Value(static_cast<int32_t>(v)); }

inline void AjouterVerso(TDATA& d, int F, const std::string& rapport) {
  const int r = d.CDSverso.AppendRow();
  d.CDSverso.Set(r, "IDVERSO", Ent(F));
  d.CDSverso.Set(r, "RAPPORTJA", Value(rapport));
}

inline void AjouterArbitre(TDATA& d, int cle, int verso) {
  const int r = d.CDSarbitres.AppendRow();
  d.CDSarbitres.Set(r, "IDARBITRE", Ent(cle));
  d.CDSarbitres.Set(r, "NOM", Value("ARBITRE" + std::to_string(cle)));
  d.CDSarbitres.Set(r, "VERSO", Ent(verso));
}

inline void AjouterSignature(TDATA& d, int F, int code, const std::string& image = "PNG") {
  const int r = d.CDSsignatures.AppendRow();
  d.CDSsignatures.Set(r, "IDfeuille", Ent(F));
  d.CDSsignatures.Set(r, "CODE", Ent(code));
  d.CDSsignatures.Set(r, "SIGNATURE", Value(image + std::to_string(code)));
}

// A filter that hides every row, as a window may leave one.
inline void ToutCacher(Table& t, const char* colonne) {
  t.SetFilter({{colonne, FilterOp::Eq, Ent(-12345)}});
  t.SetFiltered(true);
}

}  // namespace talvo::test
