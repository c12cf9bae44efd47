// Swapping the two teams of a sheet and changing its type.
#include "entry/changements_feuille.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/lettres.h"
#include "core/signatures_feuille.h"
#include "core/tables_configuration.h"
#include "platform/cp1252.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace {

using talvo::cp;
using talvo::MsgButton;
using talvo::test::FeuilleBuilder;

// The one sheet number used here; the team, player and game keys are all built from it.
constexpr int F = 1;

// Counts the calls made to the window and plays the sheet-type picker. A code of 0, the default,
// stands for a picker left without a choice.
struct FenetreTest : talvo::FenetreChangements {
  int rectos = 0, cartouches = 0, choix = 0;
  int code = 0;  // answer of the sheet-type picker
  void DessinerRectoCourant() override { ++rectos; }
  void VerifierCartoucheRencontre() override { ++cartouches; }
  int ChoisirTypeFeuille() override {
    ++choix;
    return code;
  }
};

struct Changements : ::testing::Test {
  talvo::test::Classeur c;
  FenetreTest fen;
  std::filesystem::path fichier;

  // The swap writes the pending game sheets into TALVObluetooth, where a test reads them back, so
  // that directory has to exist as well as the binder's.
  void SetUp() override {
    CreerTablesConfiguration(c.d);
    std::filesystem::create_directories(c.racine / "TALVOclasseur");
    std::filesystem::create_directories(c.racine / "TALVObluetooth");
    fichier = c.racine / "TALVOclasseur" / "essai.zvq";
  }
  // Sheet F of the code with both teams (ten lines on code 59), their doubles, and loaded.
  void Feuille(int code) {
    // The captain and label are written to the stored team before ChargerFeuille, so that the
    // loaded copy has them too. The ASSERT at the end only leaves this function, which is why
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    FeuilleBuilder(c.d).Feuille(F, code).Joueurs(0).Joueurs(1).Affecter();
    typeEquipe a = LireEquipe(c.d, CleEquipe(F, 0));
    a.NOMCAPITAINE = "CAPA";
    a.LIBELLE = "RECEVANT 1";
    a.TOTALPOINTS = 0;
    EcrireEquipe(c.d, a, CleEquipe(F, 0));
    ChargerFeuille(c.d, F);
    c.d.CheminClasseur = fichier.string();
    ASSERT_TRUE(EnregistrerClasseur(c.d, 0));
  }
  // A returned game sheet of game n of the match, already written into the binder.
  void FicheRetournee(int n) {
    // The row is tied to the match by the loaded sheet's IDrencontre, so a test must set that id
    // before calling this.
    talvo::Table& t = c.d.CDSfichesDeParties;
    const int r = t.AppendRow();
    t.Set(r, "RENCONTRE", talvo::Value(int32_t{c.d.FeuilleCourante.IDrencontre}));
    t.Set(r, "PARTIE", talvo::Value(int32_t{n}));
    t.Set(r, "PARTIEENREGISTREE", talvo::Value(int32_t{1}));
  }
  // Puts a signature row directly in the table for sheet F; no question is asked and no file is
  // written.
  void Signer(int code) {
    const int r = c.d.CDSsignatures.AppendRow();
    c.d.CDSsignatures.Set(r, "IDfeuille", talvo::Value(int32_t{F}));
    c.d.CDSsignatures.Set(r, "CODE", talvo::Value(int32_t{code}));
  }
};

