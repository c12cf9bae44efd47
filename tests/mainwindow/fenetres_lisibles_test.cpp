// Small windows of the main window that a user must be able to read whole: the monitor number
// picker, the sheet tabs' captions, the settings questions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "core/reglages.h"
#include "core/tables_configuration.h"
#include "fenetre_fixture.h"
#include "mainwindow/petits_reglages.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFcfgNBexemplaires.h"
#include "mainwindow/ui/TFchoixEcran.h"
#include "mainwindow/ui/TFprincipale.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"

namespace {

int LargeurBarreDeTitre(const QString& legende) {
  return QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(legende);
}

TEST(FenetresLisibles, MonitorPickerShowsItsCaptionAndAText) {
  for (int ecrans : {1, 5}) {
    TFsaisiePlace place(ecrans);
    place.show();
    QApplication::processEvents();
    EXPECT_EQ(place.windowTitle(), QString::fromUtf8("Saisie du n° écran"));
    EXPECT_GE(place.width(), LargeurBarreDeTitre(place.windowTitle()) + 100) << ecrans;
    EXPECT_LE(place.width(), 1366);
    EXPECT_LE(place.height(), 768);
    bool texte = false;
    for (auto* l : place.findChildren<QLabel*>())
      texte |= l->isVisible() && !l->text().trimmed().isEmpty() && l->width() >= l->sizeHint().width();
    EXPECT_TRUE(texte) << ecrans;
    for (int n = 1; n <= ecrans; ++n) {
      auto* b = place.findChild<QPushButton*>(QString("Button%1").arg(n));
      EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 8);
    }
  }
}

// The active tab draws its caption bold: its tab is wide enough for the bold text.
TEST(FenetresLisibles, ActiveTabShowsItsWholeCaption) {
  struct Cas {
    const char* legende;
    int image;
    int espaceAvant;
  };
  const Cas cas[] = {
      {"PPC NORD 1 - US SUD 2", -1, 10},
      {"Saint-Rémy-lès-Chevreuse 3 - Montigny-le-Bretonneux 12", 0, 10},
      {"A - X", 1, 30},
      {"Journée 4 : Entente Pongiste du Val 2 / TT Club 1", 1, 4},
  };
  for (const Cas& c : cas) {
    BandeOnglets bande;
    BandeOnglets::Look look;
    look.espaceAvant = c.espaceAvant;
    bande.DefinirLook(look);
    bande.resize(1200, 60);
    bande.Ajouter({QString::fromUtf8("autre"), QColor(200, 200, 200), -1});
    bande.Ajouter({QString::fromUtf8(c.legende), QColor(255, 255, 0), c.image});
    bande.DefinirActif(1);
    QFont gras = bande.font();
    gras.setBold(true);
    EXPECT_GE(bande.RectLegende(1).width(),
              QFontMetrics(gras).horizontalAdvance(QString::fromUtf8(c.legende)))
        << c.legende;
    EXPECT_TRUE(bande.RectOnglet(1).contains(bande.RectLegende(1))) << c.legende;
  }
}

struct QuestionsReglages : ::testing::Test {
  talvo::test::Classeur c;
  std::filesystem::path fichier;
  talvo::test::UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;
  void SetUp() override {
    CreerTablesConfiguration(c.d);
    talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014);
    ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "reglages.zvq", ecrans, fichier, w));
    c.messages.shown.clear();
  }
};

// Both settings questions carry a text under their caption, and their own button captions.
TEST_F(QuestionsReglages, TourJourneeAndToolbarSizeAskWithAText) {
  struct Cas {
    const char* action;
    const char* legende;
    std::vector<std::string> boutons;
  };
  const Cas cas[] = {
      {"configTourJour", "Tour ou journée", {"Tour", "Journée"}},
      {"configBarreMenu", "Boutons de la barre de menu", {"Petite taille", "Grande taille"}},
  };
  for (const Cas& k : cas) {
    c.messages.shown.clear();
    QAction* a = w->Action(k.action);
    ASSERT_NE(a, nullptr) << k.action;
    a->trigger();
    ASSERT_GE(c.messages.shown.size(), 2u) << k.action;
    const talvo::Message& m = c.messages.shown.front();
    EXPECT_EQ(m.caption, talvo::cp(k.legende));
    EXPECT_EQ(m.text, talvo::cp("Choix par défaut\r")) << k.action;
    std::vector<std::string> attendus;
    for (const auto& b : k.boutons) attendus.push_back(talvo::cp(b));
    EXPECT_EQ(m.style.buttonCaptions, attendus);
    EXPECT_EQ(c.messages.shown.back().text, talvo::cp("Enregistrement effectué."));
  }
}

