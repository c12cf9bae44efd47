// The kinds' lists of game codes and boxes, their rounds, and the seeding of ranked teams.
#include "brackets/codes_tableau.h"

#include <gtest/gtest.h>

#include <set>

#include "core/texte.h"

namespace {

using namespace talvo::tableaux;

// Fields count from 1: for "13_14", A gives 13 and B gives 14; a box such as "3_0" gives 3 and 0.
int A(const std::string& c) { return ExtraireEntierSur(c, 1, 0); }
int B(const std::string& c) { return ExtraireEntierSur(c, 2, 0); }
std::string Code(int a, int b) { return std::to_string(a) + "_" + std::to_string(b); }

// The games of round r as the rules of the kinds make them, whatever their order.
std::set<std::string> JeuxDuTourSelonRegles(int kind, int r) {
  std::set<std::string> jeux;
  const int n = Genre(kind).equipes;
  // Kind 9 is made of separate groups of four lines, so base runs 0, 4, ... 20; the other kinds
  // form one block.
  const int groupe = kind == 9 ? 4 : n;
  for (int base = 0; base < n; base += groupe)
    for (int s = base + 1; s <= base + groupe; s += 1 << r) {
      // Round r works on blocks of 2^r lines, s being the first and e the last: with eight lines,
      // round 2 has the blocks 1-4 and 5-8.
      const int e = s + (1 << r) - 1;
      if (Genre(kind).integral) {
        // With every place played, a block holds 2^(r-1) games whose two lines add up to s + e:
        // block 1-4 gives "1_4" and "2_3". Otherwise it holds only "1_4".
        for (int a = s; a < s + (1 << (r - 1)); ++a) jeux.insert(Code(a, s + e - a));
      } else {
        jeux.insert(Code(s, e));
      }
    }
  return jeux;
}

TEST(CodesTableau, ListesDeChaqueGenre) {
  struct Cas {
    int kind, entrees, tours;
    std::vector<std::pair<int, int>> idsParTour;  // first and last ID_PARTIE of rounds 1.., then the boxes
  };
  // Kinds 3 and 9 are left out because their rounds are not unbroken ranges of ids; they are
  // checked separately below.
  const Cas cas[] = {
      {1, 8, 2, {{1, 2}, {3, 4}, {5, 8}}},
      {2, 5, 2, {{1, 2}, {3, 3}, {4, 5}}},
      {4, 9, 3, {{1, 4}, {5, 6}, {7, 7}, {8, 9}}},
      {5, 48, 4, {{1, 8}, {9, 16}, {17, 24}, {25, 32}, {33, 48}}},
      {6, 16, 4, {{1, 8}, {9, 12}, {13, 14}, {15, 15}, {16, 16}}},
      {7, 112, 5, {{1, 16}, {17, 32}, {33, 48}, {49, 64}, {65, 80}, {81, 112}}},
      {8, 32, 5, {{1, 16}, {17, 24}, {25, 28}, {29, 30}, {31, 31}, {32, 32}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.kind);
    const auto& l = ListeParties(c.kind);
    EXPECT_EQ(static_cast<int>(l.size()), c.entrees);
    EXPECT_EQ(Genre(c.kind).parties + Genre(c.kind).boites, c.entrees);
    // Same size as a set means that no code occurs twice in a list.
    EXPECT_EQ(std::set<std::string>(l.begin(), l.end()).size(), l.size());
    for (size_t t = 0; t < c.idsParTour.size(); ++t)
      for (int p = c.idsParTour[t].first; p <= c.idsParTour[t].second; ++p)
        EXPECT_EQ(TourPartie(c.kind, p), static_cast<int>(t) + 1) << p;
  }
  // kind 3 interleaves rounds 2 and 3; kind 9 repeats its eight entries per group
  for (auto [p, tour] : std::vector<std::pair<int, int>>{
           {5, 2}, {6, 2}, {7, 3}, {8, 3}, {9, 2}, {10, 2}, {11, 3}, {12, 3}, {13, 4}})
    EXPECT_EQ(TourPartie(3, p), tour) << p;
  // In each group entries 1-2 are round 1, 3-4 round 2 and 5-8 the boxes, which count as round 3.
  // Group 4 thus starts at id 8 * 4 - 8 + 1 = 25.
  for (int g = 1; g <= 6; ++g)
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(TourPartie(9, 8 * g - 8 + k), k <= 2 ? 1 : k <= 4 ? 2 : 3);
  EXPECT_EQ(PositionPartie(7, "2_31"), 80);
  EXPECT_EQ(PositionPartie(6, "1_0"), 16);
  EXPECT_EQ(PositionPartie(8, "1_0"), 32);
  EXPECT_EQ(PositionPartie(3, "1_8"), 7);
  EXPECT_EQ(PositionPartie(3, "2_3"), 9);
  // Positions start at 1, so 0 stands for a code the list does not hold.
  EXPECT_EQ(PositionPartie(1, "99_99"), 0);
  const std::vector<std::string> groupe4(ListeParties(9).begin() + 24, ListeParties(9).begin() + 32);
  EXPECT_EQ(groupe4,
            (std::vector<std::string>{"13_14", "15_16", "13_16", "14_15", "13_0", "14_0", "15_0", "16_0"}));
  EXPECT_TRUE(ListeParties(0).empty());
  EXPECT_TRUE(ListeParties(10).empty());
}

TEST(CodesTableau, LesListesSuiventLesReglesDuTableau) {
  for (int kind = 1; kind <= 9; ++kind) {
    SCOPED_TRACE(kind);
    const auto& l = ListeParties(kind);
    const GenreTableau g = Genre(kind);
    // Boxes are numbered as round tours + 1, so this loop covers the games alone. Sets are
    // compared, which leaves the order inside a round to the checks below.
    for (int r = 1; r <= g.tours; ++r) {
      std::set<std::string> liste;
      for (size_t i = 0; i < l.size(); ++i)
        if (TourPartie(kind, static_cast<int>(i) + 1) == r) liste.insert(l[i]);
      EXPECT_EQ(liste, JeuxDuTourSelonRegles(kind, r)) << "tour " << r;
    }
    // round 1 pairs lines 2i-1 and 2i in list order, so that a team starts on its place's line
    std::vector<std::string> premier;
    for (size_t i = 0; i < l.size(); ++i)
      if (TourPartie(kind, static_cast<int>(i) + 1) == 1) premier.push_back(l[i]);
    // Has to stop the test on a mismatch, since the next loop indexes premier up to this size.
    ASSERT_EQ(static_cast<int>(premier.size()), g.equipes / 2);
    for (int i = 1; i <= g.equipes / 2; ++i)
      EXPECT_EQ(premier[static_cast<size_t>(i) - 1], Code(2 * i - 1, 2 * i));
    // boxes follow the games, place 1 first (each group's boxes after its games in kind 9)
    std::vector<int> boites;
    for (const std::string& c : l)
      if (EstBoite(c)) boites.push_back(A(c));
    ASSERT_EQ(static_cast<int>(boites.size()), g.boites);
    for (size_t k = 0; k < boites.size(); ++k) EXPECT_EQ(boites[k], static_cast<int>(k) + 1);
    for (const std::string& c : l) EXPECT_TRUE(EstBoite(c) ? B(c) == 0 : A(c) < B(c)) << c;
  }
}

TEST(CodesTableau, GenresEtPlacesParRang) {
  // The first three results fit 2 * first + second + 1, as 2 * 3 + 1 + 1 = 8; with a first value
  // of 4 the expected kind is 9, not 10.
  EXPECT_EQ(NumeroTableau(0, 0), 1);
  EXPECT_EQ(NumeroTableau(0, 1), 2);
  EXPECT_EQ(NumeroTableau(3, 1), 8);
  EXPECT_EQ(NumeroTableau(4, 1), 9);
  EXPECT_TRUE(NombreEquipesCoherent(9, 4));
  EXPECT_FALSE(NombreEquipesCoherent(9, 3));
  EXPECT_FALSE(NombreEquipesCoherent(3, 4));
  // A bracket need not be full: 17 teams are accepted for the 32 lines of kind 7.
  EXPECT_TRUE(NombreEquipesCoherent(7, 17));
  const std::vector<int> p4{1, 4, 3, 2};
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(PlaceParRang(1, r), p4[static_cast<size_t>(r) - 1]);
  EXPECT_EQ(PlaceParRang(7, 32), 2);
  EXPECT_EQ(PlaceParRang(9, 24), 21);
  // Kind 2 has four lines, so a fifth rank gets no place and returns 0.
  EXPECT_EQ(PlaceParRang(2, 5), 0);
  // every kind's seeding is a permutation of its places
  for (int kind = 1; kind <= 9; ++kind) {
    // As many distinct values as there are teams, the smallest 1 and the largest that same number,
    // can only be 1..n.
    std::set<int> places;
    for (int r = 1; r <= Genre(kind).equipes; ++r) places.insert(PlaceParRang(kind, r));
    EXPECT_EQ(static_cast<int>(places.size()), Genre(kind).equipes);
    EXPECT_EQ(*places.begin(), 1);
    EXPECT_EQ(*places.rbegin(), Genre(kind).equipes);
  }
}

}  // namespace
