// The main window's public displays, chronometers and clock, on five made-up monitors.
#include "mainwindow/ui/commandes_ecrans.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <memory>

#include "core/accesseurs.h"
#include "core/feuille_courante.h"
#include "core/tables_configuration.h"
#include "displays/cadres_rencontre.h"
#include "displays/configuration_ecrans.h"
#include "displays/ui/PNchronos.h"
#include "displays/ui/TFchrono.h"
#include "displays/ui/TFhorloge.h"
#include "displays/ui/TFordreOnglets.h"
#include "displays/ui/TFrecapitulation.h"
#include "displays/ui/TcadreEcranRencontre.h"
#include "entry/ui/TFsaisiePartie.h"
#include "fenetre_fixture.h"
#include "fenetre_partie.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/commandes_classeur.h"
#include "mainwindow/ui/commandes_saisie.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;

namespace {

// The monitors stand side by side, each starting where the one before ends: 1280, then 1280 + 1024
// = 2304, then 3104 and 3904. Tests name a monitor by its index in this list.
class CinqEcrans : public talvo::Ecrans {
 public:
  std::vector<talvo::Ecran> Liste() const override {
    return {{0, 0, 1280, 800},
            {1280, 0, 1024, 768},
            {2304, 0, 800, 600},
            {3104, 0, 800, 600},
            {3904, 0, 640, 480}};
  }
};

// Counts the beeps instead of sounding them.
struct Bips : talvo::Sonnerie {
  void Bip() override { ++n; }
  int n = 0;
};

struct CommandesEcransFenetre : ::testing::Test {
  talvo::test::Classeur c;
  fs::path fichier;
  CinqEcrans ecrans;
  Bips bips;
  std::unique_ptr<TFprincipale> w;

  // Both sheets get the same players and doubles, so a difference between two frames comes from
  // what a test types. The sheets have to exist before the window opens on the binder.
  void SetUp() override {
    CreerTablesConfiguration(c.d);
    for (int F = 1; F <= 2; ++F)
      talvo::test::FeuilleBuilder(c.d)
          .Feuille(F, 4014)
          .Joueurs(0)
          .Joueurs(1)
          .Doubles(0, "AB")
          .Doubles(1, "WX")
          .Affecter();
    ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "ecrans.zvq", ecrans, fichier, w));
    // A() goes through w, so these replacements can only be made once the window is open.
    A().DefinirSonnerie(&bips);
    // An empty function takes the place of the screen identification, which then does nothing
    // during the tests.
    A().identifierEcrans = [](int) {};
  }
  // Destroys the window here, while the monitors, the beeper and the tables it was given still
  // exist.
  void TearDown() override {
    c.messages.shown.clear();
    w.reset();
  }
  CommandesEcrans& A() { return w->Affichages(); }
  // Monitor n shows these tab places (choice 0 left, 1 right) in detail.
  void Configurer(int n, const std::vector<std::pair<int, int>>& placesChoix) {
    // Each pair is a tab place, counted from 1, and a side. {{1, 0}, {2, 1}} puts the first tab on
    // the left and the second on the right.
    std::vector<talvo::FeuilleListee> v;
    for (auto [place, choix] : placesChoix) {
      talvo::FeuilleListee f;
      f.place = place;
      f.choix = choix;
      f.nbParties = 14;
      f.nbSets = 3;
      v.push_back(f);
    }
    talvo::ConfigEcran cfg;
    cfg.nbColonnes = 2;
    // The configuration is filed under the short name of the open binder and the monitor number,
    // so call this with the binder open and before the display command that reads it.
    talvo::EcrireConfiguration(c.d, talvo::NomCourtClasseur(c.d), n, cfg, v, {});
  }
  // Objects released with deleteLater() are destroyed when their DeferredDelete event is
  // delivered. This delivers those events at once, so that a test can check right away what is
  // gone.
  void Supprimer() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(CommandesEcransFenetre, AffichagePuisSaisieRafraichitSonCadreSeulement) {
  // Sheet 1 is on two monitors and sheet 2 on the first alone. Monitor 2 has no configuration and
  // must stay closed.
  Configurer(0, {{1, 0}, {2, 1}});
  Configurer(1, {{1, 0}});
  // The tab control counts from 0, so this is the tab at place 1.
  w->TongletsTabClick(0);
  ASSERT_TRUE(w->Executer("affichage1Click"));
  EXPECT_TRUE(A().Fenetre(0)->isVisible());
  EXPECT_TRUE(A().Fenetre(1)->isVisible());
  EXPECT_FALSE(A().Fenetre(2)->isVisible());
  EXPECT_EQ(A().Fenetre(0)->NombreCadresDetailles(), 2);
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 1);  // the sheet of the tab again
  // a game typed on sheet 1, and one on sheet 2 behind the display's back
  talvo::test::FeuilleBuilder(c.d).Sur(2).Score(4, {"1", "2", "3"}, 1, 0);
  talvo::test::FeuilleBuilder(c.d).Sur(1).Score(4, {"4", "5", "6"}, 1, 0);
  // The refresh covers the frames of the current sheet, on both monitors. The "1" stored for sheet
  // 2 must not appear, which is why its cell is still empty below.
  w->Saisie().RafraichirEcransSecondaires();
  EXPECT_EQ(talvo::TexteCellule(A().Fenetre(0)->CadreDetaille(1)->Valeurs(), 4, 0), "4");
  EXPECT_EQ(talvo::TexteCellule(A().Fenetre(1)->CadreDetaille(1)->Valeurs(), 4, 0), "4");
  EXPECT_EQ(talvo::TexteCellule(A().Fenetre(0)->CadreDetaille(2)->Valeurs(), 4, 0), "");
  // quitting closes them
  w->close();
  // Closing hides the display window without destroying it, so it can still be asked.
  EXPECT_FALSE(A().Fenetre(0)->isVisible());
}