// Leaving either question with Échap or the frame chooses nothing: no setting written, no
// "Enregistrement effectué.".
TEST_F(QuestionsReglages, TourJourneeAndToolbarSizeLeftWithoutAChoiceSaveNothing) {
  const talvo::CleReglage* cles[] = {&talvo::kJourTour, &talvo::kTailleBoutons};
  const char* actions[] = {"configTourJour", "configBarreMenu"};
  for (int i = 0; i < 2; ++i) {
    talvo::FichierReglages(c.d.Racine).Ecrire(*cles[i], 7);
    c.messages.shown.clear();
    c.messages.Repondre(talvo::MsgButton::None);
    w->Action(actions[i])->trigger();
    ASSERT_EQ(c.messages.shown.size(), 1u) << actions[i];
    EXPECT_EQ(c.messages.shown.front().fermeture, talvo::MsgButton::None) << actions[i];
    EXPECT_FALSE(c.messages.Contient(talvo::cp("Enregistrement effectué."))) << actions[i];
    EXPECT_EQ(talvo::FichierReglages(c.d.Racine).LireEntier(*cles[i]), 7) << actions[i];
  }
}

// "Editions - Nombre d'exemplaires" fits a 1366 x 768 screen with every box and caption shown whole,
// and a number typed in a box is saved.
TEST_F(QuestionsReglages, NombreDExemplairesTientSurUnPetitEcran) {
  TFcfgNBexemplaires f(c.d, w.get());
  f.show();
  QApplication::processEvents();
  EXPECT_LE(f.frameGeometry().width(), 1366);
  EXPECT_LE(f.frameGeometry().height(), 768);
  for (int n = 1; n <= talvo::kNombreExemplaires; ++n) {
    auto* e = f.findChild<QLineEdit*>("E" + QString::number(n));
    ASSERT_NE(e, nullptr) << n;
    EXPECT_TRUE(e->isVisible()) << n;
    EXPECT_TRUE(f.rect().contains(QRect(e->mapTo(&f, QPoint(0, 0)), e->size()))) << n;
  }
  for (auto* l : f.findChildren<QLabel*>()) {
    if (!l->buddy()) continue;
    EXPECT_TRUE(f.rect().contains(QRect(l->mapTo(&f, QPoint(0, 0)), l->size()))) << l->text().toStdString();
    EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->text().toStdString();
  }
  auto* e = f.findChild<QLineEdit*>("E33");
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, "3");
  f.findChild<QToolButton*>("BTNsauvegarder")->click();
  EXPECT_EQ(talvo::LireNombresExemplaires(c.d)[32], "3");
}

// The copies boxes take the keys a user edits with: Ctrl+A selects the number to type over it, Suppr
// deletes; a letter, "0" or a pasted text are refused; Échap in a box closes without saving.
TEST_F(QuestionsReglages, NombreDExemplairesSaisiCommeUnUtilisateur) {
  QApplication::clipboard()->setText("12x");
  struct Cas {
    int boite;
    std::vector<QKeyCombination> touches;
    const char* tape;  // then typed
    const char* attendu;
  };
  const QKeyCombination tout(Qt::ControlModifier, Qt::Key_A);
  const Cas cas[] = {
      {1, {tout}, "2", "2"},
      {2, {}, "x", "1"},
      {3, {}, "0", "1"},
      {4, {tout, QKeyCombination(Qt::ControlModifier, Qt::Key_V)}, "", "1"},
      {5, {tout, QKeyCombination(Qt::Key_Delete)}, "7", "7"},
      {6, {QKeyCombination(Qt::Key_Backspace)}, "5", "5"},
  };
  TFcfgNBexemplaires f(c.d, w.get());
  f.show();
  QApplication::processEvents();
  for (const Cas& k : cas) {
    auto* e = f.findChild<QLineEdit*>("E" + QString::number(k.boite));
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->end(false);
    for (const QKeyCombination t : k.touches) QTest::keyClick(e, t.key(), t.keyboardModifiers());
    QTest::keyClicks(e, k.tape);
    EXPECT_EQ(e->text(), k.attendu) << k.boite;
  }
  f.findChild<QToolButton*>("BTNsauvegarder")->click();
  const auto lus = talvo::LireNombresExemplaires(c.d);
  for (const Cas& k : cas) EXPECT_EQ(lus[static_cast<size_t>(k.boite - 1)], k.attendu) << k.boite;

  TFcfgNBexemplaires g(c.d, w.get());
  g.show();
  QApplication::processEvents();
  auto* e = g.findChild<QLineEdit*>("E1");
  e->setFocus();
  QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(e, "9");
  QTest::keyClick(e, Qt::Key_Escape);
  EXPECT_FALSE(g.isVisible());
  EXPECT_EQ(talvo::LireNombresExemplaires(c.d)[0], "2");
}

