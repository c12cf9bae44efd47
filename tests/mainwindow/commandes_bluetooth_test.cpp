// The Bluetooth drop-down on the main window: a returned game sheet of the example binder shown
// by the viewer, written by "Enregistrer les fiches", and in the binder file once the window has
// closed; the Bluetooth window opens without a radio and the program goes on.
#include "mainwindow/ui/commandes_bluetooth.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "../../examples/classeur_exemple.h"
#include "bluetooth/fiches_retournees.h"
#include "bluetooth/liaison_bluetooth.h"
#include "bluetooth/ui/TFbluetooth.h"
#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/tables_configuration.h"
#include "mainwindow/fenetre_fixture.h"
#include "platform/cp1252.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;

TEST(CommandesBluetooth, FicheRenvoyeeEcriteDansLeClasseur) {
  talvo::test::Classeur c;
  talvo::test::UnEcran ecrans;
  fs::path fichier;
  std::unique_ptr<TFprincipale> w;
  // the configuration tables are made by the window's start-up
  talvo::exemple::ConstruireClasseurExemple(c.d, 3);
  // the first game without a result (sheet 3 is played half way), and its match id
  const int F = 3;
  ChargerFeuille(c.d, F);
  const int rencontre = c.d.FeuilleCourante.IDrencontre;
  int partie = 0;
  for (int n = 1; n <= NombreParties(c.d.FeuilleCourante.GENREFEUILLE) && partie == 0; ++n)
    if (LireScore(c.d, ClePartie(F, n)).PARTIEJOUEE <= 0) partie = n;
  ASSERT_GT(partie, 0);
  InitialiserFeuilleCourante(c.d);
  {
    // an earlier run stored the returned sheet
    talvo::RecordingMessageService m;
    TDATA avant(c.racine.path(), m);
    CreerTablesConfiguration(avant);
    talvo::bt::EnregistrerFicheRecue(
        avant, "|" + std::to_string(rencontre) + "|" + std::to_string(partie) + "|05|-07|09|11||||1|");
  }
  ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "exemple.zvq", ecrans, fichier, w));
  talvo::test::RetirerAvertissementBases(c.messages);
  auto* bt = w->findChild<CommandesBluetooth*>();
  ASSERT_NE(bt, nullptr);
  // no radio here: the window opens all the same and says why in its log
  ASSERT_TRUE(w->Executer("OuvrirleBluetooth1Click"));
  EXPECT_TRUE(bt->Fenetre().isVisible());
  EXPECT_FALSE(bt->Liaison().Journal().empty());
  for (const auto& m : c.messages.shown) EXPECT_NE(m.kind, talvo::MsgKind::Error) << m.text;

  int lignes = -1;
  bt->ApresCreationVisionneuse = [&](QWidget& v) {
    QTimer::singleShot(0, &v, [&v, &lignes] {
      lignes = v.findChild<QTableView*>("grille")->model()->rowCount();
      v.findChild<QToolButton*>("BTNenregistrer")->click();
      v.findChild<QToolButton*>("BTNfermer")->click();
    });
  };
  c.messages.shown.clear();
  ASSERT_TRUE(w->Executer("Voirlatabledesfichesdeparties1Click"));
  EXPECT_EQ(lignes, 1);
  EXPECT_TRUE(c.messages.Contient(talvo::cp("Partie enregistrée")));
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, F);
  EXPECT_EQ(LireScore(c.d, ClePartie(F, partie)).SCORE1, "-07");

  ASSERT_TRUE(w->Executer("BTNfermerClick"));
  QCoreApplication::processEvents();
  EXPECT_FALSE(bt->Liaison().ServeurEnEcoute());
  talvo::test::ClasseurRelu relu(c.racine.path(), fichier);
  ASSERT_TRUE(relu.lu);
  const typeScore s = relu.Score(ClePartie(F, partie));
  EXPECT_EQ(s.SCORE0, "05");
  EXPECT_EQ(s.SCORE3, "11");
  EXPECT_EQ(s.PARTIEJOUEE, PARTIE_JOUEE);
}
