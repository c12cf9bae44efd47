/*
 * Turns an RTF string into the blocks, character formats and lists of a QTextDocument in one pass.
 * Lecteur keeps a stack of character states, copied when a group opens and dropped when it closes,
 * while paragraph settings live outside the stack and last until \pard. Text gathers in tampon_
 * and is inserted by Vider with the state current at that moment, so the buffer has to be flushed
 * before a character setting changes. The font and colour tables are filled on the way, and runs
 * refer to them by index.
 */
#include "drawing/rtf.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextList>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <string_view>
#include <vector>

#include "drawing/canevas.h"

namespace talvo::dessin {

namespace {

constexpr size_t kProfondeurMax = 256;  // deeper groups are read as text of the deepest one
constexpr size_t kPolicesMax = 256;     // entries of the font table kept
constexpr int kTwipsParRetrait = 720;   // one indent step, in twentieths of a point

// Character state of one group. An inner group starts from a copy, so what it sets is gone at its
// closing brace without any undoing.
struct Etat {
  bool gras = false, italique = false, souligne = false;
  int demiPoints = 0;   // 0: the document's size
  int couleur = 0;      // index in the colour table, 0: automatic
  int police = -1;      // index in the font table, -1: the document's font
  int vertical = 0;     // 0 baseline, 1 subscript, 2 superscript
  int ignorer = 1;      // characters after \uN
  bool sauter = false;  // inside a destination that is not text
  bool couleurs = false;
  bool polices = false;  // inside the font table
};

// The character of a code page 1252 byte.
QChar CaractereCp1252(char c) {
  // The table is built once, on first use, by converting the 256 bytes one at a time.
  static const auto table = [] {
    std::array<QChar, 256> t{};
    for (int b = 0; b < 256; ++b)
      t[static_cast<size_t>(b)] = VersQt(std::string(1, static_cast<char>(b))).at(0);
    return t;
  }();
  return table[static_cast<unsigned char>(c)];
}

// What a paragraph sets; kept until \pard, as the format says.
struct EtatParagraphe {
  Qt::Alignment alignement = Qt::AlignLeft;
  int retrait = 0;  // \li, twips
  bool liste = false;
  QTextListFormat::Style style = QTextListFormat::ListDisc;
};

// Meant for one reading: nothing resets the stack, the tables or the buffer. It keeps a reference
// to the string, which must outlive it.
class Lecteur {
 public:
  Lecteur(const std::string& s, QTextDocument& doc) : s_(s), curseur_(&doc) {}

  // The whole text as one edit: the document and its layout are brought up to date once, not
  // after every run of characters.
  void Lire() {
    curseur_.beginEditBlock();
    LireTout();
    curseur_.endEditBlock();
  }

 private:
  void LireTout() {
    // The base state is pushed before anything else because E() needs a non-empty stack, even for
    // plain text.
    pile_.push_back(Etat{});
    size_t i = 0;
    if (s_.rfind("{\\rtf", 0) != 0) {
      Texte(s_, true);
      Vider();
      return;
    }
    while (i < s_.size()) {
      const char c = s_[i];
      if (c == '{') {
        // The text before the brace still belongs to the outer group and is inserted with its
        // format.
        Vider();
        ++profondeurReelle_;
        // Beyond the limit only the counter grows. With 256 states on the stack the depth is 255;
        // a further group makes it 256, its closing brace merely brings it back to 255, and the
        // next one pops a state again.
        if (pile_.size() < kProfondeurMax) pile_.push_back(pile_.back());
        destinationAttendue_ = true;
        ++i;
      } else if (c == '}') {
        Vider();
        if (profondeurReelle_ > 0) {
          if (profondeurReelle_ == pile_.size() - 1) {
            // The group that opened the colour table is closing: a last colour without its
            // semicolon is still kept. The state below exists, since a depth above 0 equal to size
            // - 1 means at least two states.
            if (pile_.back().couleurs && !pile_[pile_.size() - 2].couleurs && couleurDefinie_) FinCouleur();
            // Keeps a font name whose group closes without a semicolon; after a semicolon the name
            // is already empty and nothing happens.
            if (pile_.back().polices && !pile_.back().sauter) FinPolice();
            pile_.pop_back();
          }
          --profondeurReelle_;
        }
        ++i;
      } else if (c == '\\') {
        i = Controle(i + 1);
      } else if (c == '\r' || c == '\n') {
        // Raw line ends in the source are mere layout; paragraphs come from \par or an escaped
        // line end.
        ++i;
      } else {
        Caractere(c);
        destinationAttendue_ = false;
        ++i;
      }
    }
    Vider();
    // The last paragraph need not end in \par, so its settings are applied here.
    FinParagraphe();
  }

