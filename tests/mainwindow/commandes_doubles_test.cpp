// Doubles, substitutes, function keys and the administration menu from the main window, on a
// binder file of the data root, with real key and mouse events.
#include "mainwindow/ui/commandes_doubles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/accesseurs.h"
#include "core/reglages.h"
#include "core/tables_configuration.h"
#include "entry/administration.h"
#include "entry/ui/PanneauGlissant.h"
#include "entry/ui/TFadministration.h"
#include "entry/ui/TFcorrections.h"
#include "entry/ui/TFgestionRemplacants.h"
#include "entry/ui/TFsaisieDoubles.h"
#include "fenetre_fixture.h"
#include "mainwindow/ui/commandes_corrections.h"
#include "mainwindow/ui/commandes_touches.h"
#include "platform/cp1252.h"
#include "refereeing/ui/TFtest.h"
#include "server/identification.h"
#include "server/services_serveur.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;

namespace {

// Runs `pendant` on the first modal window of type T that opens (once), then closes it when it is
// still open. Counts how many such windows opened.
template <class T>
struct Pendant {
  // Goes up at most once per Armer, because Voir stops rescheduling itself after its first match.
  // It stays 0 when the expected window was not seen.
  int ouvertures = 0;
  std::function<void(T&)> action;
  // Call this before the command that opens the window. A modal window blocks its caller in a
  // nested event loop, and the zero timer armed here fires inside that loop. The timers hold
  // `this`, so the object has to stay alive until the window has been seen.
  void Armer() {
    QTimer::singleShot(0, [this] { Voir(); });
  }
  // Looks again every 5 ms until the active modal widget is a T. A modal window of another type is
  // left alone and the polling goes on behind it.
  void Voir() {
    auto* f = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!f) {
      QTimer::singleShot(5, [this] { Voir(); });
      return;
    }
    ++ouvertures;
    if (action) action(*f);
    // Ends the modal loop when the action did not close the window itself; otherwise the command
    // under test would not return and the test would hang.
    if (f->isVisible()) f->done(0);
  }
};

// Qt's warnings, kept while a test runs.
QStringList& AvertissementsQt() {
  // A Qt message handler is a plain function and cannot capture, so the list is a static shared by
  // the whole program. A test clears it before installing the handler.
  static QStringList l;
  return l;
}
void GarderAvertissement(QtMsgType type, const QMessageLogContext&, const QString& texte) {
  // While this handler is installed the other message types are dropped, and warnings are stored
  // instead of printed.
  if (type == QtWarningMsg) AvertissementsQt() << texte;
}

// Members are destroyed in reverse order: the window w goes first, while c and ecrans, which it
// was opened on, still exist.
struct FenetreDoubles : ::testing::Test {
  talvo::test::Classeur c;
  fs::path fichier;
  talvo::test::UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;

  // Builds sheet 1 with players on both sides before the window opens on it. Messages from the
  // opening are dealt with here, and the last check makes sure that sheet 1 is the current one
  // before a test sends it any command.
  void Ouvrir(int code) {
    talvo::test::FeuilleBuilder(c.d).Feuille(1, code).Joueurs(0).Joueurs(1).Affecter();
    ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "doubles.zvq", ecrans, fichier, w));
    talvo::test::RetirerAvertissementBases(c.messages);
    ASSERT_EQ(c.d.FeuilleCourante.IDFEUILLE, 1);
  }
  // Aims 4 pixels from the left edge at mid-height, for example (4, 10) in a widget 20 pixels
  // high. On a check box that is over the box itself, where the centre of a wide widget could fall
  // outside its active area.
  void Cliquer(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2)); }
};

