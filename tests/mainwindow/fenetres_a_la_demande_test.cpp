// The windows of the new-sheet, team and public-display commands are made at their first use, not
// with the main window, and their commands open them as before.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>

#include "core/feuille_courante.h"
#include "core/tables_configuration.h"
#include "displays/ui/PNchronos.h"
#include "displays/ui/TFchrono.h"
#include "displays/ui/TFrecapitulation.h"
#include "displays/ui/TFrecapitulationReglages.h"
#include "entry/ui/TFchoixTypeFeuille.h"
#include "entry/ui/TFfeuillesLocales.h"
#include "entry/ui/TFfeuillesNationales.h"
#include "entry/ui/TFsaisieJoueurs.h"
#include "entry/ui/TFsaisieRencontre.h"
#include "fenetre_fixture.h"
#include "fenetre_modale.h"
#include "fenetre_partie.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFprincipale.h"
#include "mainwindow/ui/commandes_ecrans.h"
#include "mainwindow/ui/commandes_saisie.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;

namespace {

// How many windows of each class the main window holds, in the order of Compter's classes.
std::vector<int> Compter(const QWidget& w) {
  // findChildren searches the whole tree below the main window, hidden windows included, so a
  // window that was closed but kept still counts. The expected lists in the tests depend on this
  // order: a 1 in fifth place is the team window.
  return {static_cast<int>(w.findChildren<TFfeuillesNationales*>().size()),
          static_cast<int>(w.findChildren<TFfeuillesLocales*>().size()),
          static_cast<int>(w.findChildren<TFchoixTypeFeuille*>().size()),
          static_cast<int>(w.findChildren<TFsaisieRencontre*>().size()),
          static_cast<int>(w.findChildren<TFsaisieJoueurs*>().size()),
          static_cast<int>(w.findChildren<TFrecapitulation*>().size()),
          static_cast<int>(w.findChildren<TFrecapitulationReglages*>().size())};
}

// One zero for each class counted by Compter; a class added there needs another zero here and in
// the lists written out in the tests.
const std::vector<int> kAucune(7, 0);

struct FenetresALaDemande : ::testing::Test {
  talvo::test::Classeur c;
  fs::path fichier;
  talvo::test::UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;
  std::vector<int> avantAffichage;

  void SetUp() override {
    CreerTablesConfiguration(c.d);
    talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014).Joueurs(0).Joueurs(1).Affecter();
    c.d.FeuilleCourante.DATERENCONTRE = "10/12/2025";
    EnregistrerFeuille(c.d, 1);
    // The last argument runs after the window is built and before it is shown, so avantAffichage
    // tells windows made by the constructor from those made during start-up.
    ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(
        c.d, "demande.zvq", ecrans, fichier, w, [this](TFprincipale& f) { avantAffichage = Compter(f); }));
    ASSERT_EQ(c.d.FeuilleCourante.IDFEUILLE, 1);
    w->ReglagesCourants().SansValidationDate = 1;
    // An empty function takes the place of the screens' identification, so a display command that
    // calls it shows nothing extra.
    w->Affichages().identifierEcrans = [](int) {};
  }
  // The window is destroyed before the fixture's members, while the data and the screens it refers
  // to are alive.
  void TearDown() override { w.reset(); }

  // Runs the command with the modal window of type T answered by f; true when it was shown.
  template <class T>
  bool Executer(const std::string& commande, std::function<void(T&)> f) {
    bool vue = false;
    // The watcher is started before the command because the command blocks; its timer then fires
    // inside the modal loop. T is written out, as it cannot be deduced from a lambda.
    talvo::test::Quand<T>([&vue, f](T& t) {
      vue = true;
      f(t);
    });
    EXPECT_TRUE(w->Executer(commande)) << commande;
    return vue;
  }
};

}  // namespace

