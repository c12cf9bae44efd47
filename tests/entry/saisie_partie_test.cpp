/*
 * Exercises the entry of one game's score the way its window is used, without a screen. A test
 * shows or prepares a game, fills the set, point, forfeit and abandon fields, queues the answers
 * to any question and then calls an action such as Enter in a set field. The outcome is read from
 * the returned next step of the window, from the messages, from the tables and team totals in
 * memory, and in some tests from the binder file loaded a second time. Answers have to be queued
 * before the action that asks for them.
 */
#include "entry/saisie_partie.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/classeur.h"
#include "entry/recomptage.h"
#include "platform/cp1252.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace {

using talvo::cp;
using talvo::MsgButton;
using talvo::test::Classeur;
using talvo::test::FeuilleBuilder;

constexpr int F = 2;
constexpr int kSimple = 4014;       // 14 games, doubles at 9 and 10
constexpr int kQuatreParties = 72;  // 4 singles, 2 players a side

// A binder with one sheet whose two teams are complete, named on disk.
struct Saisie : ::testing::Test {
  Classeur c;
  // Bound to c.d at construction, so it has to be declared after c.
  SaisiePartie s{c.d};

  void Feuille(int code, int comptage = 0, int scoreAcquis = 0) {
    FeuilleBuilder b(c.d);
    b.Feuille(F, code)
        .Joueurs(0)
        .Joueurs(1)
        .Doubles(0, "AB", "CD")
        .Doubles(1, "WX", "YZ")
        .Affecter()
        .Charger();
    c.d.FeuilleCourante.COMPTAGE = comptage;
    c.d.FeuilleCourante.SCOREACQUIS = scoreAcquis;
    const std::filesystem::path dossier = c.racine / "TALVOclasseur";
    // The binder is saved as soon as a game is accepted, and that save needs its directory to be
    // there.
    std::filesystem::create_directories(dossier);
    c.d.CheminClasseur = (dossier / "essai.zvq").string();
  }
  // Fills the fields from the first one and leaves those after the list as they were; a test that
  // has to clear later fields passes empty strings for them.
  void Taper(std::initializer_list<const char*> sets) {
    size_t i = 0;
    for (const char* t : sets) s.sets[i++] = t;
  }
  typeScore Stocke(int n) {
    typeScore sc;
    // LireScoreStocke leaves sc alone when the key has no record, so an IDSCORE of -99 is how the
    // tests see that nothing is stored.
    sc.IDSCORE = -99;
    LireScoreStocke(c.d, ClePartie(F, n), sc);
    return sc;
  }
  // The last message shown, in UTF-8.
  std::string Dernier() const {
    return c.messages.shown.empty() ? std::string() : talvo::Cp1252VersUtf8(c.messages.shown.back().text);
  }
};

// When refus is set, the expected sets, points and state after it are not looked at; the message
// and the absence of a played score are checked instead.
struct CasValidation {
  const char* nom;
  int code, comptage;
  std::vector<const char*> sets;
  const char *pointsA, *pointsX;
  int abandon;
  std::vector<MsgButton> reponses;
  const char* refus;  // UTF-8; nullptr: stored
  SetsPartie stockes;
  int a, x, etat;
};

