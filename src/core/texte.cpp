/*
 * Cuts, reads, cleans, re-cases and scrambles short one-byte texts, and shows the locked-sheet
 * message. Delimiter searches go through Trouver, and the cutting routines are built by chaining
 * TexteAvant, TexteApres and TexteApresNieme, so they share its rule for an empty delimiter.
 * Integers take two steps: TexteEntierNieme isolates a run of digits, then LireEntier32 checks its
 * range, and the caller chooses between throwing and a default. Names for display pass through
 * ApostrophesSimples, then the accent-aware case routines, while the plain case routines work on
 * ASCII alone. Calls share nothing but constant tables, so their order does not matter.
 */
#include "core/texte.h"

#include <algorithm>

#include "core/texte_affiche.h"
#include "platform/cp1252.h"
#include "platform/messages.h"

namespace {

constexpr size_t npos = std::string::npos;

size_t Trouver(const std::string& delim, const std::string& s, size_t from = 0) {
  // std::string::find reports an empty text as found at once. The loops that advance by
  // delim.size() would then stay on the same position for ever, so this guard is what makes them
  // end.
  if (delim.empty()) return npos;
  return s.find(delim, from);
}

// Position of the last occurrence, found left to right without overlap.
size_t TrouverDernier(const std::string& delim, const std::string& s) {
  // Not the same as rfind when matches overlap: for "aa" in "aaa" the scan finds 0, resumes at 2
  // and stops, giving 0 where rfind gives 1.
  size_t last = npos;
  for (size_t p = Trouver(delim, s); p != npos; p = Trouver(delim, s, p + delim.size())) last = p;
  return last;
}

bool EstChiffre(char c) { return c >= '0' && c <= '9'; }
// The cast matters where char is signed: accented letters have codes above 127, would read as
// negative and would be trimmed away as blanks.
bool EstBlanc(char c) { return static_cast<unsigned char>(c) <= ' '; }

// n-th run of digits as text with its sign; false when there is none.
bool TexteEntierNieme(const std::string& s, int n, std::string& out) {
  if (n <= 0) return false;
  int run = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // A run starts at a digit whose left neighbour is not a digit. In "A-12 B7", run 1 is "-12"
    // and run 2 is "7"; the "2" of 12 is skipped because a "1" precedes it.
    if (!EstChiffre(s[i]) || (i > 0 && EstChiffre(s[i - 1]))) continue;
    if (++run != n) continue;
    out = (i > 0 && s[i - 1] == '-') ? "-" : "";
    for (size_t j = i; j < s.size() && EstChiffre(s[j]); ++j) out += s[j];
    return true;
  }
  return false;
}

// Expects what TexteEntierNieme produces, an optional "-" then digits: the characters are not
// checked here. v is written only on success.
bool LireEntier32(const std::string& t, int32_t& v) {
  const bool neg = !t.empty() && t[0] == '-';
  int64_t acc = 0;
  // The negative side reaches one further, so "-2147483648" is accepted and "2147483648" refused.
  const int64_t limit = neg ? 2147483648LL : 2147483647LL;
  for (size_t i = neg ? 1 : 0; i < t.size(); ++i) {
    acc = acc * 10 + (t[i] - '0');
    // Tested after each digit, so acc stays far below the 64-bit limit however long the run is.
    if (acc > limit) return false;
  }
  v = static_cast<int32_t>(neg ? -acc : acc);
  return true;
}

// Value 0 to 15 of one hexadecimal digit in either case, -1 for any other character;
// DebrouillerHexa relies on that -1 to refuse bad input.
int Hexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string Remplacer(const std::string& s, const std::string& chars, char by) {
  std::string r = s;
  for (char& c : r)
    if (chars.find(c) != npos) c = by;
  return r;
}

}  // namespace

std::string TexteAvant(const std::string& delim, const std::string& s) {
  const size_t p = Trouver(delim, s);
  return p == npos ? std::string() : s.substr(0, p);
}

std::string TexteApres(const std::string& delim, const std::string& s) {
  const size_t p = Trouver(delim, s);
  return p == npos ? std::string() : s.substr(p + delim.size());
}

std::string TexteAvantDernier(const std::string& delim, const std::string& s) {
  const size_t p = TrouverDernier(delim, s);
  return p == npos ? std::string() : s.substr(0, p);
}

std::string TexteApresDernier(const std::string& delim, const std::string& s) {
  const size_t p = TrouverDernier(delim, s);
  return p == npos ? std::string() : s.substr(p + delim.size());
}