// Whatever the road a text takes into a copies box (typing, a paste by the keys or the context menu,
// the mouse's selection paste, a drop, a program), only one digit from 1 to 9 is saved: anything
// else stays out of the box or refuses the save, the file kept and the box to mend in focus.
TEST_F(QuestionsReglages, NombreDExemplairesUnChiffreParToutesLesRoutes) {
  TFcfgNBexemplaires f(c.d, w.get());
  f.show();
  QApplication::processEvents();
  auto boite = [&](int n) { return f.findChild<QLineEdit*>("E" + QString::number(n)); };
  auto coller = [](QLineEdit* e, const char* t) {
    QApplication::clipboard()->setText(t);
    e->selectAll();
    e->paste();  // what Ctrl+V and the context menu's "Coller" do
  };
  auto deposer = [](QLineEdit* e, const char* t, bool vider) {
    if (vider) e->clear();
    QMimeData m;
    m.setText(t);
    QDragEnterEvent entree(QPoint(5, 5), Qt::CopyAction, &m, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e, &entree);
    QDropEvent depot(QPointF(5, 5), Qt::CopyAction, &m, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e, &depot);
    EXPECT_TRUE(depot.isAccepted());
  };
  struct Cas {
    int boite;
    std::function<void(QLineEdit*)> route;
    const char* attendu;
  };
  const Cas cas[] = {
      {1, [](QLineEdit* e) { QTest::keyClicks(e, "2"); }, "1"},  // "12"
      {2,
       [](QLineEdit* e) {
         e->selectAll();
         QTest::keyClick(e, Qt::Key_Delete);
         QTest::keyClicks(e, "-3");
       },
       "3"},
      {3, [&](QLineEdit* e) { coller(e, "12"); }, "1"},
      {4, [&](QLineEdit* e) { coller(e, "-3"); }, "1"},
      {5, [&](QLineEdit* e) { coller(e, "0"); }, "1"},
      {6, [&](QLineEdit* e) { coller(e, "4"); }, "4"},
      {7, [&](QLineEdit* e) { deposer(e, "12", true); }, ""},
      {8, [&](QLineEdit* e) { deposer(e, "8", true); }, "8"},
      {11, [&](QLineEdit* e) { deposer(e, "2", false); }, "1"},  // beside the "1": "12" or "21"
      {9,
       [](QLineEdit* e) {
         QApplication::clipboard()->setText("2");
         QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);  // after the "1": "12"
       },
       "1"},
  };
  for (const Cas& k : cas) {
    QLineEdit* e = boite(k.boite);
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->end(false);
    k.route(e);
    EXPECT_EQ(e->text(), k.attendu) << k.boite;
  }
  if (QApplication::clipboard()->supportsSelection()) {
    QApplication::clipboard()->setText("-3", QClipboard::Selection);
    QTest::mouseClick(boite(10), Qt::MiddleButton);
    EXPECT_EQ(boite(10)->text(), "1");
  }
  // the box left empty refuses the save and is shown; once typed in, everything is saved
  f.findChild<QToolButton*>("BTNsauvegarder")->click();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.focusWidget(), boite(7));
  QTest::keyClicks(boite(7), "5");
  f.findChild<QToolButton*>("BTNsauvegarder")->click();
  EXPECT_FALSE(f.isVisible());
  const auto lus = talvo::LireNombresExemplaires(c.d);
  for (const Cas& k : cas)
    EXPECT_EQ(lus[static_cast<size_t>(k.boite - 1)], k.boite == 7 ? "5" : k.attendu) << k.boite;

  // set by a program: the save is refused, the file kept, the box shown
  f.show();
  QApplication::processEvents();
  const auto avant = talvo::LireNombresExemplaires(c.d);
  for (const char* refus : {"12", "-3", "0", "", "x"}) {
    boite(20)->setText(refus);
    c.messages.shown.clear();
    f.findChild<QToolButton*>("BTNsauvegarder")->click();
    EXPECT_TRUE(c.messages.Contient("Erreur de saisie.")) << refus;
    EXPECT_TRUE(f.isVisible()) << refus;
    EXPECT_EQ(f.focusWidget(), boite(20)) << refus;
    EXPECT_EQ(talvo::LireNombresExemplaires(c.d), avant) << refus;
  }
  bool dit = false;  // the window says the range it takes
  for (auto* l : f.findChildren<QLabel*>())
    dit |= l->text() == QString::fromUtf8("de 1 à 9 exemplaires par édition");
  EXPECT_TRUE(dit);
}

}  // namespace