// The points depend on the counting of the sheet: 5, -7, 11, 11 under counting 0 gives 1 - 0,
// three straight sets under counting 1 give 2 - 1, and under counting 2 the typed points are kept,
// even 1 - 1 for three sets to none.
TEST_F(Saisie, ValidationDUnePartie) {
  // Stored text -1 marks a set that was not played, so a set lost at 1 is written -01. The sign
  // also survives on zero: -0 becomes -00, a set lost at 0, while 0 and +0 become 00.
  const SetsPartie rien{"-1", "-1", "-1", "-1", "-1", "-1", "-1"};
  // clang-format off
  const CasValidation cas[] = {
      {"normalisee", kSimple, 0, {"5", "-7", "11", "1 1"}, "", "", CHOIX_NEANT, {}, nullptr,
       {"05", "-07", "11", "11", "-1", "-1", "-1"}, 1, 0, PARTIE_JOUEE},
      {"-1 tape donne -01", kSimple, 0, {"-1", "-1", "-1"}, "", "", CHOIX_NEANT, {}, nullptr,
       {"-01", "-01", "-01", "-1", "-1", "-1", "-1"}, 0, 1, PARTIE_JOUEE},
      {"zeros", kSimple, 0, {"0", "-0", "+0", "00"}, "", "", CHOIX_NEANT, {}, nullptr,
       {"00", "-00", "00", "00", "-1", "-1", "-1"}, 1, 0, PARTIE_JOUEE},
      {"comptage 1", kSimple, 1, {"5", "7", "9"}, "", "", CHOIX_NEANT, {}, nullptr,
       {"05", "07", "09", "-1", "-1", "-1", "-1"}, 2, 1, PARTIE_JOUEE},
      {"mode 6", 4010, 0, {"5", "-7", "9", "9"}, "", "", CHOIX_NEANT, {}, nullptr,
       {"05", "-07", "09", "09", "-1", "-1", "-1"}, 4, 1, PARTIE_JOUEE},
      {"mode 2 tel que tape", kSimple, 2, {"5"}, "3", "0", CHOIX_NEANT, {}, nullptr,
       {"05", "-1", "-1", "-1", "-1", "-1", "-1"}, 3, 0, PARTIE_JOUEE},
      {"0 - 0 sans question", kSimple, 2, {"5", "6", "7"}, "0", "0", CHOIX_NEANT, {}, nullptr,
       {"05", "06", "07", "-1", "-1", "-1", "-1"}, 0, 0, PARTIE_JOUEE},
      {"eleve confirme", kSimple, 0, {"22", "5", "5"}, "", "", CHOIX_NEANT, {MsgButton::Yes}, nullptr,
       {"22", "05", "05", "-1", "-1", "-1", "-1"}, 1, 0, PARTIE_JOUEE},
      {"abandon des deux", kSimple, 1, {"5"}, "", "", CHOIX_LES_DEUX, {}, nullptr, rien, 0, 0,
       PARTIE_ABANDON_DEUX},
      {"abandon de A", kSimple, 1, {"8", "-6", "-0", "-0"}, "", "", CHOIX_JOUEUR_A, {}, nullptr,
       {"08", "-06", "-00", "-00", "-1", "-1", "-1"}, 1, 2, PARTIE_ABANDON_A},
      {"eleve refuse", kSimple, 0, {"5", "-25", "5"}, "", "", CHOIX_NEANT, {MsgButton::No},
       "Ce score semble particulièrement élevé.\rConfirmez-vous ?", {}, 0, 0, 0},
      {"eleve laisse sans choix", kSimple, 0, {"777", "5", "5"}, "", "", CHOIX_NEANT, {MsgButton::None},
       "Ce score semble particulièrement élevé.\rConfirmez-vous ?", {}, 0, 0, 0},
      {"lettre", kSimple, 0, {"5", "1a", "5"}, "", "", CHOIX_NEANT, {},
       "Seule la saisie des nombres est autorisée.\rRecommencez", {}, 0, 0, 0},
      {"dernier set", kSimple, 0, {"5", "7", "9", "-3"}, "", "", CHOIX_NEANT, {},
       "Le dernier set devrait être positif\rImpossible", {}, 0, 0, 0},
      {"egalite", kSimple, 0, {"5", "-7", "9", "-3"}, "", "", CHOIX_NEANT, {},
       "Egalite de sets.\rImpossible", {}, 0, 0, 0},
      {"ordre", kSimple, 0, {"5", "", "9", "7"}, "", "", CHOIX_NEANT, {},
       "L'ordre des sets n'est pas correct.\rRecommencez", {}, 0, 0, 0},
      {"points hors mode", kSimple, 2, {"5", "5", "5"}, "1", "1", CHOIX_NEANT, {}, nullptr,
       {"05", "05", "05", "-1", "-1", "-1", "-1"}, 1, 1, PARTIE_JOUEE},
      {"abandon incoherent", kSimple, 0, {"8", "6", "5"}, "", "", CHOIX_JOUEUR_A, {},
       "Incohérence entre saisie des scores et abandon.\rRecommencez", {}, 0, 0, 0},
  };
  // clang-format on
  for (const CasValidation& k : cas) {
    SCOPED_TRACE(k.nom);
    Classeur frais;  // a fresh binder per case
    SaisiePartie saisie(frais.d);
    FeuilleBuilder(frais.d).Feuille(F, k.code).Joueurs(0).Joueurs(1).Affecter().Charger();
    frais.d.FeuilleCourante.COMPTAGE = k.comptage;
    frais.d.CheminClasseur = (frais.racine / "essai.zvq").string();
    ASSERT_EQ(saisie.PreparerSaisiePartie(1), SuiteFenetre::Rester);
    for (size_t i = 0; i < k.sets.size(); ++i) saisie.sets[i] = k.sets[i];
    saisie.pointsA = k.pointsA;
    saisie.pointsX = k.pointsX;
    saisie.abandon = k.abandon;
    for (MsgButton r : k.reponses) frais.messages.Repondre(r);
    // The values are checked first, and the && keeps a refused value from reaching the recording
    // step.
    const bool ok = saisie.VerifierValeursSets() && saisie.ValiderEtEnregistrerPartie();
    typeScore sc;
    const bool stocke = LireScoreStocke(frais.d, ClePartie(F, 1), sc);
    for (const talvo::Message& m : frais.messages.shown)
      if (m.text == cp("Ce score semble particulièrement élevé.\rConfirmez-vous ?")) {
        EXPECT_EQ(m.defaultButton, MsgButton::No);  // "non" is what Enter gives
        EXPECT_EQ(m.fermeture, MsgButton::No);
      }
    if (k.refus) {
      EXPECT_FALSE(ok);
      ASSERT_FALSE(frais.messages.shown.empty());
      EXPECT_EQ(frais.messages.shown.back().text, cp(k.refus));
      EXPECT_FALSE(stocke && sc.PARTIEJOUEE > 0) << "a refused game is not stored";
      continue;
    }
    EXPECT_TRUE(ok) << (frais.messages.shown.empty() ? "" : frais.messages.shown.back().text);
    ASSERT_TRUE(stocke);
    EXPECT_EQ(SetsDuScore(sc), k.stockes);
    EXPECT_EQ(sc.POINTSA, k.a);
    EXPECT_EQ(sc.POINTSX, k.x);
    EXPECT_EQ(sc.PARTIEJOUEE, k.etat);
  }
}

