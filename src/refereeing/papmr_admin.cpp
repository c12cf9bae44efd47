/*
 * Works on two sets of three tables (plans, matches, cells) whose rows are tied together by the
 * plan number ID_PAPMR. Extraction fills the second set from the main one and keeps the numbers;
 * appending goes the other way and puts the rows under one new number. The consistency check uses
 * the main set as loading space: a base is loaded there, its first plan row is kept as an entry,
 * and the report is built from such entries alone.
 */
#include "refereeing/papmr_admin.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "core/appariement.h"
#include "core/fichiers_annexes.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/ecrasement.h"
#include "refereeing/papmr_bases.h"

namespace fs = std::filesystem;

namespace talvo {

namespace {

int IdDe(const Table& t, int r) { return EntierDe(t.Get(r, "ID_PAPMR")); }

// The rows of `de` whose plan is `id` appended to `vers`, every column but the row key, the plan
// number written as `nouveau`.
void CopierLignesDuPlan(const Table& de, Table& vers, int id, bool tous, int nouveau) {
  for (int r = 0; r < de.RowCount(); ++r) {
    if (!tous && IdDe(de, r) != id) continue;
    const int n = vers.AppendRow();
    // Columns are matched by position, so both tables must have the same column order. Column 0 is
    // left as AppendRow made it.
    for (int j = 1; j < de.FieldCount() && j < vers.FieldCount(); ++j) vers.Set(n, j, de.Get(r, j));
    // Must follow the loop, which has just copied the source's plan number into this column.
    vers.Set(n, "ID_PAPMR", Value(int32_t{nouveau}));
  }
}

// The row of the plan table first in the order team count, day count, day number; -1 when empty.
int PremierPlan(const Table& t) {
  int meilleure = -1;
  auto cle = [&](int r) {
    return std::tuple(EntierDe(t.Get(r, "NB_EQUIPES")), EntierDe(t.Get(r, "NB_JOURNEES")),
                      EntierDe(t.Get(r, "NRO_JOURNEE")));
  };
  // The comparison is strict, so of two equal plans the earlier row wins. The keys compare from
  // left to right: 4 teams, 2 days, day 2 comes before 4 teams, 3 days, day 1.
  for (int r = 0; r < t.RowCount(); ++r)
    if (meilleure < 0 || cle(r) < cle(meilleure)) meilleure = r;
  return meilleure;
}

std::string Rencontre(int a, int b) { return std::to_string(a) + " - " + std::to_string(b); }

}  // namespace

bool TelechargerBaseDeporteePAPMR(TDATA& d, TelechargeurSftp& sftp) {
  // TelechargerBasePAPMR has already warned of the failure, so nothing more is said here.
  if (!TelechargerBasePAPMR(d, sftp)) return false;
  d.Messages.Informer(
      cp("La base déportée des PAPMR a été téléchargée\relle a écrasé la base déportée des "
         "PAPMR si celle-ci existait"));
  return true;
}

void ExtrairePlansPAPMR(TDATA& d, const std::vector<std::string>& ids) {
  // The set drops repeated ids and orders them as text, so plan 10 is copied before plan 9.
  const std::set<std::string> liste(ids.begin(), ids.end());
  for (Table* t : {&d.CDSpapmrBis, &d.CDSpapmrOrdreBis, &d.CDSpapmrElemBis}) {
    t->SetFiltered(false);
    t->EmptyDataSet();
  }
  for (const std::string& texte : liste) {
    const int id = ExtraireEntierSur(texte, 1, 0);
    const int r = d.CDSpapmr.FindRow("ID_PAPMR", Value(int32_t{id}));
    // An id that is not in the plan table is passed over without a message.
    if (r < 0) continue;
    const int n = d.CDSpapmrBis.AppendRow();
    // Starts at column 0, unlike the copy of match and cell rows, so the plan row is taken whole
    // with its own number.
    for (int j = 0; j < d.CDSpapmr.FieldCount() && j < d.CDSpapmrBis.FieldCount(); ++j)
      d.CDSpapmrBis.Set(n, j, d.CDSpapmr.Get(r, j));
    CopierLignesDuPlan(d.CDSpapmrOrdre, d.CDSpapmrOrdreBis, id, false, id);
    CopierLignesDuPlan(d.CDSpapmrElem, d.CDSpapmrElemBis, id, false, id);
  }
}

bool EnregistrerExtractionPAPMR(TDATA& d) {
  const auto choix = d.Messages.ChoisirFichier(ModeFichier::Enregistrer, "Enregistrer sous",
                                               d.Racine / "TALVOpapmr", "Base PAPMR |*.kpap");
  if (!choix) return false;
  fs::path chemin = *choix;
  // Done before the overwrite question, so that the question is about the file really written:
  // "plan.v2" becomes "plan.kpap".
  chemin.replace_extension(".kpap");
  if (!talvo::AccepterEcrasement(d.Messages, chemin)) return false;
  std::error_code ec;
  // An error here is not reported by itself; the write that follows decides the result.
  fs::create_directories(chemin.parent_path(), ec);
  if (!EnregistrerTablesBasePAPMR(d, chemin, true)) return false;
  d.Messages.Informer(cp("La base a été enregistrée"));
  return true;
}

int AjouterPlanBisPAPMR(TDATA& d) {
  const int premier = PremierPlan(d.CDSpapmrBis);
  // With no plan in the second set the main tables are left untouched, and 0 tells the caller that
  // nothing was added.
  if (premier < 0) return 0;
  Table& plans = d.CDSpapmr;
  plans.SetFiltered(false);
  const int r = plans.AppendRow();
  // ID_PAPMR is skipped so that the number given by AppendRow survives the copy; it is read back
  // just below.
  for (int j = 0; j < d.CDSpapmrBis.FieldCount() && j < plans.FieldCount(); ++j)
    if (plans.Fields()[size_t(j)].name != "ID_PAPMR") plans.Set(r, j, d.CDSpapmrBis.Get(premier, j));
  // numbered by the table: one more than the highest, or past a number used before
  const int nouveau = IdDe(plans, r);
  // With `tous` set the id 0 is not looked at and every row goes under the new number, whichever
  // plan it belonged to. The second set is therefore expected to hold a single plan.
  CopierLignesDuPlan(d.CDSpapmrOrdreBis, d.CDSpapmrOrdre, 0, true, nouveau);
  CopierLignesDuPlan(d.CDSpapmrElemBis, d.CDSpapmrElem, 0, true, nouveau);
  return nouveau;
}

bool ModifierPlanPAPMR(TDATA& d, int id, int couleur, const std::string& codesLies, const std::string& aide,
                       const std::string& codeFeuille) {
  // Both entries are checked before the first Set, so a refusal cannot leave the row half changed.
  // Colours run from 0 to 10.
  if (couleur < 0 || couleur > 10) {
    d.Messages.Avertir("aucune couleur choisie");
    return false;
  }
  const std::optional<int> code = EntierStrict(codeFeuille);
  if (!code) {
    d.Messages.Avertir(cp("le code de la feuille doit être un nombre entier"));
    return false;
  }
  const int r = d.CDSpapmr.FindRow("ID_PAPMR", Value(int32_t{id}));
  // An unknown plan number returns false without a message, unlike the two refusals above.
  if (r < 0) return false;
  d.CDSpapmr.Set(r, "ID_REF", Value(int32_t{couleur}));
  d.CDSpapmr.Set(r, "NOTE", Value(codesLies));
  d.CDSpapmr.Set(r, "AIDE", Value(aide));
  d.CDSpapmr.Set(r, "CODE_FEUILLE", Value(int32_t{*code}));
  return true;
}

std::vector<std::string> RencontresPouleCompletePAPMR(int n) {
  std::set<std::string> liste;
  if (n == 3) {
    liste = {Rencontre(1, 3), Rencontre(2, 3), Rencontre(1, 2)};
  } else if (n >= 4) {
    // five teams have their own table; another odd pool plays the next even one, team n + 1 resting
    const int table = n % 2 == 0 || n == 5 ? n : n + 1;
    // An even table of n teams has n - 1 days of n / 2 matches, 3 days of 2 for 4 teams; the table
    // of five has 5 days of 2, which makes its 10 matches.
    const int jours = table % 2 == 0 ? table - 1 : table, creneaux = table / 2;
    for (int jour = 1; jour <= jours; ++jour)
      for (int creneau = 1; creneau <= creneaux; ++creneau) {
        const auto [a, b] = RencontrePAPMR(table, jour, creneau);
        // Drops the matches of the added team: 7 teams use the table of 8, whose 7 days of 4 give
        // 28 pairs, and the 7 pairs with team 8 go, leaving 21.
        if (a < 1 || b < 1 || a > n || b > n) continue;
        liste.insert(Rencontre(a, b));
      }
  }
  // The order is that of text, so "1 - 10" comes before "1 - 2". Fewer than 3 teams give an empty
  // list.
  return {liste.begin(), liste.end()};
}

std::string RapportConcordancePAPMR(const std::vector<EntreeConcordancePAPMR>& e) {
  if (e.empty()) return {};
  const EntreeConcordancePAPMR& p = e.front();
  // Compares one field of all entries with that of the first, so a single entry always agrees with
  // itself.
  auto tous = [&](auto champ) {
    return std::all_of(e.begin(), e.end(), [&](const auto& x) { return champ(x) == champ(p); });
  };
  std::string r;
  auto ligne = [&](bool ok, const char* oui, const char* non) { r += "\r" + cp(ok ? oui : non); };
  ligne(tous([](const auto& x) { return x.code; }), "code feuille OK", "codes feuilles différents");
  ligne(tous([](const auto& x) { return x.equipes; }), "nombre d'équipes OK", "nombres d'équipes différents");
  ligne(tous([](const auto& x) { return x.journees; }), "nombre de journées OK",
        "nombres de journées différents");
  // This line appears only on a mismatch, for example plans made for 2 days when 3 bases are
  // given; there is no matching OK line.
  if (p.journees != static_cast<int>(e.size()))
    r += "\r" + cp("nombre de journées différent est différent du nombre de bases");
  std::set<int> numeros;
  for (const auto& x : e) numeros.insert(x.journee);
  ligne(numeros.size() == e.size(), "numéros journées OK", "au moins 2 numéros de journées identiques");

  // The expected matches come from the first entry's team count, even when the lines above report
  // that the counts differ.
  const std::vector<std::string> liste = RencontresPouleCompletePAPMR(p.equipes);
  const std::set<std::string> connues(liste.begin(), liste.end());
  bool manquante = false;
  size_t trouvees = 0;
  for (const auto& x : e)
    for (int k = 0; k <= NombreOccurrences("/", x.description); ++k) {
      // The text must match exactly, order of the teams included: with 3 teams "1 - 2" is known
      // and "2 - 1" is not. A description with one "/" gives two fields to look up.
      if (connues.count(Rogner(ChampNumero("/", x.description, k))))
        ++trouvees;
      else
        manquante = true;
    }
  ligne(!manquante && trouvees == liste.size(), "répartition des parties OK",
        "la répartition des parties n'est pas correcte");
  return r;
}

bool EntreeConcordanceDe(TDATA& d, const fs::path& base, EntreeConcordancePAPMR& e) {
  // Loads into the main plan tables, so a successful call replaces the plans they held. The entry
  // is written only once a first row is known to exist.
  if (!ChargerTablesBasePAPMR(d, base)) return false;
  const Table& t = d.CDSpapmr;
  if (t.RowCount() == 0) return false;
  // the first row as the base keeps it
  e.description = TexteDe(t.Get(0, "DESCRIPTION"));
  e.code = EntierDe(t.Get(0, "CODE_FEUILLE"));
  e.equipes = EntierDe(t.Get(0, "NB_EQUIPES"));
  e.journees = EntierDe(t.Get(0, "NB_JOURNEES"));
  e.journee = EntierDe(t.Get(0, "NRO_JOURNEE"));
  return true;
}

}  // namespace talvo
