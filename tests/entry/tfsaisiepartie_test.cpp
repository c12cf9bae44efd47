/*
 * Drives the game entry window with simulated keys and clicks, then checks what it shows, what it
 * keeps in memory and what it writes to disk. Ouvrir must come first in a test that uses Taper: it
 * builds a complete sheet, gives the binder a file path and shows the window on the game number
 * held in Tag. Taper then sends keys to a set field. Stocke reads the score from the live data
 * while Relu opens the saved file again, so a test can tell a score held in memory from one that
 * reached the disk.
 */
#include "entry/ui/TFsaisiePartie.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "platform/cp1252.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace {

using talvo::cp;
using talvo::test::Classeur;
using talvo::test::FeuilleBuilder;

// Sheet id given to the builder and to the ClePartie calls alike; the two must agree or the
// lookups miss the sheet.
constexpr int F = 2;

// A key pressed and released on a widget, as the keyboard would send it.
void Touche(QWidget* w, int touche, const QString& texte = {}) {
  // sendEvent hands the key straight to the widget, so it arrives even where the platform gives no
  // focus. The events can live on the stack because sendEvent returns after delivery and takes no
  // ownership. processEvents then runs whatever the key left queued.
  QKeyEvent bas(QEvent::KeyPress, touche, Qt::NoModifier, texte);
  QKeyEvent haut(QEvent::KeyRelease, touche, Qt::NoModifier, texte);
  QApplication::sendEvent(w, &bas);
  QApplication::sendEvent(w, &haut);
  QApplication::processEvents();
}
void Texte(QWidget* w, const char* texte) {
  // Handles digits and the minus sign only: '7' becomes Key_0 + 7, which is Key_7. Letters would
  // give a wrong key code, so the test that needs them uses QTest::keyClicks.
  for (const QChar ch : QString::fromUtf8(texte))
    Touche(w, ch == u'-' ? Qt::Key_Minus : Qt::Key_0 + (ch.unicode() - u'0'), QString(ch));
}

// The window on a 4014 sheet (14 games) whose teams are complete, named on disk.
struct FenetrePartie : ::testing::Test {
  // Declared before w: members are destroyed in reverse order, so the window goes before the data
  // it was built on.
  Classeur c;
  std::filesystem::path fichier;
  std::unique_ptr<TFsaisiePartie> w;
  // Counts the window's requests to redraw the sheet. Ouvrir does not reset it, so it adds up over
  // a whole test.
  int redessins = 0;

  // `n` is the game number, `comptage` the way game points are counted: with 0 they are worked out
  // from the sets, with 2 they are typed. It may be called again within a test, which rebuilds the
  // sheet and replaces the window.
  void Ouvrir(int n, int comptage = 0) {
    FeuilleBuilder(c.d)
        .Feuille(F, 4014)
        .Joueurs(0)
        .Joueurs(1)
        .Doubles(0, "AB", "CD")
        .Doubles(1, "WX", "YZ")
        .Affecter()
        .Charger();
    // Set after the sheet is loaded and before the window is built, so that the window finds the
    // wanted counting.
    c.d.FeuilleCourante.COMPTAGE = comptage;
    std::filesystem::create_directories(c.racine / "TALVOclasseur");
    fichier = c.racine / "TALVOclasseur" / "essai.zvq";
    c.d.CheminClasseur = fichier.string();
    w = std::make_unique<TFsaisiePartie>(c.d);
    w->AfficherFeuilleActive = [this] { ++redessins; };
    // Tag has to hold the game number before show(), since no other call tells the window which
    // game to prepare.
    w->Tag = n;
    w->show();
    QApplication::processEvents();
  }
  // Types the text in set field `champ` (1-7) and presses the key.
  void Taper(int champ, const char* texte, Qt::Key touche = Qt::Key_Return) {
    // Fields are numbered from 1 as on the sheet, the array from 0.
    QLineEdit* e = w->EditScore[static_cast<size_t>(champ - 1)];
    e->setFocus();
    Texte(e, texte);
    Touche(e, touche, touche == Qt::Key_Return ? QStringLiteral("\r") : QString());
  }
  typeScore Stocke(int n) { return talvo::test::ScoreStocke(c.d, ClePartie(F, n)); }
  typeScore Relu(int n) {
    // A second binder loaded from the file, independent of c.d. EXPECT is used below because
    // ASSERT cannot return from a function that yields a value.
    talvo::test::ClasseurRelu relu(c.racine.path(), fichier.string());
    EXPECT_TRUE(relu.lu);
    return relu.Score(ClePartie(F, n));
  }
};