TEST_F(Saisie, QuestionsSurLEquipeQuiDevraitAvoirLePoint) {
  // Under counting 2 the points are typed by hand, so they can contradict the sets, which is what
  // brings up the question.
  Feuille(kSimple, 2);
  struct Cas {
    std::initializer_list<const char*> sets;
    const char *a, *x;
    MsgButton reponse;
    bool refuse;
    const char* question;
  };
  // Sets of 5, 5, 5 are three to none for A, yet the points 0 - 1 favour X. Yes alone lets this
  // pass; No and Cancel both refuse.
  const Cas cas[] = {
      {{"5", "5", "5"},
       "0",
       "1",
       MsgButton::No,
       true,
       "L'équipe A devrait avoir le point\rEtes-vous certain?"},
      {{"5", "5", "5"},
       "0",
       "1",
       MsgButton::Yes,
       false,
       "L'équipe A devrait avoir le point\rEtes-vous certain?"},
      {{"-5", "-5", "-5"},
       "1",
       "0",
       MsgButton::Cancel,
       true,
       "L'équipe X devrait avoir le point\rEtes-vous certain?"},
      {{"-5", "-5", "-5"},
       "1",
       "0",
       MsgButton::Yes,
       false,
       "L'équipe X devrait avoir le point\rEtes-vous certain?"},
  };
  for (const Cas& k : cas) {
    s.PreparerSaisiePartie(1);
    Taper(k.sets);
    s.pointsA = k.a;
    s.pointsX = k.x;
    c.messages.Repondre(k.reponse);
    // VerifierSets returns true when the entry is refused, the opposite sense of
    // VerifierValeursSets.
    EXPECT_EQ(s.VerifierSets(), k.refuse) << k.question;
    EXPECT_EQ(Dernier(), k.question);
  }
}

