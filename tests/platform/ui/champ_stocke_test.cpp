#include "platform/ui/champ_stocke.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/table.h"
#include "platform/ui/texte_ecran.h"
#include "support/saisie_clavier.h"

using namespace talvo;

namespace {

const std::string kRefus =
    cp("Ce caractère ne peut pas être enregistré (émoji ou signe hors du jeu de caractères de la "
       "feuille).\rLe texte reste tel qu'il était.");

// A box of a text column of 12 characters typed and pasted into, as a user does.
TEST(ChampStocke, PrendAuPlusCeQueLaColonneGardeEtRefuseUnEmojiAvecUnePhrase) {
  Table t("essai");
  t.AddField("LIEU", FieldKind::Text, 12);
  t.AddField("N", FieldKind::Integer);
  t.CreateDataSet();
  RecordingMessageService m;
  QLineEdit e;
  ChampStocke(e, m, t, "LIEU");
  e.show();
  talvo::test::Taper(&e, QString::fromUtf8("Éléonore Ève-Hélène"));
  EXPECT_EQ(e.text(), QString::fromUtf8("Éléonore Ève"));
  EXPECT_EQ(Stocke(e.text()).size(), 12u);
  e.clear();
  QTest::keyClicks(&e, "Salle ");
  e.insert(QString::fromUtf8("B 😀"));  // as a paste
  QCoreApplication::processEvents();
  EXPECT_EQ(e.text(), "Salle ");
  ASSERT_EQ(m.shown.size(), 1u);
  EXPECT_EQ(m.shown[0].text, kRefus);
  EXPECT_EQ(m.shown[0].kind, MsgKind::Warning);
  e.insert(QString::fromUtf8("Ω"));
  QCoreApplication::processEvents();
  EXPECT_EQ(e.text(), "Salle ");
  EXPECT_EQ(m.shown.size(), 2u);
  // a column of another kind sets no length
  QLineEdit n;
  ChampStocke(n, m, t, "N");
  EXPECT_EQ(n.maxLength(), QLineEdit().maxLength());
}

// Counted in UTF-8 bytes, an accented letter takes two.
TEST(ChampStocke, EnOctetsUtf8UneLettreAccentueeCompteDouble) {
  RecordingMessageService m;
  QLineEdit e;
  ChampStocke(e, m, 6, Mesure::Utf8);
  e.show();
  talvo::test::Taper(&e, QString::fromUtf8("éééé"));
  EXPECT_EQ(e.text(), QString::fromUtf8("ééé"));
  e.clear();
  QTest::keyClicks(&e, "abcdefgh");
  EXPECT_EQ(e.text(), "abcdef");
  EXPECT_TRUE(m.shown.empty());
}

// A note: an emoji typed or pasted goes out again with the sentence; the rest stays.
TEST(ChampStocke, UneNoteRetireLEmojiEtLeDit) {
  RecordingMessageService m;
  QPlainTextEdit e;
  ChampStocke(e, m);
  e.setPlainText(QString::fromUtf8("Filet trop haut,"));
  e.show();
  e.moveCursor(QTextCursor::End);
  talvo::test::Taper(&e, QString::fromUtf8(" réserve"));
  e.insertPlainText(QString::fromUtf8(" 🏓 posée"));
  QCoreApplication::processEvents();
  EXPECT_EQ(e.toPlainText(), QString::fromUtf8("Filet trop haut, réserve"));
  ASSERT_EQ(m.shown.size(), 1u);
  EXPECT_EQ(m.shown[0].text, kRefus);
  // typing goes on where it stopped
  talvo::test::Taper(&e, ".");
  EXPECT_EQ(e.toPlainText(), QString::fromUtf8("Filet trop haut, réserve."));
}

}  // namespace