std::string TexteEntre(const std::string& delimA, const std::string& delimB, const std::string& s) {
  // delimB is looked for only in what follows delimA, so an earlier delimB is ignored: "(" and ")"
  // in "a)b(c)d" give "c".
  return TexteAvant(delimB, TexteApres(delimA, s));
}

std::string TexteApresNieme(const std::string& delim, const std::string& s, int n) {
  if (n <= 0) return s;
  size_t from = 0;
  for (int i = 0; i < n; ++i) {
    const size_t p = Trouver(delim, s, from);
    // Fewer than n occurrences give an empty text, the same result as when nothing follows the
    // n-th one.
    if (p == npos) return {};
    from = p + delim.size();
  }
  return s.substr(from);
}

std::string TexteEntreNieme(const std::string& delimA, const std::string& delimB, const std::string& s,
                            int n) {
  // For n <= 0 the start is s itself, so the result is the text before the first delimB.
  return TexteAvant(delimB, TexteApresNieme(delimA, s, n));
}

std::string ChampNumero(const std::string& delim, const std::string& s, int n) {
  // The added delimiter closes the last field. With ";" and "a;b", field 1 is cut from "a;b;":
  // after the first ";" comes "b;", hence "b". Field 2 and beyond are empty.
  return TexteAvant(delim, TexteApresNieme(delim, s + delim, n));
}

int NombreOccurrences(const std::string& delim, const std::string& s) {
  int k = 0;
  for (size_t p = Trouver(delim, s); p != npos; p = Trouver(delim, s, p + delim.size())) ++k;
  return k;
}

std::vector<std::string> DecouperEnListe(const std::string& s, const std::string& delim) {
  std::vector<std::string> items;
  std::string cur;
  bool pending = false;  // text (possibly empty) since the last break
  auto finir = [&] {
    items.push_back(cur);
    cur.clear();
    pending = false;
  };
  for (size_t i = 0; i < s.size();) {
    // The delimiter is tried before the line breaks, so one that itself contains "\r" or "\n" is
    // matched whole. With ";", the text "a;;b;" gives "a", "" and "b".
    if (!delim.empty() && s.compare(i, delim.size(), delim) == 0) {
      finir();
      i += delim.size();
    } else if (s[i] == '\r') {
      finir();
      // "\r\n" counts as one break; taken as two it would add an empty item between the lines.
      i += (i + 1 < s.size() && s[i + 1] == '\n') ? 2 : 1;
    } else if (s[i] == '\n') {
      finir();
      ++i;
    } else {
      cur += s[i++];
      pending = true;
    }
  }
  // Text after the last break still has to be stored. After a trailing break pending is false, so
  // no empty item is added, and an empty s gives an empty list.
  if (pending) finir();
  return items;
}

int32_t ExtraireEntier(const std::string& s, int n, int32_t defaut) {
  std::string t;
  if (!TexteEntierNieme(s, n, t)) return defaut;
  int32_t v = 0;
  if (!LireEntier32(t, v))
    throw ErreurConversion("'" + t + talvo::cp("' n'est pas une valeur entière valide"));
  return v;
}

int32_t ExtraireEntierSur(const std::string& s, int n, int32_t defaut) {
  std::string t;
  int32_t v = 0;
  // A missing run and a run out of range end the same way, with defaut.
  return TexteEntierNieme(s, n, t) && LireEntier32(t, v) ? v : defaut;
}

std::optional<int> EntierStrict(const std::string& s) {
  const std::string t = Rogner(s);
  if (t.empty()) return std::nullopt;
  const size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i == t.size()) return std::nullopt;
  long long v = 0;
  for (size_t k = i; k < t.size(); ++k) {
    if (t[k] < '0' || t[k] > '9') return std::nullopt;
    v = v * 10 + (t[k] - '0');
    // Checked at each digit so that a very long text cannot overflow v.
    if (v > INT32_MAX) return std::nullopt;
  }
  return static_cast<int>(t[0] == '-' ? -v : v);
}

bool Contient(const std::string& sub, const std::string& s) {
  return !sub.empty() && !s.empty() && s.find(sub) != npos;
}

bool CommencePar(const std::string& s, const std::string& prefix) {
  return prefix.size() <= s.size() && s.compare(0, prefix.size(), prefix) == 0;
}

