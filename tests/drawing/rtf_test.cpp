// The report editor's rich text read into a text document.
#include "drawing/rtf.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using talvo::dessin::LireRTF;

namespace {

// Format of the first character of the text in the document.
QTextCharFormat FormatDe(QTextDocument& doc, const QString& texte) {
  QTextCursor c = doc.find(texte);
  if (c.isNull()) return {};
  QTextCursor un(&doc);
  un.setPosition(c.selectionStart() + 1);
  return un.charFormat();
}

TEST(LireRTF, TextAndEscapes) {
  struct Cas {
    const char* rtf;
    const char* texte;  // UTF-8, paragraphs separated by "\n"
  } cas[] = {
      {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Bonjour\\par}", "Bonjour\n"},
      {"{\\rtf1 Caf\\'e9 \\'80 \\u339?uvre\\par deux}", "Café € œuvre\ndeux"},
      {"{\\rtf1\\uc2 a\\u8217\\'92\\'92b}", "a’b"},
      {"{\\rtf1 \\{x\\} \\\\ y}", "{x} \\ y"},
      {"{\\rtf1{\\*\\generator Msftedit 5.41;}{\\*\\inconnu {abc}}\\viewkind4 texte}", "texte"},
      {"{\\rtf1{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}a\\tab b\\line c}", "a\tb\nc"},
      {"{\\rtf1\\motinconnu123 \\autre-5 reste}", "reste"},
      {"pas du RTF\r\nseconde ligne", "pas du RTF\nseconde ligne"},
      {"{\\rtf1 fin tronqu\\'e", "fin tronque"},
      {"{\\rtf1 }}}} apres", " apres"},
      {"", ""},
  };
  for (const Cas& k : cas) {
    QTextDocument doc;
    LireRTF(k.rtf, doc);
    QString t = doc.toPlainText();
    EXPECT_EQ(t.toStdString(), k.texte) << k.rtf;
  }
}

TEST(LireRTF, CharacterFormats) {
  QTextDocument doc;
  LireRTF(
      "{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
      "normal \\b gras\\b0  \\i italique\\i0  \\ul souligne\\ulnone  \\fs36 grand\\fs20  \\cf1 rouge\\cf0  "
      "{\\b\\cf2 groupe} apres \\cf9 horstable\\par\\qc centre}",
      doc);
  EXPECT_EQ(FormatDe(doc, "normal").fontWeight(), QFont::Normal);
  EXPECT_EQ(FormatDe(doc, "gras").fontWeight(), QFont::Bold);
  EXPECT_TRUE(FormatDe(doc, "italique").fontItalic());
  EXPECT_FALSE(FormatDe(doc, "souligne").fontItalic());
  EXPECT_TRUE(FormatDe(doc, "souligne").fontUnderline());
  EXPECT_DOUBLE_EQ(FormatDe(doc, "grand").fontPointSize(), 18);
  EXPECT_EQ(FormatDe(doc, "rouge").foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(FormatDe(doc, "groupe").foreground().color(), QColor(0, 0, 255));
  EXPECT_EQ(FormatDe(doc, "groupe").fontWeight(), QFont::Bold);
  EXPECT_EQ(FormatDe(doc, "apres").fontWeight(), QFont::Normal);
  EXPECT_FALSE(FormatDe(doc, "horstable").hasProperty(QTextFormat::ForegroundBrush));
  EXPECT_EQ(doc.blockCount(), 2);
  EXPECT_EQ(doc.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST(LireRTF, DeepNestingAndHugeNumbersStayBounded) {
  std::string rtf = "{\\rtf1 ";
  for (int i = 0; i < 5000; ++i) rtf += "{\\b ";
  rtf += "fond\\fs99999999999999 \\u-99999999999 x";
  for (int i = 0; i < 5000; ++i) rtf += "}";
  rtf += " fin}";
  QTextDocument doc;
  LireRTF(rtf, doc);
  EXPECT_EQ(doc.toPlainText().toStdString().find("fond"), 0u);
  EXPECT_NE(doc.toPlainText().toStdString().find(" fin"), std::string::npos);
}

}  // namespace
