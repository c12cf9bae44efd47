/*
 * Writes a QTextDocument as RTF that LireRTF can read back. The body is built first, block by
 * block and fragment by fragment, while the fonts and colours it meets are gathered in two tables.
 * The header holding those tables is written afterwards and put in front, because the indexes used
 * in the body are known only once it is complete.
 */
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextFragment>
#include <QTextList>
#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/rtf.h"

namespace talvo::dessin {

namespace {

// Must equal the reader's step, or indent levels would change on a round trip.
constexpr int kTwipsParRetrait = 720;

// Code page 1252 byte of a character, 0 when the page has none.
unsigned char OctetCp1252(char16_t u) {
  // These characters have the same number in the code page. The range 0x80 to 0x9F goes through
  // the table, where the euro sign 0x20AC at place 0 gives byte 0x80; the zeros there never match,
  // as u is at least 0x80.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<unsigned char>(u);
  static const char16_t haut[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  for (int k = 0; k < 32; ++k)
    if (haut[k] == u) return static_cast<unsigned char>(0x80 + k);
  return 0;
}

void Hexa(std::string& o, unsigned char b) {
  static const char chiffres[] = "0123456789abcdef";
  o += "\\'";
  o += chiffres[b >> 4];
  o += chiffres[b & 15];
}

void Echapper(std::string& o, const QString& t) {
  // The tests run from special to general: a no-break space would otherwise be written as a hex
  // byte, and a brace or backslash would be read back as markup.
  for (const QChar q : t) {
    const char16_t u = q.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      o += '\\';
      o += static_cast<char>(u);
    } else if (u == '\t') {
      o += "\\tab ";
    } else if (u == QChar::LineSeparator || u == '\n' || u == QChar::ParagraphSeparator) {
      o += "\\line ";
    } else if (u == QChar::Nbsp) {
      o += "\\~";
    } else if (u == QChar::ObjectReplacementCharacter || u < 0x20) {
      // pictures and controls are not part of the report
    } else if (const unsigned char b = OctetCp1252(u); b >= 0x80) {
      Hexa(o, b);
    } else if (b != 0) {
      o += static_cast<char>(b);
    } else {
      o += "\\u" + std::to_string(static_cast<int16_t>(u)) + "?";
    }
  }
}

// Index of a value in a table of the header, added when new.
template <class T>
int Indice(std::vector<T>& table, const T& v) {
  // Indexes follow the order of first use, which is also the order in which the header lists the
  // entries.
  const auto it = std::find(table.begin(), table.end(), v);
  if (it != table.end()) return static_cast<int>(it - table.begin());
  table.push_back(v);
  return static_cast<int>(table.size()) - 1;
}

QString Famille(const QTextCharFormat& f) {
  const QStringList familles = f.fontFamilies().toStringList();
  return familles.isEmpty() ? f.font().family() : familles.front();
}

}  // namespace

std::string EcrireRTF(const QTextDocument& doc) {
  // Entry 0 is the document's default font, as \deff0 in the header says.
  std::vector<QString> polices{doc.defaultFont().family()};
  std::vector<QRgb> couleurs;  // from index 1; 0 is the automatic colour
  std::string corps;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    // \par separates blocks and does not follow the last one; a final \par would add an empty
    // paragraph on reading.
    if (b != doc.begin()) corps += "\\par\n";
    const QTextBlockFormat fb = b.blockFormat();
    // Settings carry over from one paragraph to the next, so each block starts from the defaults;
    // left alignment then needs no word.
    corps += "\\pard";
    const Qt::Alignment a = fb.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
      corps += "\\qc";
    else if (a & Qt::AlignRight)
      corps += "\\qr";
    else if (a & Qt::AlignJustify)
      corps += "\\qj";
    if (const QTextList* l = b.textList()) {
      const int niveau = std::max(1, l->format().indent());
      corps += "\\fi-360\\li" + std::to_string(niveau * kTwipsParRetrait);
      if (l->format().style() == QTextListFormat::ListDisc ||
          l->format().style() == QTextListFormat::ListCircle ||
          l->format().style() == QTextListFormat::ListSquare) {
        // \pntext holds a ready-made marker, which LireRTF skips; it takes the style from the \pn
        // group. The three symbol styles share this one bullet.
        corps += "{\\pntext\\'95\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'95}}";
      } else {
        const char* genre = "\\pndec";
        switch (l->format().style()) {
          case QTextListFormat::ListLowerAlpha:
            genre = "\\pnlcltr";
            break;
          case QTextListFormat::ListUpperAlpha:
            genre = "\\pnucltr";
            break;
          case QTextListFormat::ListLowerRoman:
            genre = "\\pnlcrm";
            break;
          case QTextListFormat::ListUpperRoman:
            genre = "\\pnucrm";
            break;
          default:
            break;
        }
        // itemNumber counts from 0, the printed number from 1.
        corps += "{\\pntext " + std::to_string(l->itemNumber(b) + 1) +
                 ".\\tab}{\\*\\pn\\pnlvlbody\\pnindent0" + genre + "{\\pntxta.}}";
      }
    } else if (fb.indent() > 0) {
      corps += "\\li" + std::to_string(fb.indent() * kTwipsParRetrait);
    }
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fr = it.fragment();
      if (!fr.isValid()) continue;
      const QTextCharFormat f = fr.charFormat();
      // Each fragment has its own group, so its settings end at the brace and need no switching
      // off.
      corps += '{';
      const size_t debut = corps.size();
      // Font, size and colour are written only if the fragment sets them; a value inherited from
      // the document would otherwise become fixed in the text.
      if (f.hasProperty(QTextFormat::FontFamilies)) {
        const QString famille = Famille(f);
        if (!famille.isEmpty()) corps += "\\f" + std::to_string(Indice(polices, famille));
      }
      if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
        corps += "\\fs" + std::to_string(static_cast<int>(std::lround(f.fontPointSize() * 2)));
      if (f.fontWeight() >= QFont::Bold) corps += "\\b";
      if (f.fontItalic()) corps += "\\i";
      if (f.fontUnderline()) corps += "\\ul";
      if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) corps += "\\sub";
      if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) corps += "\\super";
      if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        corps += "\\cf" + std::to_string(Indice(couleurs, f.foreground().color().rgb()) + 1);
      // The space ends the last control word, as \b before "on" would read as \bon. Without
      // control words it would itself be text.
      if (corps.size() > debut) corps += ' ';
      Echapper(corps, fr.text());
      corps += '}';
    }
  }
  std::string o = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
  for (size_t k = 0; k < polices.size(); ++k) {
    o += "{\\f" + std::to_string(k) + "\\fnil ";
    // A semicolon ends a font entry, so it cannot stay in the name.
    Echapper(o, QString(polices[k]).remove(QChar(';')));
    o += ";}";
  }
  // The lone semicolon is the empty entry 0, the automatic colour, which shifts the gathered
  // colours to index 1 and up.
  o += "}{\\colortbl ;";
  for (const QRgb c : couleurs)
    o += "\\red" + std::to_string(qRed(c)) + "\\green" + std::to_string(qGreen(c)) + "\\blue" +
         std::to_string(qBlue(c)) + ";";
  o += "}\n";
  o += corps;
  o += "}";
  return o;
}

}  // namespace talvo::dessin