TEST_F(FenetrePartie, LesSetsTapesPuisEntreeEnregistrentLaPartie) {
  Ouvrir(3);
  ASSERT_TRUE(w->isVisible());
  EXPECT_TRUE(w->PNtitre->text().startsWith(QString::fromUtf8("partie n°3")));
  EXPECT_FALSE(w->EditScore[4]->isHidden());  // 5 set fields for 3 sets to win
  EXPECT_TRUE(w->EditScore[5]->isHidden());
  EXPECT_TRUE(w->EditPoint1->isReadOnly());
  // Sets 5, -7, 9, 10 are won, lost, won, won by A. After three the count is 2-1 and the window
  // stays; the fourth makes 3-1 and closes it.
  Taper(1, "5");
  // Return validates the field and pads it to two figures.
  EXPECT_EQ(w->EditScore[0]->text(), "05");
  Taper(2, "-7");
  Taper(3, "9");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(Stocke(3).IDSCORE, -99);  // nothing stored before the game is won
  Taper(4, "10");
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->result(), QDialog::Accepted);
  ASSERT_TRUE(std::filesystem::exists(fichier));
  const typeScore s = Relu(3);
  // Sets not played are stored as "-1", without the padding that a typed value gets, as in "-07".
  EXPECT_EQ(SetsDuScore(s), (SetsPartie{"05", "-07", "09", "10", "-1", "-1", "-1"}));
  EXPECT_EQ(s.POINTSA, 1);
  EXPECT_EQ(s.POINTSX, 0);
  EXPECT_EQ(s.PARTIEJOUEE, PARTIE_JOUEE);
  EXPECT_EQ(c.d.EquipesCourantes[0].TOTALPOINTS, 1);
}