TEST_F(FenetreDoubles, F4OuvreLesDoublesUneFoisEtLEnregistrementDessineLesPaires) {
  Ouvrir(4014);
  Pendant<TFsaisieDoubles> p;
  p.action = [&](TFsaisieDoubles& f) {
    // A and B ticked in team A's double 1: C and D tick in double 2
    Cliquer(f.cadres[CADRE_A1]->cac[0]);
    Cliquer(f.cadres[CADRE_A1]->cac[1]);
    EXPECT_TRUE(f.cadres[CADRE_A2]->cac[2]->isChecked());
    EXPECT_TRUE(f.cadres[CADRE_A2]->cac[3]->isChecked());
    // Team X gets its own pair: boxes 0 and 1 are its first two letters, read back below as "WX".
    Cliquer(f.cadres[CADRE_X1]->cac[0]);
    Cliquer(f.cadres[CADRE_X1]->cac[1]);
    Cliquer(f.BTNJAenregistrer);
  };
  p.Armer();
  // The key is sent to the main window, so focus is put there first and not left on a child
  // control.
  w->setFocus();
  QTest::keyClick(w.get(), Qt::Key_F4);
  QCoreApplication::processEvents();
  EXPECT_EQ(p.ouvertures, 1);
  // Reads the binder file into a separate set of tables, r.d. Values that were changed in c.d but
  // not written to disk would fail the checks below.
  talvo::test::ClasseurRelu r(c.racine.path(), fichier);
  ASSERT_TRUE(r.lu);
  EXPECT_EQ(LireEquipe(r.d, CleEquipe(1, 0)).DOUBLE1, "AB");
  EXPECT_EQ(LireEquipe(r.d, CleEquipe(1, 0)).DOUBLE2, "CD");
  EXPECT_EQ(LireEquipe(r.d, CleEquipe(1, 1)).DOUBLE1, "WX");
  // Saving the doubles also fills the games: game 9 of sheet 1 carries the pair "AB" on the A
  // side.
  EXPECT_EQ(LirePartie(r.d, ClePartie(1, 9)).LETTREA, "AB");
}

// A function key pressed inside an open window does not run the main window's command again in it:
// F4 in the doubles window opens no other one, and the window is still the one saved.
TEST_F(FenetreDoubles, F4DansLesDoublesNOuvrePasUneAutreSaisie) {
  Ouvrir(4014);
  Pendant<TFsaisieDoubles> p;
  // Starts at -1 so that an action that did not run cannot pass for "no extra window", which is 0.
  int empilees = -1;
  p.action = [&](TFsaisieDoubles& f) {
    AvertissementsQt().clear();
    // Installed just around the two key presses and put back straight after, so warnings from the
    // rest of the test are not collected.
    const QtMessageHandler avant = qInstallMessageHandler(GarderAvertissement);
    for (int touche : {Qt::Key_F4, Qt::Key_F7}) QTest::keyClick(&f, touche);
    // Lets anything queued by the keys open before the windows are counted.
    QCoreApplication::processEvents();
    qInstallMessageHandler(avant);
    empilees = 0;
    // The list holds hidden top-level widgets too, hence the visibility test. The doubles window
    // and the main window are expected, so they are left out of the count.
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t != &f && t->isVisible() && t != w.get()) ++empilees;
    EXPECT_EQ(QApplication::activeModalWidget(), &f);
    // The same pairs as in a normal entry are typed after the stray keys, to show that this window
    // still takes input and saves.
    Cliquer(f.cadres[CADRE_A1]->cac[0]);
    Cliquer(f.cadres[CADRE_A1]->cac[1]);
    Cliquer(f.cadres[CADRE_X1]->cac[0]);
    Cliquer(f.cadres[CADRE_X1]->cac[1]);
    Cliquer(f.BTNJAenregistrer);
  };
  p.Armer();
  w->setFocus();
  QTest::keyClick(w.get(), Qt::Key_F4);
  QCoreApplication::processEvents();
  EXPECT_EQ(p.ouvertures, 1);
  EXPECT_EQ(empilees, 0);
  // Qt warns of a recursive call when exec() is entered again on a dialog that is already running.
  // That would happen if F4 reached the main window's command a second time.
  EXPECT_FALSE(AvertissementsQt().join("\n").contains("Recursive"))
      << AvertissementsQt().join("\n").toStdString();
  talvo::test::ClasseurRelu r(c.racine.path(), fichier);
  ASSERT_TRUE(r.lu);
  EXPECT_EQ(LireEquipe(r.d, CleEquipe(1, 0)).DOUBLE1, "AB");
}