// Ten lines trade places, the scores go, the returned game sheets are pending again; a second
// swap gives the teams and players back, totals and doubles cleared.
TEST_F(Changements, InverserDeuxFois) {
  ASSERT_NO_FATAL_FAILURE(Feuille(59));
  ASSERT_EQ(JoueursParEquipe(59), 10);
  // One game won by each side, 1-0 then 0-1, and a double for A: the swap has something to clear
  // on both sides.
  FeuilleBuilder(c.d)
      .Sur(F)
      .Doubles(0, "AB")
      .Score(1, {"5", "5", "5"}, 1, 0)
      .Score(2, {"-5", "-5", "-5"}, 0, 1);
  // The builder works on the stored tables, so the sheet is loaded again before its ids are set;
  // otherwise the save below would start from a copy older than the doubles and scores.
  ChargerFeuille(c.d, F);
  c.d.FeuilleCourante.IDrencontre = 4242;
  c.d.FeuilleCourante.IDequipe1 = 601;  // team A's server team id
  c.d.FeuilleCourante.IDequipe2 = 605;
  EnregistrerFeuille(c.d, F);
  FicheRetournee(1);
  FicheRetournee(2);

  c.messages.Repondre(MsgButton::Yes);  // the players are entered: confirmed
  ASSERT_TRUE(talvo::InverserEquipes(c.d, fen));
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_NE(c.messages.shown[0].text.find(cp("Confirmez-vous l'inversion?")), std::string::npos);
  EXPECT_EQ(fen.rectos, 1);

  // The test makes no save of its own after the swap, so what this reads from the file was written
  // by InverserEquipes.
  talvo::test::ClasseurRelu relu(c.racine.path(), fichier.string());
  ASSERT_TRUE(relu.lu);
  const typeEquipe a = LireEquipe(relu.d, CleEquipe(F, 0)), x = LireEquipe(relu.d, CleEquipe(F, 1));
  // Clubs, captains and labels change sides while the letters stay with the sides: side 0 remains
  // A, side 1 remains X.
  EXPECT_EQ(a.NOMCLUB, "CLUB VISITEUR");
  EXPECT_EQ(a.LETTRE, "A");
  EXPECT_EQ(x.NOMCLUB, "CLUB RECEVANT");
  EXPECT_EQ(x.LETTRE, "X");
  EXPECT_EQ(x.NOMCAPITAINE, "CAPA");
  EXPECT_EQ(x.LIBELLE, "RECEVANT 1");
  EXPECT_EQ(x.DOUBLE1, "");
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(LireJoueurRang(relu.d, F, 0, i).NOM, "NOMX" + std::to_string(i));
    EXPECT_EQ(LireJoueurRang(relu.d, F, 1, i).NOM, "NOMA" + std::to_string(i));
  }
  EXPECT_EQ(relu.Score(ClePartie(F, 1)).IDSCORE, -99);
  EXPECT_EQ(relu.Score(ClePartie(F, 2)).IDSCORE, -99);
  ChargerFeuille(relu.d, F);
  // The receiving club is the same one as before, but it now sits on side 1, so the stored letter
  // goes from A to X.
  EXPECT_EQ(relu.d.FeuilleCourante.LETTRECLUBRECEVANT, "X");
  // each team keeps its server team id: the upload sends its results under it
  EXPECT_EQ(relu.d.FeuilleCourante.IDequipe1, 605);
  EXPECT_EQ(relu.d.FeuilleCourante.IDequipe2, 601);
  EXPECT_EQ(relu.d.EquipesCourantes[0].TOTALPOINTS, 0);
  EXPECT_EQ(relu.d.EquipesCourantes[1].TOTALPOINTS, 0);
  // the games name the new players of their lines
  const typePartie p1 = LirePartie(relu.d, ClePartie(F, 1));
  // Only the first four characters are compared, since the number after NOMX depends on which line
  // plays game 1.
  EXPECT_EQ(LireJoueur(relu.d, p1.IDJOUEURA).NOM.substr(0, 4), "NOMX");

  talvo::Table fiches;
  // Both rows went in with PARTIEENREGISTREE at 1; the file written by the swap must hold them at
  // 0.
  ASSERT_TRUE(fiches.LoadFromFile(c.racine / "TALVObluetooth" / "fichesDeParties.Kfdp").ok);
  ASSERT_EQ(fiches.RowCount(), 2);
  for (int r = 0; r < 2; ++r) EXPECT_EQ(talvo::EntierDe(fiches.Get(r, "PARTIEENREGISTREE")), 0);

  c.messages.Repondre(MsgButton::Yes);
  ASSERT_TRUE(talvo::InverserEquipes(c.d, fen));
  talvo::test::ClasseurRelu retour(c.racine.path(), fichier.string());
  EXPECT_EQ(LireEquipe(retour.d, CleEquipe(F, 0)).NOMCLUB, "CLUB RECEVANT");
  EXPECT_EQ(LireEquipe(retour.d, CleEquipe(F, 0)).NOMCAPITAINE, "CAPA");
  // The first swap cleared the pair AB instead of moving it, so the second has nothing to bring
  // back.
  EXPECT_EQ(LireEquipe(retour.d, CleEquipe(F, 0)).DOUBLE1, "");
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(LireJoueurRang(retour.d, F, 0, i).NOM, "NOMA" + std::to_string(i));
  ChargerFeuille(retour.d, F);
  EXPECT_EQ(retour.d.FeuilleCourante.LETTRECLUBRECEVANT, "A");
  EXPECT_EQ(retour.d.FeuilleCourante.IDequipe1, 601);
  EXPECT_EQ(retour.d.FeuilleCourante.IDequipe2, 605);
}