// Letters in a set box are refused and left selected: the figures typed next replace them.
TEST_F(FenetrePartie, LettresRefuseesSontRemplaceesParLaSaisieSuivante) {
  // Here sets 5, 7 and 9 end the game 3-0, so a leftover of the refused letters would show in the
  // stored sets.
  Ouvrir(3);
  Taper(1, "5");
  QLineEdit* e = w->EditScore[1];
  e->setFocus();
  QTest::keyClicks(e, QStringLiteral("ab"));
  Touche(e, Qt::Key_Return, QStringLiteral("\r"));
  ASSERT_TRUE(c.messages.Contient(cp("Seule la saisie des nombres est autorisée.\rRecommencez")));
  // The typed "ab" has become capitals and is wholly selected. The next key therefore replaces it:
  // the field ends as "07" and not as "AB" followed by a 7.
  EXPECT_EQ(e->selectedText(), "AB");
  Texte(e, "7");
  Touche(e, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(e->text(), "07");
  Taper(3, "9");
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(SetsDuScore(Relu(3)), (SetsPartie{"05", "07", "09", "-1", "-1", "-1", "-1"}));
}

TEST_F(FenetrePartie, EchapNEnregistreRien) {
  // Escape is tried from a set field and from a game points field, each time with two sets entered
  // and the game still open.
  for (const bool dansLesPoints : {false, true}) {
    Ouvrir(2);
    Taper(1, "5");
    Taper(2, "6");
    if (dansLesPoints)
      Touche(w->EditPoint1, Qt::Key_Escape);
    else
      Touche(w->EditScore[2], Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_EQ(Stocke(2).IDSCORE, -99);
    // The file is not created by Ouvrir, so its absence shows that no save took place in either
    // pass.
    EXPECT_FALSE(std::filesystem::exists(fichier));
  }
}

TEST_F(FenetrePartie, TabulationValeEntreeDansLePremierSet) {
  Ouvrir(1);
  // setText fills the fields without sending a key, so nothing is validated yet. The Tab sent to
  // the third field must validate the game by itself, as Return would.
  w->EditScore[0]->setText("5");
  w->EditScore[1]->setText("5");
  w->EditScore[2]->setText("5");
  Touche(w->EditScore[2], Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Stocke(1).PARTIEJOUEE, PARTIE_JOUEE);
}

TEST_F(FenetrePartie, ForfaitEtAbandon) {
  struct Cas {
    const char* nom;
    int forfait;  // the forfeit choice clicked, else 0
    SetsPartie sets;
    // Expected game points of A, of X, and the stored state of the game.
    int a, x, etat;
  };
  // The sign tells who loses the sets: a forfeit by A gives three "-00" and 0-1, one by X three
  // "00" and 1-0. When both forfeit no set is written and the points are 0-0.
  const Cas cas[] = {
      {"forfait A", CHOIX_JOUEUR_A, {"-00", "-00", "-00", "-1", "-1", "-1", "-1"}, 0, 1, PARTIE_FORFAIT_A},
      {"forfait X", CHOIX_JOUEUR_X, {"00", "00", "00", "-1", "-1", "-1", "-1"}, 1, 0, PARTIE_FORFAIT_X},
      {"forfait des deux",
       CHOIX_LES_DEUX,
       {"-1", "-1", "-1", "-1", "-1", "-1", "-1"},
       0,
       0,
       PARTIE_FORFAIT_DEUX},
  };
  for (const Cas& k : cas) {
    Ouvrir(4);
    w->RGforfait[static_cast<size_t>(k.forfait)]->click();
    QApplication::processEvents();
    EXPECT_FALSE(w->isVisible()) << k.nom;  // modes 0 and 1 close once the forfeit is stored
    const typeScore s = Relu(4);
    EXPECT_EQ(SetsDuScore(s), k.sets) << k.nom;
    EXPECT_EQ(s.POINTSA, k.a) << k.nom;
    EXPECT_EQ(s.POINTSX, k.x) << k.nom;
    EXPECT_EQ(s.PARTIEJOUEE, k.etat) << k.nom;
  }

  // reopened, the forfeit shows; "néant" stores nothing until sets are validated
  w->show();
  QApplication::processEvents();
  ASSERT_TRUE(w->isVisible());
  EXPECT_TRUE(w->RGforfait[CHOIX_LES_DEUX]->isChecked());
  w->RGforfait[CHOIX_NEANT]->click();
  // The old state survives the click on "néant"; the three sets typed below then replace it with a
  // played game.
  EXPECT_EQ(Stocke(4).PARTIEJOUEE, PARTIE_FORFAIT_DEUX);
  Taper(1, "3");
  Taper(2, "3");
  Taper(3, "3");
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Relu(4).PARTIEJOUEE, PARTIE_JOUEE);
}

TEST_F(FenetrePartie, AutresCasLesPointsSontTapes) {
  // With counting 2, winning the sets does not finish the entry: the window waits for the points
  // of A, then of X.
  Ouvrir(8, 2);
  EXPECT_FALSE(w->EditPoint1->isReadOnly());
  Taper(1, "4");
  Taper(2, "4");
  Taper(3, "4");
  EXPECT_TRUE(w->isVisible());
  // Focus numbers go on after the set fields, so NB_SETS + 1 is the points field of A.
  EXPECT_EQ(w->Saisie().focus, NB_SETS + 1);  // the game points of A are typed next
  Texte(w->EditPoint1, "3");
  Touche(w->EditPoint1, Qt::Key_Return, QStringLiteral("\r"));
  Texte(w->EditPoint2, "0");
  Touche(w->EditPoint2, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_FALSE(w->isVisible());
  const typeScore s = Relu(8);
  // The points are stored as typed, 3-0, where counting 0 gives 1-0 for a game won.
  EXPECT_EQ(s.POINTSA, 3);
  EXPECT_EQ(s.POINTSX, 0);
  EXPECT_EQ(s.PARTIEJOUEE, PARTIE_JOUEE);
}

// "Déverrouiller" unticked again: the game points are only shown, and the counting stays the one of
// typed points until the next game is prepared.
TEST_F(FenetrePartie, DeverrouillerDecocheLaisseLesPointsEnLecture) {
  Ouvrir(8);
  EXPECT_TRUE(w->EditPoint1->isReadOnly());
  // Ticking the box changes two things, the read-only state of the fields and the counting mode;
  // unticking undoes the first only.
  w->CBdeverrouillage->click();
  EXPECT_FALSE(w->EditPoint1->isReadOnly());
  EXPECT_FALSE(w->EditPoint2->isReadOnly());
  w->CBdeverrouillage->click();
  EXPECT_TRUE(w->EditPoint1->isReadOnly());
  EXPECT_EQ(w->Saisie().modeComptage, 2);
  Taper(1, "4");
  Taper(2, "4");
  Taper(3, "4");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->Saisie().focus, NB_SETS + 1);  // typed points: their fields come next
  EXPECT_TRUE(w->EditPoint1->isReadOnly());
  EXPECT_TRUE(w->EditPoint2->isReadOnly());
  EXPECT_EQ(w->Saisie().modeComptage, 2);

  // the next preparation forgets it
  w->BTNeffacerScores->click();
  // Moves the same window to game 9 by calling the preparation directly. The mode returns to the
  // sheet's own counting, 0 here.
  w->Tag = 9;
  w->PreparerSaisiePartie();
  EXPECT_EQ(w->Saisie().modeComptage, 0);
  EXPECT_TRUE(w->EditPoint1->isReadOnly());
  EXPECT_FALSE(w->CBdeverrouillage->isChecked());
}

TEST_F(FenetrePartie, AbandonSaisiALaMain) {
  Ouvrir(5, 1);
  // Choosing the player who gives up fills in no sets, unlike a forfeit: a message asks for them
  // to be typed.
  w->RGabandon[CHOIX_JOUEUR_A]->click();
  EXPECT_TRUE(c.messages.Contient(cp("La saisie doit être manuelle.")));
  Taper(1, "8");
  Taper(2, "-6");
  // "-0" must keep its sign: "-00" is a set lost at zero, "00" one won at zero. Sets 8, -6, -0, -0
  // make 1-3, which ends the game.
  Taper(3, "-0");
  Taper(4, "-0");
  EXPECT_FALSE(w->isVisible());
  const typeScore s = Relu(5);
  EXPECT_EQ(SetsDuScore(s), (SetsPartie{"08", "-06", "-00", "-00", "-1", "-1", "-1"}));
  // With counting 1 the loser still gets a point: 1 for A and 2 for X.
  EXPECT_EQ(s.POINTSA, 1);
  EXPECT_EQ(s.POINTSX, 2);
  EXPECT_EQ(s.PARTIEJOUEE, PARTIE_ABANDON_A);
}

TEST_F(FenetrePartie, SaisieEnContinuPasseALaPartieSuivante) {
  // Starts on the game before the last, so one step forward reaches game 14 and the end of the
  // sheet.
  Ouvrir(13);
  EXPECT_FALSE(w->CBsaisieEncontinu->isChecked());
  w->CBsaisieEncontinu->click();
  Taper(1, "4");
  Taper(2, "4");
  Taper(3, "4");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->Tag, 14);
  EXPECT_EQ(redessins, 1);
  EXPECT_FALSE(w->CBsaisieEncontinu->isChecked());  // the last game of the sheet ends it
  EXPECT_TRUE(w->PNtitre->text().startsWith(QString::fromUtf8("partie n°14")));
  // Negative sets are won by X, hence its point in game 14, while game 13 went to A.
  Taper(1, "-4");
  Taper(2, "-4");
  Taper(3, "-4");
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Relu(13).POINTSA, 1);
  EXPECT_EQ(Relu(14).POINTSX, 1);
}

