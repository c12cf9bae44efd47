#include "core/extraction.h"

#include <cstdint>
#include <string>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/tdata.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

using talvo::Table;
using talvo::Value;

namespace {

Value Entier(int64_t v) { return Value(static_cast<int32_t>(v)); }

// Every row whose column holds the value.
void SupprimerLignes(Table& t, const char* colonne, const Value& v) {
  if (t.FieldIndex(colonne) < 0) return;
  for (int r; (r = t.FindRow(colonne, v)) >= 0;) t.DeleteRow(r);
}

struct Enfants {
  talvo::MembreClasseur table;
  const char* cle;
  int debut, fin;  // offsets F x 100 + debut .. fin; -1: keyed by the sheet id itself
};

using T = TablesClasseur;
constexpr Enfants kEnfants[] = {
    {&T::CDSequipes, "IDEQUIPE", 0, 1},
    {&T::CDSjoueurEquipe, "IDJOUEUREQUIPE", 0, 19},
    {&T::CDSscores, "IDSCORE", 0, 49},
    {&T::CDScartons, "IDCARTON", 0, 9},
    {&T::CDSarbitres, "IDARBITRE", 0, 99},
    {&T::CDSreserves, "IDRESERVE", 0, 3},
    {&T::CDSverso, "IDVERSO", -1, -1},
    {&T::CDSpap, "IDPAP", 0, 49},
    {&T::CDSrapportRencontre, "IDrapportRencontre", -1, -1},
    {&T::CDSfrais, "IDFRAIS", -1, -1},
    {&T::CDSpartie, "IDPARTIE", 0, 49},
};

void SupprimerEnfants(TDATA& d, int F) {
  if (!IdFeuilleValide(F)) return;
  for (const Enfants& e : kEnfants) {
    Table& t = d.*e.table;
    if (e.debut < 0)
      SupprimerLignes(t, e.cle, Entier(F));
    else
      for (int k = e.debut; k <= e.fin; ++k) SupprimerLignes(t, e.cle, Entier(CleFeuille(F, k)));
  }
  Table& s = d.CDSsignatures;
  if (s.FieldIndex("IDfeuille") < 0 || s.FieldIndex("CODE") < 0) return;
  for (int code = 1; code <= 17; ++code)
    for (int r; (r = s.FindRow({"IDfeuille", "CODE"}, {Entier(F), Entier(code)})) >= 0;) s.DeleteRow(r);
}

}  // namespace

std::optional<std::filesystem::path> ExtraireFeuille(TDATA& d, int F, const std::filesystem::path& chemin) {
  ViderTablesClasseurBis(d);
  if (chemin.empty() || !chemin.has_filename() || !IdFeuilleValide(F)) return std::nullopt;
  if (d.CDSfeuilles.FieldIndex("IDFEUILLE") < 0 || d.CDSfeuilles.FindRow("IDFEUILLE", Entier(F)) < 0)
    return std::nullopt;
  const std::string nom = talvo::Utf8VersCp1252(chemin.filename().string());
  const auto cible = talvo::CheminDans(chemin.parent_path().empty() ? "." : chemin.parent_path(), nom);
  if (!cible) {
    d.Messages.Avertir(talvo::cp("Le fichier ") + nom + talvo::cp(" ne peut pas être créé\rAbandon"));
    return std::nullopt;
  }
  CopierFeuilleRenumerotee(d, F, 1);
  if (!d.CDSinscrits1.LoadFromImage(d.CDSinscrits.SaveToImage())) {
    ViderTablesClasseurBis(d);
    return std::nullopt;
  }
  if (!EnregistrerClasseurBis(d, *cible)) return std::nullopt;
  return cible;
}

void SupprimerFeuilleEtAnnexes(TDATA& d, int F) {
  Table& feuilles = d.CDSfeuilles;
  const int colRegle = feuilles.FieldIndex("IDREGLECOMPO");
  if (feuilles.FieldIndex("IDFEUILLE") >= 0) {
    const int r = feuilles.FindRow("IDFEUILLE", Entier(F));
    if (r >= 0) {
      const Value regle = colRegle >= 0 ? feuilles.Get(r, colRegle) : Value{};
      SupprimerLignes(feuilles, "IDFEUILLE", Entier(F));
      // a rule still named by another sheet stays
      if (!std::holds_alternative<std::monostate>(regle) && feuilles.FindRow("IDREGLECOMPO", regle) < 0)
        SupprimerLignes(d.CDSregleCompo, "IDREGLECOMPO", regle);
    }
  }
  SupprimerEnfants(d, F);
}

void SupprimerFeuille(TDATA& d, int F) {
  SupprimerLignes(d.CDSfeuilles, "IDFEUILLE", Entier(F));
  SupprimerEnfants(d, F);
}
