#include "drawing/rtf.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <algorithm>
#include <cctype>
#include <vector>

#include "drawing/canevas.h"

namespace talvo::dessin {

namespace {

constexpr size_t kProfondeurMax = 256;  // deeper groups are read as text of the deepest one

struct Etat {
  bool gras = false, italique = false, souligne = false;
  int demiPoints = 0;   // 0: the document's size
  int couleur = 0;      // index in the colour table, 0: automatic
  int ignorer = 1;      // characters after \uN
  bool sauter = false;  // inside a destination that is not text
  bool couleurs = false;
  Qt::Alignment alignement = Qt::AlignLeft;
};

class Lecteur {
 public:
  Lecteur(const std::string& s, QTextDocument& doc) : s_(s), curseur_(&doc) {}

  void Lire() {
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
        Vider();
        ++profondeurReelle_;
        if (pile_.size() < kProfondeurMax) pile_.push_back(pile_.back());
        destinationAttendue_ = true;
        ++i;
      } else if (c == '}') {
        Vider();
        if (profondeurReelle_ > 0) {
          if (profondeurReelle_ == pile_.size() - 1) {
            if (pile_.back().couleurs && !pile_[pile_.size() - 2].couleurs && couleurDefinie_) FinCouleur();
            pile_.pop_back();
          }
          --profondeurReelle_;
        }
        ++i;
      } else if (c == '\\') {
        i = Controle(i + 1);
      } else if (c == '\r' || c == '\n') {
        ++i;
      } else {
        Caractere(c);
        destinationAttendue_ = false;
        ++i;
      }
    }
    Vider();
  }

 private:
  Etat& E() { return pile_.back(); }

  // One character of the current group.
  void Caractere(char c) {
    if (E().couleurs) {
      if (c == ';') FinCouleur();
      return;
    }
    if (E().sauter) return;
    tampon_ += VersQt(std::string(1, c));
  }

  void Texte(const std::string& t, bool brut) {
    for (char c : t) {
      if (brut && c == '\n') {
        Vider();
        curseur_.insertBlock();
      } else if (!(brut && c == '\r')) {
        tampon_ += VersQt(std::string(1, c));
      }
    }
  }

  void FinCouleur() {
    couleurs_.push_back(couleurDefinie_ ? QColor(rouge_, vert_, bleu_) : QColor());
    rouge_ = vert_ = bleu_ = 0;
    couleurDefinie_ = false;
  }

  QTextCharFormat Format() {
    QTextCharFormat f;
    f.setFontWeight(E().gras ? QFont::Bold : QFont::Normal);
    f.setFontItalic(E().italique);
    f.setFontUnderline(E().souligne);
    if (E().demiPoints > 0) f.setFontPointSize(E().demiPoints / 2.0);
    const int k = E().couleur;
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
    Vider();
    QTextBlockFormat b = curseur_.blockFormat();
    b.setAlignment(E().alignement);
    curseur_.setBlockFormat(b);
    curseur_.insertBlock();
    curseur_.setBlockFormat(b);
  }

  void Alignement(Qt::Alignment a) {
    E().alignement = a;
    QTextBlockFormat b = curseur_.blockFormat();
    b.setAlignment(a);
    curseur_.setBlockFormat(b);
  }

  // The control after a backslash at i; returns the position after it.
  size_t Controle(size_t i) {
    if (i >= s_.size()) return i;
    const char c = s_[i];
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
    size_t j = i;
    while (j < s_.size() && j - i < 32 && std::isalpha(static_cast<unsigned char>(s_[j]))) ++j;
    const std::string mot = s_.substr(i, j - i);
    while (j < s_.size() && std::isalpha(static_cast<unsigned char>(s_[j]))) ++j;
    bool aParam = false, negatif = false;
    long long param = 0;
    if (j < s_.size() && s_[j] == '-' && j + 1 < s_.size() &&
        std::isdigit(static_cast<unsigned char>(s_[j + 1]))) {
      negatif = true;
      ++j;
    }
    while (j < s_.size() && std::isdigit(static_cast<unsigned char>(s_[j]))) {
      if (param < 100000000) param = param * 10 + (s_[j] - '0');
      aParam = true;
      ++j;
    }
    if (negatif) param = -param;
    if (j < s_.size() && s_[j] == ' ') ++j;
    if (mot == "u") return Unicode(static_cast<int>(param), j);
    Mot(mot, aParam, static_cast<int>(param), premier);
    return j;
  }

  // \uN: the character, then the stand-ins that follow it skipped (a \'hh counts as one).
  size_t Unicode(int p, size_t j) {
    if (!E().sauter && !E().couleurs) {
      const auto u = static_cast<char16_t>(p < 0 ? p + 65536 : p);
      if (!QChar(u).isSurrogate() && u != 0) tampon_ += QChar(u);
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
    return std::min(j, s_.size());
  }

  void Mot(const std::string& m, bool aParam, int p, bool premier) {
    static const char* const destinations[] = {"fonttbl",
                                               "stylesheet",
                                               "info",
                                               "pict",
                                               "object",
                                               "header",
                                               "footer",
                                               "headerl",
                                               "headerr",
                                               "footerl",
                                               "footerr",
                                               "listtable",
                                               "listoverridetable",
                                               "rsidtbl",
                                               "themedata",
                                               "colorschememapping",
                                               "latentstyles",
                                               "datastore",
                                               "xmlnstbl",
                                               "generator",
                                               "filetbl",
                                               "revtbl",
                                               "fldinst",
                                               "bkmkstart",
                                               "bkmkend",
                                               "footnote",
                                               "annotation",
                                               "pn",
                                               "pntext"};
    for (const char* d : destinations)
      if (m == d) {
        Vider();
        E().sauter = true;
        return;
      }
    (void)premier;
    const bool actif = !aParam || p != 0;
    if (m == "colortbl") {
      Vider();
      E().couleurs = true;
      couleurs_.clear();
    } else if (m == "red") {
      rouge_ = std::clamp(p, 0, 255), couleurDefinie_ = true;
    } else if (m == "green") {
      vert_ = std::clamp(p, 0, 255), couleurDefinie_ = true;
    } else if (m == "blue") {
      bleu_ = std::clamp(p, 0, 255), couleurDefinie_ = true;
    } else if (E().sauter || E().couleurs) {
      return;
    } else if (m == "par") {
      Paragraphe();
    } else if (m == "line") {
      Vider();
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
      Vider(), E().demiPoints = aParam ? std::clamp(p, 2, 400) : 24;
    } else if (m == "cf") {
      Vider(), E().couleur = std::max(p, 0);
    } else if (m == "plain") {
      Vider();
      E().gras = E().italique = E().souligne = false;
      E().demiPoints = 0;
      E().couleur = 0;
    } else if (m == "pard") {
      Alignement(Qt::AlignLeft);
    } else if (m == "ql") {
      Alignement(Qt::AlignLeft);
    } else if (m == "qr") {
      Alignement(Qt::AlignRight);
    } else if (m == "qc") {
      Alignement(Qt::AlignHCenter);
    } else if (m == "qj") {
      Alignement(Qt::AlignJustify);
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
};

}  // namespace

void LireRTF(const std::string& rtf, QTextDocument& doc) {
  doc.clear();
  Lecteur(rtf, doc).Lire();
}

}  // namespace talvo::dessin