bool FinitPar(const std::string& s, const std::string& suffix) {
  // The size test must come first: the subtraction is unsigned and would wrap round for a suffix
  // longer than s.
  return suffix.size() <= s.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string Rogner(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && EstBlanc(s[a])) ++a;
  while (b > a && EstBlanc(s[b - 1])) --b;
  return s.substr(a, b - a);
}

bool EstNumerique(const std::string& s) { return NombreNonChiffres(s) == 0; }

int NombreNonChiffres(const std::string& s) {
  const std::string t = Rogner(s);
  // Blanks at the ends are ignored, but an inner blank, a sign or a decimal point counts. "-5"
  // gives 1, so EstNumerique refuses it.
  return static_cast<int>(std::count_if(t.begin(), t.end(), [](char c) { return !EstChiffre(c); }));
}

bool InferieurOuEgalSansCasse(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Compared as unsigned so that accented letters, whose codes are above 127, sort after the
    // ASCII letters and not before them. Their case is not folded.
    const auto ca = static_cast<unsigned char>(MinusculeCar(a[i]));
    const auto cb = static_cast<unsigned char>(MinusculeCar(b[i]));
    if (ca != cb) return ca < cb;
  }
  return true;
}

bool CaracteresEmailValides(const std::string& s) {
  // True for an empty text, which is why EstEmailValide tests the lengths itself.
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || EstChiffre(c) || c == '.' || c == '_' ||
           c == '-';
  });
}

bool EstEmailValide(const std::string& s) {
  const size_t at = s.find('@');
  if (at == npos) return false;
  const std::string local = s.substr(0, at), domaine = s.substr(at + 1);
  // The domain needs at least 5 characters, with at least 2 after its first dot: "a.com" passes,
  // "a.fr" is too short.
  if (local.empty() || domaine.size() < 5) return false;
  const size_t point = domaine.find('.');
  if (point == npos || domaine.size() - point - 1 < 2) return false;
  // The cut was made at the first "@", so a second one falls in the domain and is refused here.
  return CaracteresEmailValides(local) && CaracteresEmailValides(domaine);
}

bool RetirerPrefixe(const std::string& prefix, std::string& s) {
  if (!CommencePar(s, prefix)) return false;
  s.erase(0, prefix.size());
  return true;
}

bool RetirerSuffixe(const std::string& suffix, std::string& s) {
  if (!FinitPar(s, suffix)) return false;
  s.erase(s.size() - suffix.size());
  return true;
}

std::string AvecBarreFinale(const std::string& path) {
  const size_t last = path.find_last_not_of('/');
  if (last == npos) return path;  // empty, or only "/"
  // Cuts after the last character that is not "/", then adds one: "a//" and "a" both give "a/".
  return path.substr(0, last + 1) + "/";
}

std::string SansBarreFinale(const std::string& path) {
  // Reducing the end to a single "/" first lets one removal do: "a//" becomes "a/", then "a".
  std::string r = AvecBarreFinale(path);
  RetirerSuffixe("/", r);
  return r;
}

std::string CaracteresGauche(const std::string& s, int n) {
  if (n <= 0) return {};
  // n is positive here; a negative one would turn into a huge size once cast.
  return s.substr(0, std::min(s.size(), static_cast<size_t>(n)));
}

std::string CaracteresDroite(const std::string& s, int n) {
  if (n <= 0) return {};
  const size_t k = std::min(s.size(), static_cast<size_t>(n));
  return s.substr(s.size() - k);
}

std::string InverserTexte(const std::string& s) { return std::string(s.rbegin(), s.rend()); }

std::string SansEspaces(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != ' ') r += c;
  return r;
}

std::string SansPonctuation(const std::string& s) {
  static const std::string ponctuation = "'*/\\-.;:,()_ ";
  std::string r;
  for (char c : s)
    if (ponctuation.find(c) == npos) r += c;
  return r;
}

