/*
 * Follows the choice of doubles pairs from the tick boxes to the stored tables.
 * PreparerSaisieDoubles builds the frames of a sheet from its current players, CocherDouble
 * applies one tick and may change the team's other frame, and EnregistrerDoubles checks the ticks,
 * asks or refuses through the message service, then writes teams and games. The frames are a
 * snapshot, so a test that changes players or games has to prepare them again. Answers to
 * questions are queued before the call that asks them.
 */
#include "entry/doubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/accesseurs.h"
#include "platform/cp1252.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace {

using talvo::cp;
using talvo::MsgButton;
using talvo::test::Classeur;
using talvo::test::ClasseurRelu;
using talvo::test::FeuilleBuilder;

constexpr int F = 2;

struct Doubles : ::testing::Test {
  Classeur c;
  // Bound to a member of c, so it has to stay declared after c: members are initialised in
  // declaration order.
  TDATA& d = c.d;
  // Sheet F of the code with every player, the doubles given, made current; the binder has a file.
  SaisieDoubles Feuille(int code, const std::string& a1 = "", const std::string& x1 = "",
                        const std::string& a2 = "", const std::string& x2 = "") {
    // Team 0 is A and team 1 is X. The empty defaults give a sheet without pairs, which the
    // refusal tests rely on when they expect DOUBLE1 still empty.
    FeuilleBuilder b(d);
    b.Feuille(F, code).Joueurs(0).Joueurs(1).Doubles(0, a1, a2).Doubles(1, x1, x2).Charger();
    d.CheminClasseur = c.racine / "c.zvq";
    return PreparerSaisieDoubles(d);
  }
  // Ticks exactly the letters given in a frame (through the user's handler, row by row).
  void Cocher(SaisieDoubles& s, int cadre, const std::string& lettres) {
    // Rows whose letter is not listed are unticked too, so a second call on the same frame
    // replaces the first choice. The handler may fill the other frame on the way: "AB" in A1 also
    // ticks C and D in A2, and the later unticking of rows C and D in A1 leaves that completion
    // alone.
    for (int k = 0; k < 6; ++k) {
      LigneDouble& l = s.cadres[static_cast<size_t>(cadre)].lignes[static_cast<size_t>(k)];
      if (l.visible) CocherDouble(d, s, cadre, k, lettres.find(l.lettre) != std::string::npos);
    }
  }
  // Letters come out in row order, not in the order of ticking: A ticked after C and D still reads
  // "ACD".
  std::string Cochees(const SaisieDoubles& s, int cadre) {
    std::string t;
    for (const LigneDouble& l : s.cadres[static_cast<size_t>(cadre)].lignes)
      if (l.coche) t += l.lettre;
    return t;
  }
  // No message gives "", so a test can expect silence with the same comparison.
  std::string Dernier() { return c.messages.shown.empty() ? "" : c.messages.shown.back().text; }
};

TEST_F(Doubles, QuatreJoueursLeSecondDoubleSeComplete) {
  SaisieDoubles s = Feuille(4014);
  EXPECT_FALSE(s.choixDouble);  // doubles at games 9 and 10
  for (const CadreDouble& cadre : s.cadres) EXPECT_TRUE(cadre.visible);
  EXPECT_EQ(s.cadres[CADRE_A1].lignes[0].texte, "A   NOMA1  Prenom A1");
  // Two of the four players are taken, so the remaining two, C and D, can only form double 2.
  Cocher(s, CADRE_A1, "AB");
  EXPECT_EQ(Cochees(s, CADRE_A2), "CD");
  // a player of double 1 ticked in double 2 leaves double 1; unticking D then completes double 1
  CocherDouble(d, s, CADRE_A2, 0, true);
  // Three ticks are tolerated while the user is choosing; the number is checked on saving.
  EXPECT_EQ(Cochees(s, CADRE_A2), "ACD");
  EXPECT_EQ(Cochees(s, CADRE_A1), "B");
  CocherDouble(d, s, CADRE_A2, 3, false);
  EXPECT_EQ(Cochees(s, CADRE_A2), "AC");
  EXPECT_EQ(Cochees(s, CADRE_A1), "BD");
  // an absent player: no completion
  typeJoueur absent = talvo::test::JoueurExemple(F, 1, 4);
  // The name ABSENT marks the missing player, and s has to be prepared again because it was built
  // from the former players.
  absent.NOM = "ABSENT";
  FeuilleBuilder(d).Sur(F).Joueur(1, 4, absent).Charger();
  s = PreparerSaisieDoubles(d);
  Cocher(s, CADRE_X1, "WX");
  EXPECT_EQ(Cochees(s, CADRE_X2), "");
}

