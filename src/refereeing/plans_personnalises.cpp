/*
 * Loads, marks and saves the table of custom refereeing plans, where the SEL field of a row says
 * that it is the plan chosen. Opening must come first, since it fills the shared table that the
 * click, the test and the save then work on. The last two functions don't touch that table: they
 * prepare the game labels and clean the letters typed.
 */
#include "refereeing/plans_personnalises.h"

#include <algorithm>

#include "core/catalogue.h"
#include "core/fichiers_config.h"
#include "core/lettres.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"

namespace talvo {

void OuvrirPlansPersonnalises(TDATA& d) {
  Table& t = d.CDSarbitrageCfg;
  ChargerFichierConfig(d, t, kFichierPlansArbitrage, true);
  t.SetFiltered(false);
  for (int r = 0; r < t.RowCount(); ++r) t.Set(r, "SEL", Value(false));
  if (t.RowCount() > 0) t.Set(0, "SEL", Value(true));
}

void CliquerPlan(TDATA& d, int ligne) {
  Table& t = d.CDSarbitrageCfg;
  if (t.RowCount() == 0) {
    d.Messages.Avertir("Il n'existe aucune fiche !");
    return;
  }
  if (ligne < 0 || ligne >= t.RowCount()) return;
  // Read before the loop clears the marks: a click on the chosen row then leaves no row chosen.
  const bool avant = PlanChoisi(d, ligne);
  if (t.RowCount() > 1)
    for (int r = 0; r < t.RowCount(); ++r) t.Set(r, "SEL", Value(false));
  t.Set(ligne, "SEL", Value(!avant));
}

bool PlanChoisi(TDATA& d, int ligne) {
  const Table& t = d.CDSarbitrageCfg;
  if (ligne < 0 || ligne >= t.RowCount()) return false;
  const Value v = t.Get(ligne, "SEL");
  // A SEL holding no bool counts as not chosen; std::get alone would throw.
  return std::holds_alternative<bool>(v) && std::get<bool>(v);
}

bool EnregistrerPlansPersonnalises(TDATA& d) {
  return EnregistrerFichierConfig(d, d.CDSarbitrageCfg, kFichierPlansArbitrage);
}

std::vector<std::string> LibellesPartiesPlan(int code) {
  std::vector<std::string> l;
  const int n = std::min(LireFormatFeuille(code).nbParties, kPartiesPlanPersonnalise);
  for (int k = 1; k <= n; ++k)
    l.push_back(std::to_string(k) + "   " + LettresPartie(0, k, code) + " - " + LettresPartie(1, k, code));
  return l;
}

std::string LettresPlan(const std::string& saisie) {
  std::string s;
  for (char c : saisie) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    // Only letters count towards the five: "ab-1cdefg" gives "ABCDE".
    if (c >= 'A' && c <= 'Z' && s.size() < 5) s += c;
  }
  return s;
}

}  // namespace talvo
