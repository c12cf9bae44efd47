#include "core/appariement.h"

#include <string_view>

namespace {

struct Grille {
  int equipes;
  std::string_view jours;  // days separated by " / ", slots by " ", "first-second"
};

// Days of 4, 8, 10 and 12 teams follow the circle method, team 1 alternately first and second;
// the tables of 5 and 6 teams list the lower number first.
constexpr Grille kGrilles[] = {
    {4, "1-4 2-3 / 3-1 4-2 / 1-2 3-4"},
    {5, "2-5 3-4 / 1-5 2-3 / 1-4 3-5 / 1-3 2-4 / 1-2 4-5"},
    {6, "1-6 2-5 3-4 / 1-5 4-6 2-3 / 1-4 3-5 2-6 / 1-3 2-4 5-6 / 1-2 3-6 4-5"},
    {8,
     "1-8 2-7 3-6 4-5 / 7-1 6-2 5-3 8-4 / 1-6 2-5 3-4 8-7 / 5-1 4-2 3-8 6-7 / 1-4 2-3 7-5 8-6 / 3-1 2-8 4-7 "
     "5-6 / "
     "1-2 7-3 6-4 8-5"},
    {10,
     "1-10 2-9 3-8 4-7 5-6 / 9-1 8-2 7-3 6-4 10-5 / 1-8 2-7 3-6 4-5 10-9 / 7-1 6-2 5-3 4-10 8-9 / "
     "1-6 2-5 3-4 9-7 10-8 / 5-1 4-2 3-10 6-9 7-8 / 1-4 2-3 9-5 8-6 10-7 / 3-1 2-10 4-9 5-8 6-7 / "
     "1-2 9-3 8-4 7-5 10-6"},
    {12,
     "1-12 2-11 3-10 4-9 5-8 6-7 / 11-1 10-2 9-3 8-4 7-5 12-6 / 1-10 2-9 3-8 4-7 5-6 12-11 / "
     "9-1 8-2 7-3 6-4 5-12 10-11 / 1-8 2-7 3-6 4-5 11-9 12-10 / 7-1 6-2 5-3 4-12 8-11 9-10 / "
     "1-6 2-5 3-4 10-8 11-7 12-9 / 5-1 4-2 3-12 6-11 7-10 8-9 / 1-4 2-3 9-7 10-6 11-5 12-8 / "
     "3-1 2-12 4-11 5-10 6-9 7-8 / 1-2 11-3 10-4 9-5 8-6 12-7"},
};

// The k-th (from 1) piece of s between separators; empty when there is none.
std::string_view Nieme(std::string_view s, std::string_view sep, int k) {
  for (int i = 1; i < k; ++i) {
    size_t p = s.find(sep);
    if (p == std::string_view::npos) return {};
    s.remove_prefix(p + sep.size());
  }
  return s.substr(0, s.find(sep));
}

int Nombre(std::string_view s) {
  int n = 0;
  for (char c : s) n = n * 10 + (c - '0');
  return n;
}

}  // namespace

std::pair<int, int> RencontrePAPMR(int n, int jour, int creneau) {
  if (jour < 1 || creneau < 1) return {0, 0};
  for (const Grille& g : kGrilles) {
    if (g.equipes != n) continue;
    std::string_view cellule = Nieme(Nieme(g.jours, " / ", jour), " ", creneau);
    size_t tiret = cellule.find('-');
    if (tiret == std::string_view::npos) return {0, 0};
    return {Nombre(cellule.substr(0, tiret)), Nombre(cellule.substr(tiret + 1))};
  }
  return {0, 0};
}
