/*
 * Brings the games table in line with the list of a kind, then resets each game to its unplayed
 * state. InitialiserParties first deletes rows with foreign or repeated ids, then updates or
 * appends one row per list position. Round-1 teams are looked up by place in the teams table, so
 * places must be set before the call. Calling it on a table in play erases teams and results of
 * later rounds as well as round-1 results.
 */
#include "brackets/parties_tableau.h"

#include <array>
#include <set>

#include "brackets/codes_tableau.h"
#include "core/tdata.h"
#include "core/texte.h"

namespace talvo::tableaux {

int ConstanteTableau(int kind) {
  // Indexed by kind, with an unused entry at 0. Several kinds share a value, so the kind cannot be
  // recovered from it.
  static const std::array<int, 10> constantes{0, 1, 2, 3, 3, 3, 3, 7, 3, 1};
  return GenreValide(kind) ? constantes[static_cast<size_t>(kind)] : 0;
}

void InitialiserParties(TDATA& d, int kind) {
  if (!GenreValide(kind)) return;
  talvo::Table& eq = d.CDStableauEquipes;
  talvo::Table& t = d.CDStableauParties;
  // Filters are lifted first so that the searches and deletions below cover every row.
  eq.SetFiltered(false);
  t.SetFiltered(false);
  const std::vector<std::string>& liste = ListeParties(kind);
  const int n = static_cast<int>(liste.size());
  // one row per ID_PARTIE of the list, the first of each
  std::set<int> vus;
  // Goes backwards so that a deletion does not shift rows still to be visited.
  for (int r = t.RowCount() - 1; r >= 0; --r) {
    const int id = EntierDe(t.Get(r, "ID_PARTIE"));
    if (id < 1 || id > n) t.DeleteRow(r);
  }
  for (int r = 0; r < t.RowCount();) {
    if (!vus.insert(EntierDe(t.Get(r, "ID_PARTIE"))).second) {
      // r stays put after a deletion, because the next row has moved into its place.
      t.DeleteRow(r);
    } else {
      ++r;
    }
  }
  // A place that no team holds gives team 0.
  auto equipeALaPlace = [&](int place) {
    if (place <= 0) return 0;
    const int r = eq.FindRow("PLACE", Value{place});
    return r < 0 ? 0 : EntierDe(eq.Get(r, "ID_EQUIPE"));
  };
  for (int p = 1; p <= n; ++p) {
    const std::string& code = liste[static_cast<size_t>(p) - 1];
    const int tour = TourPartie(kind, p);
    const bool premier = tour == 1;
    int r = t.FindRow("ID_PARTIE", Value{p});
    if (r < 0) r = t.AppendRow();
    t.Set(r, "ID_PARTIE", Value{p});
    t.Set(r, "NUMERO_TABLEAU", Value{ConstanteTableau(kind)});
    t.Set(r, "NOM_PARTIE", Value{code});
    // In round 1 the two numbers of the code are places: "3_4" takes the teams placed 3 and 4.
    // Later rounds start with 0 on both sides.
    t.Set(r, "ID_EQUIPE_R", Value{premier ? equipeALaPlace(ExtraireEntierSur(code, 1, 0)) : 0});
    t.Set(r, "ID_EQUIPE_D", Value{premier ? equipeALaPlace(ExtraireEntierSur(code, 2, 0)) : 0});
    t.Set(r, "OKV", Value{premier ? 1 : 0});
    t.Set(r, "OKP", Value{premier ? 1 : 0});
    t.Set(r, "ETAT_PARTIE", Value{0});
    t.Set(r, "ID_VAINQUEUR", Value{0});
    t.Set(r, "ID_PERDANT", Value{0});
    t.Set(r, "RESULTAT_R", Value{std::string()});
    t.Set(r, "RESULTAT_D", Value{std::string()});
    t.Set(r, "NUMERO_TOUR", Value{tour});
  }
}

void InitialiserParties4Integral(TDATA& d) { InitialiserParties(d, 1); }
void InitialiserParties4Elimination(TDATA& d) { InitialiserParties(d, 2); }
void InitialiserParties8Integral(TDATA& d) { InitialiserParties(d, 3); }
void InitialiserParties8Elimination(TDATA& d) { InitialiserParties(d, 4); }
void InitialiserParties16Integral(TDATA& d) { InitialiserParties(d, 5); }
void InitialiserParties16Elimination(TDATA& d) { InitialiserParties(d, 6); }
void InitialiserParties32Integral(TDATA& d) { InitialiserParties(d, 7); }
void InitialiserParties32Elimination(TDATA& d) { InitialiserParties(d, 8); }
void InitialiserParties24Groupes(TDATA& d) { InitialiserParties(d, 9); }

}  // namespace talvo::tableaux