TEST_F(Changements, InversionRefusee) {
  ASSERT_NO_FATAL_FAILURE(Feuille(4014));
  struct Cas {
    int verrou;
    MsgButton reponse;
    const char* message;
  };
  // Each case ends at its first message, hence the count of one: a lock stops the swap before the
  // confirmation is asked, and a No stops it before a team is touched.
  for (const Cas& k : {Cas{1, MsgButton::Ok, "La feuille est bloquée"},
                       Cas{0, MsgButton::No, "Confirmez-vous l'inversion?"}}) {
    c.d.FeuilleCourante.VERROU = k.verrou;
    c.messages.shown.clear();
    c.messages.Repondre(k.reponse);
    EXPECT_FALSE(talvo::InverserEquipes(c.d, fen));
    ASSERT_EQ(c.messages.shown.size(), 1u);
    EXPECT_NE(c.messages.shown[0].text.find(cp(k.message)), std::string::npos);
    EXPECT_EQ(LireEquipe(c.d, CleEquipe(F, 0)).NOMCLUB, "CLUB RECEVANT");
  }
  // a team without club
  c.d.FeuilleCourante.VERROU = 0;
  // The club is removed from the stored team and the test does not reload the sheet. The Yes
  // queued below lets the call get past the confirmation to this check.
  typeEquipe x = LireEquipe(c.d, CleEquipe(F, 1));
  x.NOMCLUB.clear();
  EcrireEquipe(c.d, x, CleEquipe(F, 1));
  c.messages.shown.clear();
  c.messages.Repondre(MsgButton::Yes);
  EXPECT_FALSE(talvo::InverserEquipes(c.d, fen));
  EXPECT_TRUE(c.messages.Contient(cp("Les deux équipes ne sont pas saisies.\rAbandon\r")));
  // The player is still in place, so the refusal came before any line was moved.
  EXPECT_EQ(LireJoueurRang(c.d, F, 0, 1).NOM, "NOMA1");
}

// A captain's front signature is given up first; kept, nothing changes.
TEST_F(Changements, InversionDUnRectoSigne) {
  ASSERT_NO_FATAL_FAILURE(Feuille(4014));
  Signer(SIGNATURE_CAPITAINE_A_RECTO);
  // One answer is enough: the unlock question comes before the swap's own, and a No ends the call
  // there.
  c.messages.Repondre(MsgButton::No);
  EXPECT_FALSE(talvo::InverserEquipes(c.d, fen));
  EXPECT_TRUE(SignatureExiste(c.d, F, SIGNATURE_CAPITAINE_A_RECTO));
  EXPECT_EQ(LireEquipe(c.d, CleEquipe(F, 0)).NOMCLUB, "CLUB RECEVANT");
  // Two answers are needed this time, the first to give up the signature and the second to confirm
  // the swap.
  c.messages.Repondre(MsgButton::Yes);
  c.messages.Repondre(MsgButton::Yes);
  EXPECT_TRUE(talvo::InverserEquipes(c.d, fen));
  EXPECT_FALSE(SignatureExiste(c.d, F, SIGNATURE_CAPITAINE_A_RECTO));
  EXPECT_EQ(LireEquipe(c.d, CleEquipe(F, 0)).NOMCLUB, "CLUB VISITEUR");
}

TEST_F(Changements, ChangementDeTypeRefuse) {
  ASSERT_NO_FATAL_FAILURE(Feuille(4014));
  struct Cas {
    int verrou, points;
    MsgButton reponse;
    int code;
    const char* message;  // nullptr: none
  };
  // Each case gets one step further than the one before: lock, points already scored, confirmation
  // refused, then a confirmed change where the picker gives 0. The first three have a valid code
  // ready, so their refusal cannot come from the picker.
  for (const Cas& k : {Cas{1, 0, MsgButton::Ok, 4018, "La feuille est bloquée"},
                       Cas{0, 3, MsgButton::Ok, 4018, "Un score est déjà enregistré.\rAbandon\r"},
                       Cas{0, 0, MsgButton::No, 4018, "Confirmez-vous vouloir changer de type de feuille?"},
                       Cas{0, 0, MsgButton::Yes, 0, "Confirmez-vous vouloir changer de type de feuille?"}}) {
    c.d.FeuilleCourante.VERROU = k.verrou;
    // Points on one side are enough to block the change. The value is set in every case, so the 3
    // of the second does not remain for the third.
    c.d.EquipesCourantes[1].TOTALPOINTS = k.points;
    fen.code = k.code;
    c.messages.shown.clear();
    c.messages.Repondre(k.reponse);
    EXPECT_FALSE(talvo::ChangerTypeFeuille(c.d, fen));
    ASSERT_EQ(c.messages.shown.size(), 1u);
    EXPECT_NE(c.messages.shown[0].text.find(cp(k.message)), std::string::npos) << k.message;
    EXPECT_EQ(CodeFeuille(c.d, F), 4014);
    EXPECT_EQ(LireJoueurRang(c.d, F, 0, 1).NOM, "NOMA1");
  }
  // Over the four cases only the last, confirmed one reaches the picker.
  EXPECT_EQ(fen.choix, 1);
}

