/*
 * Checks RencontrePAPMR, which gives the two teams that meet for a team count, a day and a slot,
 * or {0, 0} when there is no such match. Fixed cells come first, then properties swept over whole
 * tables: every pair met once, no team twice on a day, the pairing arithmetic and how often a team
 * is named first.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/appariement.h"

namespace {

using Paire = std::pair<int, int>;

// An odd count leaves one team idle each day, so 5 teams need 5 days for their 10 pairs, and 6
// teams also need 5.
int Jours(int n) { return n % 2 == 0 ? n - 1 : n; }

TEST(RencontrePAPMR, Cells) {
  struct Cas {
    int n, jour, creneau;
    Paire attendu;
  };
  const Cas cas[] = {
      {4, 2, 1, {3, 1}},        {4, 3, 2, {3, 4}},   {5, 1, 1, {2, 5}},    {6, 2, 2, {4, 6}},
      {8, 7, 4, {8, 5}},        {10, 4, 4, {4, 10}}, {12, 11, 6, {12, 7}}, {12, 1, 1, {1, 12}},
      {4, 4, 1, {0, 0}},        {4, 1, 3, {0, 0}},   {4, 0, 1, {0, 0}},    {4, 1, 0, {0, 0}},
      {4, -1, 1, {0, 0}},       {6, 6, 1, {0, 0}},   {3, 1, 1, {0, 0}},    {7, 1, 1, {0, 0}},
      {9, 2, 2, {0, 0}},        {11, 1, 1, {0, 0}},  {13, 1, 1, {0, 0}},   {0, 1, 1, {0, 0}},
      {12, 1000000, 1, {0, 0}},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(RencontrePAPMR(c.n, c.jour, c.creneau), c.attendu) << c.n << " " << c.jour << " " << c.creneau;
}

TEST(RencontrePAPMR, EveryPairOnceAndOneMatchPerTeamPerDay) {
  for (int n : {4, 5, 6, 8, 10, 12}) {
    SCOPED_TRACE(n);
    std::set<Paire> paires;
    for (int j = 1; j <= Jours(n); ++j) {
      std::set<int> ceJour;
      for (int s = 1; s <= n / 2; ++s) {
        auto [a, b] = RencontrePAPMR(n, j, s);
        ASSERT_TRUE(a >= 1 && a <= n && b >= 1 && b <= n && a != b) << j << "/" << s;
        EXPECT_TRUE(ceJour.insert(a).second && ceJour.insert(b).second);
        paires.insert({std::min(a, b), std::max(a, b)});
        if (n == 5 || n == 6) {
          EXPECT_LT(a, b);
        }
      }
      EXPECT_EQ(RencontrePAPMR(n, j, n / 2 + 1), Paire(0, 0));
    }
    EXPECT_EQ(paires.size(), static_cast<size_t>(n * (n - 1) / 2));
    EXPECT_EQ(RencontrePAPMR(n, Jours(n) + 1, 1), Paire(0, 0));
  }
}

TEST(RencontrePAPMR, EvenTablesFollowTheCircleAndAlternateTeamOne) {
  // Six is left out because its table is ordered differently: day 2, slot 2 is {4, 6}, and 2 * 4 %
  // 5 is 3 where the formula below gives 1.
  for (int n : {4, 8, 10, 12}) {
    const int m = n - 1;
    for (int j = 1; j <= m; ++j) {
      for (int s = 1; s <= n / 2; ++s) {
        auto [a, b] = RencontrePAPMR(n, j, s);
        const int cible = ((n + 2 - j) % m + m) % m;
        // The last team has no place on the circle, so its opponent counts twice: {8, 5} on day 7
        // gives 10 % 7 = 3, equal to (8 + 2 - 7) % 7.
        const int somme = (a == n || b == n) ? 2 * (a == n ? b : a) : a + b;
        EXPECT_EQ(somme % m, cible) << n << " " << j;
        if (a == 1 || b == 1) {
          EXPECT_EQ(a == 1, j % 2 == 1) << n << " " << j;
        }
      }
    }
  }
}

TEST(RencontrePAPMR, ReceivingCountsOfTwelveTeams) {
  std::vector<int> premier(13, 0);
  for (int j = 1; j <= 11; ++j)
    for (int s = 1; s <= 6; ++s) ++premier[static_cast<size_t>(RencontrePAPMR(12, j, s).first)];
  for (int e = 1; e <= 12; ++e) EXPECT_EQ(premier[static_cast<size_t>(e)], (e <= 5 || e == 12) ? 6 : 5) << e;
}

TEST(RencontrePAPMR, SevenTeamsFromTheEightTeamTable) {
  std::set<Paire> paires;
  for (int j = 1; j <= 7; ++j)
    for (int s = 1; s <= 4; ++s) {
      auto [a, b] = RencontrePAPMR(8, j, s);
      // Team 8 stands for the idle day: 28 pairs less its 7 leave 21.
      if (a != 8 && b != 8) paires.insert({std::min(a, b), std::max(a, b)});
    }
  EXPECT_EQ(paires.size(), 21u);
}

}  // namespace