TEST_F(CommandesEcransFenetre, UnScoreTapeDansLaFenetreDePartieEstDansSonCadre) {
  Configurer(0, {{1, 0}, {2, 1}});
  w->TongletsTabClick(0);
  ASSERT_TRUE(w->Executer("affichage1Click"));
  // The sets are typed in the real game window. The test does not call for a refresh, so saving
  // the game has to bring the display up to date by itself.
  ASSERT_TRUE(
      talvo::test::SetsDansLaFenetreDePartie([&] { w->Saisie().OuvrirSaisiePartie(3); }, {"5", "6", "7"}));
  const talvo::ValeursCadreDetaille& v = A().Fenetre(0)->CadreDetaille(1)->Valeurs();
  EXPECT_EQ(talvo::TexteCellule(v, 3, 0), "05");  // set codes as stored
  EXPECT_EQ(talvo::TexteCellule(v, 3, 2), "07");
  EXPECT_EQ(talvo::TexteCellule(v, 3, 8), "1");
  EXPECT_EQ(talvo::TexteCellule(A().Fenetre(0)->CadreDetaille(2)->Valeurs(), 3, 0), "");
}

// "Modifier le n° de l'équipe X": a letter is refused and asked again, the number typed next is on
// the open screen at once.
TEST_F(CommandesEcransFenetre, NumeroDEquipeModifieEstALEcran) {
  Configurer(0, {{1, 0}});
  w->TongletsTabClick(0);
  ASSERT_TRUE(w->Executer("affichage1Click"));
  // A reference to the frame's own values, taken once. The last check reads the new label through
  // it without asking for the frame again.
  const talvo::ValeursCadreDetaille& v = A().Fenetre(0)->CadreDetaille(1)->Valeurs();
  // Rules out a label that already held the number, which would make the last check meaningless.
  EXPECT_EQ(v.libelleX.find("VISITEUR 7"), std::string::npos) << v.libelleX;
  c.messages.shown.clear();
  // The answers are used in order: "a" is refused with the one message expected below, then "7" is
  // accepted.
  c.messages.RepondreTexte(std::string("a"));
  c.messages.RepondreTexte(std::string("7"));
  ASSERT_TRUE(w->Executer("ModifierlendelquipeX1Click"));
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].text,
            talvo::cp("Le numéro de l'équipe doit être un nombre entier.\rrecommencez"));
  EXPECT_EQ(c.d.EquipesCourantes[1].NUMEROEQUIPE, 7);
  EXPECT_NE(v.libelleX.find("VISITEUR 7"), std::string::npos) << v.libelleX;
}

TEST_F(CommandesEcransFenetre, SansConfigurationLeMessage) {
  c.messages.shown.clear();
  // The command counts as run even though it ends in a message and opens no screen.
  ASSERT_TRUE(w->Executer("affichage1Click"));
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].text,
            talvo::cp("Aucun paramétrage n'a été effectué pour ce classeur\r\rrappel : F3 = réglages"));
}

TEST_F(CommandesEcransFenetre, LaBandeSuitLesChronometres) {
  // Commands and Chrono() count from 1 and the reminders from 0: chronometer 3 is rappels[2]. Its
  // menu entry is hidden for as long as it exists.
  ASSERT_TRUE(w->Executer("Chrono3Click"));
  EXPECT_FALSE(A().Chronos().isHidden());
  EXPECT_FALSE(A().Chronos().rappels[2]->isHidden());
  EXPECT_TRUE(A().Chronos().rappels[0]->isHidden());
  EXPECT_FALSE(w->Action("Chrono3")->isVisible());
  TcadreChronoRappel& r = *A().Chronos().rappels[2];
  r.BTNchrono->click();
  // Makes one tick by hand instead of waiting for the real timer.
  A().Chrono(3)->TimerTimer();
  r.BTNfermer->click();  // running: stays
  // Delivers pending deletions before the check; otherwise a chronometer already marked for
  // deletion would still seem to be there.
  Supprimer();
  ASSERT_TRUE(A().Chrono(3));
  // The same button stops the chronometer, and closing is then accepted.
  r.BTNchrono->click();
  r.BTNfermer->click();
  Supprimer();
  EXPECT_FALSE(A().Chrono(3));
  EXPECT_TRUE(w->Action("Chrono3")->isVisible());
  // Called directly to bring the band up to date: with no chronometer left it must hide.
  A().SuivreBandeChronos();
  EXPECT_TRUE(A().Chronos().isHidden());
}