TEST_F(FenetrePartie, PaveNumerique) {
  Ouvrir(7);
  w->activateWindow();
  QApplication::processEvents();
  w->EditScore[0]->setFocus();
  QApplication::processEvents();
  // The keypad buttons have no target of their own and type into the focused field. Without real
  // focus the test would prove nothing, so it is skipped.
  if (QApplication::focusWidget() != w->EditScore[0]) GTEST_SKIP() << "no focus on this platform";
  // Minus, 7 and Enter give "-07" and move the focus on, like the same keys on the keyboard.
  for (const char* nom : {"Tmoins", "T7", "Tentree"}) w->findChild<QToolButton*>(nom)->click();
  EXPECT_EQ(w->EditScore[0]->text(), "-07");
  EXPECT_EQ(QApplication::focusWidget(), w->EditScore[1]);
}

TEST_F(FenetrePartie, BoutonsDEffacement) {
  Ouvrir(6);
  Taper(1, "5");
  Taper(2, "7");
  w->EditScore[1]->setFocus();
  Touche(w->EditScore[1], Qt::Key_Left);  // focus back to field 1
  // Clears the current field only: field 1 is emptied while the "07" of field 2 stays. The next
  // button clears them all, and neither one stores anything.
  w->BTNeffacerManche->click();
  EXPECT_EQ(w->EditScore[0]->text(), "");
  EXPECT_EQ(w->EditScore[1]->text(), "07");
  w->BTNeffacerScores->click();
  EXPECT_EQ(w->EditScore[1]->text(), "");
  EXPECT_EQ(Stocke(6).IDSCORE, -99);

  Taper(1, "5");
  w->BTNsetParSet->click();  // stores the game in progress and closes
  EXPECT_FALSE(w->isVisible());
  const typeScore s = Relu(6);
  EXPECT_EQ(s.SCORE0, "05");
  // One set does not decide the game, so it is kept as not played, with -1 for points not yet
  // known.
  EXPECT_EQ(s.PARTIEJOUEE, PARTIE_NON_JOUEE);
  EXPECT_EQ(s.POINTSA, -1);

  w->show();
  QApplication::processEvents();
  EXPECT_EQ(w->EditScore[0]->text(), "05");
  w->BTNdetruirePartie->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(redessins, 1);  // the sheet is redrawn without the deleted score
  EXPECT_EQ(Relu(6).IDSCORE, -99);
}

}  // namespace