TEST_F(Doubles, EnregistrementEcritLesPairesEtLeClasseur) {
  SaisieDoubles s = Feuille(4014);
  Cocher(s, CADRE_A1, "AC");
  Cocher(s, CADRE_A2, "BD");
  Cocher(s, CADRE_X1, "WX");
  Cocher(s, CADRE_X2, "YZ");
  // The PAP rows checked below are expected to be filled even with this field at 0.
  d.FeuilleCourante.PAP = 0;
  ASSERT_TRUE(EnregistrerDoubles(d, s));
  // Reads the file into separate tables, so the checks on r.d prove what was written to disk and
  // not what d holds in memory.
  ClasseurRelu r(c.racine.path(), d.CheminClasseur);
  ASSERT_TRUE(r.lu);
  EXPECT_EQ(LireEquipe(r.d, CleEquipe(F, 0)).DOUBLE1, "AC");
  EXPECT_EQ(LireEquipe(r.d, CleEquipe(F, 0)).DOUBLE2, "BD");
  EXPECT_EQ(LireEquipe(r.d, CleEquipe(F, 1)).DOUBLE2, "YZ");
  const typePartie p9 = LirePartie(r.d, ClePartie(F, 9));
  EXPECT_EQ(p9.LETTREA, "AC");
  // The first letter of the pair goes to IDJOUEURA and the second to IDJOUEURDBLA: "AC" gives the
  // players of index 0 and 2.
  EXPECT_EQ(p9.IDJOUEURA, CleJoueur(F, 0, 0));
  EXPECT_EQ(p9.IDJOUEURDBLA, CleJoueur(F, 0, 2));
  EXPECT_EQ(LirePartie(r.d, ClePartie(F, 10)).LETTREX, "YZ");
  const typePAP pap = LirePAP(r.d, ClePartie(F, 9));
  EXPECT_EQ(pap.lettre1, "AC");
  EXPECT_EQ(pap.lettre2, "WX");
  EXPECT_NE(pap.Joueur1.find("NOMA1"), std::string::npos);
  EXPECT_NE(pap.double1.find("NOMA3"), std::string::npos);
  // shown again, the frames tick what was stored
  const SaisieDoubles t = PreparerSaisieDoubles(d);
  EXPECT_EQ(Cochees(t, CADRE_A1), "AC");
  EXPECT_EQ(Cochees(t, CADRE_X2), "YZ");
}

struct CasCompte {
  const char* a1;
  // Queued before the save, in the order the questions come.
  std::vector<MsgButton> reponses;
  bool absent;  // a player of X absent
  bool enregistre;
  const char* message;  // last message shown, "" none
};