std::string SansAccents(const std::string& s) {
  struct Groupe {
    char lettre;
    const char* codes;
  };
  static const Groupe groupes[] = {
      {'a', "\xE0\xE2\xE3\xE4"},
      {'c', "\xE7"},
      {'e', "\xE8\xE9\xEA\xEB"},
      {'i', "\xEC\xEE\xEF"},
      {'o', "\xF2\xF3\xF4\xF6"},
      {'u', "\xF9\xFA\xFB\xFC"},
      {'y', "\xFF"},
      {'A', "\xC0\xC1\xC2\xC3\xC4\xC5"},
      {'C', "\xC7"},
      {'E', "\xC8\xC9\xCA\xCB"},
      {'I', "\xCC\xCD\xCE\xCF"},
      {'N', "\xD1"},
      {'O', "\xD2\xD3\xD4\xD5\xD6"},
      {'U', "\xD9\xDA\xDB\xDC"},
      {'Y', "\xDD"},
  };
  // Built once, on the first call: 256 entries indexed by byte, where '\0' means the character is
  // kept. The index must be cast to unsigned, or accented bytes would give a wrong position.
  static const std::string table = [] {
    std::string t(256, '\0');
    for (const Groupe& g : groupes)
      for (const char* c = g.codes; *c; ++c) t[static_cast<unsigned char>(*c)] = g.lettre;
    return t;
  }();
  std::string r = s;
  for (char& c : r) {
    const char plain = table[static_cast<unsigned char>(c)];
    if (plain != '\0') c = plain;
  }
  return r;
}

std::string NomFichierValide(const std::string& s) {
  // Trimming comes first so that outer blanks do not become "_". The dot is replaced too, so an
  // extension must be added afterwards: " Éric D.1 " gives "Eric_D_1".
  return Remplacer(SansAccents(Rogner(s)), " '()*,-./:;\\", '_');
}

std::string DoublerApostrophes(const std::string& s) {
  std::string r;
  // The result is trimmed as well as doubled, so ApostrophesSimples does not bring back outer
  // blanks.
  for (char c : Rogner(s)) {
    r += c;
    if (c == '\'') r += '\'';
  }
  return r;
}

std::string ApostrophesSimples(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    r += s[i];
    // Skips the second of a pair, and the scan goes on after it: three apostrophes in a row become
    // two, not one.
    if (s[i] == '\'' && i + 1 < s.size() && s[i + 1] == '\'') ++i;
  }
  return r;
}

std::string EchapperXml(const std::string& s) {
  std::string r;
  for (char c : s) {
    // Each source character is handled once, so the "&" of an inserted entity is not escaped
    // again. A text already escaped would be: "&lt;" becomes "&amp;lt;".
    switch (c) {
      case '"':
        r += "&quot;";
        break;
      case '&':
        r += "&amp;";
        break;
      case '<':
        r += "&lt;";
        break;
      case '>':
        r += "&gt;";
        break;
      default:
        r += c;
    }
  }
  return r;
}

char MajusculeCar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
char MinusculeCar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

std::string Majuscules(const std::string& s) {
  std::string r = s;
  for (char& c : r) c = MajusculeCar(c);
  return r;
}

std::string Minuscules(const std::string& s) {
  std::string r = s;
  for (char& c : r) c = MinusculeCar(c);
  return r;
}

// Follows the layout of code page 1252: accented capitals lie 0x20 below their small letters,
// those of the 0x80 to 0x9F zone 0x10 below, and ÿ is a case apart. ß (0xDF) is outside the ranges
// and stays as it is.
std::string MajusculesAccentuees(const std::string& s) {
  std::string r = s;
  for (char& c : r) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z')
      c = static_cast<char>(b - 32);
    else if (b >= 0xE0 && b <= 0xFE && b != 0xF7)  // à..þ without ÷
      c = static_cast<char>(b - 0x20);
    else if (b == 0x9A || b == 0x9C || b == 0x9E)  // š œ ž
      c = static_cast<char>(b - 0x10);
    else if (b == 0xFF)  // ÿ
      c = static_cast<char>(0x9F);
  }
  return r;
}

// Reverse of MajusculesAccentuees, with the same gaps; the multiplication sign sits among the
// capitals and must be left out.
std::string MinusculesAccentuees(const std::string& s) {
  std::string r = s;
  for (char& c : r) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z')
      c = static_cast<char>(b + 32);
    else if (b >= 0xC0 && b <= 0xDE && b != 0xD7)  // À..Þ without ×
      c = static_cast<char>(b + 0x20);
    else if (b == 0x8A || b == 0x8C || b == 0x8E)  // Š Œ Ž
      c = static_cast<char>(b + 0x10);
    else if (b == 0x9F)  // Ÿ
      c = static_cast<char>(0xFF);
  }
  return r;
}

std::string NomPersonneAffiche(const std::string& nom) {
  return MajusculesAccentuees(ApostrophesSimples(nom));
}