// Checks two moments, after construction and after start-up, then that refreshing and closing
// displays that do not exist creates none.
TEST_F(FenetresALaDemande, TheMainWindowIsBuiltAndStartedWithoutThem) {
  EXPECT_EQ(avantAffichage, kAucune);
  EXPECT_EQ(Compter(*w), kAucune);  // the binder opened at start-up made none either
  EXPECT_TRUE(w->findChildren<BandeChronos*>().isEmpty());
  EXPECT_TRUE(w->findChildren<BandeDiaporamas*>().isEmpty());
  EXPECT_TRUE(w->findChildren<TFsaisiePartie*>().isEmpty());
  // a change of the sheet refreshes only the displays there are
  w->RafraichirEcransSecondaires(-3);
  EXPECT_FALSE(w->AffichagesSecondairesOuverts());
  // Closing with nothing open must not make a window just to close it, hence the second count.
  w->FermerAffichagesSecondaires();
  EXPECT_EQ(Compter(*w), kAucune);
  EXPECT_TRUE(w->findChildren<BandeChronos*>().isEmpty());
}

TEST_F(FenetresALaDemande, GameWindowMadeAtTheFirstGameAndKept) {
  int vues = 0;
  for (int n : {1, 2}) {
    // With no sets given the helper types nothing: it shows the window to the callback, then
    // rejects it. Each round therefore adds one to vues.
    EXPECT_TRUE(talvo::test::SetsDansLaFenetreDePartie([&] { w->Saisie().OuvrirSaisiePartie(n); }, {},
                                                       [&](TFsaisiePartie&) { ++vues; }))
        << n;
    // Still 1 after the second game: the first window was neither duplicated nor removed on
    // closing.
    EXPECT_EQ(w->findChildren<TFsaisiePartie*>().size(), 1) << n;
  }
  EXPECT_EQ(vues, 2);
}

// The reminders' strips come with the first chronometer, above the sheet tabs, and follow it.
TEST_F(FenetresALaDemande, ChronometerStripMadeWithTheFirstChronometer) {
  // Chronometers are numbered from 1 and reminders from 0, so chronometer 2 is rappels[1], and
  // rappels[0] stays hidden.
  EXPECT_TRUE(w->Executer("Chrono2Click"));
  // Lets the pending show and layout events run before visibility is checked.
  QCoreApplication::processEvents();
  const auto bandes = w->findChildren<BandeChronos*>();
  ASSERT_EQ(bandes.size(), 1);
  ASSERT_EQ(w->findChildren<BandeDiaporamas*>().size(), 1);
  BandeChronos& b = *bandes.front();
  EXPECT_TRUE(b.isVisible());
  EXPECT_FALSE(b.rappels[1]->isHidden());
  EXPECT_TRUE(b.rappels[0]->isHidden());
  // Positions 0 and 1 of the central layout put the two strips above everything else in it,
  // chronometers first.
  auto* pile = qobject_cast<QVBoxLayout*>(w->centralWidget()->layout());
  ASSERT_NE(pile, nullptr);
  EXPECT_EQ(pile->indexOf(&b), 0);
  EXPECT_EQ(pile->indexOf(w->findChild<BandeDiaporamas*>()), 1);
  ASSERT_NE(w->Affichages().Chrono(2), nullptr);
  b.rappels[1]->BTNfermer->click();  // not running: closed
  // A deferred delete is not carried out by a plain processEvents at this level, so it is
  // delivered explicitly; only then is Chrono(2) expected to be null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(w->Affichages().Chrono(2), nullptr);
  // The strip is brought up to date by a direct call. With no chronometer left it is hidden, not
  // destroyed: b is still valid on the next line.
  w->Affichages().SuivreBandeChronos();
  EXPECT_FALSE(b.isVisible());
}

TEST_F(FenetresALaDemande, TeamWindowMadeByItsFirstCommandAndKept) {
  QString titre;
  ASSERT_TRUE(Executer<TFsaisieJoueurs>("CartouchequipeA1Click", [&](TFsaisieJoueurs& f) {
    titre = f.windowTitle();
    f.done(0);
  }));
  EXPECT_FALSE(titre.isEmpty());
  EXPECT_EQ(Compter(*w), (std::vector<int>{0, 0, 0, 0, 1, 0, 0}));
  TFsaisieJoueurs* premiere = w->findChild<TFsaisieJoueurs*>();
  // The command for the other team goes through the same window, so the count must not grow.
  ASSERT_TRUE(Executer<TFsaisieJoueurs>("CartouchequipeX1Click", [](TFsaisieJoueurs& f) { f.done(0); }));
  EXPECT_EQ(w->findChildren<TFsaisieJoueurs*>().size(), 1);
  // The count alone would also pass if the first window had been destroyed and replaced; the
  // pointer shows that it is the same object.
  EXPECT_EQ(w->findChild<TFsaisieJoueurs*>(), premiere);
}

