/*
 * Checks the functions that sum up how far a match has got: line-ups entered, games played,
 * partners named for doubles, referees recorded. The tests build sheets through FeuilleBuilder
 * into the tables of one binder, change the current sheet or single games, then ask for the state
 * again. Sheets get rising numbers inside a loop so that rows of earlier cases stay in the tables
 * and must not disturb the answer. Some tests also hide rows behind filters, which must change
 * nothing.
 */
#include "core/etat_rencontre.h"

#include <gtest/gtest.h>

#include "core/lettres.h"
#include "support/feuille_builder.h"
#include "support/requetes_fixture.h"

using namespace talvo;
using namespace talvo::test;

namespace {

class EtatRencontreTest : public ::testing::Test {
 protected:
  Classeur c;
  // Refers into c, so c has to be declared first; b in turn works on d.
  TDATA& d = c.d;
  FeuilleBuilder b{d};

  void Nommer(int F, int cote, int lignes) {
    for (int l = 1; l <= lignes; ++l) b.Joueur(cote, l, JoueurExemple(F, cote, l));
  }
};

TEST_F(EtatRencontreTest, CompositionsSansLesDeuxDernieresLignes) {
  const int quatre = 4014;
  ASSERT_EQ(JoueursParEquipe(quatre), 4);
  struct Cas {
    int lignesA, lignesX, attendu;
  };
  const Cas cas[] = {{2, 2, 3}, {4, 2, 3}, {2, 1, 1}, {1, 2, 2}, {0, 0, 0}, {1, 1, 0}};
  int F = 1;
  for (const Cas& k : cas) {
    b.Feuille(F, quatre);
    Nommer(F, 0, k.lignesA);
    Nommer(F, 1, k.lignesX);
    EXPECT_EQ(EtatCompositionEquipes(d, F), k.attendu) << k.lignesA << "/" << k.lignesX;
    ++F;
  }
  // a name on line 2 only does not make line 1 entered
  b.Feuille(F, quatre).Joueur(0, 2, JoueurExemple(F, 0, 2));
  Nommer(F, 1, 2);
  EXPECT_EQ(EtatCompositionEquipes(d, F), 2);
  // a window's filter hides nothing
  ToutCacher(d.CDSjoueurEquipe, "IDJOUEUREQUIPE");
  EXPECT_EQ(EtatCompositionEquipes(d, 1), 3);
}

TEST_F(EtatRencontreTest, CompositionsSansLigneExigee) {
  // Two players less the last two lines leaves no line to fill, so both sides count as complete
  // and the result is 3.
  const int deux = CodeAvec(2, -1);
  ASSERT_NE(deux, 0);
  b.Feuille(1, deux);
  EXPECT_EQ(EtatCompositionEquipes(d, 1), 3);
  EXPECT_EQ(EtatCompositionEquipes(d, 77), 3);  // no sheet, no code: nothing required
}

TEST_F(EtatRencontreTest, RencontreJoueeEnEntier) {
  b.Feuille(2, 4014);
  const int n = NombreParties(4014);
  // Stops before n, so one game is still open and the match is not over.
  for (int g = 1; g < n; ++g) b.Score(g, {"5", "5", "5"}, 2, 1);
  EXPECT_EQ(EtatRencontre(d), 1);
  // A game forfeited by both sides has no winner but still counts as played, which completes the
  // match.
  b.Score(n, {"-1"}, 0, 0, PARTIE_FORFAIT_DEUX);
  EXPECT_EQ(EtatRencontre(d), 3);

  b.Feuille(3, 4014);
  EXPECT_EQ(EtatRencontre(d), 1);
  // A team forfeit ends the match although no game of this new sheet was played.
  d.EquipesCourantes[1].FORFAIT = 2;
  EXPECT_EQ(EtatRencontre(d), 3);

  InitialiserFeuilleCourante(d);  // unknown code: no game to play
  EXPECT_EQ(EtatRencontre(d), 3);
}

TEST_F(EtatRencontreTest, ArretAuScoreAcquis) {
  const int dix = CodeAvec(-1, -1, 10);
  ASSERT_NE(dix, 0);
  // With SCOREACQUIS at 1, state 2 means still running and 3 decided. Ten games need six wins, so
  // five leave the match open.
  struct Cas {
    int comptage, pointsGagnant, totalA, totalX, pointsRencontre, avant, apres;
  };
  // avant: state after five games won by A; apres: after the sixth
  const Cas cas[] = {
      {1, 2, 0, 0, 0, 2, 3},   // six won games of ten decide the match
      {0, 1, 0, 0, 0, 2, 3},   // counted with one point a win
      {2, 2, 0, 0, 0, 2, 2},   // another counting: only a tie of the totals ends it
      {2, 2, 5, 5, 10, 3, 3},  // drawn match
      {2, 2, 5, 5, 12, 2, 2},  // totals equal but not the match's points
      {1, 1, 0, 0, 0, 2, 2},   // one point is no win under counting 1
  };
  int F = 1;
  for (const Cas& k : cas) {
    b.Feuille(F, dix);
    d.FeuilleCourante.SCOREACQUIS = 1;
    d.FeuilleCourante.COMPTAGE = k.comptage;
    d.FeuilleCourante.POINTSRENCONTRE = k.pointsRencontre;
    d.EquipesCourantes[0].TOTALPOINTS = k.totalA;
    d.EquipesCourantes[1].TOTALPOINTS = k.totalX;
    for (int g = 1; g <= 5; ++g) b.Score(g, {"5", "5", "5"}, k.pointsGagnant, 0);
    EXPECT_EQ(EtatRencontre(d), k.avant) << "counting " << k.comptage;
    b.Score(6, {"5", "5", "5"}, k.pointsGagnant, 0);
    EXPECT_EQ(EtatRencontre(d), k.apres) << "counting " << k.comptage;
    ++F;
  }
  // side X reaching the majority ends it too
  b.Feuille(F, dix);
  d.FeuilleCourante.SCOREACQUIS = 1;
  d.FeuilleCourante.COMPTAGE = 1;
  for (int g = 1; g <= 6; ++g) b.Score(g, {"-5", "-5", "-5"}, 0, 2);
  EXPECT_EQ(EtatRencontre(d), 3);
}

TEST_F(EtatRencontreTest, EtatDesDoublesSousSesTroisFormes) {
  struct Cas {
    int doubles;
    bool a1, x1, a2, x2, a3, x3;
    const char* attendu;
  };
  const Cas cas[] = {
      {0, false, false, false, false, false, false, "0/0/0/0"},
      {1, true, true, false, false, false, false, "1/3/0/0"},
      {1, false, true, false, false, false, false, "1/2/0/0"},
      {2, true, false, false, false, false, false, "2/1/0/0"},
      {2, false, false, true, true, false, false, "2/0/3/0"},
      {3, true, true, true, true, true, true, "3/3/3/3/"},
      {3, false, false, true, false, false, true, "3/0/1/2/"},
  };
  int F = 1;
  for (const Cas& k : cas) {
    const int code = CodeAvec(-1, k.doubles);
    ASSERT_NE(code, 0) << k.doubles;
    b.Feuille(F, code);
    const bool partenaires[3][2] = {{k.a1, k.x1}, {k.a2, k.x2}, {k.a3, k.x3}};
    // Writes either partner's key or 0 into the game, reading it first so that its other fields
    // are kept.
    for (int n = 1; n <= k.doubles; ++n) {
      const int g = PartieDouble(code, n);
      typePartie p = LirePartie(d, ClePartie(F, g));
      p.IDJOUEURDBLA = partenaires[n - 1][0] ? CleJoueur(F, 0, 1) : 0;
      p.IDJOUEURDBLX = partenaires[n - 1][1] ? CleJoueur(F, 1, 1) : 0;
      EcrirePartie(d, p, ClePartie(F, g));
    }
    // The first number is the count of doubles. Each following one adds 1 for a partner on side A
    // and 2 for one on side X, so 3 means both. With three doubles the text ends in a slash.
    EXPECT_EQ(EtatDoubles(d), k.attendu) << code;
    ++F;
  }
  InitialiserFeuilleCourante(d);
  EXPECT_EQ(EtatDoubles(d), "0/0/0/0");
}

TEST_F(EtatRencontreTest, PartiesAvecJoueursDUnCote) {
  b.Feuille(1, 4014);
  EXPECT_FALSE(PartiesAvecJoueurs(d, 0));
  b.Joueurs(0).Affecter();
  EXPECT_TRUE(PartiesAvecJoueurs(d, 0));
  EXPECT_FALSE(PartiesAvecJoueurs(d, 1));
  b.Joueurs(1).Affecter();
  EXPECT_TRUE(PartiesAvecJoueurs(d, 5));
}

TEST_F(EtatRencontreTest, ArbitresDuVerso) {
  b.Feuille(4, 4014);
  EXPECT_EQ(NombreArbitresVerso(d), 0);
  // Offsets 0 and 99 are the ends of sheet 4's key range. The rows added next must not count: one
  // holds 0, the others lie just outside, in sheets 5 and 3.
  for (int k : {0, 7, 51, 99}) AjouterArbitre(d, CleArbitre(4, k), 1);
  AjouterArbitre(d, CleArbitre(4, 8), 0);
  AjouterArbitre(d, CleArbitre(5, 0), 1);
  AjouterArbitre(d, CleArbitre(3, 99), 1);
  ToutCacher(d.CDSarbitres, "IDARBITRE");
  EXPECT_EQ(NombreArbitresVerso(d), 4);
}

TEST_F(EtatRencontreTest, NomsDesLignesCinqEtSix) {
  const int code = 41;
  ASSERT_GE(JoueursParEquipe(code), 6);
  // Runs with each side as receiver, since the names are stored by receiver and visitor and not by
  // A and X.
  for (const char* recevant : {"A", "X"}) {
    b.Feuille(1, code, recevant).Joueurs(0).Joueurs(1).Charger();
    NomsJoueurs5et6(d);
    const std::string r = recevant[0] == 'A' ? "A" : "X", v = recevant[0] == 'A' ? "X" : "A";
    EXPECT_EQ(d.NomJoueur5Recevant, "NOM" + r + "5 Prenom " + r + "5");
    EXPECT_EQ(d.NomJoueur6Recevant, "NOM" + r + "6 Prenom " + r + "6");
    EXPECT_EQ(d.NomJoueur5Visiteur, "NOM" + v + "5 Prenom " + v + "5");
    EXPECT_EQ(d.NomJoueur6Visiteur, "NOM" + v + "6 Prenom " + v + "6");
  }
}

}  // namespace
