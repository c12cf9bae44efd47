// Round start times and game tables.
#include <algorithm>
#include <cstdio>

#include "brackets/codes_tableau.h"
#include "brackets/tableau.h"
#include "core/tdata.h"
#include "core/texte.h"

namespace talvo::tableaux {

// An invalid kind gives 0 rounds, so the loops over rounds below do nothing and Genre is not
// called for it.
int ToursAffiches(int kind) { return GenreValide(kind) ? Genre(kind).tours : 0; }

// Moves down column k (round, from 1) from row m and wraps to row 1 at the end: with 8 rows, m = 8
// gives 1. An empty table or a column outside 1 to 5 also gives 1.
int LigneTableSuivante(const HoraireTables& h, int k, int m) {
  const int n = static_cast<int>(h.lignes.size());
  if (n == 0 || k < 1 || k > 5) return 1;
  const int suivante = m + 1 > n ? 1 : m + 1;
  // Rounds after the first may fill fewer rows than round 1, so a hidden cell ends the column;
  // column 1 has no gaps because round 1 creates the rows.
  if (k >= 2 && !h.lignes[static_cast<size_t>(suivante) - 1][static_cast<size_t>(k) - 1].visible) return 1;
  return suivante;
}

namespace {

// Game rows of a round, in ID_PARTIE order.
std::vector<int> PartiesDuTour(const talvo::Table& t, int tour) {
  // The result holds row indexes into t, so it stays valid only while no row is added, removed or
  // moved.
  std::vector<int> l;
  for (int r = 0; r < t.RowCount(); ++r)
    if (EntierDe(t.Get(r, "NUMERO_TOUR")) == tour) l.push_back(r);
  std::stable_sort(l.begin(), l.end(), [&](int a, int b) {
    return EntierDe(t.Get(a, "ID_PARTIE")) < EntierDe(t.Get(b, "ID_PARTIE"));
  });
  return l;
}

std::string TexteOuVide(const talvo::Table& t, int r, const char* c) {
  return t.IsNull(r, t.FieldIndex(c)) ? std::string() : std::to_string(EntierDe(t.Get(r, c)));
}

}  // namespace

// Round 1 creates one grid row per game; later rounds fill their own column of those rows from the
// top, so row position links no games across rounds.
HoraireTables Tableau::PreparerHoraireTables() {
  HoraireTables h;
  talvo::Table& t = d_.CDStableauParties;
  t.SetFiltered(false);
  const int tours = ToursAffiches(p.NRO_TABLEAU);
  for (int r = 1; r <= tours; ++r) {
    HoraireTables::Tour tour{"00", "00"};
    const std::vector<int> jeux = PartiesDuTour(t, r);
    if (!jeux.empty()) {
      // The first game speaks for the whole round; a null hour gives an empty text, while a round
      // without games keeps "00".
      tour.hh = TexteOuVide(t, jeux.front(), "HH");
      char mn[16];
      std::snprintf(mn, sizeof mn, "%02d", EntierDe(t.Get(jeux.front(), "MN")));
      tour.mn = mn;
    }
    h.tours.push_back(tour);
    size_t m = 0;
    for (int g : jeux) {
      if (r == 1) h.lignes.emplace_back();
      // A later round cannot add rows: games beyond the number of round-1 games are left out.
      if (m >= h.lignes.size()) break;
      HoraireTables::Cellule& c = h.lignes[m++][static_cast<size_t>(r) - 1];
      c.visible = true;
      c.idPartie = EntierDe(t.Get(g, "ID_PARTIE"));
      c.code = TexteDe(t.Get(g, "NOM_PARTIE"));
      c.table = TexteOuVide(t, g, "TABLE");
    }
  }
  return h;
}

// Checks every text before the first write, so a refusal leaves the table as it was.
bool Tableau::EnregistrerHoraireTables(const HoraireTables& h) {
  const int tours = std::min<int>(ToursAffiches(p.NRO_TABLEAU), static_cast<int>(h.tours.size()));
  for (int r = 1; r <= tours; ++r) {
    const HoraireTables::Tour& tour = h.tours[static_cast<size_t>(r) - 1];
    // The fallback -1 lies outside both ranges, so a text without a number is refused.
    const int hh = ExtraireEntierSur(tour.hh, 1, -1), mn = ExtraireEntierSur(tour.mn, 1, -1);
    if (hh < 0 || hh > 24) {
      d_.Messages.Avertir("l'heure du tour " + std::to_string(r) + " n'est pas conforme ");
      return false;
    }
    if (mn < 0 || mn > 59) {
      d_.Messages.Avertir("les minutes du tour " + std::to_string(r) + " ne sont pas conformes ");
      return false;
    }
  }
  for (const auto& ligne : h.lignes)
    for (const HoraireTables::Cellule& c : ligne)
      if (c.visible && ExtraireEntierSur(c.table, 1, 0) < 0) {
        d_.Messages.Avertir("la table de la partie " + c.code + " n'est pas conforme ");
        return false;
      }
  talvo::Table& t = d_.CDStableauParties;
  t.SetFiltered(false);
  for (int r = 1; r <= tours; ++r) {
    const HoraireTables::Tour& tour = h.tours[static_cast<size_t>(r) - 1];
    // Each game of the round receives the time, not just the first one it was read from.
    for (int g : PartiesDuTour(t, r)) {
      t.Set(g, "HH", Value{ExtraireEntierSur(tour.hh, 1, -1)});
      t.Set(g, "MN", Value{ExtraireEntierSur(tour.mn, 1, -1)});
    }
    const std::vector<int> jeux = PartiesDuTour(t, r);
    for (const auto& ligne : h.lignes) {
      const HoraireTables::Cellule& c = ligne[static_cast<size_t>(r) - 1];
      if (!c.visible) continue;
      // Cells are matched by idPartie, not by row position, so the order of the grid rows does not
      // matter.
      for (int g : jeux)
        if (EntierDe(t.Get(g, "ID_PARTIE")) == c.idPartie) {
          t.Set(g, "TABLE", Value{ExtraireEntierSur(c.table, 1, 0)});
          break;
        }
    }
  }
  EnregistrerTableau();
  ReporterTablesFeuilles();
  return true;
}

}  // namespace talvo::tableaux
