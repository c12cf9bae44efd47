/*
 * Turns an ordered choice of name parts into the stored file-name pattern and back, and shows what
 * a pattern gives. Two numberings run through it: the file and the caption and example lists count
 * items from 0, while a slot holds the item plus one so that 0 can mean empty. Reading adds the
 * one, saving and building the example take it off. The table CDScfgFichiers in the data store is
 * shared by reading, saving and destroying.
 */
#include "mainwindow/noms_fichiers.h"

#include <algorithm>
#include <filesystem>

#include "core/fichiers_config.h"
#include "core/format_conteneur.h"
#include "core/tdata.h"
#include "platform/cp1252.h"

namespace talvo {

namespace {
constexpr const char* kFichier = "nomsFichiers.kcfg";
// The position in this list is the code written to the file, so reordering entries would change
// the meaning of saved patterns. The list of examples follows the same order.
constexpr const char* kChoix[kNombreChoixNoms] = {"phase",
                                                  "journée",
                                                  "tour",
                                                  "division",
                                                  "poule",
                                                  "n° club local",
                                                  "nom Club local",
                                                  "n° club visiteur",
                                                  "nom Club Visiteur",
                                                  "jour rencontre",
                                                  "mois rencontre",
                                                  "année rencontre",
                                                  "vs",
                                                  "aaaa_mm_jj_hh_nn_ss"};

// Erases one underscore of the first pair found and searches again, so a run of any length ends as
// one: "a___b" becomes "a__b", then "a_b".
void RemplacerDoubles(std::string& s) {
  for (size_t p; (p = s.find("__")) != std::string::npos;) s.erase(p, 1);
}
}  // namespace

std::string ChoixNomFichier(int code) {
  return code >= 0 && code < kNombreChoixNoms ? cp(kChoix[code]) : std::string();
}

std::array<std::string, kNombreChoixNoms> ExemplesNomsFichiers(double maintenant) {
  return {"PH1",      "J5",  "T4", "R3", "A",    "03400024", "Pomarez",
          "03400002", "Dax", "09", "12", "2016", "vs",       HorodatageFichier(maintenant)};
}

// The table is reset to an empty skeleton before loading, and each early return gives slots that
// are all 0.
CasesNoms LireCasesNoms(TDATA& d) {
  CasesNoms c{};
  Table& t = d.CDScfgFichiers;
  t = SqueletteDe(t);
  if (!ChargerFichierConfig(d, t, kFichier) || t.RowCount() == 0) return c;
  // The stored count is held between 0 and the number of slots because it bounds the writes into
  // c.
  const int n = std::clamp(EntierDe(t.Get(0, "NBITEMS")), 0, kNombreCasesNoms);
  for (int k = 0; k < n; ++k) {
    // Columns are named from "1" while slots count from 0. A stored 4 in column "1" gives c[0] =
    // 5; a code outside the list leaves the slot empty, as does an absent column.
    const std::string col = std::to_string(k + 1);
    if (t.FieldIndex(col) < 0) continue;
    const int code = EntierDe(t.Get(0, col));
    c[static_cast<size_t>(k)] = code >= 0 && code < kNombreChoixNoms ? code + 1 : 0;
  }
  return c;
}

// Slots 1, 0, 2 give "PH1_J5_", then "Exemple : PH1_J5" once the last underscore is dropped. An
// example that is itself empty would leave two underscores side by side, which are then merged.
std::string ExempleNoms(const CasesNoms& cases, const std::array<std::string, kNombreChoixNoms>& exemples) {
  std::string s;
  for (int c : cases)
    if (c > 0 && c <= kNombreChoixNoms) s += exemples[static_cast<size_t>(c - 1)] + "_";
  if (s.empty()) return s;
  s.pop_back();
  RemplacerDoubles(s);
  return "Exemple : " + s;
}

bool EnregistrerCasesNoms(TDATA& d, const CasesNoms& cases) {
  Table t = SqueletteDe(d.CDScfgFichiers);
  std::vector<Value> ligne(static_cast<size_t>(t.FieldCount()));
  int n = 0;
  // n moves only on a filled slot, which closes the gaps: slots 0, 3, 0, 1 are written as "1" = 2
  // and "2" = 0, with NBITEMS = 2.
  for (int c : cases)
    if (c > 0 && c <= kNombreChoixNoms) ligne[static_cast<size_t>(t.FieldIndex(std::to_string(++n)))] = c - 1;
  if (n == 0) {
    d.Messages.Avertir(
        cp("Cette configuration ne peut pas être sauvegardée, le nom de fichier serait vide !"));
    return false;
  }
  ligne[static_cast<size_t>(t.FieldIndex("NBITEMS"))] = n;
  t.AppendRow(std::move(ligne));
  if (!EnregistrerFichierConfig(d, t, kFichier)) return false;
  // The new table replaces the shared one only after the file is written, so a failed save leaves
  // the one in memory as it was.
  d.CDScfgFichiers = std::move(t);
  d.Messages.Informer(cp("La configuration a été sauvegardée"));
  return true;
}

void DetruireCasesNoms(TDATA& d) {
  std::error_code ec;
  // With the error code given, remove does not throw, and a file that is already absent is no
  // error.
  std::filesystem::remove(DossierConfig(d) / kFichier, ec);
  d.CDScfgFichiers.EmptyDataSet();
  d.Messages.Informer(cp("La configuration a été détruite"));
}

}  // namespace talvo