TEST_F(Doubles, NombreDeJoueursCoches) {
  const CasCompte cas[] = {
      {"A", {}, false, false, "Un seul joueur est sélectionné dans l'équipe A double 1.\rAbandon"},
      {"ABC", {}, false, false, "Plus de 2 joueurs sont sélectionnés dans l'équipe A double 1.\rAbandon"},
      {"",
       {MsgButton::No},
       false,
       false,
       "Aucun joueur n'est sélectionné dans l'équipe A double 1.\rEst-ce normal?"},
      {"",
       {MsgButton::Yes},
       false,
       true,
       "Aucun joueur n'est sélectionné dans l'équipe A double 1.\rEst-ce normal?"},
      {"", {}, true, true, ""},
  };
  for (const CasCompte& k : cas) {
    SCOPED_TRACE(k.a1);
    c.messages.shown.clear();
    // Drops the games left by the previous case, since the same sheet is built again on each turn.
    c.d.CDSpartie.EmptyDataSet();
    SaisieDoubles s = Feuille(409);  // one double, four players
    if (k.absent) {
      typeJoueur absent = talvo::test::JoueurExemple(F, 1, 4);
      absent.NOM = "ABSENT";
      absent.PRENOM.clear();
      FeuilleBuilder(d).Sur(F).Joueur(1, 4, absent).Charger();
      s = PreparerSaisieDoubles(d);
    } else {
      // X gets a correct pair so that the message can only concern team A. With an absent player
      // in X nothing is ticked on either side, and the save is expected to pass without any
      // question.
      Cocher(s, CADRE_X1, "WX");
    }
    EXPECT_FALSE(s.cadres[CADRE_A2].visible);
    Cocher(s, CADRE_A1, k.a1);
    for (MsgButton b : k.reponses) c.messages.Repondre(b);
    EXPECT_EQ(EnregistrerDoubles(d, s), k.enregistre);
    EXPECT_EQ(Dernier(), cp(k.message));
    // After a refusal the team keeps the empty pair it was built with.
    EXPECT_EQ(LireEquipe(d, CleEquipe(F, 0)).DOUBLE1, k.enregistre ? std::string(k.a1) : "");
  }
}

TEST_F(Doubles, JoueurAbsentOuDansLesDeuxDoublesRefuse) {
  SaisieDoubles s = Feuille(4014);
  // The ticks are set directly because CocherDouble takes a player out of the other double, so A
  // could not be left in both frames through it.
  s.cadres[CADRE_A1].lignes[0].coche = s.cadres[CADRE_A1].lignes[1].coche = true;
  s.cadres[CADRE_A2].lignes[0].coche = s.cadres[CADRE_A2].lignes[2].coche = true;
  EXPECT_FALSE(EnregistrerDoubles(d, s));
  EXPECT_EQ(Dernier(), cp("un joueur est dans les 2 doubles de l'équipe A.\rAbandon"));
  // B's row becomes an absent player, trailing blanks included. A is still in both doubles, yet
  // the message changes: absence is checked first.
  s.cadres[CADRE_A1].lignes[1].nom = "ABSENT  ";
  EXPECT_FALSE(EnregistrerDoubles(d, s));
  EXPECT_EQ(Dernier(), cp("Vous avez sélectionné un joueur absent.\rAbandon"));
  EXPECT_EQ(LireEquipe(d, CleEquipe(F, 0)).DOUBLE1, "");
}

TEST_F(Doubles, DoublesEloignesChoisis) {
  for (int code : {4010, 6020}) {
    SCOPED_TRACE(code);
    SaisieDoubles s = Feuille(code);
    ASSERT_TRUE(s.choixDouble);
    c.messages.Repondre(MsgButton::Ignore);  // "Double 2"
    DemanderChoixDouble(d, s);
    EXPECT_EQ(c.messages.shown.back().caption, cp("Création des doubles"));
    EXPECT_FALSE(s.cadres[CADRE_A1].visible);
    EXPECT_TRUE(s.cadres[CADRE_X2].visible);
    // The choice hid frames in s, so a new preparation is needed before trying the other answer.
    s = PreparerSaisieDoubles(d);
    c.messages.Repondre(MsgButton::Cancel);  // closed: all four
    DemanderChoixDouble(d, s);
    EXPECT_TRUE(s.cadres[CADRE_A1].visible && s.cadres[CADRE_A2].visible);
  }
  // two groups: double 1 from players 1-3, double 2 from players 4-6
  const SaisieDoubles s = Feuille(6020);
  // Rows count from 0: row 2 is player 3, the last of the first group, and row 3 is player 4, the
  // first of the second.
  EXPECT_TRUE(s.cadres[CADRE_A1].lignes[2].visible);
  EXPECT_FALSE(s.cadres[CADRE_A1].lignes[3].visible);
  EXPECT_TRUE(s.cadres[CADRE_A2].lignes[3].visible);
  EXPECT_FALSE(s.cadres[CADRE_A2].lignes[0].visible);
}