TEST_F(FenetreDoubles, Touches) {
  // One row per key combination. An empty command means that the combination runs nothing.
  // Ctrl+F10 must give "TestReglesCompoOrga" with `connexion` true, while Ctrl+F12 gives
  // "MenuAdministration" with false.
  struct Cas {
    int touche;
    bool shift, ctrl;
    const char* commande;
    bool connexion;
  } cas[] = {{Qt::Key_F1, false, false, "BTNaideClick", false},
             {Qt::Key_F4, false, false, "Saisiedesdoubles1Click", false},
             {Qt::Key_F5, true, false, "", false},
             {Qt::Key_F1, false, true, "", false},
             {Qt::Key_F10, true, true, "", false},
             {Qt::Key_F2, true, false, "BasculerDiaporama2", false},
             {Qt::Key_F10, false, true, "TestReglesCompoOrga", true},
             {Qt::Key_F11, false, true, "Button1Click", true},
             {Qt::Key_F12, false, true, "MenuAdministration", false}};
  for (const Cas& k : cas) {
    // Set to true before each call, so the rows that expect false also prove that the function
    // writes this argument, even when it finds no command, as for Shift+F5.
    bool connexion = true;
    EXPECT_EQ(CommandesTouches::CommandeDeLaTouche(k.touche, k.shift, k.ctrl, connexion), k.commande);
    EXPECT_EQ(connexion, k.connexion);
  }
  // F1 is taken from the focused control, the others go on; Ctrl+Shift+F10 does nothing
  Ouvrir(4014);
  auto* touches = w->findChild<CommandesTouches*>();
  ASSERT_TRUE(touches);
  // Messages left from the opening are dropped, so the empty check below speaks for these three
  // keys alone.
  c.messages.shown.clear();
  // The return value tells whether the key was consumed. With false the key goes on to the focused
  // control.
  EXPECT_FALSE(touches->Touche(Qt::Key_F10, true, true));
  EXPECT_FALSE(touches->Touche(Qt::Key_F5, true, false));
  EXPECT_FALSE(touches->Touche(Qt::Key_F1, false, true));
  EXPECT_TRUE(c.messages.shown.empty());
  // F1 counts as consumed even though its command ends in a message, there being no help file
  // under the test's data root.
  EXPECT_TRUE(touches->Touche(Qt::Key_F1, false, false));
  EXPECT_TRUE(c.messages.Contient(talvo::cp("le fichier d'aide du logiciel est absent")));
}

TEST_F(FenetreDoubles, BoucleAdministration) {
  Ouvrir(4014);
  fs::create_directories(c.d.Racine / "TALVOconfig");
  talvo::FichierReglages reglages(c.d.Racine);
  ASSERT_TRUE(DefinirIdentifiantsAdmin(reglages, {"ADMIN"}, "SECRET"));
  // lower case with blanks: accepted; the viewer (action 8) shows its 19 tabs, then a wrong
  // password is told and the window stays until "sortie"
  int tours = 0;
  std::vector<std::string> onglets;
  // Plays the user through a chain of modal windows. Each call handles the one on top, if it is
  // known, then reschedules itself in 5 ms. Leaving by "sortie" is the one path that does not
  // reschedule, so no timer is left to touch these locals after the test.
  std::function<void()> voir = [&] {
    if (auto* v = qobject_cast<TFverification*>(QApplication::activeModalWidget())) {
      for (int k = 0; k < v->TC->count(); ++k) onglets.push_back(v->TC->tabText(k).toStdString());
      // Tabs count from 0, so 18 is the last of the 19. The pointer comparison shows that the
      // viewer works on the live table of c.d and not on a copy.
      v->TC->setCurrentIndex(18);
      EXPECT_EQ(v->Modele().TableMontree(), &c.d.CDSpartie);
      EXPECT_EQ(v->Modele().rowCount(), c.d.CDSpartie.RowCount());
      v->done(0);
    } else if (auto* f = qobject_cast<TFidentificationAdmin*>(QApplication::activeModalWidget())) {
      ++tours;
      f->Elogin->setText(tours == 1 ? "  admin " : "ADMIN");
      f->Emdp->setText(tours == 1 ? " secret" : "FAUX");
      f->actions[8]->setChecked(true);
      f->BTNenvoyerClick();
      // After a refusal the same window stays up with the password field emptied, so it has to be
      // left explicitly.
      if (tours == 2) {
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->Emdp->text().isEmpty());
        f->BTNabandonJoueursClick();  // the loop ends here
        return;
      }
    }
    QTimer::singleShot(5, voir);
  };
  QTimer::singleShot(0, voir);
  c.messages.shown.clear();
  // Returns once the identification loop has ended, so all the windows have been answered by the
  // time the counts are checked.
  w->Executer("MenuAdministration");
  QCoreApplication::processEvents();
  EXPECT_EQ(tours, 2);
  // Stops the test on a wrong size, since the lines below index the vector. It also shows that the
  // viewer was seen once: two visits would have given 38 names.
  ASSERT_EQ(onglets.size(), 19u);
  EXPECT_EQ(onglets.front(), "joueurs");
  EXPECT_EQ(onglets[12], "signatures1");
  EXPECT_EQ(onglets.back(), "parties");
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].text, "Login ou mot de passe incorrect.");
}

