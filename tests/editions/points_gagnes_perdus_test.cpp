// Points won and lost: the grid of one game, the start of the season, the table of a sheet and its
// computation (forfeits, absent players, doubles left out, values that are no number).
#include "editions/points_gagnes_perdus.h"

#include <gtest/gtest.h>

#include "core/dates.h"
#include "core/grille.h"
#include "core/texte.h"
#include "platform/cp1252.h"

using talvo::cp;

namespace {

TEST(PointsPartie, FederationGridTimesTheCoefficient) {
  struct Cas {
    int resultat;
    double adversaire, propre, coef, attendu;
  };
  for (const Cas& k : std::vector<Cas>{
           {1, 530, 500, 1, 7},        {0, 500, 530, 1, -6},    {1, 530, 500, 2, 14},
           {0, 500, 530, 2, -12},      {1, 500, 500, 1, 6},     {0, 500, 500, 1, -5},
           {1, 500, 524.5, 1, 6},      {1, 500, 525.5, 1, 5.5}, {1, 524.5, 500, 1, 6},
           {1, 525.5, 500, 1, 7},      {1, 500, 549, 1, 5.5},   {1, 500, 550, 1, 5},
           {0, 300, 500, 1, -12.5},    {0, 301, 500, 1, -10},   {0, 500, 300, 1, -1},
           {1, 0, 500, 1, 0},          {1, 500, 0, 1, 40},      {0, 0, 10001, 1, 0},
           {1, 10001, 0, 1, 0},        {2, 500, 500, 1, 0},     {0, 1000, 500, 1, 0},
           {0, 500, 1000, 1.5, -43.5},
       })
    EXPECT_DOUBLE_EQ(talvo::PointsPartie(k.resultat, k.adversaire, k.propre, k.coef), k.attendu)
        << k.resultat << " " << k.adversaire << " " << k.propre << " x" << k.coef;
}

TEST(PointsPartie, StartOfSeasonAndNumbers) {
  const double aujourdhui = EncoderDate(2025, 12, 9);
  for (const auto& [date, attendu] : std::vector<std::pair<const char*, bool>>{{"15/09/2025", true},
                                                                               {"02/08/2025", true},
                                                                               {"10/10/2025", true},
                                                                               {"11/10/2025", false},
                                                                               {"01/08/2025", false},
                                                                               {"15/09/2024", false},
                                                                               {"", false}})
    EXPECT_EQ(talvo::DebutSaison(date, aujourdhui), attendu) << date;
  EXPECT_EQ(talvo::LireNombre("5.5"), 5.5);
  EXPECT_EQ(talvo::LireNombre(" 5,5 "), 5.5);
  EXPECT_EQ(talvo::LireNombre("abc"), std::nullopt);
  EXPECT_EQ(talvo::LireNombre(""), std::nullopt);
  EXPECT_EQ(talvo::LireNombre("1e999"), std::nullopt);
}

// A two-player table (A, B against X, Y) written by hand.
struct Table2 {
  GrilleMemoire g{10, 5};
  Table2() {
    const char* titres[] = {"Nom", "n° licence", "Pts licence", "Pts mensuels", "Lettre",
                            " A",  " B",         " X",          " Y",           "Total"};
    for (int c = 0; c < 10; ++c) g.FixerCellule(c, 0, cp(titres[c]));
    Ligne(1, "NA", "500", "530", " A");
    Ligne(2, "NB", "600", "0", " B");
    Ligne(3, "NX", "500", "", "X");
    Ligne(4, "NY", "800", "800", "Y");
  }
  void Ligne(int r, const char* nom, const char* lic, const char* mens, const char* lettre) {
    g.FixerCellule(0, r, nom);
    g.FixerCellule(2, r, lic);
    g.FixerCellule(3, r, mens);
    g.FixerCellule(4, r, lettre);
  }
};

TEST(CalculerPoints, GamesForfeitsAbsentAndTotals) {
  Table2 t;
  const std::vector<talvo::PartiePoints> parties{
      {"A", "X", 3, 1, 1},  // A (530 monthly) beats X (500 licence: monthly empty): expected win, 30 apart
      {"B", "Y", 0, 3, 3},  // B forfeits: scored as B's loss
      {"A", "Y", 0, 3, 3},  // a second forfeit of side A: nothing
      {"B", "X", 2, 3, 6},  // abandoned, scored from its points: B loses to X (600 licence vs 500)
      {"A", "Y", 3, 3, 1},  // a draw: the cell emptied
      {"B", "Y", 3, 0, 0},  // not played
  };
  ASSERT_EQ(talvo::CalculerPoints(t.g, 2, parties, "1", false), "");
  EXPECT_EQ(t.g.Cellule(7, 1), "5,5");   // A vs X: 30 apart, expected win
  EXPECT_EQ(t.g.Cellule(5, 3), "-4,5");  // X's loss against A
  EXPECT_EQ(t.g.Cellule(8, 2), "-1");    // B's forfeit against Y (600 vs 800: expected loss)
  EXPECT_EQ(t.g.Cellule(6, 4), "");      // Y gets nothing for the forfeit
  EXPECT_EQ(t.g.Cellule(7, 2), "-8");    // B upset by X (100 apart)
  EXPECT_EQ(t.g.Cellule(6, 3), "10");
  EXPECT_EQ(t.g.Cellule(8, 1), "");  // the draw
  EXPECT_EQ(t.g.Cellule(9, 1), "5,5");
  EXPECT_EQ(t.g.Cellule(9, 2), "-9");
  EXPECT_EQ(t.g.Cellule(9, 3), "5,5");
  EXPECT_EQ(t.g.Cellule(9, 4), "0");

  // at the start of the season the licence points count: A 500 against X 500
  Table2 debut;
  ASSERT_EQ(talvo::CalculerPoints(debut.g, 2, {parties[0]}, "2", true), "");
  EXPECT_EQ(debut.g.Cellule(7, 1), "12");

  // an absent player's row gets nothing
  Table2 absent;
  absent.g.FixerCellule(0, 1, "Absent");
  ASSERT_EQ(talvo::CalculerPoints(absent.g, 2, {parties[0]}, "1", false), "");
  EXPECT_EQ(absent.g.Cellule(7, 1), "");
  EXPECT_EQ(absent.g.Cellule(5, 3), "-4,5");
}

TEST(CalculerPoints, ANonNumberIsNamedAndStops) {
  Table2 t;
  t.g.FixerCellule(3, 1, "abc");
  const std::string e = talvo::CalculerPoints(t.g, 2, {{"A", "X", 3, 1, 1}}, "1", false);
  EXPECT_NE(e.find(cp("\"abc\" de la ligne de NA, colonne Pts mensuels, n'est pas un nombre")),
            std::string::npos)
      << e;
  EXPECT_EQ(t.g.Cellule(7, 1), "");
  EXPECT_NE(talvo::CalculerPoints(t.g, 2, {}, "x", false).find(cp("Erreur dans la saisie du coefficient")),
            std::string::npos);
}

TEST(SelectionPoints, CoefficientsOfEveryRowAreChecked) {
  using L = talvo::LignePoints;
  EXPECT_EQ(talvo::VerifierLignesPoints({L{false, "a", 1, "1"}}), cp("Aucune feuille sélectionnée\r"));
  EXPECT_EQ(talvo::VerifierLignesPoints({L{true, "a", 1, "1"}, L{false, "b", 2, "0.5"}}), "");
  for (const char* mauvais : {"0.4", "", "x"})
    EXPECT_EQ(talvo::VerifierLignesPoints({L{true, "a", 1, "1"}, L{false, "b", 2, mauvais},
                                           L{false, "c", 3, "0"}, L{false, "d", 4, "2,5"}}),
              cp("Erreur dans la saisie du coefficient\r\rc\r\rAbandon\r"))
        << mauvais;
}

}  // namespace
