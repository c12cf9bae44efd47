// The sheet-wide commands of the main window: the lock with its check list, the swap and the type
// change, on a binder file.
#include "mainwindow/ui/commandes_feuille.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/dates.h"
#include "core/tables_configuration.h"
#include "drawing/canevas.h"
#include "drawing/etat_dessin.h"
#include "drawing/rendus_feuilles.h"
#include "entry/ui/TFblocageFeuille.h"
#include "entry/ui/TFchoixTypeFeuille.h"
#include "fenetre_fixture.h"
#include "mainwindow/ui/Apercu.h"
#include "platform/cp1252.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;

namespace {

using talvo::test::FeuilleBuilder;

struct CommandesFeuilleFenetre : ::testing::Test {
  talvo::test::Classeur c;
  fs::path fichier;
  talvo::test::UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;

  void SetUp() override {
    CreerTablesConfiguration(c.d);
    FeuilleBuilder(c.d).Feuille(1, 4014).Joueurs(0).Joueurs(1).Affecter().Charger();
    ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "feuille.zvq", ecrans, fichier, w));
    ASSERT_EQ(c.d.FeuilleCourante.IDFEUILLE, 1);
    ASSERT_EQ(talvo::test::RetirerAvertissementBases(c.messages), 1);
  }

  // Runs the command; `pendant` acts on the modal window of type W once it shows.
  template <class W>
  bool AvecFenetre(const std::string& commande, const std::function<void(W&)>& pendant) {
    bool vue = false;
    QTimer guetteur;
    QObject::connect(&guetteur, &QTimer::timeout, [&] {
      auto* f = qobject_cast<W*>(QApplication::activeModalWidget());
      if (!f || vue) return;
      vue = true;
      pendant(*f);
      if (f->isVisible()) f->done(0);
    });
    guetteur.start(20);
    EXPECT_TRUE(w->Executer(commande));
    return vue;
  }

  QPoint Pixel(double xMm, double yMm) const { return talvo::test::PixelPage(*w->Preview(), xMm, yMm); }
  void Presser(QPoint p) { talvo::test::PresserPage(*w->Preview(), p); }
};

// "Bloquer la feuille" shows the list with its red lines; locking keeps the lock in the file, the
// padlock is drawn, and a double press on a game row then changes nothing.
TEST_F(CommandesFeuilleFenetre, BloquerPuisDoublePressionSansEffet) {
  for (const char* commande : {"Bloquerlafeuille1Click", "BTNbloquerFeuilleClick", "Inverserles2quipes1Click",
                               "BTNinverserClick", "ChangerTypeFeuilleClick"})
    EXPECT_TRUE(w->CommandeExiste(commande)) << commande;
  bool rouge = false;
  QString rencontre;
  EXPECT_TRUE(AvecFenetre<TFblocageFeuille>("Bloquerlafeuille1Click", [&](TFblocageFeuille& f) {
    rouge = !f.cocheRsaisie->isHidden() && f.cocheVsaisie->isHidden() && !f.BTNsaisie->isHidden();
    rencontre = f.LBrencontre->text();
    f.BTNbloquer->click();
  }));
  EXPECT_TRUE(rouge);
  EXPECT_EQ(rencontre, "Feuille 1");
  EXPECT_EQ(c.d.FeuilleCourante.VERROU, 1);
  for (const auto& m : c.messages.shown) ADD_FAILURE() << m.text;

  // a second lock is refused
  EXPECT_FALSE(AvecFenetre<TFblocageFeuille>("Bloquerlafeuille1Click", [](TFblocageFeuille&) {}));
  EXPECT_TRUE(c.messages.Contient(talvo::cp("La feuille est bloquée")));
  c.messages.shown.clear();

  // two presses on game 3: no game window, no message, the file as it was
  const auto avant = fs::last_write_time(fichier);
  bool modal = false;
  QTimer guetteur;
  QObject::connect(&guetteur, &QTimer::timeout, [&] {
    if (QWidget* m = QApplication::activeModalWidget()) {
      modal = true;
      m->close();
    }
  });
  guetteur.start(20);
  const QPoint partie3 = Pixel(30, 68 + 6 * 4 + 3);
  Presser(partie3);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  Presser(partie3);
  QCoreApplication::processEvents();
  guetteur.stop();
  EXPECT_FALSE(modal);
  EXPECT_TRUE(c.messages.shown.empty());
  EXPECT_EQ(fs::last_write_time(fichier), avant);

  // as the next run opens it: locked, with its padlock
  talvo::test::ClasseurRelu relu(c.racine.path(), fichier.string());
  ASSERT_TRUE(relu.lu);
  ChargerFeuille(relu.d, 1);
  EXPECT_EQ(relu.d.FeuilleCourante.VERROU, 1);
  talvo::dessin::CanevasEnregistreur canevas;
  talvo::dessin::DessinerRectoParCode(relu.d, canevas, talvo::dessin::EtatDessinParDefaut());
  EXPECT_TRUE(canevas.ImageNommee("Cadenas"));
}

// The umpires' "modifier" opens the refereeing window; "abandon" leaves the sheet open.
TEST_F(CommandesFeuilleFenetre, AbandonNeBloquePas) {
  bool arbitrage = false;
  EXPECT_TRUE(AvecFenetre<TFblocageFeuille>("BTNbloquerFeuilleClick", [&](TFblocageFeuille& f) {
    QTimer fermeture;
    QObject::connect(&fermeture, &QTimer::timeout, [&] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m || m->objectName() != "TFarbitrage") return;
      arbitrage = true;
      m->close();
    });
    fermeture.start(20);
    f.BTNarbitres->click();
    EXPECT_EQ(f.Tag, 5);
    f.BTNabandon->click();
  }));
  EXPECT_TRUE(arbitrage);
  EXPECT_EQ(c.d.FeuilleCourante.VERROU, 0);
  talvo::test::ClasseurRelu relu(c.racine.path(), fichier.string());
  ChargerFeuille(relu.d, 1);
  EXPECT_EQ(relu.d.FeuilleCourante.VERROU, 0);
}

// The type picker the window made at start, under its heading; the new type in the file.
TEST_F(CommandesFeuilleFenetre, ChangerDeTypeParLeSelecteur) {
  c.messages.Repondre(talvo::MsgButton::Yes);
  QString entete;
  EXPECT_TRUE(AvecFenetre<TFchoixTypeFeuille>("ChangerTypeFeuilleClick", [&](TFchoixTypeFeuille& f) {
    entete = f.PNrencontre->text();
    f.Tag = 4018;
    f.done(4018);
  }));
  EXPECT_EQ(entete, "Changement de type de feuille");
  talvo::test::ClasseurRelu relu(c.racine.path(), fichier.string());
  EXPECT_EQ(CodeFeuille(relu.d, 1), 4018);
  EXPECT_EQ(LireJoueurRang(relu.d, 1, 0, 1).NOM, "");
}

// The swap from the toolbar, its question answered.
TEST_F(CommandesFeuilleFenetre, InverserParLaBarre) {
  c.messages.Repondre(talvo::MsgButton::Yes);
  EXPECT_TRUE(w->Executer("BTNinverserClick"));
  talvo::test::ClasseurRelu relu(c.racine.path(), fichier.string());
  EXPECT_EQ(LireEquipe(relu.d, CleEquipe(1, 0)).NOMCLUB, "CLUB VISITEUR");
  EXPECT_EQ(LireJoueurRang(relu.d, 1, 0, 1).NOM, "NOMX1");
}

}  // namespace