TEST_F(Saisie, LaPartieEnregistreeSeRelitDuFichier) {
  Feuille(kSimple, 1);
  ASSERT_EQ(s.Afficher(3), SuiteFenetre::Rester);
  Taper({"5", "-7", "9", "10"});
  // Field numbers count from 1: Enter in the fourth field finds three sets to one and so records
  // the game and closes.
  EXPECT_EQ(s.EntreeDansSet(4), SuiteFenetre::Fermer);
  EXPECT_EQ(c.d.EquipesCourantes[0].TOTALPOINTS, 2);
  EXPECT_EQ(c.d.ScoresCourants[2].SCORE3, "10");

  // A second set of tables is loaded from the file, so a value that stayed in memory without being
  // saved would show up here.
  talvo::test::ClasseurRelu relu(c.racine.path(), c.d.CheminClasseur);
  ASSERT_TRUE(relu.lu);
  const typeScore sc = LireScore(relu.d, ClePartie(F, 3));
  EXPECT_EQ(SetsDuScore(sc), (SetsPartie{"05", "-07", "09", "10", "-1", "-1", "-1"}));
  EXPECT_EQ(sc.POINTSA, 2);
  EXPECT_EQ(sc.POINTSX, 1);
  EXPECT_EQ(sc.PARTIEJOUEE, PARTIE_JOUEE);
  EXPECT_EQ(LireEquipe(relu.d, CleEquipe(F, 0)).TOTALPOINTS, 2);
  EXPECT_EQ(LireEquipe(relu.d, CleEquipe(F, 1)).TOTALPOINTS, 1);
  EXPECT_EQ(LireEquipe(relu.d, CleEquipe(F, 0)).SETS, 3);
}

TEST_F(Saisie, UnEnregistrementRefuseNeDitPasOui) {
  Feuille(kSimple);
  ASSERT_TRUE(EnregistrerClasseur(c.d));
  // The file has to exist before it is made read-only, so that the later saves fail while
  // overwriting it.
  std::filesystem::permissions(c.d.CheminClasseur, std::filesystem::perms::owner_read);
  s.PreparerSaisiePartie(1);
  Taper({"5", "5", "5"});
  // Enter, forfeit, entry by set and deletion each go through a save; a failed one must not close
  // the window or report success.
  EXPECT_EQ(s.EntreeDansSet(3), SuiteFenetre::Rester);
  EXPECT_TRUE(c.messages.Contient(cp("impossible d'enregistrer")));
  EXPECT_EQ(s.ChoisirForfait(CHOIX_JOUEUR_X), SuiteFenetre::Rester);
  Taper({"5", "-5"});
  EXPECT_EQ(s.SaisieParSet(), SuiteFenetre::Rester);
  EXPECT_FALSE(s.SupprimerScorePartie());

  c.d.CheminClasseur.clear();
  s.forfait = CHOIX_NEANT;
  Taper({"5", "5", "5", "", ""});
  EXPECT_FALSE(s.ValiderEtEnregistrerPartie());
  EXPECT_EQ(Dernier(), "Modifications non enregistrées\rLe classeur n'a pas de fichier.");
}

