/*
 * Copies one sheet into a binder file of its own, and removes sheets from the main set together
 * with the rows that depend on them. kEnfants describes how the dependent tables are keyed and
 * drives both ways of removing: by key for a single sheet, by one pass over each table when only a
 * chosen set stays. Signatures and composition rules are handled apart, because signatures have a
 * two-column key and a rule can be shared by several sheets. Extraction goes through the second
 * set, whose earlier content is lost.
 */
#include "core/extraction.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/format_conteneur.h"
#include "core/tdata.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/table.h"

using talvo::Table;
using talvo::Value;

namespace {

Value Entier(int64_t v) { return Value(static_cast<int32_t>(v)); }

// Every row whose column holds the value.
void SupprimerLignes(Table& t, const char* colonne, const Value& v) {
  if (t.FieldIndex(colonne) < 0) return;
  // The search starts again after each deletion, so duplicate rows go too and no outdated row
  // number is used.
  for (int r; (r = t.FindRow(colonne, v)) >= 0;) t.DeleteRow(r);
}

struct Enfants {
  talvo::MembreClasseur table;
  const char* cle;
  int debut, fin;  // offsets F x 100 + debut .. fin; -1: keyed by the sheet id itself
};

using T = TablesClasseur;
// A table missing here would keep its rows when a sheet is removed. For sheet 12 the scores have
// keys 1200 to 1249, while CDSverso has the single key 12.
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
  // Signatures are found by sheet and code together; codes 1 to 17 are removed, each with its
  // duplicates.
  for (int code = 1; code <= 17; ++code)
    for (int r; (r = s.FindRow({"IDfeuille", "CODE"}, {Entier(F), Entier(code)})) >= 0;) s.DeleteRow(r);
}

}  // namespace

// Returns the path written, or nothing when the extraction is refused or fails. The main set is
// only read. After a success the second set still holds the extracted sheet.
std::optional<std::filesystem::path> ExtraireFeuille(TDATA& d, int F, const std::filesystem::path& chemin) {
  ViderTablesClasseurBis(d);
  if (chemin.empty() || !chemin.has_filename() || !IdFeuilleValide(F)) return std::nullopt;
  if (d.CDSfeuilles.FieldIndex("IDFEUILLE") < 0 || d.CDSfeuilles.FindRow("IDFEUILLE", Entier(F)) < 0)
    return std::nullopt;
  const std::string nom = talvo::Utf8VersCp1252(chemin.filename().string());
  // A bare file name has an empty parent path, so the current directory stands in for it.
  const auto cible = talvo::CheminDans(chemin.parent_path().empty() ? "." : chemin.parent_path(), nom);
  if (!cible) {
    d.Messages.Avertir(talvo::cp("Le fichier ") + nom + talvo::cp(" ne peut pas être créé\rAbandon"));
    return std::nullopt;
  }
  // The sheet becomes number 1, being alone in its binder. The registered licensees are then
  // copied as a whole table, not only those who play in this sheet.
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
      // The rule must be read before the sheet's row is deleted, and searched for afterwards;
      // otherwise the sheet itself would count as still using it. If sheets 3 and 5 share a rule,
      // removing 3 keeps it and removing 5 then deletes it.
      const Value regle = colRegle >= 0 ? feuilles.Get(r, colRegle) : Value{};
      SupprimerLignes(feuilles, "IDFEUILLE", Entier(F));
      // a rule still named by another sheet stays
      if (!std::holds_alternative<std::monostate>(regle) && feuilles.FindRow("IDREGLECOMPO", regle) < 0)
        SupprimerLignes(d.CDSregleCompo, "IDREGLECOMPO", regle);
    }
  }
  SupprimerEnfants(d, F);
}

// Unlike SupprimerFeuilleEtAnnexes, this leaves the composition rule in place even when no other
// sheet names it.
void SupprimerFeuille(TDATA& d, int F) {
  SupprimerLignes(d.CDSfeuilles, "IDFEUILLE", Entier(F));
  SupprimerEnfants(d, F);
}

