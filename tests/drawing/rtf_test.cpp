// The report editor's rich text read into a text document.
#include "drawing/rtf.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <functional>

using talvo::dessin::EcrireRTF;
using talvo::dessin::LireRTF;

namespace {

// Format of the first character of the text in the document.
QTextCharFormat FormatDe(QTextDocument& doc, const QString& texte) {
  QTextCursor c = doc.find(texte);
  // A word that is not found gives a format with no properties at all. Such a format passes a
  // negative check, such as the absence of ForegroundBrush, so a test must search for words its
  // document really holds.
  if (c.isNull()) return {};
  QTextCursor un(&doc);
  // QTextCursor::charFormat describes the character before the cursor, so the position goes one
  // past the start: for a word starting at 7 the cursor stands at 8 and reads character 7.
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
    // toPlainText writes "\n" for a paragraph end and for a line break alike, so the \line row
    // cannot be told here from a \par.
    QString t = doc.toPlainText();
    EXPECT_EQ(t.toStdString(), k.texte) << k.rtf;
  }
}

// One string carries all the runs, each format being switched off before the next word. Where two
// spaces follow a control word, the first only ends that word and the second is text.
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
  // Checked on the word after the italic one, to show that \i0 really ended the italics.
  EXPECT_FALSE(FormatDe(doc, "souligne").fontItalic());
  EXPECT_TRUE(FormatDe(doc, "souligne").fontUnderline());
  // \fs counts half points: \fs36 gives 18 points.
  EXPECT_DOUBLE_EQ(FormatDe(doc, "grand").fontPointSize(), 18);
  // The colour table opens with an empty entry, which is index 0, so \cf1 is the red entry and
  // \cf2 the blue one.
  EXPECT_EQ(FormatDe(doc, "rouge").foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(FormatDe(doc, "groupe").foreground().color(), QColor(0, 0, 255));
  EXPECT_EQ(FormatDe(doc, "groupe").fontWeight(), QFont::Bold);
  // The group is closed without \b0 or \cf0: the brace alone must restore the format that held
  // before it.
  EXPECT_EQ(FormatDe(doc, "apres").fontWeight(), QFont::Normal);
  // Index 9 lies past the three entries of the table and must leave the text without a colour of
  // its own, rather than pick one or read beyond the table.
  EXPECT_FALSE(FormatDe(doc, "horstable").hasProperty(QTextFormat::ForegroundBrush));
  EXPECT_EQ(doc.blockCount(), 2);
  // The mask keeps the horizontal part only, since Qt stores the vertical alignment in the same
  // flags.
  EXPECT_EQ(doc.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

// The input opens 5000 nested groups and gives numbers too large for 32 bits. The reader must come
// through both, keep the text at the deepest level and, once every group is closed, still take "
// fin" as text of the outer group.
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

// Reading replaces the content and leaves an empty undo history, yet undo must work again for what
// is typed afterwards.
TEST(LireRTF, ReadTextIsNoUndoStep) {
  QTextDocument doc;
  // This insertion creates an undo step. If the reading kept it, undo could bring "avant" back in
  // place of the report.
  QTextCursor(&doc).insertText("avant");
  LireRTF("{\\rtf1 rapport\\par suite}", doc);
  EXPECT_FALSE(doc.isUndoAvailable());
  EXPECT_TRUE(doc.isUndoRedoEnabled());
  // The new cursor stands at position 0, so "x" goes before "rapport"; undoing it must bring back
  // exactly the text that was read.
  QTextCursor(&doc).insertText("x");
  doc.undo();
  EXPECT_EQ(doc.toPlainText().toStdString(), "rapport\nsuite");
}

// A document with every format the report editor's toolbar sets, written and read back.
TEST(EcrireRTF, EveryToolbarFormatComesBack) {
  // Each case pairs a word with a function that sets its format and one that checks it after the
  // round trip. Blocks, lists and indents follow the words, and the second document is then
  // compared with the first by text, by format and by block number.
  struct Cas {
    // FormatDe takes the first match, ignoring case and word limits, so a word here must not occur
    // inside an earlier one.
    const char* mot;
    std::function<void(QTextCharFormat&)> mettre;
    std::function<bool(const QTextCharFormat&)> relu;
  };
  const Cas cas[] = {
      {"police", [](QTextCharFormat& f) { f.setFontFamilies(QStringList{"Courier New"}); },
       [](const QTextCharFormat& f) {
         return f.fontFamilies().toStringList() == QStringList{"Courier New"};
       }},
      {"taille", [](QTextCharFormat& f) { f.setFontPointSize(15.5); },
       [](const QTextCharFormat& f) { return f.fontPointSize() == 15.5; }},
      {"couleur", [](QTextCharFormat& f) { f.setForeground(QColor(128, 0, 0)); },
       [](const QTextCharFormat& f) { return f.foreground().color() == QColor(128, 0, 0); }},
      {"gras", [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); },
       [](const QTextCharFormat& f) { return f.fontWeight() == QFont::Bold; }},
      {"italique", [](QTextCharFormat& f) { f.setFontItalic(true); },
       [](const QTextCharFormat& f) { return f.fontItalic(); }},
      {"souligne", [](QTextCharFormat& f) { f.setFontUnderline(true); },
       [](const QTextCharFormat& f) { return f.fontUnderline(); }},
      {"indice", [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); },
       [](const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSubScript; }},
      {"exposant", [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); },
       [](const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSuperScript; }},
      {"tout",
       [](QTextCharFormat& f) {
         f.setFontFamilies(QStringList{"Times"});
         f.setFontWeight(QFont::Bold);
         f.setFontItalic(true);
         f.setForeground(QColor(0, 0, 255));
       },
       [](const QTextCharFormat& f) {
         return f.fontItalic() && f.fontWeight() == QFont::Bold &&
                f.foreground().color() == QColor(0, 0, 255) &&
                f.fontFamilies().toStringList() == QStringList{"Times"};
       }},
  };
  QTextDocument doc;
  QTextCursor c(&doc);
  for (const Cas& k : cas) {
    QTextCharFormat f;
    k.mettre(f);
    c.insertText(k.mot, f);
    // The space in the default format separates the runs, so each format has to be ended as well
    // as begun.
    c.insertText(" ", QTextCharFormat());
  }
  // The text mixes characters that need different writing: accents and curly quotes found in code
  // page 1252, an ideogram outside it, an emoji that takes two UTF-16 units, and the braces and
  // backslash that RTF reserves for itself.
  c.insertText(QString::fromUtf8("Été œuvre “x” 漢 😀 {\\}\tfin"), QTextCharFormat());
  const Qt::Alignment alignements[] = {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
  for (const Qt::Alignment a : alignements) {
    QTextBlockFormat b;
    b.setAlignment(a);
    c.insertBlock(b);
    c.insertText("aligne");
  }
  QTextBlockFormat simple;
  // A fresh block format is passed because insertBlock without one would carry the justified
  // alignment over to the list.
  c.insertBlock(simple);
  QTextListFormat puces;
  puces.setStyle(QTextListFormat::ListDisc);
  c.createList(puces);
  c.insertText("puce 1");
  // insertBlock without a format copies the current one, list included, so "puce 2" joins the same
  // list. Passing "simple" further down is what leaves it.
  c.insertBlock();
  c.insertText("puce 2");
  c.insertBlock(simple);
  QTextListFormat numeros;
  numeros.setStyle(QTextListFormat::ListDecimal);
  // An indent of 2 differs from the default of 1, so a reader that loses the level is noticed.
  numeros.setIndent(2);
  c.createList(numeros);
  c.insertText("numero 1");
  c.insertBlock();
  c.insertText("numero 2");
  QTextBlockFormat retrait;
  retrait.setIndent(3);
  c.insertBlock(retrait);
  c.insertText("retrait");

  const std::string rtf = EcrireRTF(doc);
  QTextDocument relu;
  LireRTF(rtf, relu);
  EXPECT_EQ(relu.toPlainText(), doc.toPlainText());
  for (const Cas& k : cas) EXPECT_TRUE(k.relu(FormatDe(relu, k.mot))) << k.mot;
  EXPECT_FALSE(FormatDe(relu, "fin").hasProperty(QTextFormat::ForegroundBrush));
  EXPECT_EQ(FormatDe(relu, "fin").fontWeight(), QFont::Normal);
  // Block 0 holds the words, 1 to 3 the alignments, 4 and 5 the bullets, 6 and 7 the numbers and 8
  // the indent. The block numbers below rest on this count.
  ASSERT_EQ(relu.blockCount(), 9);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(relu.findBlockByNumber(k + 1).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              alignements[k]);
  const QTextBlock p1 = relu.findBlockByNumber(4), p2 = relu.findBlockByNumber(5);
  ASSERT_NE(p1.textList(), nullptr);
  // The pointers are compared because two lists of one item each would look the same in text and
  // style.
  EXPECT_EQ(p1.textList(), p2.textList());
  EXPECT_EQ(p1.textList()->format().style(), QTextListFormat::ListDisc);
  const QTextBlock n2 = relu.findBlockByNumber(7);
  ASSERT_NE(n2.textList(), nullptr);
  EXPECT_EQ(n2.textList()->format().style(), QTextListFormat::ListDecimal);
  EXPECT_EQ(n2.textList()->format().indent(), 2);
  // itemNumber counts from 0, so 1 is the second item.
  EXPECT_EQ(n2.textList()->itemNumber(n2), 1);
  EXPECT_EQ(relu.lastBlock().textList(), nullptr);
  EXPECT_EQ(relu.lastBlock().blockFormat().indent(), 3);
  EXPECT_EQ(EcrireRTF(relu), rtf);                 // nothing lost or added on the way
  EXPECT_EQ(rtf.find('\x80'), std::string::npos);  // code page bytes are escaped
}