// Without points: players, captains, plan referees, games and every score row go, clubs stay.
TEST_F(Changements, ChangementDeType) {
  ASSERT_NO_FATAL_FAILURE(Feuille(4014));
  // both players absent: a score row without points
  FeuilleBuilder(c.d).Sur(F).Score(3, {"-1"}, 0, 0, PARTIE_FORFAIT_DEUX);
  // Fills the referee, licence and VERSO of game 2, so that the empty values expected after the
  // change are not simply those of an unused row.
  typePAP pap = LirePAP(c.d, ClePartie(F, 2));
  pap.Arbitre = "DUPONT";
  pap.NUMLICENCE = "123";
  pap.VERSO = 1;
  EcrirePAP(c.d, pap, ClePartie(F, 2));
  ChargerFeuille(c.d, F);
  // Makes sure the score row is really stored; without it, the check below that the row is gone
  // could pass for nothing.
  ASSERT_EQ(LireScore(c.d, ClePartie(F, 3)).PARTIEJOUEE, PARTIE_FORFAIT_DEUX);
  fen.code = 5001;
  c.messages.Repondre(MsgButton::Yes);
  ASSERT_TRUE(talvo::ChangerTypeFeuille(c.d, fen));
  EXPECT_EQ(fen.cartouches, 1);
  // The new code must be both in the loaded sheet and in the stored one, which CodeFeuille reads
  // from the tables.
  EXPECT_EQ(c.d.FeuilleCourante.GENREFEUILLE, 5001);
  EXPECT_EQ(CodeFeuille(c.d, F), 5001);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(LireJoueurRang(c.d, F, 0, i).NOM, "");
  const typeEquipe a = LireEquipe(c.d, CleEquipe(F, 0));
  EXPECT_EQ(a.NOMCLUB, "CLUB RECEVANT");
  EXPECT_EQ(a.NUMEROEQUIPE, 1);
  EXPECT_EQ(a.NOMCAPITAINE, "");
  const typePAP apres = LirePAP(c.d, ClePartie(F, 2));
  EXPECT_EQ(apres.Arbitre, "");
  EXPECT_EQ(apres.VERSO, 0);
  // LireScoreStocke tells a missing row from a row without points, and here the row itself has to
  // be gone.
  typeScore s;
  EXPECT_FALSE(LireScoreStocke(c.d, ClePartie(F, 3), s));
  // the games of the new type only
  EXPECT_EQ(LirePartie(c.d, ClePartie(F, 4)).LETTREA, LettresPartie(0, 4, 5001));
  // Code 5001 ends at game 4, so a row for game 5 would be left over from the old type; FindRow
  // gives -1 when there is none.
  EXPECT_EQ(c.d.CDSpartie.FindRow("IDPARTIE", talvo::Value(int32_t{ClePartie(F, 5)})), -1);
}

// A signed front is given up before the type changes; kept, nothing changes.
TEST_F(Changements, ChangementDeTypeDUnRectoSigne) {
  ASSERT_NO_FATAL_FAILURE(Feuille(4014));
  Signer(SIGNATURE_CAPITAINE_X_RECTO);
  fen.code = 5001;
  // The picker has a valid code ready, but the No to the unlock question ends the call before the
  // picker opens, hence the count of 0.
  c.messages.Repondre(MsgButton::No);
  EXPECT_FALSE(talvo::ChangerTypeFeuille(c.d, fen));
  EXPECT_TRUE(c.messages.Contient(cp("Confirmez-vous vouloir débloquer le recto?")));
  EXPECT_EQ(CodeFeuille(c.d, F), 4014);
  EXPECT_EQ(fen.choix, 0);
}

}  // namespace