TEST_F(Saisie, ForfaitEnregistreAussitot) {
  Feuille(kSimple, 1);
  s.Afficher(2);
  // Choosing a forfeit records the game by itself; no Enter in a set field is needed.
  EXPECT_EQ(s.ChoisirForfait(CHOIX_JOUEUR_A), SuiteFenetre::Fermer);
  EXPECT_EQ(s.sets, (SetsPartie{"-00", "-00", "-00", "", "", "", ""}));
  const typeScore sc = Stocke(2);
  EXPECT_EQ(sc.PARTIEJOUEE, PARTIE_FORFAIT_A);
  EXPECT_EQ(sc.POINTSA, 0);
  EXPECT_EQ(sc.POINTSX, 2);
  EXPECT_EQ(c.d.EquipesCourantes[1].TOTALPOINTS, 2);
  EXPECT_EQ(c.d.EquipesCourantes[1].SETS, 3);
  // Each forfeited set counts as 11 points, so three sets make 33.
  EXPECT_EQ(c.d.EquipesCourantes[1].DETAILPOINTS, 33);

  // reopened: the forfeit shows; "néant" and typed sets make it a played game
  s.Afficher(2);
  EXPECT_EQ(s.forfait, CHOIX_JOUEUR_A);
  s.forfait = CHOIX_NEANT;
  Taper({"5", "5", "5", "", "", "", ""});
  EXPECT_EQ(s.EntreeDansSet(3), SuiteFenetre::Fermer);
  EXPECT_EQ(Stocke(2).PARTIEJOUEE, PARTIE_JOUEE);
  // The new result replaces the forfeit in the totals: X drops from 2 points to the 1 of a lost
  // game.
  EXPECT_EQ(c.d.EquipesCourantes[1].TOTALPOINTS, 1);

  // both forfeit: not played, game points 0 and 0, nothing counted
  s.Afficher(2);
  s.ChoisirForfait(CHOIX_LES_DEUX);
  EXPECT_EQ(s.pointsA, "0");
  EXPECT_EQ(Stocke(2).PARTIEJOUEE, PARTIE_FORFAIT_DEUX);
  EXPECT_EQ(c.d.EquipesCourantes[0].TOTALPOINTS + c.d.EquipesCourantes[1].TOTALPOINTS, 0);
  EXPECT_EQ(s.EntreeDansSet(1), SuiteFenetre::Fermer);  // empty field: already stored
}

TEST_F(Saisie, ForfaitRefuse) {
  Feuille(kSimple, 3);  // a sheet counting 3 is stored as typed: the window stays open
  s.Afficher(1);
  s.ChoisirAbandon(CHOIX_JOUEUR_A);
  EXPECT_EQ(Dernier(), "La saisie doit être manuelle.\rVoir aide ci-dessous\r");
  EXPECT_EQ(s.ChoisirForfait(CHOIX_JOUEUR_X), SuiteFenetre::Rester);
  EXPECT_EQ(Dernier(), "Incompatibilité entre Forfait et abandon");
  EXPECT_EQ(Stocke(1).IDSCORE, -99);

  // Showing the game again clears the abandon, which lets the same forfeit through this time.
  s.Afficher(1);
  EXPECT_EQ(s.ChoisirForfait(CHOIX_JOUEUR_X), SuiteFenetre::Rester);
  EXPECT_EQ(Stocke(1).POINTSA, 6);
  // The forfeit has filled three sets; a fourth one no longer matches it.
  s.sets[3] = "5";
  EXPECT_FALSE(s.ValiderEtEnregistrerPartie());
  EXPECT_EQ(Dernier(), "Incohérence entre saisie des scores et forfait.\rRecommencez");
}