  Etat& E() { return pile_.back(); }

  // One character of the current group.
  void Caractere(char c) {
    if (E().couleurs) {
      // A semicolon closes a colour entry. The usual empty first entry stores an invalid QColor,
      // which keeps index 0 for the automatic colour.
      if (c == ';') FinCouleur();
      return;
    }
    if (E().sauter) return;
    if (E().polices) {
      if (c == ';')
        FinPolice();
      else
        nomPolice_ += CaractereCp1252(c);
      return;
    }
    Ajouter(CaractereCp1252(c));
  }

  // A character of the text; controls other than the tab and the document's own separators are
  // not text of a report.
  void Ajouter(QChar q) {
    const char16_t u = q.unicode();
    if ((u < 0x20 && u != '\t') || u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1 || u == 0x2029) return;
    tampon_ += q;
  }

  void FinPolice() {
    const QString nom = nomPolice_.trimmed();
    nomPolice_.clear();
    if (nom.isEmpty() || policeEnCours_ < 0) return;
    // A full table takes no new index, but an index it already holds can still get another name.
    if (polices_.size() < kPolicesMax || polices_.count(policeEnCours_)) polices_[policeEnCours_] = nom;
    policeEnCours_ = -1;
  }

  void Texte(const std::string& t, bool brut) {
    for (char c : t) {
      // In plain text a line feed opens a block and a carriage return is dropped, so CR LF gives
      // one line break, not two.
      if (brut && c == '\n') {
        Vider();
        curseur_.insertBlock();
      } else if (!(brut && c == '\r')) {
        Ajouter(CaractereCp1252(c));
      }
    }
  }

  void FinCouleur() {
    // The components are reset after each entry, so one left out counts as 0: \red255; alone gives
    // pure red.
    couleurs_.push_back(couleurDefinie_ ? QColor(rouge_, vert_, bleu_) : QColor());
    rouge_ = vert_ = bleu_ = 0;
    couleurDefinie_ = false;
  }

  QTextCharFormat Format() {
    QTextCharFormat f;
    f.setFontWeight(E().gras ? QFont::Bold : QFont::Normal);
    f.setFontItalic(E().italique);
    f.setFontUnderline(E().souligne);
    // Sizes come in half-points, so \fs21 is 10.5 points. With 0 the property stays unset and the
    // document's own size applies.
    if (E().demiPoints > 0) f.setFontPointSize(E().demiPoints / 2.0);
    if (const auto p = polices_.find(E().police); E().police >= 0 && p != polices_.end())
      f.setFontFamilies(QStringList{p->second});
    if (E().vertical == 1) f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (E().vertical == 2) f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    const int k = E().couleur;
    // Index 0, an index past the table and an invalid entry all leave the text colour unset.
    if (k > 0 && k < static_cast<int>(couleurs_.size()) && couleurs_[static_cast<size_t>(k)].isValid())
      f.setForeground(couleurs_[static_cast<size_t>(k)]);
    return f;
  }

  void Vider() {
    if (tampon_.isEmpty()) return;
    curseur_.insertText(tampon_, Format());
    tampon_.clear();
  }