TEST_F(Doubles, SansCRefuseAvantToutAutreControle) {
  SaisieDoubles s = Feuille(6502);
  Cocher(s, CADRE_A1, "A");  // one player only: would be refused later as well
  EXPECT_FALSE(EnregistrerDoubles(d, s));
  EXPECT_EQ(Dernier(), "le joueur C doit jouer le double.\rAbandon");
  // A's pair is now complete, so the refusal moves on to X, where Z is missing.
  Cocher(s, CADRE_A1, "AC");
  Cocher(s, CADRE_X1, "X");
  EXPECT_FALSE(EnregistrerDoubles(d, s));
  EXPECT_EQ(Dernier(), "le joueur Z doit jouer le double.\rAbandon");
}

struct CasDeuxParJoueur {
  int code;
  const char *a, *x;  // A or B, X or Y beside the third player
  const char *double3A, *partie4A, *partie5A, *double3X, *partie4X, *partie5X;
};

TEST_F(Doubles, PartiesTroisAQuatreSelonLeDouble) {
  // The partner of C or Z in game 3 decides games 4 and 5. In 6502, A with C gives C then B, while
  // B with C gives A then C. In 6504 the A side plays the player left out and then C, but the X
  // side plays Z and then the player left out.
  const CasDeuxParJoueur cas[] = {
      {6502, "A", "X", "AC", "C", "B", "XZ", "Z", "Y"},
      {6502, "B", "Y", "BC", "A", "C", "YZ", "X", "Z"},
      {6504, "A", "X", "AC", "B", "C", "XZ", "Z", "Y"},
      {6504, "B", "Y", "BC", "A", "C", "YZ", "Z", "X"},
  };
  for (const CasDeuxParJoueur& k : cas) {
    SCOPED_TRACE(std::to_string(k.code) + k.a + k.x);
    SaisieDoubles s = Feuille(k.code);
    Cocher(s, CADRE_A1, std::string(k.a) + "C");
    Cocher(s, CADRE_X1, std::string(k.x) + "Z");
    ASSERT_TRUE(EnregistrerDoubles(d, s));
    const typePartie p3 = LirePartie(d, ClePartie(F, 3)), p4 = LirePartie(d, ClePartie(F, 4)),
                     p5 = LirePartie(d, ClePartie(F, 5));
    EXPECT_EQ(p3.LETTREA, k.double3A);
    EXPECT_EQ(p3.LETTREX, k.double3X);
    EXPECT_EQ(p3.GENRE, "D");
    // Each A pair of the table ends with C, hence index 2 as the partner.
    EXPECT_EQ(p3.IDJOUEURDBLA, CleJoueur(F, 0, 2));
    EXPECT_EQ(p4.LETTREA, k.partie4A);
    EXPECT_EQ(p4.LETTREX, k.partie4X);
    EXPECT_EQ(p5.LETTREA, k.partie5A);
    EXPECT_EQ(p5.LETTREX, k.partie5X);
    EXPECT_EQ(p4.GENRE, "S");
    // The position in "ABC" is the player's index: "B" gives 1. A single leaves the partner's key
    // at 0.
    EXPECT_EQ(p5.IDJOUEURA, CleJoueur(F, 0, std::string("ABC").find(k.partie5A)));
    EXPECT_EQ(p5.IDJOUEURDBLA, 0);
  }
}

