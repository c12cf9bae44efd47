/*
 * Turns the plan table into rows that can be filtered, sorted and printed without going back to
 * the table. CellulesPlan fixes the order of the texts of a row, and both the column sort and the
 * printed grid count on that order. The filter items are built as texts, and the two small readers
 * turn a chosen item back into the number that Filtrer expects.
 */
#include "refereeing/papmr_choix.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "core/catalogue.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"

namespace talvo {

namespace {

std::string Oui(int joueursArbitrent) { return joueursArbitrent == 0 ? "oui" : "non"; }

// The columns compared as text: " nb éq / poule", "n° journée", "nb tables", "nb tours".
bool CommeTexte(int colonne) { return colonne == 2 || colonne == 7 || colonne == 8 || colonne == 9; }

}  // namespace

std::vector<std::string> CellulesPlan(const LignePAPMR& l) {
  // There are 14 cells, one less than kColonnesChoixPlan. Moving one shifts the sort columns and
  // the printed list, and a new one needs that constant changed.
  return {std::to_string(l.id),
          std::to_string(l.equipes),
          l.note,
          std::to_string(l.code),
          l.description,
          std::to_string(l.journees),
          std::to_string(l.journee),
          std::to_string(l.tables),
          std::to_string(l.tours),
          Oui(l.joueursArbitrent),
          std::to_string(l.pasArbitreExterieur),
          OrdrePartiesCode(l.code),
          std::to_string(l.idRef),
          l.aide};
}

std::vector<LignePAPMR> PlansDeLaBase(TDATA& d) {
  Table& t = d.CDSpapmr;
  std::vector<LignePAPMR> r;
  for (int k = 0; k < t.RowCount(); ++k) {
    auto e = [&](const char* c) { return EntierDe(t.Get(k, c)); };
    LignePAPMR l;
    l.id = e("ID_PAPMR");
    // Clamped so that a mark outside 0 to 10 in the base still gives a valid colour.
    l.idRef = std::clamp(e("ID_REF"), 0, 10);
    l.equipes = e("NB_EQUIPES");
    l.note = TexteDe(t.Get(k, "NOTE"));
    l.code = e("CODE_FEUILLE");
    l.description = TexteDe(t.Get(k, "DESCRIPTION"));
    l.journees = e("NB_JOURNEES");
    l.journee = e("NRO_JOURNEE");
    l.tables = e("NB_TABLES");
    l.tours = e("NB_TOURS");
    l.joueursArbitrent = e("JOUEURS_ARB");
    l.pasArbitreExterieur = e("PAS_ARBITRE_EXTERIEUR");
    l.aide = TexteDe(t.Get(k, "AIDE"));
    r.push_back(std::move(l));
  }
  // The sort is stable, so plans equal on all three counts stay in table order.
  std::stable_sort(r.begin(), r.end(), [](const LignePAPMR& a, const LignePAPMR& b) {
    return std::tie(a.equipes, a.journees, a.journee) < std::tie(b.equipes, b.journees, b.journee);
  });
  return r;
}

FiltresPlans FiltresDe(const std::vector<LignePAPMR>& plans) {
  std::set<std::string> f, e, t;
  for (const LignePAPMR& l : plans) {
    // CodeDuFiltre reads this text back, so the " | " and the code after it must stay in this
    // form.
    f.insert(OrdrePartiesCode(l.code) + " | code " + std::to_string(l.code));
    e.insert(std::to_string(l.equipes));
    t.insert(std::to_string(l.tables));
  }
  return {{f.begin(), f.end()}, {e.begin(), e.end()}, {t.begin(), t.end()}};
}

int CodeDuFiltre(const std::string& item) {
  const auto p = item.find(" | ");
  // Skips the three characters of the separator: an item ending in " | code 12" leaves "code 12",
  // which gives 12.
  return p == std::string::npos ? 0 : ExtraireEntierSur(item.substr(p + 3), 1, 0);
}

int NombreDuFiltre(const std::string& item) { return ExtraireEntierSur(item, 1, 0); }

std::vector<LignePAPMR> Filtrer(const std::vector<LignePAPMR>& plans, int code, int equipes, int tables) {
  std::vector<LignePAPMR> r;
  for (const LignePAPMR& l : plans)
    if ((code == 0 || l.code == code) && (equipes == 0 || l.equipes == equipes) &&
        (tables == 0 || l.tables == tables))
      r.push_back(l);
  return r;
}

void TrierPlans(std::vector<LignePAPMR>& plans, int colonne, bool descendant) {
  // The key has a text half and a number half. For a given column one half is the same in all
  // rows, so the other alone decides the order.
  auto cle = [colonne](const LignePAPMR& l) -> std::pair<std::string, int> {
    if (colonne == 0) return {std::string(), l.idRef};
    const std::vector<std::string> c = CellulesPlan(l);
    // Column k is cell k - 1; the clamp keeps a column outside the list within cells 0 to 13.
    const std::string& s = c[static_cast<size_t>(std::clamp(colonne - 1, 0, kColonnesChoixPlan - 2))];
    if (CommeTexte(colonne)) return {s, 0};
    return {std::string(), ExtraireEntierSur(s, 1, 0)};
  };
  std::stable_sort(plans.begin(), plans.end(), [&](const LignePAPMR& a, const LignePAPMR& b) {
    // Descending order swaps the operands instead of reversing the result, so equal rows keep
    // their previous order both ways.
    return descendant ? cle(b) < cle(a) : cle(a) < cle(b);
  });
}

std::vector<std::vector<std::string>> GrillePlans(const std::vector<LignePAPMR>& plans) {
  std::vector<std::vector<std::string>> g{
      {"code", cp("nb éq/poule"), cp("codes liés"), "feuille", "rencontres", cp("nb jnées"), cp("n° jnée"),
       "nb tables", "nb tours", "jrs arbitrent", cp("nb arb non jrs conseillé"), cp("libellé feuille")}};
  for (const LignePAPMR& l : plans) {
    std::vector<std::string> c = CellulesPlan(l);
    // Keeps the 12 cells that have a heading above and drops the last two, the colour mark and the
    // help text.
    c.resize(12);
    g.push_back(std::move(c));
  }
  return g;
}

}  // namespace talvo
