/*
 * Moves one tab to another place and shifts those between by one, either in a list of numbers or
 * through the place field of the sheet rows.
 */
#include "displays/ordre_onglets.h"

#include <algorithm>

#include "core/tdata.h"

namespace talvo {

namespace {
bool Valides(int n, int s, int t) { return s != t && s >= 1 && t >= 1 && s <= n && t <= n; }

int RangeePlace(const Table& t, int place) {
  for (int i = 0; i < t.RowCount(); ++i)
    if (EntierDe(t.Get(i, "PLACEonglet")) == place && EntierDe(t.Get(i, "IDFEUILLE")) != 0) return i;
  return -1;
}
}  // namespace

void DeposerOnglet(std::vector<int>& ordre, int s, int t) {
  if (!Valides(static_cast<int>(ordre.size()), s, t)) return;
  const auto debut = ordre.begin();
  // From A B C D, 1 to 3 gives B C A D and 3 to 1 gives C A B D.
  if (s < t)
    std::rotate(debut + (s - 1), debut + s, debut + t);
  else
    std::rotate(debut + (t - 1), debut + (s - 1), debut + s);
}

void DeposerFeuille(TDATA& d, int s, int t) {
  Table& f = d.CDSfeuilles;
  if (!Valides(f.RowCount(), s, t)) return;
  constexpr int kMarqueur = 1000;
  const int glisse = RangeePlace(f, s);
  if (glisse < 0) return;
  // Takes the dragged row out of the numbering; otherwise the neighbour moved to place s would
  // share it with this row, and a lookup by place could find the wrong one.
  f.Set(glisse, "PLACEonglet", Value(int32_t{kMarqueur}));
  if (s < t) {
    // Starts next to the freed place so that each target is already vacant: for 2 to 4, 3 becomes
    // 2, then 4 becomes 3.
    for (int p = s + 1; p <= t; ++p)
      if (const int r = RangeePlace(f, p); r >= 0) f.Set(r, "PLACEonglet", Value(int32_t{p - 1}));
  } else {
    for (int p = s - 1; p >= t; --p)
      if (const int r = RangeePlace(f, p); r >= 0) f.Set(r, "PLACEonglet", Value(int32_t{p + 1}));
  }
  f.Set(glisse, "PLACEonglet", Value(int32_t{t}));
}

}  // namespace talvo
