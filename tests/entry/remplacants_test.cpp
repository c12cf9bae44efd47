/*
 * Checks how substitutes are written into the games of a sheet. For codes 6500 and 6501 a prepared
 * entry object carries one choice per side, which the test changes before recording it; for code
 * 4014 a game is first validated by its typed number, then boxes are ticked for each side. After
 * recording, the tests read the game back from the tables of the binder and compare player keys,
 * letters and substitutes.
 */
#include "entry/remplacants.h"

#include <gtest/gtest.h>

#include "core/accesseurs.h"
#include "support/feuille_builder.h"

namespace {

using talvo::test::Classeur;
using talvo::test::FeuilleBuilder;

constexpr int F = 4;

struct Remplacants : ::testing::Test {
  Classeur c;
  TDATA& d = c.d;
  void Feuille(int code) {
    FeuilleBuilder(d).Feuille(F, code).Joueurs(0).Joueurs(1).Affecter().Charger();
    d.CheminClasseur = c.racine / "r.zvq";
  }
  typePartie P(int n) { return LirePartie(d, ClePartie(F, n)); }
  // Lines count from 0, so A(3) is the fourth player of side A, NOMA4 in the test below.
  int A(int k) { return CleJoueur(F, 0, k); }
  int X(int k) { return CleJoueur(F, 1, k); }
};

TEST_F(Remplacants, ProADeplaceEtRetourAuBanc) {
  Feuille(6500);
  SaisieRemplacantsPro s = PreparerRemplacantsProA(d);
  EXPECT_EQ(s.remplacant[0], "NOMA4 Prenom A4");
  ASSERT_EQ(s.places[0].size(), 2u);
  EXPECT_EQ(s.places[0][0].lettre, P(4).LETTREA);
  s.choix[0] = 1;  // game 4
  EnregistrerRemplacantsProA(d, s);
  EXPECT_EQ(P(4).IDREMPLACANTA, A(3));
  EXPECT_EQ(P(4).LETTREREMPLACANTA, P(4).LETTREA);

  // Preparing again reads the stored substitution back: the starting place becomes 1 while the
  // choice restarts at 0.
  s = PreparerRemplacantsProA(d);
  EXPECT_EQ(s.placeInitiale[0], 1);  // he stands on game 4
  EXPECT_EQ(s.choix[0], 0);
  s.choix[0] = 2;  // moved onto game 5
  EnregistrerRemplacantsProA(d, s);
  // The move has to empty game 4 as well as fill game 5, or the same substitute would stand in
  // both.
  EXPECT_EQ(P(4).IDREMPLACANTA, 0);
  EXPECT_EQ(P(4).LETTREREMPLACANTA, "");
  EXPECT_EQ(P(5).IDREMPLACANTA, A(3));

  s = PreparerRemplacantsProA(d);
  s.choix[0] = 0;  // dragged back home: the games stay as they are
  EnregistrerRemplacantsProA(d, s);
  EXPECT_EQ(P(5).IDREMPLACANTA, A(3));
  EXPECT_EQ(P(4).IDREMPLACANTX, 0);
}

struct CasProB {
  int cote, choix, partie;
  const char* lettre;
  int joueur, partenaire, tm;  // lines of the side; -1 none; tm: the substitute in TM
};

TEST_F(Remplacants, ProBChaqueChoix) {
  const CasProB cas[] = {
      {0, 1, 5, "RptC", 0, 2, 0}, {0, 2, 4, "Rpt", 1, -1, 0}, {0, 3, 5, "RptA", 2, 0, 1},
      {1, 1, 4, "X", 0, -1, 0},   {1, 2, 5, "ZRpt", 1, 2, 1}, {1, 3, 5, "YRpt", 2, 1, 0},
  };
  for (const CasProB& k : cas) {
    SCOPED_TRACE(std::to_string(k.cote) + "/" + std::to_string(k.choix));
    Feuille(6501);
    SaisieRemplacantsPro s = PreparerRemplacantsProB(d);
    s.choix[size_t(k.cote)] = k.choix;
    EnregistrerRemplacantsProB(d, s);
    const typePartie p = P(k.partie);
    const int sub = CleJoueur(F, k.cote, 3);
    // Line -1 becomes key 0, the value a single has for its partner.
    const auto ligne = [&](int l) { return l < 0 ? 0 : CleJoueur(F, k.cote, l); };
    EXPECT_EQ(k.cote == 0 ? p.LETTREA : p.LETTREX, k.lettre);
    EXPECT_EQ(k.cote == 0 ? p.IDJOUEURA : p.IDJOUEURX, ligne(k.joueur));
    EXPECT_EQ(k.cote == 0 ? p.IDREMPLACANTA : p.IDREMPLACANTX, sub);
    EXPECT_EQ(k.cote == 0 ? p.LETTREREMPLACANTA : p.LETTREREMPLACANTX, "Rpt");
    EXPECT_EQ(k.cote == 0 ? p.IDJOUEURDBLA : p.IDJOUEURDBLX, ligne(k.partenaire));
    EXPECT_EQ(k.cote == 0 ? p.TMA : p.TMX, k.tm ? sub : 0);
  }
}

TEST_F(Remplacants, ProBSansDeplacementRemetLOrdreStandard) {
  Feuille(6501);
  // Game 4 gets a leftover substitute, so recording with no choice made must rewrite the standard
  // order and not just leave the games alone.
  typePartie p4 = P(4);
  p4.IDREMPLACANTA = A(3);
  p4.LETTREA = "Rpt";
  p4.TMA = 7;
  EcrirePartie(d, p4, ClePartie(F, 4));
  EnregistrerRemplacantsProB(d, PreparerRemplacantsProB(d));
  const char* lettresA[] = {"A", "B", "C", "B", "AC"};
  const char* lettresX[] = {"X", "Y", "Z", "X", "YZ"};
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(P(n).LETTREA, lettresA[n - 1]);
    EXPECT_EQ(P(n).LETTREX, lettresX[n - 1]);
    EXPECT_EQ(P(n).IDREMPLACANTA, 0);
    EXPECT_EQ(P(n).TMA, 0);
  }
  EXPECT_EQ(P(4).IDJOUEURA, A(1));
  EXPECT_EQ(P(5).IDJOUEURDBLA, A(2));
  EXPECT_EQ(P(5).IDJOUEURDBLX, X(2));
  EXPECT_EQ(P(5).GENRE, "D");
}