  void Paragraphe() {
    // The order matters: the text goes into the current block, that block gets its settings, and
    // only then does the next one open. para_ is not reset, so the new paragraph inherits it.
    Vider();
    FinParagraphe();
    curseur_.insertBlock(QTextBlockFormat());
  }

  // The paragraph's settings on the block just read; list items join the list of the paragraph
  // before when it has the same style and level.
  void FinParagraphe() {
    QTextBlockFormat b;
    b.setAlignment(para_.alignement);
    // Rounded to the nearest step: 1000 twips give 1.39, hence level 1, and 1080 give 1.5, hence
    // level 2.
    const int niveau = static_cast<int>(std::lround(para_.retrait / static_cast<double>(kTwipsParRetrait)));
    if (!para_.liste) {
      b.setIndent(std::clamp(niveau, 0, 20));
      curseur_.setBlockFormat(b);
      // An ordinary paragraph ends the list; a list item after it starts a new list with its own
      // numbering.
      liste_ = nullptr;
      return;
    }
    // The block's own indent stays 0 here, as the list format carries the level; list levels start
    // at 1.
    curseur_.setBlockFormat(b);
    const int n = std::clamp(niveau, 1, 20);
    if (liste_ && liste_->format().style() == para_.style && liste_->format().indent() == n) {
      liste_->add(curseur_.block());
      return;
    }
    QTextListFormat l;
    l.setStyle(para_.style);
    l.setIndent(n);
    liste_ = curseur_.createList(l);
  }

