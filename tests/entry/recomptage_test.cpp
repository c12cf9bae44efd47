/*
 * Checks how a match score is recounted from the stored games: totals, sets and points of both
 * teams, the game at which the match is decided, and the last game entered. The fixture writes a
 * sheet and its score rows through FeuilleBuilder, then sets the counting options in the current
 * record. The recount works on that record and on the two current teams; CalculerScoreRencontre
 * must also leave the same figures in the stored rows.
 */
#include "entry/recomptage.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/feuille_builder.h"

namespace {

using talvo::test::Classeur;
using talvo::test::FeuilleBuilder;

constexpr int F = 3;
constexpr int kQuatreParties = 72;  // 4 games

// One game: its sets, game points and state; nullptr sets: no score row.
struct Partie {
  std::initializer_list<const char*> sets;
  int a = 0, x = 0, etat = PARTIE_JOUEE;
  // This flag, not an empty list of sets, is what makes Feuille leave the score row out.
  bool absente = false;
};
const Partie kVide{{}, 0, 0, 0, true};

struct Recomptage : ::testing::Test {
  Classeur c;
  void Feuille(int code, int scoreAcquis, int comptage, const std::vector<Partie>& parties) {
    // The table-driven tests call this several times on one fixture; rows of the previous case
    // would otherwise be counted again.
    c.d.CDSscores.EmptyDataSet();
    FeuilleBuilder b(c.d);
    b.Feuille(F, code);
    int n = 0;
    for (const Partie& p : parties) {
      // Incremented before the test for a missing row, so the later games keep their numbers:
      // played, missing, played gives rows 1 and 3.
      ++n;
      if (!p.absente) b.Score(n, p.sets, p.a, p.x, p.etat);
    }
    // Set after b.Feuille, which prepares the sheet; the recount takes both options from the
    // current record.
    c.d.FeuilleCourante.SCOREACQUIS = scoreAcquis;
    c.d.FeuilleCourante.COMPTAGE = comptage;
  }
  const typeEquipe& A() { return c.d.EquipesCourantes[0]; }
  const typeEquipe& X() { return c.d.EquipesCourantes[1]; }
};

// A set code gives the loser's points: "05" is 11-5, "07" 11-7 and "09" 11-9, so 33-21. A minus
// sign means that X won the set, and from 10 the winner needs two more: "-10" is 10-12 and "-15"
// is 15-17.
const Partie kGagneA{{"05", "07", "09"}, 1, 0};     // 3-0, points 33-21
const Partie kGagneA2{{"05", "07", "09"}, 2, 1};    // the same, counted 2 / 1
const Partie kGagneX{{"-05", "-10", "-15"}, 0, 1};  // 0-3, points 30-40

struct CasAcquis {
  int scoreAcquis, comptage;
  std::vector<Partie> parties;
  // Number of the game that decides the match, or one more than the number of games, 5 here, when
  // every game counts.
  int decisive;
  int totalA, totalX, setsA, setsX, pointsA, pointsX;
};

TEST_F(Recomptage, PartieDecisiveEtTotaux) {
  // With 4 games the threshold is 3 wins. In the first case A has them after game 3, so the totals
  // stop there at 9 sets and 99-63. In the last case X wins games 1, 3 and 4 and decides only at
  // game 4: A has 30 + 33 + 30 + 30 = 123 points and X 40 + 21 + 40 + 40 = 141.
  const CasAcquis cas[] = {
      // A wins games 1 to 3: game 4, stored, no longer counts
      {1, 0, {kGagneA, kGagneA, kGagneA, kGagneX}, 3, 3, 0, 9, 0, 99, 63},
      // every game counts
      {1, 2, {kGagneA, kGagneA, kGagneA, kGagneX}, 5, 3, 1, 9, 3, 129, 103},
      {0, 0, {kGagneA, kGagneA, kGagneA, kGagneX}, 5, 3, 1, 9, 3, 129, 103},
      // a win is 2 points in counting 1
      {1, 1, {kGagneA2, kGagneA2, kGagneA2, kGagneA2}, 3, 6, 3, 9, 0, 99, 63},
      // only the sheet's counting says what a win is: in counting 0, X's 1 point is a won game
      {1, 0, {kGagneA2, kGagneA2, kGagneA2, kGagneA2}, 3, 6, 3, 9, 0, 99, 63},
      // X reaches the threshold first
      {1, 0, {kGagneX, kGagneA, kGagneX, kGagneX}, 4, 1, 3, 3, 9, 123, 141},
  };
  for (const CasAcquis& k : cas) {
    Feuille(kQuatreParties, k.scoreAcquis, k.comptage, k.parties);
    CalculerScoreRencontre(c.d);
    EXPECT_EQ(c.d.FeuilleCourante.PARTIESCOREACQUIS, k.decisive);
    typeFeuille lue;
    ASSERT_TRUE(LireFeuille(c.d, F, lue));
    EXPECT_EQ(lue.PARTIESCOREACQUIS, k.decisive);
    // The same figures are expected in the team held in memory and in the one read back from the
    // table.
    for (const typeEquipe& e : {A(), LireEquipe(c.d, CleEquipe(F, 0))}) {
      EXPECT_EQ(e.TOTALPOINTS, k.totalA);
      EXPECT_EQ(e.SETS, k.setsA);
      EXPECT_EQ(e.DETAILPOINTS, k.pointsA);
    }
    for (const typeEquipe& e : {X(), LireEquipe(c.d, CleEquipe(F, 1))}) {
      EXPECT_EQ(e.TOTALPOINTS, k.totalX);
      EXPECT_EQ(e.SETS, k.setsX);
      EXPECT_EQ(e.DETAILPOINTS, k.pointsX);
    }
  }
}

TEST_F(Recomptage, SansFeuilleCouranteRienNEstEcrit) {
  // Feuille has not been called, so there is no current sheet; the recount must stop before it
  // creates a row with an empty key.
  CalculerScoreRencontre(c.d);
  EXPECT_EQ(c.d.CDSfeuilles.RowCount(), 0);
  EXPECT_EQ(c.d.CDSequipes.RowCount(), 0);
}

TEST(SeuilDuScoreAcquis, MoitiePlusUn) {
  // The threshold is n / 2 + 1 in integer division: 7 gives 3 + 1 = 4 and 10 gives 5 + 1 = 6, so
  // an even number of games needs more than half.
  const std::pair<int, int> cas[] = {{4, 3}, {7, 4}, {9, 5}, {10, 6}, {18, 10}};
  for (auto [n, seuil] : cas) EXPECT_EQ(SeuilScoreAcquis(n), seuil) << n;
}

TEST_F(Recomptage, ForfaitsEtPartiesEnCours) {
  // The state of a game decides before its sets do. Only game 2 counts: three sets at 0-11 give X
  // 33 points. The -1 points of the game in progress must not be subtracted from the totals.
  Feuille(kQuatreParties, 0, 1,
          {
              {{"-1", "-1", "-1"}, 0, 0, PARTIE_FORFAIT_DEUX},  // nothing
              {{"-00", "-00", "-00"}, 0, 2, PARTIE_FORFAIT_A},  // X: 2 points, 3 sets of 11
              {{"05", "-03"}, -1, -1, PARTIE_NON_JOUEE},        // in progress: nothing
              {{"-1"}, 0, 0, PARTIE_ABANDON_DEUX},              // nothing
          });
  // Starts from a value that cannot be a result, so the 5 below, one past the last of the 4 games,
  // was written by the recount.
  c.d.FeuilleCourante.PARTIESCOREACQUIS = -1;
  CalculerTotauxRencontre(c.d);
  EXPECT_EQ(c.d.FeuilleCourante.PARTIESCOREACQUIS, 5);
  EXPECT_EQ(A().TOTALPOINTS, 0);
  EXPECT_EQ(A().SETS, 0);
  EXPECT_EQ(A().DETAILPOINTS, 0);
  EXPECT_EQ(X().TOTALPOINTS, 2);
  EXPECT_EQ(X().SETS, 3);
  EXPECT_EQ(X().DETAILPOINTS, 33);
}

TEST_F(Recomptage, DernierePartieSaisie) {
  const Partie enCours{{"05"}, -1, -1, PARTIE_NON_JOUEE};
  // The result is the last game entered, provided that no gap comes before it: a missing or
  // unfinished game followed by a played one gives -1. An unfinished game at the end is no gap, so
  // two played games before it give 2, and no games at all give 0.
  const std::pair<std::vector<Partie>, int> cas[] = {
      {{}, 0},
      {{kGagneA, kGagneA, kGagneA}, 3},
      {{kGagneA, kGagneA, kGagneA, kGagneA}, 4},
      {{kGagneA, kVide, kGagneA}, -1},
      {{kGagneA, enCours, kGagneA}, -1},
      {{kGagneA, kGagneA, enCours}, 2},
      {{kVide, kVide, kVide, kGagneX}, -1},
  };
  for (const auto& [parties, attendu] : cas) {
    Feuille(kQuatreParties, 0, 0, parties);
    EXPECT_EQ(NumeroDernierePartieSaisie(c.d), attendu) << parties.size();
  }
}

TEST_F(Recomptage, CodesMalformesNeComptentRien) {
  // In the first game only "05" counts, as 11-5. "99999" is a valid set won by two, 100001-99999,
  // and "12" is 14-12. The game points 1, the largest int and 5 must stop at the largest int.
  Feuille(kQuatreParties, 0, 0,
          {{{"abc", "--", "-", "000", "+", "-1", "05"}, 1, 0}, {{"99999"}, 2147483647, 0}, {{"12"}, 5, 0}});
  CalculerTotauxRencontre(c.d);
  EXPECT_EQ(A().SETS, 3);
  EXPECT_EQ(X().SETS, 0);
  EXPECT_EQ(A().TOTALPOINTS, 2147483647);  // no overflow
  EXPECT_EQ(A().DETAILPOINTS, 11 + 100001 + 14);
  EXPECT_EQ(X().DETAILPOINTS, 5 + 99999 + 12);
}

}  // namespace