// A report stored by the earlier editor: its font table, bullets, numbering and indents.
TEST(LireRTF, EarlierEditorLists) {
  QTextDocument doc;
  // The \pntext groups hold a ready-made bullet or number for readers without lists, and must not
  // reach the text. "deux" has no \pn group of its own: with no \pard in between it continues the
  // list of "un". The line ends between control words are not text either.
  LireRTF(
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
      "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
      "\\viewkind4\\uc1\\pard\\f0\\fs20 Texte \\cf1\\b rouge\\cf0\\b0\\par\r\n"
      "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-200\\li200 "
      "un\\par\r\n"
      "{\\pntext\\f1\\'B7\\tab}deux\\par\r\n"
      "\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}"
      "\\fi-200\\li200 premier\\par\r\n"
      "\\pard\\li1440 retrait\\par\r\n\\pard H\\sub 2\\nosupersub O x\\super 2\\nosupersub\\par\r\n}",
      doc);
  EXPECT_EQ(doc.toPlainText().toStdString(), "Texte rouge\nun\ndeux\npremier\nretrait\nH2O x2\n");
  EXPECT_EQ(FormatDe(doc, "Texte").fontFamilies().toStringList(), QStringList{"Arial"});
  EXPECT_EQ(FormatDe(doc, "rouge").foreground().color(), QColor(255, 0, 0));
  const QTextBlock un = doc.findBlockByNumber(1), deux = doc.findBlockByNumber(2),
                   premier = doc.findBlockByNumber(3);
  ASSERT_NE(un.textList(), nullptr);
  EXPECT_EQ(un.textList(), deux.textList());
  EXPECT_EQ(un.textList()->format().style(), QTextListFormat::ListDisc);
  ASSERT_NE(premier.textList(), nullptr);
  EXPECT_EQ(premier.textList()->format().style(), QTextListFormat::ListDecimal);
  EXPECT_EQ(doc.findBlockByNumber(4).textList(), nullptr);
  // \li is in twips: 1440 must give level 2, that is 720 a level.
  EXPECT_EQ(doc.findBlockByNumber(4).blockFormat().indent(), 2);
  QTextCursor h(doc.findBlockByNumber(5));
  // In "H2O x2" the positions 2, 3 and 6 stand just after the first "2", the "O" and the last "2",
  // the characters whose format charFormat then gives.
  h.setPosition(h.position() + 2);
  EXPECT_EQ(h.charFormat().verticalAlignment(), QTextCharFormat::AlignSubScript);
  h.setPosition(h.position() + 1);  // "O"
  EXPECT_EQ(h.charFormat().verticalAlignment(), QTextCharFormat::AlignNormal);
  h.setPosition(doc.findBlockByNumber(5).position() + 6);
  EXPECT_EQ(h.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
}

}  // namespace
