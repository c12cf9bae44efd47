// The signature pad as a user signs on it: confirm, draw with the mouse, close.
#include "refereeing/ui/TFsignature.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/classeur.h"
#include "core/signatures_feuille.h"
#include "drawing/images_signatures.h"
#include "refereeing/ui/SurfaceSignature.h"
#include "support/feuille_builder.h"
#include "support/requetes_fixture.h"

namespace {

// Sheet 3 is loaded and its binder already has a path and a file on disk before a pad opens.
struct Pad : ::testing::Test {
  talvo::test::Classeur c;
  void SetUp() override {
    talvo::test::FeuilleBuilder(c.d).Feuille(3, 4014).Charger();
    std::filesystem::create_directories(c.racine / "TALVOclasseur");
    c.d.CheminClasseur = (c.racine / "TALVOclasseur" / "essai.zvq").string();
    ASSERT_TRUE(EnregistrerClasseur(c.d, 3));
  }
  // Looks the button up by its object name and gives null when no push button has it.
  QPushButton* Bouton(QWidget& w, const char* nom) { return w.findChild<QPushButton*>(nom); }
};

// A stroke drawn with the mouse: press, moves, release.
void Trait(QWidget* w, std::initializer_list<QPoint> points) {
  // The first point is the press, so the moves start from the second one and the release repeats
  // the last. The list needs at least one point.
  auto it = points.begin();
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, *it);
  for (++it; it != points.end(); ++it) QTest::mouseMove(w, *it);
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, *(points.end() - 1));
}

TEST_F(Pad, ConfirmerSignerFermerEnregistre) {
  TFsignature pad(c.d, 3, nullptr);
  // The tag is the signature code: 2 gives the title for Capitaine A, and the picture is read back
  // under 2 at the end. Closing resets it to 0.
  pad.Tag = 2;
  pad.Preparer(QPoint(40, 30));
  pad.show();
  EXPECT_EQ(pad.windowTitle(), "  Signature du Capitaine A");
  EXPECT_EQ(pad.pos(), QPoint(40, 30));
  // only the confirmation until the entry is confirmed
  EXPECT_TRUE(Bouton(pad, "BTNconfirmer")->isVisible());
  EXPECT_FALSE(Bouton(pad, "BTNeffacer")->isVisible());
  EXPECT_FALSE(Bouton(pad, "BTNfermer")->isVisible());
  EXPECT_EQ(pad.Surface(), nullptr);
  pad.reject();  // no way out but "Fermer la fenêtre"
  EXPECT_TRUE(pad.isVisible());

  QTest::mouseClick(Bouton(pad, "BTNconfirmer"), Qt::LeftButton);
  ASSERT_NE(pad.Surface(), nullptr);
  EXPECT_TRUE(pad.windowState().testFlag(Qt::WindowMaximized));
  EXPECT_FALSE(Bouton(pad, "BTNconfirmer")->isVisible());
  EXPECT_TRUE(Bouton(pad, "BTNfermer")->isVisible());
  EXPECT_EQ(pad.findChild<QLabel*>("LBtitre")->text(),
            QString::fromUtf8("Utilisez la totalité de la surface de saisie pour signer"));
  // Lets the maximised window settle its layout, so that the surface has its final size before the
  // stroke, which reaches x 260 and y 150, is drawn.
  QApplication::processEvents();
  SurfaceSignature* s = pad.Surface();
  ASSERT_GT(s->width(), 300);
  ASSERT_GT(s->height(), 200);
  // The stroke spans 210 by 90 pixels, about 2.3 to 1 against 1.25 for 5:4. (120, 140) is one of
  // its corners and must be black, while (40, 60) lies left of its start and stays white.
  Trait(s, {{50, 60}, {120, 140}, {200, 80}, {260, 150}});
  EXPECT_EQ(qGray(s->Image().pixel(120, 140)), 0);
  EXPECT_EQ(qGray(s->Image().pixel(40, 60)), 255);

  QTest::mouseClick(Bouton(pad, "BTNfermer"), Qt::LeftButton);
  EXPECT_EQ(pad.Tag, 0);
  EXPECT_EQ(pad.result(), QDialog::Accepted);
  EXPECT_EQ(pad.Surface(), nullptr);
  const QImage lue = talvo::dessin::LireSignature(c.d, 2);
  ASSERT_FALSE(lue.isNull());
  EXPECT_EQ(lue.width(), 189);  // the stroke is wider than 5:4 once framed
}

// "Effacer la signature" whitens the surface: closing then deletes the stored signature.
TEST_F(Pad, EffaceePuisFermeeSupprime) {
  // SaisirSignature blocks while its window is open, so the user's actions are queued first and
  // run from the window's own event loop.
  QTimer::singleShot(0, [] {
    auto* pad = qobject_cast<TFsignature*>(QApplication::activeModalWidget());
    ASSERT_NE(pad, nullptr);
    QTest::mouseClick(pad->findChild<QPushButton*>("BTNconfirmer"), Qt::LeftButton);
    QApplication::processEvents();
    Trait(pad->Surface(), {{30, 30}, {90, 90}});
    QTest::mouseClick(pad->findChild<QPushButton*>("BTNeffacer"), Qt::LeftButton);
    // (60, 60) is halfway along the stroke from (30, 30) to (90, 90), so white here means the
    // drawing was erased.
    EXPECT_EQ(qGray(pad->Surface()->Image().pixel(60, 60)), 255);
    QTest::mouseClick(pad->findChild<QPushButton*>("BTNfermer"), Qt::LeftButton);
  });
  // A signature has to be stored beforehand for its deletion to show. The queued actions have not
  // run yet at this point.
  talvo::test::AjouterSignature(c.d, 3, 9);
  ASSERT_TRUE(SignatureExiste(c.d, 3, 9));
  EXPECT_EQ(SaisirSignature(c.d, nullptr, 3, 9), -1);
  EXPECT_FALSE(SignatureExiste(c.d, 3, 9));
}

}  // namespace
