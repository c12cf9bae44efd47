// Front of code 6408: every game named, the double on two lines, level and pool in every mode.
#include <gtest/gtest.h>

#include "drawing/recto_pro.h"
#include "feuilles_portrait.h"

using namespace talvo::dessin;
using namespace talvo::test;

TEST(Feuille6408, OnlyTheDoublePlayedStillNamesEveryGame) {
  FeuillePortrait s(6408);
  for (int n : {1, 2, 4, 5}) s.NonJouee(n);
  s.Score(3, {"5", "-7", "9", "3", "-1"}, 3, 1);
  CanevasEnregistreur p, q(true);
  DessinerFeuille6408Recto(s.d, p, EtatFeuille());
  DessinerPDFFeuilleProABRecto(s.d, q, false, EtatFeuille());
  for (const CanevasEnregistreur* c : {&p, &q}) {
    for (int n = 1; n <= 5; ++n) {
      const double T = 29.0 * n + 50;
      EXPECT_FALSE(TextesDans(*c, 20, T + 8, 59, T + 12).empty()) << n;
      EXPECT_FALSE(TextesDans(*c, 150, T + 8, 188, T + 12).empty()) << n;
    }
    // game 3 is the double: the player and the partner, one line each
    const double T = 29.0 * 3 + 50;
    EXPECT_EQ(TextesDans(*c, 20, T + 8, 59, T + 12), "NOMA1 Prenom A1");
    EXPECT_EQ(TextesDans(*c, 20, T + 12.5, 59, T + 16), "NOMA2 Prenom A2");
    EXPECT_EQ(TextesDans(*c, 150, T + 12.5, 188, T + 16), "NOMX2 Prenom X2");
  }
  EXPECT_EQ(TextesDans(q, 10, 287, 190, 296), "version 3.1 le 14/03/2026  18:05:07");
}

TEST(Feuille6408, BlankPrintKeepsLevelAndPool) {
  FeuillePortrait s(6408);
  CanevasEnregistreur c;
  DessinerFeuille6408Recto(s.d, c, EtatFeuille(true));
  EXPECT_EQ(TextesDans(c, 29, 22, 44, 28), "Pro A");
  EXPECT_EQ(TextesDans(c, 59, 22, 77, 28), "A");
  EXPECT_EQ(TextesDans(c, 29, 55, 67, 60), "");
  EXPECT_EQ(TextesDans(c, 12, 42, 29, 49), "ABCD");
}
