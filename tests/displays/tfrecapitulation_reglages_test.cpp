// The display settings: sheet list and quick selection, each refusal, the advertiser picture, the
// slide grid, the tests that show a screen, the swap and the opening on a slideshow's screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "core/fichiers_annexes.h"
#include "displays/ecrans_fenetres_fixture.h"
#include "displays/ui/TFrecapitulationReglages.h"
#include "displays/ui/TcadreEcranSecondaire.h"
#include "platform/cp1252.h"
#include "platform/ui/qt_messages.h"
#include "support/bureau_x.h"

namespace talvo {
namespace {

struct Reglages : test::FenetresEcrans {
  int nombreEcrans = 5;
  bool commeLeProgramme = false;  // a tested screen shown as the main window shows it
  std::vector<int> affiches;
  std::unique_ptr<TFrecapitulationReglages> f;
  explicit Reglages(int feuilles, QWidget* principale = nullptr) : FenetresEcrans(principale) {
    Feuilles(feuilles);
    std::filesystem::create_directories(racine.path() / "TALVOconfig");
    d.CheminMultiEcrans = racine.path() / "TALVOconfig" / "multiEcrans.kcfg";
    LiensReglages l;
    l.nombreEcrans = [this] { return nombreEcrans; };
    l.afficher = [this](int n) {
      affiches.push_back(n);
      if (!commeLeProgramme) return Charger(n);
      // shown and loaded as the main window does, no event handled in between
      F(n).show();
      F(n).ChargerConfigurationEcran();
    };
    l.fenetre = [this](int n) { return &F(n); };
    l.choisirCouleur = [](const QColor&) { return QColor(0, 0, 255); };
    f = std::make_unique<TFrecapitulationReglages>(d, classeurs, l, principale);
    f->Ouvrir();
  }
  // The last message shown, emptied.
  std::string Message() {
    if (messages.shown.empty()) return {};
    std::string t = messages.shown.back().text;
    messages.shown.clear();
    return t;
  }
};

TEST(TFrecapitulationReglages, SelectionRapideSurOnzeFeuilles) {
  Reglages r(11);
  EXPECT_EQ(r.f->RGselectionRapide->checkedId(), 1);
  EXPECT_EQ(r.f->ongletsEcrans->count(), 5);
  EXPECT_EQ(r.f->ongletsEcrans->tabText(1), QString::fromUtf8("   écran 2   "));
  EXPECT_EQ(r.f->Cadre(1)->Choix(), 0);
  EXPECT_EQ(r.f->Cadre(2)->Choix(), 1);
  r.f->Cadre(3)->RGes->button(2)->click();
  for (int k = 3; k <= 11; ++k) EXPECT_EQ(r.f->Cadre(k)->Choix(), 2) << k;
  EXPECT_EQ(r.f->Cadre(2)->Choix(), 1);
  Reglages dix(10);
  EXPECT_EQ(dix.f->RGselectionRapide->checkedId(), 0);
}

TEST(TFrecapitulationReglages, Refus) {
  Reglages r(4);
  // no match placed
  r.f->ToutDeselectionner();
  EXPECT_FALSE(r.f->ChangerPage(2));
  EXPECT_EQ(r.Message(), cp("Aucune feuille à afficher sur cet écran\rAbandon."));
  EXPECT_EQ(r.f->PC->currentIndex(), 0);
  r.f->SelectionnerIncompletes();
  EXPECT_EQ(r.f->Cadre(1)->Choix(), 1);
  EXPECT_EQ(r.f->Cadre(2)->Choix(), 0);
  // advertiser "oui" without a picture
  r.f->RGimg->button(1)->click();
  EXPECT_FALSE(r.f->ChangerPage(3));
  EXPECT_EQ(r.Message(), cp("incohérence sur le panneau  publicitaire"));
  EXPECT_EQ(r.f->PC->currentIndex(), 1);
  r.f->RGimg->button(0)->click();
  r.f->ChargerImage();
  EXPECT_EQ(r.Message(), "impossible, vous ne voulez-pas afficher de panneau publicitaire");
  r.f->RGimg->button(1)->click();
  r.messages.RepondreFichier(r.racine.path() / "TALVOconfig" / "pub.png");
  r.f->ChargerImage();
  EXPECT_EQ(r.Message(), "ceci n'est pas un fichier BMP");
  r.messages.RepondreFichier(r.racine.path() / "pub.bmp");
  r.f->ChargerImage();
  EXPECT_EQ(r.Message(), cp("Le fichier sélectionné n'appartient pas au dossier TALVOconfig\rAbandon"));
  EXPECT_TRUE(r.f->EnomIMG->text().isEmpty());
  r.f->RGimg->button(0)->click();
  // simplified grid too small: 3 x 1 for 4 matches
  r.f->ElargeurAS->setText("3");
  r.f->EhauteurAS->setText("x");  // no number: keeps 1
  r.f->TesterAffichage(1);
  EXPECT_EQ(r.Message(), cp("Il y a plus de rencontres à afficher (4)\rque de marqueurs définis"));
  EXPECT_EQ(r.f->EhauteurAS->text(), "1");
  EXPECT_FALSE(ConfigurationEcran(r.d, NomCourtClasseur(r.d), 0));
  // slides
  r.f->TesterAffichage(2);
  EXPECT_EQ(r.Message(), cp("Aucune diapositive sélectionnée\rAbandon"));
  // swap with one monitor
  r.nombreEcrans = 1;
  r.f->Permuter();
  EXPECT_EQ(r.Message(), cp("il faut au moins 2 écrans !\rAbandon"));
}

TEST(TFrecapitulationReglages, TestDetailleAvecPanneauBmp) {
  Reglages r(2);
  QImage i(120, 30, QImage::Format_RGB32);
  i.fill(Qt::green);
  ASSERT_TRUE(
      i.save(QString::fromStdString((r.racine.path() / "TALVOconfig" / "sponsors.bmp").string()), "BMP"));
  r.f->RGimg->button(1)->click();
  r.messages.RepondreFichier(r.racine.path() / "TALVOconfig" / "sponsors.bmp");
  r.f->ChargerImage();
  EXPECT_EQ(r.f->EnomIMG->text(), "sponsors.bmp");
  EXPECT_EQ(r.f->ElargeurIMG->text(), "120");
  EXPECT_EQ(r.f->EhauteurIMG->text(), "30");
  r.f->ChoisirCouleurPanneau();
  EXPECT_EQ(r.f->EcouleurIMG->text(), QString::number(0xFF0000));
  r.f->ongletsEcrans->setCurrentIndex(1);
  r.f->TesterAffichage(0);
  EXPECT_EQ(r.affiches, std::vector<int>{1});
  const auto cfg = ConfigurationEcran(r.d, NomCourtClasseur(r.d), 1, true);
  ASSERT_TRUE(cfg);
  EXPECT_EQ(cfg->nbColonnes, 2);
  EXPECT_EQ(cfg->nomCourtIMG, "sponsors.bmp");
  EXPECT_EQ(r.F(1).NombreCadresDetailles(), 2);
  EXPECT_EQ(r.F(1).PNimg->height(), 32);
  EXPECT_EQ(r.F(1).PNimg->palette().color(QPalette::Window), QColor(0, 0, 255));
  // saved: the file holds it
  for (Table* t : {&r.d.CDScfgEcranSecondaire, &r.d.CDScadreEcranSecondaire}) t->EmptyDataSet();
  ASSERT_TRUE(ChargerConfigEcrans(r.d));
  EXPECT_TRUE(ConfigurationEcran(r.d, NomCourtClasseur(r.d), 1, true));
}

TEST(TFrecapitulationReglages, GrilleDesDiapositivesEtTest) {
  Reglages r(1);
  std::filesystem::create_directories(r.racine.path() / "TALVOdiapos");
  for (const char* nom : {"b.png", "a.jpg", "notes.txt", "c.gif"}) {
    QImage i(8, 8, QImage::Format_RGB32);
    i.fill(Qt::yellow);
    i.save(QString::fromStdString((r.racine.path() / "TALVOdiapos" / nom).string()), "PNG");
  }
  r.f->ongletsEcrans->setCurrentIndex(2);
  r.f->ChargerDiapos();
  QTableWidget* g = r.f->grilleDiapos;
  ASSERT_EQ(g->rowCount(), 4);
  EXPECT_EQ(g->item(1, 3)->text(), "a.jpg");
  EXPECT_EQ(g->item(1, 4)->text(), "a");
  r.f->BasculerDiapo(1);
  r.f->BasculerDiapo(3);
  EXPECT_EQ(g->item(3, 0)->text(), ".");
  EXPECT_EQ(g->item(3, 6)->text(), "3");
  g->item(3, 2)->setText("5");
  g->item(1, 2)->setText("x");
  r.f->TesterAffichage(2);
  EXPECT_EQ(r.Message(), "erreur de saisie ordre diapositive");
  g->item(1, 2)->setText("10");
  r.f->EtempsDiapo->setText("");
  r.f->TesterAffichage(2);
  EXPECT_EQ(r.Message(), cp("La durée du diaporama doit être un nombre entier\rAbandon"));
  r.f->EtempsDiapo->setText("0");
  r.f->TesterAffichage(2);
  EXPECT_EQ(r.Message(), "");
  const auto cfg = ConfigurationEcran(r.d, NomCourtClasseur(r.d), 2, true);
  ASSERT_TRUE(cfg);
  EXPECT_EQ(cfg->tempsDiapo, 0);
  EXPECT_EQ(cfg->nbDiapo, 2);
  const auto diapos = DiaposConfiguration(r.d, cfg->idFicheEcranSecondaire, 2);
  ASSERT_EQ(diapos.size(), 2u);
  EXPECT_EQ(diapos[0].nomDiapo, "c.gif");
  EXPECT_TRUE(r.F(2).DiaporamaEnCours());
  // the grid shows them again, and a slide can be erased
  r.f->ChargerDiapos();
  EXPECT_EQ(g->item(3, 0)->text(), ".");
  EXPECT_EQ(g->item(3, 2)->text(), "5");
  r.messages.Repondre(MsgButton::Yes);
  r.f->CliquerDiapo(2, 8);
  EXPECT_FALSE(std::filesystem::exists(r.racine.path() / "TALVOdiapos" / "b.png"));
  EXPECT_EQ(g->rowCount(), 3);
}

TEST(TFrecapitulationReglages, PermutationEtOuvertureSurUnDiaporama) {
  Reglages r(2);
  r.f->TesterAffichage(0);  // screen 1 (index 0)
  r.f->ongletsEcrans->setCurrentIndex(1);
  r.f->ElargeurAS->setText("2");
  r.f->TesterAffichage(1);
  r.messages.RepondreTexte("1/1");
  r.messages.RepondreTexte("0/1");
  r.f->Permuter();
  EXPECT_EQ(r.Message(), cp("n° écran 1 = n° écran 2"));
  const std::string nom = NomCourtClasseur(r.d);
  EXPECT_EQ(ConfigurationEcran(r.d, nom, 0)->typeAffichage, 1);
  EXPECT_EQ(ConfigurationEcran(r.d, nom, 1)->typeAffichage, 0);
  EXPECT_EQ(r.F(0).NombreCadresSimplifies(), 2);
  EXPECT_EQ(r.F(1).NombreCadresDetailles(), 2);

  // tag 12: the third screen's tab and its test again
  r.f->ongletsEcrans->setCurrentIndex(2);
  r.f->TesterAffichage(0);
  r.affiches.clear();
  r.f->Tag = 12;
  r.f->Ouvrir();
  EXPECT_EQ(r.f->ongletsEcrans->currentIndex(), 2);
  EXPECT_EQ(r.f->EcranChoisi(), 2);
  EXPECT_EQ(r.affiches, std::vector<int>{2});
  EXPECT_EQ(r.f->PC->currentIndex(), 2);
}

TEST(TFrecapitulationReglages, PurgeALOuverture) {
  Reglages r(1);
  r.horloge.now -= 15;
  r.f->TesterAffichage(0);
  r.horloge.now += 15;
  r.f->Ouvrir();
  EXPECT_FALSE(ConfigurationEcran(r.d, NomCourtClasseur(r.d), 0));
  EXPECT_EQ(r.d.CDScadreEcranSecondaire.RowCount(), 0);
}

// "Tester l'affichage" run from the settings shown modally, as F3 shows them, after a refusal box:
// the tested screen is brought in front once the box has handed the focus back, and without taking
// the focus from the settings that block it (a desktop would give it back to them and send the
// screen behind every window).
TEST(TFrecapitulationReglages, LEcranTesteVientDevantApresLesBoites) {
  Reglages r(4);
  QtMessageService service;
  int boitesFermees = 0;
  r.messages.repondre = [&](const Message& m) {
    QTimer::singleShot(0, [&] {
      auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(boite, nullptr);
      QTest::mouseClick(boite->defaultButton(), Qt::LeftButton);
      ++boitesFermees;
    });
    return service.Show(m);
  };
  TFrecapitulation& ecran = r.F(1);
  ecran.show();  // already shown by an earlier test
  QApplication::processEvents();
  struct Suivi : QObject {
    int& fermees;
    int premierPlanApres = -1;  // boxes closed when the screen was last raised
    explicit Suivi(int& f) : fermees(f) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::ZOrderChange) premierPlanApres = fermees;
      return false;
    }
  } suivi(boitesFermees);
  ecran.installEventFilter(&suivi);
  QWidget* active = nullptr;
  QTimer::singleShot(0, r.f.get(), [&] {
    QApplication::processEvents();
    r.f->ongletsEcrans->setCurrentIndex(1);
    r.f->PC->setCurrentIndex(3);
    auto* tester = r.f->findChild<QPushButton*>("BTNtesterAS");
    ASSERT_NE(tester, nullptr);
    r.f->ElargeurAS->setText("3");  // 3 x 1 for 4 matches: refused in a box
    QTest::mouseClick(tester, Qt::LeftButton);
    EXPECT_EQ(boitesFermees, 1);
    r.f->ElargeurAS->setText("2");
    r.f->EhauteurAS->setText("2");
    QTest::mouseClick(tester, Qt::LeftButton);
    QApplication::processEvents();
    active = QApplication::activeWindow();
    r.f->done(0);
  });
  r.f->exec();
  EXPECT_EQ(r.affiches, std::vector<int>{1});
  EXPECT_TRUE(ecran.isVisible());
  EXPECT_EQ(ecran.NombreCadresSimplifies(), 4);
  EXPECT_EQ(suivi.premierPlanApres, 1);
  EXPECT_EQ(active, r.f.get());  // the settings keep the focus
  ecran.removeEventFilter(&suivi);
}