std::string PrenomAffiche(const std::string& prenom) {
  // Used here for its blanks: leading ones go and inner runs shrink to one. Its ASCII-only casing
  // is redone below, where accents and hyphens count: "éLODIE-anne" ends as "Élodie-Anne".
  const std::string mots = CapitaliserMots(ApostrophesSimples(prenom));
  std::string r;
  bool debutMot = true;
  for (char c : mots) {
    const std::string lettre(1, c);
    r += debutMot ? MajusculesAccentuees(lettre) : MinusculesAccentuees(lettre);
    debutMot = c == ' ' || c == '-';  // "Jean-Paul"
  }
  return r;
}

std::string NomPrenomAffiches(const std::string& nom, const std::string& prenom) {
  // The outer trim removes the joining space when either part is empty, so a lone name has no
  // stray blank.
  return Rogner(NomPersonneAffiche(Rogner(nom)) + " " + PrenomAffiche(prenom));
}

bool EstAbsent(const std::string& nom) { return Minuscules(Rogner(nom)) == "absent"; }

std::string SansAbsent(const std::string& nom) { return EstAbsent(nom) ? std::string() : nom; }

std::string CapitaliserMots(const std::string& s) {
  std::string r;
  bool debutMot = true, espace = false;
  for (char c : s) {
    if (c == ' ') {
      // A space is only noted here and written before the next letter, so a run of spaces gives
      // one. Leading ones are dropped since r is still empty; trailing ones leave a single space.
      if (!r.empty()) espace = true;
      debutMot = true;
      continue;
    }
    if (espace) r += ' ', espace = false;
    r += debutMot ? MajusculeCar(c) : MinusculeCar(c);
    debutMot = false;
  }
  if (espace) r += ' ';
  return r;
}

std::string Initiales(const std::string& name) {
  const std::string t = Rogner(name);
  if (t.empty()) return {};
  std::string r(1, t[0]);
  // Stops one short of the end because each separator looks at the character after it. "Jean-Paul
  // Roux" gives "JPR"; the first character is taken with its case unchanged.
  for (size_t i = 0; i + 1 < t.size(); ++i)
    if (t[i] == ' ' || t[i] == '-') r += MajusculeCar(t[i + 1]);
  return r;
}

std::string BrouillerHexa(const std::string& s, const std::string& key) {
  if (key.empty()) throw std::invalid_argument(talvo::cp("clé vide"));
  static const char digits[] = "0123456789ABCDEF";
  std::string r;
  r.reserve(2 * s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // The key repeats along the text. "A" (0x41) with key "B" (0x42) gives 0x03, written "03";
    // DebrouillerHexa applies the same XOR to return to 0x41.
    const auto b = static_cast<unsigned char>(s[i] ^ key[i % key.size()]);
    r += digits[b >> 4];
    r += digits[b & 15];
  }
  return r;
}

std::string DebrouillerHexa(const std::string& hex, const std::string& key) {
  if (key.empty()) throw std::invalid_argument(talvo::cp("clé vide"));
  std::string r;
  r.reserve(hex.size() / 2 + 1);
  for (size_t i = 0, p = 0; i < hex.size(); i += 2, ++p) {
    // With an odd length the last piece is a single digit, read as a value from 0 to 15.
    const std::string pair = hex.substr(i, 2);
    int v = 0;
    for (char c : pair) {
      const int h = Hexa(c);
      if (h < 0) throw ErreurConversion("'" + pair + talvo::cp("' n'est pas une valeur hexadécimale valide"));
      v = v * 16 + h;
    }
    // p counts decoded bytes, not hexadecimal digits, which keeps the key in step with
    // BrouillerHexa.
    r += static_cast<char>(v ^ static_cast<unsigned char>(key[p % key.size()]));
  }
  return r;
}

std::string GradeArbitre(int n) {
  static const char* const grades[] = {"", "AC", "AR", "AN", "AI", "AC st", "AR st"};
  return n >= 0 && n <= 6 ? grades[n] : "";
}

bool MessageFeuilleBloquee(talvo::MessageService& messages) {
  talvo::Message m;
  m.kind = talvo::MsgKind::Warning;
  m.caption = talvo::cp("Feuille bloquée");
  m.text = talvo::cp("La feuille est bloquée, plus aucune modification n'est possible.\r\rAbandon");
  m.buttons = {talvo::MsgButton::Ok};
  m.style.background = 0xFF0000;
  m.style.textColour = 0xFFFFFF;
  m.style.bold = true;
  m.style.handCursor = true;
  // There is a single button, so the answer is not looked at.
  messages.Show(m);
  return true;
}