TEST_F(FenetreDoubles, CtrlF11OuvreLeVisualiseurSeulementApresLIdentification) {
  Ouvrir(4014);
  fs::create_directories(c.d.Racine / "TALVOconfig");
  talvo::FichierReglages reglages(c.d.Racine);
  ASSERT_TRUE(DefinirIdentifiantsAdmin(reglages, {"ADMIN"}, "SECRET"));
  auto* touches = w->findChild<CommandesTouches*>();
  ASSERT_TRUE(touches);
  // Both passwords go through the same main window, the wrong one first. `vues` and the tab names
  // start afresh on each pass.
  for (const char* mdp : {"FAUX", "SECRET"}) {
    SCOPED_TRACE(mdp);
    int vues = 0;
    std::vector<std::string> onglets;
    std::function<void()> voir = [&] {
      if (auto* v = qobject_cast<TFtest*>(QApplication::activeModalWidget())) {
        ++vues;
        for (int k = 0; k < v->PageControl1->count(); ++k)
          onglets.push_back(v->PageControl1->tabText(k).toStdString());
        EXPECT_EQ(v->Modele().TableMontree(), nullptr);  // unbound until a tab is chosen
        v->PageControl1->setCurrentIndex(3);
        EXPECT_EQ(v->Modele().TableMontree(), &c.d.CDSfeuilles);
        EXPECT_EQ(v->Modele().rowCount(), c.d.CDSfeuilles.RowCount());
        v->done(0);
        return;
      }
      if (auto* f = qobject_cast<TFidentificationAdmin*>(QApplication::activeModalWidget())) {
        f->Elogin->setText("ADMIN");
        f->Emdp->setText(mdp);
        // With the right password the polling goes on until the viewer appears. With the wrong one
        // the window is still open and is abandoned just below.
        f->BTNenvoyerClick();
        if (std::string(mdp) == "FAUX") {  // told; nothing more opens after "sortie"
          f->BTNabandonJoueursClick();
          return;
        }
      }
      QTimer::singleShot(5, voir);
    };
    QTimer::singleShot(0, voir);
    // Ctrl+F11 is one of the combinations whose `connexion` is true in the table of the test
    // Touches, so the identification comes before the command.
    touches->Touche(Qt::Key_F11, false, true);
    QCoreApplication::processEvents();
    // No viewer opened on this pass, so there are no tab names to check.
    if (std::string(mdp) == "FAUX") {
      EXPECT_EQ(vues, 0);
      continue;
    }
    EXPECT_EQ(vues, 1);
    ASSERT_EQ(onglets.size(), 10u);
    EXPECT_EQ(onglets[0], "DScfgEcranSecondaire");
    EXPECT_EQ(onglets[7], "DStableauEquipes");
    EXPECT_EQ(onglets[9], "CDSregleCompo1");
  }
}

TEST_F(FenetreDoubles, VisionneuseSansClasseurEtDialogueAnnule) {
  // This test does not call Ouvrir: there is no main window, and the viewer works on tables
  // created here.
  CreerTablesConfiguration(c.d);
  // An empty answer stands for a file dialog that the user cancels.
  c.messages.RepondreFichier(std::nullopt);
  TFverification v(c.d);
  // Set before FormShow, which with this value asks for a backup file.
  v.Tag = 1;
  v.FormShow();
  ASSERT_EQ(c.messages.fichiersDemandes.size(), 1u);
  EXPECT_EQ(c.messages.fichiersDemandes[0].caption, " Recherche d'un fichier de sauvegarde");
  EXPECT_EQ(v.Modele().TableMontree(), nullptr);
  // With no file chosen, picking a tab must still work and show zero rows.
  v.TC->setCurrentIndex(3);
  EXPECT_EQ(v.Modele().rowCount(), 0);
}