namespace {

// The title names the players as the sheet draws them: surnames in capitals with their accents,
// singles and doubles alike, whatever the stored capitals ("MüLLER").
TEST_F(FenetrePartie, LeTitreMontreLesNomsCommeLaFeuille) {
  // The builder numbers players from 1 within a team. These two are A and B, the first pair passed
  // to Doubles for team 0.
  typeJoueur a1 = talvo::test::JoueurExemple(F, 0, 1), a2 = talvo::test::JoueurExemple(F, 0, 2);
  a1.NOM = cp("MüLLER");
  a1.PRENOM = cp("Zoé");
  a2.NOM = cp("LEFèVRE");
  a2.PRENOM = "Paul";
  FeuilleBuilder(c.d)
      .Feuille(F, 4014)
      .Joueurs(0)
      .Joueurs(1)
      .Joueur(0, 1, a1)
      .Joueur(0, 2, a2)
      .Doubles(0, "AB", "CD")
      .Doubles(1, "WX", "YZ")
      .Affecter()
      .Charger();
  int simple = 0, double_ = 0;
  // Finds the first singles and the first doubles led by a1, so the test does not depend on the
  // order of games on the sheet. Games count from 1, which leaves 0 for "not found".
  for (int n = 1; n <= 14; ++n) {
    const typePartie p = LirePartie(c.d, ClePartie(F, n));
    if (p.GENRE == "D" && p.IDJOUEURA == a1.IDJOUEUREQUIPE && double_ == 0) double_ = n;
    if (p.GENRE != "D" && p.IDJOUEURA == a1.IDJOUEUREQUIPE && simple == 0) simple = n;
  }
  // Stops here if the search failed, since 0 is not a game number and must not reach Tag.
  ASSERT_NE(simple, 0);
  ASSERT_NE(double_, 0);
  struct Cas {
    int partie;
    const char* attendu;
  };
  // Singles show the full first name, doubles an initial for each partner.
  for (const Cas& k : {Cas{simple, "MÜLLER Zoé"}, Cas{double_, "MÜLLER Z / LEFÈVRE P"}}) {
    w = std::make_unique<TFsaisiePartie>(c.d);
    w->Tag = k.partie;
    w->show();
    QApplication::processEvents();
    ASSERT_TRUE(w->isVisible()) << k.partie;
    const QString titre = w->PNtitre->text();
    EXPECT_TRUE(titre.contains(QString::fromUtf8(k.attendu))) << titre.toStdString();
    // The name must be capitalised through its accent too: plain ASCII capitals would leave the
    // stored "ü" in place.
    EXPECT_FALSE(titre.contains(QString::fromUtf8("ü"))) << titre.toStdString();
    w->close();
  }
}

}  // namespace