// F3 › "Affichage détaillé" › "Tester l'affichage" on a desktop with a window manager: the screen
// not open yet comes above the settings at its first test as at the next one, and the settings
// keep the focus; whether the window manager maps it before the program has drawn it or after.
TEST(TFrecapitulationReglages, SurUnBureauLEcranTesteEstDevantDesLePremierTest) {
  if (!test::SurBureauX())
    return test::RelancerSurBureauX(
        "TFrecapitulationReglages.SurUnBureauLEcranTesteEstDevantDesLePremierTest");
  for (const bool attendreLeBureau : {true, false}) {
    SCOPED_TRACE(attendreLeBureau ? "mapped while it is loaded" : "mapped after");
    QWidget principale;
    principale.setWindowTitle("T.A.L.V.O.");
    principale.resize(900, 700);
    principale.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principale));
    Reglages r(2, &principale);
    r.commeLeProgramme = !attendreLeBureau;
    TFrecapitulation& ecran = r.F(0);
    std::vector<bool> devant, focusGarde;
    QWidget* active = nullptr;
    QTimer::singleShot(0, r.f.get(), [&] {
      if (!QTest::qWaitForWindowExposed(r.f.get())) return r.f->done(0);
      r.f->PC->setCurrentIndex(2);
      auto* tester = r.f->findChild<QPushButton*>("BTNtesterAD");
      for (int essai = 0; essai < 2 && tester; ++essai) {
        QTest::mouseClick(tester, Qt::LeftButton);
        // read once the window manager has mapped, focused and raised what it was asked to, and
        // the program has answered
        const auto bureau = ecran.isVisible() ? test::BureauPose({ecran.winId(), r.f->winId()},
                                                                 [](int ms) { QTest::qWait(ms); })
                                              : std::nullopt;
        devant.push_back(bureau && bureau->AuDessus(ecran.winId(), r.f->winId()));
        focusGarde.push_back(bureau && bureau->active == r.f->winId());
      }
      active = QApplication::activeWindow();
      r.f->done(0);
    });
    r.f->exec();
    EXPECT_EQ(r.affiches, (std::vector<int>{0, 0}));
    EXPECT_EQ(devant, (std::vector<bool>{true, true}));
    EXPECT_EQ(focusGarde, (std::vector<bool>{true, true}));
    EXPECT_EQ(active, r.f.get());
  }
}

}  // namespace
}  // namespace talvo
