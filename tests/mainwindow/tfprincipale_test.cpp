#include "mainwindow/ui/TFprincipale.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QScrollArea>
#include <QStatusBar>
#include <QTextEdit>
#include <fstream>

#include "core/tdata.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "support/temp_root.h"

namespace {

// Runs the event loop until the start-up timer has fired (bounded).
void AttendreDemarrage(TFprincipale& w) {
  QDeadlineTimer limite(5000);
  while (!limite.hasExpired() && w.windowTitle() == "TALVO")
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

TEST(TFprincipale, SAfficheAvecSaLegendeEtCreeLesDossiers) {
  talvo::test::TempRoot root;
  talvo::RecordingMessageService messages;
  TDATA d(root.path(), messages);
  TFprincipale w(d, "1.2.3.4");
  EXPECT_EQ(w.objectName(), "TFprincipale");
  w.show();
  AttendreDemarrage(w);

  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.windowTitle(), "      T.A.L.V.O.   logiciel version  1.2.3.4");
  EXPECT_TRUE(w.DemarrageTermine());
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(std::filesystem::is_directory(root / "TALVOconfig"));
  ASSERT_NE(w.findChild<QWidget*>("GMP"), nullptr);
  EXPECT_TRUE(w.findChild<QWidget*>("SB")->isVisible());
  EXPECT_FALSE(w.findChild<QTextEdit*>("REinitialisation")->isVisible());
  EXPECT_TRUE(w.statusBar()->isVisible());
  EXPECT_GT(d.CDSfeuilles.FieldCount(), 0);
  EXPECT_GT(d.CDSsmtp.FieldCount(), 0);

  const QImage image = w.grab().toImage();
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), w.size() * w.devicePixelRatio());
  const QWidget* page = w.findChild<QWidget*>("GMP");
  const QPoint milieu = page->mapTo(&w, page->rect().center());
  EXPECT_EQ(image.pixelColor(milieu), QColor(Qt::white));
}

TEST(TFprincipale, DossierImpossibleArreteLeDemarrage) {
  talvo::test::TempRoot root;
  std::ofstream(root / "TALVOpdf") << "x";
  talvo::RecordingMessageService messages;
  TDATA d(root.path(), messages);
  TFprincipale w(d, "1.0.0.0");
  w.show();
  AttendreDemarrage(w);
  EXPECT_FALSE(w.DemarrageTermine());
  EXPECT_TRUE(w.isVisible());  // only closing remains, the log stays
  const auto* log = w.findChild<QTextEdit*>("REinitialisation");
  EXPECT_TRUE(log->isVisible());
  EXPECT_EQ(log->toPlainText(), QString::fromUtf8("Création des dossiers"));
  EXPECT_FALSE(w.findChild<QWidget*>("SB")->isVisible());
  EXPECT_EQ(d.CDSfeuilles.FieldCount(), 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, talvo::cp("impossible de créer le dossier TALVOpdf"));
  EXPECT_FALSE(std::filesystem::exists(root / "TALVOtemporaire"));
}