TEST_F(Doubles, ProBAvecEtSansRemplacant) {
  SaisieDoubles s = Feuille(6501);
  EXPECT_FALSE(s.cadres[CADRE_A1].lignes[3].visible);  // TMA 0: the three starters
  EXPECT_EQ(s.cadres[CADRE_A1].lignes[2].texte, "C   NOMA3 Prenom A3");
  Cocher(s, CADRE_A1, "A");
  Cocher(s, CADRE_X1, "YZ");
  EXPECT_FALSE(EnregistrerDoubles(d, s));
  // The X pair is correct; the letter in brackets names the team at fault.
  EXPECT_EQ(Dernier(), "Erreur de saisie (A)\rAbandon");

  // C replaced: the substitute offered as "R" in C's place
  typePartie p5 = LirePartie(d, ClePartie(F, 5));
  // TMA of game 5 holds the key of the replaced player, here C at index 2. It has to be written
  // before the frames are prepared, which read it to choose between C and R.
  p5.TMA = CleJoueur(F, 0, 2);
  EcrirePartie(d, p5, ClePartie(F, 5));
  s = PreparerSaisieDoubles(d);
  EXPECT_FALSE(s.cadres[CADRE_A1].lignes[2].visible);
  ASSERT_TRUE(s.cadres[CADRE_A1].lignes[3].visible);
  EXPECT_EQ(s.cadres[CADRE_A1].lignes[3].lettre, "R");
  Cocher(s, CADRE_A1, "AR");
  Cocher(s, CADRE_X1, "YZ");
  ASSERT_TRUE(EnregistrerDoubles(d, s));
  // The pair ticked as "AR" is stored with "pt" added, in the team and in the game alike; R is the
  // player of index 3. X, without a substitute, keeps its plain letters.
  EXPECT_EQ(LireEquipe(d, CleEquipe(F, 0)).DOUBLE1, "ARpt");
  p5 = LirePartie(d, ClePartie(F, 5));
  EXPECT_EQ(p5.LETTREA, "ARpt");
  EXPECT_EQ(p5.IDJOUEURA, CleJoueur(F, 0, 0));
  EXPECT_EQ(p5.IDJOUEURDBLA, CleJoueur(F, 0, 3));
  EXPECT_EQ(p5.LETTREX, "YZ");
  EXPECT_EQ(p5.IDJOUEURDBLX, CleJoueur(F, 1, 2));
}

TEST_F(Doubles, AvertissementDeLaRegleSansBlocage) {
  SaisieDoubles s = Feuille(409);
  // Ties the sheet to the rule row added below, which carries the same number.
  d.FeuilleCourante.IDREGLECOMPO = 77;
  talvo::Table& t = d.CDSregleCompo;
  const int row = t.AppendRow();
  t.Set(row, "IDREGLECOMPO", int32_t{77});
  t.Set(row, "RGPOSITIONMEILLEURCLASSEDOUBLE", int32_t{1});
  t.Set(row, "POSITIONMEILLEURCLASSEDOUBLE", int32_t{1});
  Cocher(s, CADRE_A1, "AB");  // D holds the best points of A
  Cocher(s, CADRE_X1, "WZ");  // Z of X
  // A's pair leaves out D, so the warning is shown, yet the save succeeds and the pair is stored;
  // X's pair includes Z and gets no warning.
  ASSERT_TRUE(EnregistrerDoubles(d, s));
  EXPECT_TRUE(c.messages.Contient(cp("Le meilleur classé de l'équipe A n'est pas dans le double 1")));
  EXPECT_FALSE(c.messages.Contient(cp("Le meilleur classé de l'équipe X")));
  EXPECT_EQ(LireEquipe(d, CleEquipe(F, 0)).DOUBLE1, "AB");
}

}  // namespace