TEST_F(Remplacants, CasGeneral) {
  Feuille(4014);
  SaisieRemplacantsGeneral s;
  // nothing validated yet, or a game outside the sheet: nothing written
  EXPECT_TRUE(EnregistrerRemplacantsGeneral(d, s));
  EXPECT_FALSE(ValiderPartieRemplacants(d, s, "40"));
  EXPECT_EQ(c.messages.shown.back().text, "Cette partie n'existe pas\r");
  EXPECT_TRUE(EnregistrerRemplacantsGeneral(d, s));
  EXPECT_FALSE(ValiderPartieRemplacants(d, s, "9"));  // a double
  EXPECT_EQ(c.messages.shown.back().text, "cette partie est un doubble\rAbandon");
  EXPECT_EQ(s.partie, 0);

  ASSERT_TRUE(ValiderPartieRemplacants(d, s, "2"));
  // The last digit of a player key is the line from 0, so a key ending in 1 reads NOMA2 Prenom A2.
  EXPECT_EQ(s.titreA, P(2).LETTREA + "  -  NOM" + "A" + std::to_string(P(2).IDJOUEURA % 10 + 1) +
                          " Prenom A" + std::to_string(P(2).IDJOUEURA % 10 + 1));
  // Two boxes on one side make the entry ambiguous, and the refusal leaves the substitute of the
  // game unset.
  s.cadres[0].lignes[0].coche = s.cadres[0].lignes[1].coche = true;
  EXPECT_FALSE(EnregistrerRemplacantsGeneral(d, s));
  EXPECT_EQ(c.messages.shown.back().text, "Erreur de saisie\rAbandon");
  EXPECT_EQ(P(2).IDREMPLACANTA, 0);
  s.cadres[0].lignes[0].coche = false;
  s.cadres[1].lignes[3].coche = true;
  ASSERT_TRUE(EnregistrerRemplacantsGeneral(d, s));
  EXPECT_EQ(P(2).IDREMPLACANTA, A(1));
  EXPECT_EQ(P(2).LETTREREMPLACANTA, "B");
  EXPECT_EQ(P(2).IDREMPLACANTX, X(3));
  EXPECT_EQ(P(2).LETTREREMPLACANTX, "Z");
  // no box: the substitution of the side is cleared
  s.cadres[0].lignes[1].coche = false;
  ASSERT_TRUE(EnregistrerRemplacantsGeneral(d, s));
  EXPECT_EQ(P(2).IDREMPLACANTA, 0);
  EXPECT_EQ(P(2).LETTREREMPLACANTA, "");

  // a side without a name reads ABSENT
  typePartie p = P(3);
  p.IDJOUEURX = 0;
  EcrirePartie(d, p, ClePartie(F, 3));
  ASSERT_TRUE(ValiderPartieRemplacants(d, s, "3"));
  EXPECT_EQ(s.titreX, p.LETTREX + "  -  ABSENT");
}

}  // namespace