TEST_F(FenetresALaDemande, HeaderAndSheetPickersMadeByTheirCommands) {
  ASSERT_TRUE(
      Executer<TFsaisieRencontre>("CartoucheRencontre1Click", [](TFsaisieRencontre& f) { f.done(0); }));
  // The header window, fourth in the list, remains after it is closed, so its 1 is carried through
  // the later lists of this test.
  EXPECT_EQ(Compter(*w), (std::vector<int>{0, 0, 0, 1, 0, 0, 0}));

  // the national list, closed without a choice: no sheet made
  talvo::test::Quand<TFfeuillesNationales>([](TFfeuillesNationales& f) { f.reject(); });
  QAction* nationales = w->Action("FeuillesNationales");
  ASSERT_NE(nationales, nullptr);
  // The action is triggered as from the menu. It blocks until the watcher set above has rejected
  // the picker.
  nationales->trigger();
  EXPECT_EQ(Compter(*w), (std::vector<int>{1, 0, 0, 1, 0, 0, 0}));
  talvo::test::Quand<TFfeuillesLocales>([](TFfeuillesLocales& f) { f.reject(); });
  w->Action("FeuillesLocales")->trigger();
  EXPECT_EQ(Compter(*w), (std::vector<int>{1, 1, 0, 1, 0, 0, 0}));
  // Two pickers were rejected, and the binder still has only its first sheet's tab.
  EXPECT_EQ(w->Onglets()->Nombre(), 1);

  // the change of sheet type finds the picker of the new-sheet commands, made then
  bool vu = false;
  talvo::test::Quand<TFchoixTypeFeuille>([&](TFchoixTypeFeuille& f) {
    vu = true;
    EXPECT_EQ(f.PNrencontre->text(), QString::fromUtf8("Changement de type de feuille"));
    f.done(0);
  });
  EXPECT_TRUE(w->Executer("ChangerTypeFeuilleClick"));
  EXPECT_TRUE(vu);
  // Only the third count changes: the two pickers made earlier are kept and not made again.
  EXPECT_EQ(Compter(*w), (std::vector<int>{1, 1, 1, 1, 0, 0, 0}));
  // The picker was closed with 0, without a choice, so the sheet keeps the type 4014 given in
  // SetUp.
  EXPECT_EQ(c.d.FeuilleCourante.GENREFEUILLE, 4014);
}

TEST_F(FenetresALaDemande, DisplaySettingsAndDisplayMadeByTheirCommands) {
  ASSERT_TRUE(
      Executer<TFrecapitulationReglages>("rglages1Click", [](TFrecapitulationReglages& f) { f.done(0); }));
  // Opening the settings makes the settings window alone; the display, sixth in the list, is still
  // 0 until its own command runs.
  EXPECT_EQ(Compter(*w), (std::vector<int>{0, 0, 0, 0, 0, 0, 1}));
  EXPECT_TRUE(w->Executer("AffichageSecondaireAuPremierPlan"));  // F6: the display of the first monitor
  EXPECT_EQ(Compter(*w), (std::vector<int>{0, 0, 0, 0, 0, 1, 1}));
  // Displays are numbered from 0 here. The lookup makes nothing: for a display not yet made, such
  // as 1 below, it gives null.
  TFrecapitulation* f = w->Affichages().FenetreFaite(0);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  EXPECT_TRUE(w->AffichagesSecondairesOuverts());
  EXPECT_EQ(w->Affichages().FenetreFaite(1), nullptr);
  // Closing is checked through the open state only; whether the display's window is kept is not
  // tested.
  w->FermerAffichagesSecondaires();
  EXPECT_FALSE(w->AffichagesSecondairesOuverts());
}