  // The control after a backslash at i; returns the position after it.
  size_t Controle(size_t i) {
    if (i >= s_.size()) return i;
    const char c = s_[i];
    // The flag is used up by the first control of a group, so \* counts only directly after the
    // opening brace.
    const bool premier = destinationAttendue_;
    destinationAttendue_ = false;
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      switch (c) {
        case '\\':
        case '{':
        case '}':
          Caractere(c);
          return i + 1;
        case '~':
          Caractere('\xA0');
          return i + 1;
        case '_':
          Caractere('-');
          return i + 1;
        case '*':
          if (premier) E().sauter = true;
          return i + 1;
        case '\'': {
          if (i + 2 < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[i + 1])) &&
              std::isxdigit(static_cast<unsigned char>(s_[i + 2]))) {
            // In \'e9 the index stands on the apostrophe: the two digits give 233 and reading
            // resumes three places on. Without two hex digits only the apostrophe is consumed.
            const int v = std::stoi(s_.substr(i + 1, 2), nullptr, 16);
            Caractere(static_cast<char>(v));
            return i + 3;
          }
          return i + 1;
        }
        case '\r':
        case '\n':
          Paragraphe();
          return i + 1;
        default:
          return i + 1;
      }
    }
    // A word keeps at most 32 letters; the loop after it swallows the rest, which would otherwise
    // come out as text.
    size_t j = i;
    while (j < s_.size() && j - i < 32 && std::isalpha(static_cast<unsigned char>(s_[j]))) ++j;
    const std::string_view mot = std::string_view(s_).substr(i, j - i);
    while (j < s_.size() && std::isalpha(static_cast<unsigned char>(s_[j]))) ++j;
    bool aParam = false, negatif = false;
    long long param = 0;
    if (j < s_.size() && s_[j] == '-' && j + 1 < s_.size() &&
        std::isdigit(static_cast<unsigned char>(s_[j + 1]))) {
      negatif = true;
      ++j;
    }
    while (j < s_.size() && std::isdigit(static_cast<unsigned char>(s_[j]))) {
      // Digits are still consumed after the cap but no longer counted, so the value stays at or
      // below 999999999 and fits an int.
      if (param < 100000000) param = param * 10 + (s_[j] - '0');
      aParam = true;
      ++j;
    }
    if (negatif) param = -param;
    // One space ends the control word and belongs to it; a second space is text.
    if (j < s_.size() && s_[j] == ' ') ++j;
    if (mot == "u") return Unicode(static_cast<int>(param), j);
    Mot(mot, aParam, static_cast<int>(param), premier);
    return j;
  }

  // \uN: the character, then the stand-ins that follow it skipped (a \'hh counts as one).
  size_t Unicode(int p, size_t j) {
    if (!E().sauter && !E().couleurs && !E().polices) {
      const auto u = static_cast<char16_t>(p < 0 ? p + 65536 : p);
      if (QChar::isHighSurrogate(u)) {
        haut_ = u;
      } else if (QChar::isLowSurrogate(u)) {
        if (haut_ != 0) tampon_ += QChar(haut_), tampon_ += QChar(u);
        haut_ = 0;
      } else {
        Ajouter(QChar(u));
      }
    }
    for (int k = 0; k < E().ignorer && j < s_.size(); ++k) {
      if (s_[j] == '{' || s_[j] == '}') break;
      if (s_[j] == '\\') {
        if (j + 1 < s_.size() && s_[j + 1] == '\'')
          j += 4;
        else
          break;
      } else {
        ++j;
      }
    }
    // An escape cut off by the end of the string can push j past it through the jump of 4.
    return std::min(j, s_.size());
  }

  void Mot(std::string_view m, bool aParam, int p, bool premier) {
    static constexpr std::string_view destinations[] = {"stylesheet",   "info",       "pict",
                                                        "object",       "header",     "footer",
                                                        "headerl",      "headerr",    "footerl",
                                                        "footerr",      "listtable",  "listoverridetable",
                                                        "rsidtbl",      "themedata",  "colorschememapping",
                                                        "latentstyles", "datastore",  "xmlnstbl",
                                                        "generator",    "filetbl",    "revtbl",
                                                        "fldinst",      "bkmkstart",  "bkmkend",
                                                        "footnote",     "annotation", "pn",
                                                        "pntext",       "listtext"};
    for (const std::string_view d : destinations)
      if (m == d) {
        // Text gathered so far is inserted before the group turns silent. Inner groups inherit the
        // flag, so the whole destination is skipped until its brace closes.
        Vider();
        E().sauter = true;
        return;
      }
    (void)premier;
    // A bare \b or \b1 switches the setting on, \b0 switches it off.
    const bool actif = !aParam || p != 0;
    if (m == "pnlvlblt") {
      // The list words are tested before the skip check further down because they stand inside a
      // {\*\pn ...} group, which is skipped as text but must still set the list style.
      para_.liste = true, para_.style = QTextListFormat::ListDisc;
    } else if (m == "pnlvlbody" || m == "pndec") {
      para_.liste = true, para_.style = QTextListFormat::ListDecimal;
    } else if (m == "pnlcltr" || m == "pnucltr" || m == "pnlcrm" || m == "pnucrm") {
      para_.liste = true;
      para_.style = m == "pnlcltr"   ? QTextListFormat::ListLowerAlpha
                    : m == "pnucltr" ? QTextListFormat::ListUpperAlpha
                    : m == "pnlcrm"  ? QTextListFormat::ListLowerRoman
                                     : QTextListFormat::ListUpperRoman;
    } else if (m == "fonttbl") {
      Vider();
      E().polices = true;
    } else if (m == "f" && E().polices) {
      nomPolice_.clear();
      policeEnCours_ = std::max(p, 0);
    } else if (m == "colortbl") {
      Vider();
      E().couleurs = true;
      // A new colour table replaces the former one, so indexes count from its first entry.
      couleurs_.clear();
    } else if (m == "red") {
      rouge_ = std::clamp(p, 0, 255), couleurDefinie_ = true;
    } else if (m == "green") {
      vert_ = std::clamp(p, 0, 255), couleurDefinie_ = true;
    } else if (m == "blue") {
      bleu_ = std::clamp(p, 0, 255), couleurDefinie_ = true;
    } else if (E().sauter || E().couleurs || E().polices) {
      // From here on, words act on text or its look and are ignored inside skipped groups and
      // tables. The table words themselves had to come earlier.
      return;
    } else if (m == "par") {
      Paragraphe();
    } else if (m == "line") {
      Vider();
      // A line separator breaks the line within the same block, so a list item stays one item.
      tampon_ += QChar(QChar::LineSeparator);
    } else if (m == "tab") {
      tampon_ += QChar('\t');
    } else if (m == "b") {
      Vider(), E().gras = actif;
    } else if (m == "i") {
      Vider(), E().italique = actif;
    } else if (m == "ul") {
      Vider(), E().souligne = actif;
    } else if (m == "ulnone") {
      Vider(), E().souligne = false;
    } else if (m == "fs") {
      // \fs without a number means 24 half-points, that is 12 points.
      Vider(), E().demiPoints = aParam ? std::clamp(p, 2, 400) : 24;
    } else if (m == "cf") {
      Vider(), E().couleur = std::max(p, 0);
    } else if (m == "f") {
      Vider(), E().police = std::max(p, 0);
    } else if (m == "sub" || m == "dn") {
      Vider(), E().vertical = actif ? 1 : 0;
    } else if (m == "super" || m == "up") {
      Vider(), E().vertical = actif ? 2 : 0;
    } else if (m == "nosupersub") {
      Vider(), E().vertical = 0;
    } else if (m == "plain") {
      Vider();
      E().gras = E().italique = E().souligne = false;
      E().demiPoints = 0;
      E().couleur = 0;
      E().police = -1;
      E().vertical = 0;
    } else if (m == "pard") {
      // Paragraph settings take effect when the paragraph ends, so the last value read before \par
      // wins for all of it.
      para_ = EtatParagraphe{};
    } else if (m == "li") {
      para_.retrait = std::clamp(p, 0, 20 * kTwipsParRetrait);
    } else if (m == "ql") {
      para_.alignement = Qt::AlignLeft;
    } else if (m == "qr") {
      para_.alignement = Qt::AlignRight;
    } else if (m == "qc") {
      para_.alignement = Qt::AlignHCenter;
    } else if (m == "qj") {
      para_.alignement = Qt::AlignJustify;
    } else if (m == "uc") {
      E().ignorer = std::clamp(p, 0, 10);
    } else if (m == "emdash") {
      tampon_ += QChar(0x2014);
    } else if (m == "endash") {
      tampon_ += QChar(0x2013);
    } else if (m == "bullet") {
      tampon_ += QChar(0x2022);
    } else if (m == "lquote") {
      tampon_ += QChar(0x2018);
    } else if (m == "rquote") {
      tampon_ += QChar(0x2019);
    } else if (m == "ldblquote") {
      tampon_ += QChar(0x201C);
    } else if (m == "rdblquote") {
      tampon_ += QChar(0x201D);
    }
  }

  const std::string& s_;
  QTextCursor curseur_;
  std::vector<Etat> pile_;
  size_t profondeurReelle_ = 0;
  bool destinationAttendue_ = false;
  QString tampon_;
  std::vector<QColor> couleurs_;
  int rouge_ = 0, vert_ = 0, bleu_ = 0;
  bool couleurDefinie_ = false;
  std::map<int, QString> polices_;
  QString nomPolice_;
  int policeEnCours_ = -1;
  EtatParagraphe para_;
  // The list belongs to the document; null when the paragraph before was not a list item.
  QTextList* liste_ = nullptr;
  char16_t haut_ = 0;  // a high surrogate waiting for its pair
};

}  // namespace

void LireRTF(const std::string& rtf, QTextDocument& doc) {
  // The reader inserts at the start of the document, so former content must be gone first.
  doc.clear();
  // Reading is no edit the user could undo; without the history it is also much quicker.
  const bool historique = doc.isUndoRedoEnabled();
  doc.setUndoRedoEnabled(false);
  Lecteur(rtf, doc).Lire();
  doc.setUndoRedoEnabled(historique);
}

}  // namespace talvo::dessin