TEST_F(Saisie, JoueurAbsentOuDoublesNonSaisis) {
  Feuille(kSimple, 1);
  // no doubles pair for game 9: asked, then stored as not played
  typePartie p = LirePartie(c.d, ClePartie(F, 9));
  // Letters and all four player keys are emptied, which makes game 9 a double without pairs.
  p.LETTREA = p.LETTREX = "";
  p.IDJOUEURA = p.IDJOUEURX = p.IDJOUEURDBLA = p.IDJOUEURDBLX = 0;
  EcrirePartie(c.d, p, ClePartie(F, 9));
  c.messages.Repondre(MsgButton::No);
  EXPECT_EQ(s.Afficher(9), SuiteFenetre::Fermer);
  EXPECT_TRUE(c.messages.Contient(cp("Les doubles ne sont pas saisis")));
  // Yes keeps the window open on the empty game, and validating it stores a forfeit by both sides
  // with 0 points; No closed it without going further.
  c.messages.Repondre(MsgButton::Yes);
  EXPECT_EQ(s.Afficher(9), SuiteFenetre::Rester);
  EXPECT_TRUE(s.ValiderEtEnregistrerPartie());
  EXPECT_EQ(Stocke(9).PARTIEJOUEE, PARTIE_FORFAIT_DEUX);
  EXPECT_EQ(Stocke(9).POINTSA, 0);

  // continuous entry stops at a missing pair
  s.saisieEnContinu = true;
  EXPECT_EQ(s.PreparerSaisiePartie(9), SuiteFenetre::Fermer);
  EXPECT_EQ(Dernier(), "Au moins un des doubles n'est pas saisi,\rSaisie en continu impossible.");
  EXPECT_FALSE(s.saisieEnContinu);
}

TEST_F(Saisie, TitreEtChamps) {
  Feuille(kSimple, 1);
  FeuilleBuilder(c.d).Sur(F).Score(1, {"05", "-1"}, -1, -1, PARTIE_NON_JOUEE);
  EXPECT_EQ(s.Afficher(1), SuiteFenetre::Rester);
  EXPECT_EQ(talvo::Cp1252VersUtf8(s.titre),
            "partie n°1\r\rA  -  NOMA1 Prenom A1\r contre \rW  -  NOMX1 Prenom X1");
  EXPECT_EQ(s.libelleA, "joueur A");
  EXPECT_EQ(s.libelleX, "joueur W");
  // The stored -1 is shown as an empty field, and the points of -1 likewise; the cursor then goes
  // to field 2, the first empty one.
  EXPECT_EQ(s.sets, (SetsPartie{"05", "", "", "", "", "", ""}));
  EXPECT_EQ(s.focus, 2);
  EXPECT_EQ(s.pointsA, "");
  EXPECT_FALSE(s.PointsEditables());
  s.Afficher(9);
  EXPECT_EQ(s.libelleA, "double AB");
  // Doubles shorten the first name to initials: Prenom A1 becomes PA.
  EXPECT_NE(s.titre.find("NOMA1 PA / NOMA2 PA"), std::string::npos) << s.titre;
}

TEST_F(Saisie, SaisieParSet) {
  Feuille(kSimple, 1);
  s.Afficher(4);
  Taper({"5", "-3"});
  EXPECT_EQ(s.SaisieParSet(), SuiteFenetre::Fermer);
  typeScore sc = Stocke(4);
  EXPECT_EQ(sc.PARTIEJOUEE, PARTIE_NON_JOUEE);
  // One set each decides nothing, so the sets are kept with points of -1 and the state not played.
  EXPECT_EQ(sc.POINTSA, -1);
  EXPECT_EQ(SetsDuScore(sc), (SetsPartie{"05", "-03", "-1", "-1", "-1", "-1", "-1"}));
  EXPECT_EQ(c.d.EquipesCourantes[0].SETS, 0);  // in progress: nothing counted
  EXPECT_EQ(NumeroDernierePartieSaisie(c.d), 0);

  // a refused value keeps the window and the typed sets
  s.Afficher(4);
  Taper({"05", "-03", "x"});
  EXPECT_EQ(s.SaisieParSet(), SuiteFenetre::Rester);
  EXPECT_EQ(s.sets[0], "05");
  EXPECT_EQ(s.focus, 3);

  Taper({"05", "-03", "7", "8"});
  EXPECT_EQ(s.SaisieParSet(), SuiteFenetre::Fermer);  // A has won: validated
  EXPECT_EQ(Stocke(4).PARTIEJOUEE, PARTIE_JOUEE);
  EXPECT_EQ(Stocke(4).POINTSA, 2);
}