TEST_F(FenetreDoubles, RemplacantProAGlisseSurLaPartieCinq) {
  Ouvrir(6500);
  // w is the parent but f lives on the stack. It is destroyed at the end of the test, before the
  // fixture's window, so Qt does not delete it a second time.
  TFgestionRemplacants f(c.d, w.get());
  f.show();
  QCoreApplication::processEvents();
  PanneauGlissant* source = f.sources[0];
  QLabel* cible = f.buts[0][2];  // game 5
  // a real drag with the mouse: press on the substitute, move, let go over game 5
  const QPoint depart = source->rect().center();
  QTest::mousePress(source, Qt::LeftButton, {}, depart);
  // The events go to the panel, so the target's centre is taken to global coordinates and back
  // into the panel's own.
  const QPoint arrivee = source->mapFromGlobal(cible->mapToGlobal(cible->rect().center()));
  // Built by hand to carry the left button as held down: no button changes during a move, but one
  // is pressed.
  QMouseEvent deplace(QEvent::MouseMove, QPointF(arrivee), source->mapToGlobal(QPointF(arrivee)),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(source, &deplace);
  // The position is computed again instead of reusing `arrivee`: once the panel has followed the
  // mouse, the same point on the screen has other local coordinates.
  QTest::mouseRelease(source, Qt::LeftButton, {},
                      source->mapFromGlobal(cible->mapToGlobal(cible->rect().center())));
  // The choice is the index of the target in buts[0], here 2, and the panel settles exactly over
  // that target.
  EXPECT_EQ(f.Saisie().choix[0], 2);
  EXPECT_EQ(source->geometry(), cible->geometry());
  // X's panel does not take A's substitute
  f.Deposer(0, f.buts[1][1]->geometry().center());
  // A refused drop keeps the earlier choice; it does not clear it.
  EXPECT_EQ(f.Saisie().choix[0], 2);
  f.BTNsauvegardeJoueursClick();
  EXPECT_EQ(f.Tag, 1);
  // Player index 3 of team A on sheet 1 is now the substitute recorded for game 5.
  EXPECT_EQ(LirePartie(c.d, ClePartie(1, 5)).IDREMPLACANTA, CleJoueur(1, 0, 3));
}

}  // namespace

namespace {

struct EnLigne : talvo::EtatReseau {
  // A fixed answer, so the test does not depend on the network of the machine it runs on.
  bool ConnexionInternet() const override { return true; }
};

TEST_F(FenetreDoubles, DateCorrigeeParLOrganismeEcritLeClasseur) {
  Ouvrir(4014);
  auto* corrections = w->findChild<CommandesCorrections*>();
  ASSERT_TRUE(corrections);
  // offline: refused before anything
  struct HorsLigne : talvo::EtatReseau {
    bool ConnexionInternet() const override { return false; }
  } horsLigne;
  // The address of a local is stored, so the object has to outlive the command that consults it.
  corrections->acces.reseau = &horsLigne;
  c.messages.shown.clear();
  w->Executer("ModificationDateRencontreClick");
  ASSERT_FALSE(c.messages.shown.empty());
  EXPECT_EQ(c.messages.shown.back().text, talvo::cp("Vous n'êtes pas connecté au Web.\rAbandon\r"));

  EnLigne reseau;
  corrections->acces.reseau = &reseau;
  // an organism user logged in through the server exchange of the run
  talvo::EtatConnexion& e = w->Serveur().Connexion();
  // The login state is filled in directly, with no server exchange. The domain is a
  // blank-separated list, and the sheet's "D75" below is one of its entries.
  e.OrganismeConnecte = true;
  e.DomaineOrganisme = "L08 D75";
  e.nomEmetteur = "DUPONT J";
  c.d.FeuilleCourante.ORGANISME = "D75";
  Pendant<TFmodifDateRencontre> p;
  p.action = [](TFmodifDateRencontre& f) {
    f.champDateRencontre->setDate(QDate(2026, 3, 21));
    f.BTNsauvegarderRencontreClick();
  };
  p.Armer();
  w->Executer("ModificationDateRencontreClick");
  EXPECT_EQ(p.ouvertures, 1);
  talvo::test::ClasseurRelu r(c.racine.path(), fichier);
  typeFeuille f;
  ASSERT_TRUE(LireFeuille(r.d, 1, f));
  // The date is stored as text, day first: QDate(2026, 3, 21) becomes "21/03/2026". The name of
  // the logged-in user is kept beside it in DATELIVE.
  EXPECT_EQ(f.DATERENCONTRE, "21/03/2026");
  EXPECT_EQ(f.DATELIVE, "DUPONT J");
}

}  // namespace