namespace {

// The flagged rows deleted: the table rebuilt from the others when that keeps every value (no
// self-numbered column), else row by row.
void SupprimerLignesMarquees(Table& t, const std::vector<bool>& partent) {
  bool auto_ = false;
  for (const auto& f : t.Fields()) auto_ = auto_ || f.kind == talvo::FieldKind::AutoInc;
  if (auto_) {
    // From the last row to the first, so a deletion does not shift the rows still to be tested and
    // partent keeps matching them. partent needs one entry per row.
    for (int r = t.RowCount() - 1; r >= 0; --r)
      if (partent[static_cast<size_t>(r)]) t.DeleteRow(r);
    return;
  }
  Table neuve = talvo::SqueletteDe(t);
  std::vector<talvo::Value> cells(t.Fields().size());
  for (int r = 0; r < t.RowCount(); ++r) {
    if (partent[static_cast<size_t>(r)]) continue;
    for (size_t c = 0; c < cells.size(); ++c) cells[c] = t.Get(r, static_cast<int>(c));
    neuve.AppendRow(cells);
  }
  t = std::move(neuve);
}

}  // namespace

// gardees holds the ids of the sheets that stay; an empty set removes them all. Tables lacking the
// expected column are left as they are.
void GarderFeuilles(TDATA& d, const std::set<int>& gardees) {
  auto garde = [&](int64_t F) {
    // The range test comes before the narrowing, so a large key cannot wrap round to the id of a
    // kept sheet.
    return F >= INT32_MIN && F <= INT32_MAX && gardees.count(static_cast<int>(F)) != 0;
  };
  // one pass per table: the rows of every other sheet flagged, then deleted together
  auto trier = [&](Table& t, const char* colonne, bool centaines) {
    const int c = t.FieldIndex(colonne);
    if (c < 0) return;
    std::vector<bool> partent(static_cast<size_t>(t.RowCount()));
    for (int r = 0; r < t.RowCount(); ++r) {
      const int64_t cle = talvo::EntierDe(t.Get(r, c));
      // Keys in hundreds give their sheet by division: 1249 belongs to sheet 12. Negative keys
      // become -1 because -50 / 100 would give 0, another sheet id.
      partent[static_cast<size_t>(r)] = !garde(centaines ? (cle >= 0 ? cle / 100 : -1) : cle);
    }
    SupprimerLignesMarquees(t, partent);
  };
  Table& feuilles = d.CDSfeuilles;
  const int colId = feuilles.FieldIndex("IDFEUILLE"), colRegle = feuilles.FieldIndex("IDREGLECOMPO");
  // Collected before the sheets are sorted out, since afterwards the rows that named the departing
  // rules are gone.
  std::set<std::string> reglesGardees, reglesParties;
  if (colId >= 0 && colRegle >= 0)
    for (int r = 0; r < feuilles.RowCount(); ++r) {
      if (feuilles.IsNull(r, colRegle)) continue;
      const std::string regle = talvo::TexteDe(feuilles.Get(r, colRegle));
      (garde(talvo::EntierDe(feuilles.Get(r, colId))) ? reglesGardees : reglesParties).insert(regle);
    }
  trier(feuilles, "IDFEUILLE", false);
  for (const Enfants& e : kEnfants) trier(d.*e.table, e.cle, e.debut >= 0);
  trier(d.CDSsignatures, "IDfeuille", false);
  // a rule of a sheet gone goes too, unless a kept sheet names it
  Table& regles = d.CDSregleCompo;
  if (const int c = regles.FieldIndex("IDREGLECOMPO"); c >= 0) {
    std::vector<bool> partent(static_cast<size_t>(regles.RowCount()));
    for (int r = 0; r < regles.RowCount(); ++r) {
      const std::string id = talvo::TexteDe(regles.Get(r, c));
      // A rule that no sheet named from the start is in neither set and stays.
      partent[static_cast<size_t>(r)] = reglesParties.count(id) != 0 && reglesGardees.count(id) == 0;
    }
    SupprimerLignesMarquees(regles, partent);
  }
}