TEST_F(Saisie, SaisieEnContinu) {
  Feuille(kSimple, 0);
  s.Afficher(13);
  s.saisieEnContinu = true;
  Taper({"5", "5", "5"});
  // Recording does not move on by itself: it returns PartieSuivante, and PasserPartieSuivante then
  // loads game 14.
  ASSERT_EQ(s.EntreeDansSet(3), SuiteFenetre::PartieSuivante);
  EXPECT_EQ(s.PasserPartieSuivante(), SuiteFenetre::Rester);
  EXPECT_EQ(s.numero, 14);
  EXPECT_FALSE(s.saisieEnContinu);  // the last game
  Taper({"-5", "-5", "-5"});
  EXPECT_EQ(s.EntreeDansSet(3), SuiteFenetre::Fermer);
  EXPECT_EQ(Stocke(14).POINTSX, 1);
}

TEST_F(Saisie, SaisieEnContinuApresLaPartieDecisive) {
  Feuille(kQuatreParties, 0, 1);
  // A has games 1 and 2, X has game 4; winning game 3 gives A three of the four games and decides
  // the sheet.
  for (int n = 1; n <= 2; ++n) FeuilleBuilder(c.d).Sur(F).Score(n, {"05", "05", "05"}, 1, 0);
  FeuilleBuilder(c.d).Sur(F).Score(4, {"-05", "-05", "-05"}, 0, 1);
  c.d.FeuilleCourante.SCOREACQUIS = 1;
  s.Afficher(3);
  s.saisieEnContinu = true;
  Taper({"5", "5", "5"});
  ASSERT_EQ(s.EntreeDansSet(3), SuiteFenetre::PartieSuivante);
  // the stored game decides at once: game 4 no longer counts
  EXPECT_EQ(c.d.FeuilleCourante.PARTIESCOREACQUIS, 3);
  EXPECT_EQ(c.d.EquipesCourantes[1].TOTALPOINTS, 0);
  EXPECT_EQ(LireEquipe(c.d, CleEquipe(F, 1)).SETS, 0);
  EXPECT_EQ(s.PasserPartieSuivante(), SuiteFenetre::Fermer);
  EXPECT_EQ(Dernier(), "Le score acquis est atteint,\rSaisie en continu impossible.");
}

TEST_F(Saisie, ModeParPartieEtDeverrouillage) {
  // Counting 1 on the sheet does not rule here: with code 8006 the mode depends on the game, 3 for
  // game 9 and 4 for game 10.
  Feuille(8006, 1);
  s.Afficher(9);
  EXPECT_EQ(s.modeComptage, 3);
  s.saisieEnContinu = true;
  s.PasserPartieSuivante();
  EXPECT_EQ(s.modeComptage, 4);
  // Unlocked points are stored as typed, so a single set with 3 - 0 is accepted.
  s.Deverrouiller();
  EXPECT_TRUE(s.PointsEditables());
  Taper({"5"});
  s.pointsA = "3";
  s.pointsX = "0";
  EXPECT_TRUE(s.ValiderEtEnregistrerPartie());
  EXPECT_EQ(Stocke(10).POINTSA, 3);
}

