// The viewer of the returned game sheets, offscreen.
#include <gtest/gtest.h>

#include <QTableView>
#include <QTimer>

#include "bluetooth/fiches_retournees.h"
#include "bluetooth/ui/TFtableFichesDeParties.h"
#include "bt_fixture.h"
#include "platform/cp1252.h"

using namespace talvo::bt;
using talvo::cp;
using talvo::MsgButton;
using talvo::test::BancBluetooth;

namespace {

// The viewer is built before the two rows are stored and shown after them. Row 0 is left pending
// and row 1 is marked as recorded, which gives the colour test one of each. The callback counts
// its calls instead of writing scores.
struct Banc : BancBluetooth {
  int integrations = 0;
  TFtableFichesDeParties v{c.d, [this] { ++integrations; }};
  Banc() {
    EnregistrerFicheRecue(c.d, "|1234|3|5|-7|9|||||1|");
    EnregistrerFicheRecue(c.d, "|1234|4|5|5|5|||||1|");
    c.d.CDSfichesDeParties.Set(1, "PARTIEENREGISTREE", talvo::Value(int32_t{1}));
    v.show();
  }
  QAbstractItemModel* Modele() const { return v.Grille()->model(); }
  QString Cellule(int r, int col) const { return Modele()->index(r, col).data().toString(); }
};

}  // namespace

TEST(VisionneuseFiches, GrilleEtCouleurs) {
  Banc b;
  EXPECT_TRUE(b.v.Minuterie()->isActive());
  ASSERT_EQ(b.Modele()->rowCount(), 2);
  EXPECT_EQ(b.Modele()->headerData(11, Qt::Horizontal).toString(), QString::fromUtf8("enregistrée"));
  EXPECT_EQ(b.Cellule(0, 1), "1234");
  EXPECT_EQ(b.Cellule(0, 4), "-7");
  // Pink marks a sheet still pending, green one already recorded.
  EXPECT_EQ(b.Modele()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 204, 255));
  EXPECT_EQ(b.Modele()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(153, 204, 102));
  // a packet stored while the viewer is open shows at the next refresh
  EnregistrerFicheRecue(b.c.d, "|1234|5|5|5|5|||||1|");
  // Called directly, so the test does not have to wait for the timer.
  b.v.RafraichirGrilleFiches();
  EXPECT_EQ(b.Modele()->rowCount(), 3);
}

TEST(VisionneuseFiches, EffacerEtDetruire) {
  Banc b;
  // an empty answer or a cancel does nothing; an unknown id warns
  b.c.messages.RepondreTexte("");
  b.v.BTNeffacerPartieClick();
  b.c.messages.RepondreTexte(std::nullopt);
  b.v.BTNeffacerPartieClick();
  EXPECT_TRUE(b.c.messages.shown.empty());
  // This answer matches no row, so it warns and deletes nothing, whereas an empty answer stays
  // silent.
  b.c.messages.RepondreTexte("id 9");
  b.v.BTNeffacerPartieClick();
  ASSERT_EQ(b.c.messages.shown.size(), 1u);
  EXPECT_EQ(b.c.messages.shown[0].text, cp("Aucune fiche ne correspond.\rAbandon\r"));
  EXPECT_EQ(b.Modele()->rowCount(), 2);
  // Id 2 is the second sheet stored; it must leave both the grid and the file.
  b.c.messages.RepondreTexte("2");
  b.v.BTNeffacerPartieClick();
  EXPECT_EQ(b.Modele()->rowCount(), 1);
  EXPECT_EQ(b.Fichier().RowCount(), 1);
  // the question closed without an answer keeps the rows
  b.c.messages.Repondre(MsgButton::No);
  b.v.BTNdetruireClick();
  EXPECT_EQ(b.Modele()->rowCount(), 1);
  b.c.messages.Repondre(MsgButton::Yes);
  b.v.BTNdetruireClick();
  EXPECT_EQ(b.Modele()->rowCount(), 0);
  EXPECT_EQ(b.Fichier().RowCount(), 0);
  // The timer has to be running after the questions, or later packets would not appear on their
  // own.
  EXPECT_TRUE(b.v.Minuterie()->isActive());
}

TEST(VisionneuseFiches, EnregistrerDemandeUnClasseur) {
  Banc b;
  b.v.BTNenregistrerClick();
  ASSERT_EQ(b.c.messages.shown.size(), 1u);
  EXPECT_EQ(b.c.messages.shown[0].text, cp("Aucun classeur chargé.\rAbandon\r"));
  EXPECT_EQ(b.integrations, 0);
  // A path that is set is enough here: the callback is the test's own counter, so the file need
  // not exist.
  b.c.d.CheminClasseur = "x.zvq";
  b.v.BTNenregistrerClick();
  EXPECT_EQ(b.integrations, 1);
  // Closing must stop the timer as well as hide the window, since the viewer object itself lives
  // on in b.
  b.v.BTNfermerClick();
  EXPECT_FALSE(b.v.Minuterie()->isActive());
  EXPECT_FALSE(b.v.isVisible());
}