TEST_F(CommandesEcransFenetre, HorlogeMontreeCacheeFermee) {
  ASSERT_TRUE(w->Executer("AffichageHorlogeClick"));
  ASSERT_TRUE(A().Horloge());
  EXPECT_FALSE(w->Action("AffichageHorloge")->isVisible());
  // The reminder belongs to the band and not to the clock, so this reference is still good after
  // the clock is destroyed.
  THorlogeRappel& r = *A().Chronos().HorlogeRappel;
  r.BTNhorlogeVisible->click();
  EXPECT_FALSE(A().Horloge()->isVisible());
  EXPECT_EQ(r.ImageVisible(), 37);
  // Hiding the clock keeps its reminder, whose button is the way to show it again. Closing the
  // clock hides the reminder too.
  EXPECT_FALSE(r.isHidden());
  r.BTNhorlogeVisible->click();
  EXPECT_TRUE(A().Horloge()->isVisible());
  EXPECT_EQ(r.ImageVisible(), 36);
  r.BTNfermerHorloge->click();
  Supprimer();
  EXPECT_FALSE(A().Horloge());
  EXPECT_TRUE(w->Action("AffichageHorloge")->isVisible());
  EXPECT_TRUE(r.isHidden());
  // Échap in the clock closes it as its button does
  ASSERT_TRUE(w->Executer("AffichageHorlogeClick"));
  ASSERT_TRUE(A().Horloge());
  QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // The key goes to the clock window itself, not to the main window.
  QApplication::sendEvent(A().Horloge(), &echap);
  Supprimer();
  EXPECT_FALSE(A().Horloge());
  EXPECT_TRUE(w->Action("AffichageHorloge")->isVisible());
  EXPECT_TRUE(r.isHidden());
}

TEST_F(CommandesEcransFenetre, Touches) {
  // Sends the key straight to the main window, whatever control has the focus.
  auto touche = [&](int k, Qt::KeyboardModifiers m) {
    QKeyEvent e(QEvent::KeyPress, k, m);
    QApplication::sendEvent(w.get(), &e);
  };
  touche(Qt::Key_F2, Qt::ShiftModifier);  // no slideshow: nothing
  EXPECT_FALSE(A().Fenetre(1)->isVisible());
  // No monitor was configured in this test, yet F6 still shows the first display window.
  touche(Qt::Key_F6, Qt::NoModifier);
  EXPECT_TRUE(A().Fenetre(0)->isVisible());
  touche(Qt::Key_F7, Qt::NoModifier);
  EXPECT_TRUE(w->isVisible());
}

// F2, the key the menu item "affichage" shows, brings back the configured screens as the item does.
TEST_F(CommandesEcransFenetre, F2MontreLesEcransConfigures) {
  Configurer(0, {{1, 0}});
  QKeyEvent e(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
  QApplication::sendEvent(w.get(), &e);
  ASSERT_TRUE(A().Fenetre(0)->isVisible());
  EXPECT_EQ(A().Fenetre(0)->NombreCadresDetailles(), 1);
}

TEST_F(CommandesEcransFenetre, OrdreDesOngletsAvecUnAffichageOuvert) {
  Configurer(0, {{1, 0}});
  w->Executer("affichage1Click");
  c.messages.shown.clear();
  // Acts as the user in the ordering window: drops tab 1 on place 2, then closes.
  w->Classeur().ordonner = [](TFordreOnglets& f) {
    f.Deposer(1, 2);
    f.BTNfermerClick();
  };
  // Queued before the command, which asks whether to go on while a display is open. Answering yes
  // closes the display.
  c.messages.Repondre(talvo::MsgButton::Yes);
  ASSERT_TRUE(w->Executer("Ordonnerlesonglets1Click"));
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_TRUE(c.messages.shown[0].text.starts_with("un affichage secondaire est en cours"));
  EXPECT_FALSE(A().Fenetre(0)->isVisible());
  // The sheets have changed places: the first tab now leads to sheet 2.
  EXPECT_EQ(IdFeuilleOnglet(c.d, 1), 2);
  EXPECT_EQ(c.d.CheminMultiEcrans.filename(), "multiEcrans.kcfg");
  // nothing open: no question
  c.messages.shown.clear();
  // The hook is still set, so the tabs are moved again, this time with no question since the
  // display was closed.
  ASSERT_TRUE(w->Executer("Ordonnerlesonglets1Click"));
  EXPECT_TRUE(c.messages.shown.empty());
}

}  // namespace