TEST_F(Saisie, EquipesNonSaisies) {
  FeuilleBuilder(c.d).Feuille(F, kSimple);
  EXPECT_EQ(s.Afficher(1), SuiteFenetre::Fermer);
  EXPECT_EQ(Dernier(), "vous ne pouvez pas saisir les scores alors que les équipes ne le sont pas");
  FeuilleBuilder(c.d).Sur(F).Joueurs(1).Affecter();  // team X only: side A of game 1 is absent
  EXPECT_EQ(s.Afficher(1), SuiteFenetre::Fermer);
  EXPECT_EQ(Dernier(), "Attention, au moins un des joueurs est absent\rsaisie en continue impossible");
}

TEST_F(Saisie, NumeroHorsDeLaFeuille) {
  Feuille(kQuatreParties, 1);
  FeuilleBuilder(c.d).Feuille(F + 1, kQuatreParties);  // the next sheet is current
  // The sheet has four games: 0 and -3 lie below the range and 5 just above it.
  for (int n : {0, 5, -3}) {
    EXPECT_EQ(s.Afficher(n), SuiteFenetre::Fermer) << n;
    Taper({"5", "5", "5"});
    EXPECT_FALSE(s.EnregistrerScorePartie());
    EXPECT_EQ(s.ChoisirForfait(CHOIX_JOUEUR_A), SuiteFenetre::Rester);
    EXPECT_FALSE(s.SupprimerScorePartie());
  }
  // Game keys are F x 100 + n - 1, so Stocke(100) reads 2 x 100 + 99 = 299, the same key that game
  // 0 of sheet 3 would give.
  EXPECT_EQ(Stocke(100).IDSCORE, -99);  // game 0 of the next sheet would be key F x 100 + 99
  EXPECT_EQ(Stocke(4).IDSCORE, -99);
}

// Deleting a game recounts the decisive game of an acquired score only for the codes below 7000:
// the decisive game of the reloaded binder after game 1 of a sheet is deleted.
int PartieAcquiseApresSuppression(Saisie& t, int code) {
  t.Feuille(code, 1, 1);
  t.s.Afficher(1);  // the preparation recounts
  // The 5 is a marker: a recount overwrites it, and without one it comes back from the file.
  t.c.d.FeuilleCourante.PARTIESCOREACQUIS = 5;
  // The marker has to be saved into the tables, since the result is read from a reloaded sheet.
  EnregistrerFeuille(t.c.d, F);
  EXPECT_TRUE(t.s.SupprimerScorePartie()) << code;
  talvo::test::ClasseurRelu relu(t.c.racine.path(), t.c.d.CheminClasseur);
  EXPECT_TRUE(relu.lu);
  ChargerFeuille(relu.d, F);
  return relu.d.FeuilleCourante.PARTIESCOREACQUIS;
}

TEST_F(Saisie, SuppressionRecompteLePointAcquis) {
  // With no decisive game left, the recount gives the number of games plus one: 14 + 1 = 15.
  EXPECT_EQ(PartieAcquiseApresSuppression(*this, kSimple), NombreParties(kSimple) + 1);
}

TEST_F(Saisie, SuppressionSansRecompteAuDessusDe7000) {
  EXPECT_EQ(PartieAcquiseApresSuppression(*this, 8009), 5);
}

TEST_F(Saisie, SuppressionDuScore) {
  Feuille(kSimple, 1);
  s.Afficher(1);
  Taper({"5", "5", "5"});
  ASSERT_EQ(s.EntreeDansSet(3), SuiteFenetre::Fermer);
  EXPECT_EQ(c.d.EquipesCourantes[0].TOTALPOINTS, 2);
  EXPECT_TRUE(s.SupprimerScorePartie());
  // The record itself is gone, not just reset, while the current score reads as not played.
  EXPECT_EQ(Stocke(1).IDSCORE, -99);
  EXPECT_EQ(c.d.EquipesCourantes[0].TOTALPOINTS, 0);
  EXPECT_EQ(c.d.ScoresCourants[0].PARTIEJOUEE, PARTIE_NON_JOUEE);
}

}  // namespace
