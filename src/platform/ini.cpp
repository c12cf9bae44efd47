/*
 * Reads and edits INI files as a list of lines. Nothing is cached: each call of IniFile loads the
 * file through Charger, which has Analyser sort the lines into headers, keys and others, then
 * looks names up with Trouver and TrouverCle. Edits change that list and Enregistrer writes all of
 * it back, so comments and unrecognised lines survive. Names are compared trimmed and without
 * regard to case.
 */
#include "platform/ini.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/atomic_file.h"

namespace talvo {
namespace {

// Case folding of code page 1252 letters (ASCII, Latin-1 and the few letters of 0x80-0x9F).
unsigned char Replier(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
  // É (0xC9) becomes é (0xE9). 0xD7 is the multiplication sign, and adding 0x20 would turn it into
  // the division sign.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
  // The lower case of these letters is not 0x20 away, so each pair is spelled out.
  switch (c) {
    case 0x8A:
      return 0x9A;
    case 0x8C:
      return 0x9C;
    case 0x8E:
      return 0x9E;
    case 0x9F:
      return 0xFF;
    default:
      return c;
  }
}

// Folding maps one byte to one byte, so texts of different lengths can never be equal.
bool Egal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Replier(static_cast<unsigned char>(a[i])) != Replier(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The result is a view into the caller's text, which must outlive it.
std::string_view Rogner(std::string_view s) {
  const auto blanc = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blanc(s.front())) s.remove_prefix(1);
  while (!s.empty() && blanc(s.back())) s.remove_suffix(1);
  return s;
}

// Only texte is written back to the file; nom and valeur serve lookups, so changing them alone
// saves nothing.
struct Ligne {
  enum Genre { Autre, Section, Cle } genre = Autre;
  std::string texte;  // the line as it is in the file (no line end)
  std::string nom;    // section or key name
  std::string valeur;
};

struct Contenu {
  std::vector<Ligne> lignes;
  bool existe = false;

  // [first, end) line range of the first section of that name (first is the header); npos if none
  std::pair<size_t, size_t> Trouver(std::string_view section) const {
    // For the lines "[A]", "x=1", "[B]", section A gives {0, 2}. If a name is repeated, later
    // sections of that name are not looked at.
    for (size_t i = 0; i < lignes.size(); ++i) {
      if (lignes[i].genre != Ligne::Section || !Egal(lignes[i].nom, Rogner(section))) continue;
      size_t fin = i + 1;
      while (fin < lignes.size() && lignes[fin].genre != Ligne::Section) ++fin;
      return {i, fin};
    }
    return {std::string::npos, std::string::npos};
  }

  // The first line with that key wins. The index is into the whole of lignes, so callers can edit
  // or erase there directly.
  size_t TrouverCle(std::string_view section, std::string_view key) const {
    const auto [debut, fin] = Trouver(section);
    if (debut == std::string::npos) return std::string::npos;
    for (size_t i = debut + 1; i < fin; ++i)
      if (lignes[i].genre == Ligne::Cle && Egal(lignes[i].nom, Rogner(key))) return i;
    return std::string::npos;
  }
};

void Analyser(Ligne& l) {
  const std::string_view s = Rogner(l.texte);
  if (s.empty() || s.front() == ';') return;
  if (s.front() == '[') {
    const size_t fin = s.find(']');
    if (fin == std::string_view::npos) return;  // not a header
    l.genre = Ligne::Section;
    // Text after the ']' is ignored: "[ Abc ] x" gives the name "Abc".
    l.nom = std::string(Rogner(s.substr(1, fin - 1)));
    return;
  }
  const size_t egal = s.find('=');
  // The line is already trimmed, so an '=' past position 0 guarantees a name that is not empty.
  // The first '=' splits: "a = b=c" gives key "a" and value "b=c".
  if (egal == std::string_view::npos || egal == 0) return;  // garbage
  l.genre = Ligne::Cle;
  l.nom = std::string(Rogner(s.substr(0, egal)));
  l.valeur = std::string(Rogner(s.substr(egal + 1)));
}

Contenu Charger(const std::filesystem::path& path) {
  Contenu c;
  std::string octets;
  // A file that cannot be read yields no lines, so lookups find nothing and the readers return
  // their defaults.
  if (!LireFichier(path, octets)) return c;
  c.existe = true;
  std::string_view v(octets);
  // Left in place, a UTF-8 byte order mark would hide a '[' at the start of the first line. It is
  // not kept in texte, so a save drops it.
  if (v.substr(0, 3) == "\xEF\xBB\xBF") v.remove_prefix(3);
  while (!v.empty()) {
    const size_t nl = v.find('\n');
    std::string_view ligne = v.substr(0, nl);
    // A last line without a line end still counts, and a final line end adds no empty line after
    // it.
    v.remove_prefix(nl == std::string_view::npos ? v.size() : nl + 1);
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    c.lignes.push_back({Ligne::Autre, std::string(ligne), {}, {}});
  }
  for (auto& l : c.lignes) Analyser(l);
  return c;
}

// Every line gets CR LF, the last one included, even if the file was read with bare LF.
bool Enregistrer(const std::filesystem::path& path, const Contenu& c) {
  std::string out;
  for (const auto& l : c.lignes) {
    out += l.texte;
    out += "\r\n";
  }
  return static_cast<bool>(EcrireFichierAtomique(path, out));
}

bool SansFinDeLigne(std::string_view s) {
  // The length is given because the NUL would otherwise end the literal and drop out of the
  // search.
  return s.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool SectionValide(std::string_view s) {
  s = Rogner(s);
  // Analyser ends the name at the first ']', so such a name could not be read back.
  return !s.empty() && SansFinDeLigne(s) && s.find(']') == std::string_view::npos;
}

bool CleValide(std::string_view k) {
  k = Rogner(k);
  // Analyser would cut the name at '=', and take a leading '[' for a header or a leading ';' for a
  // comment.
  return !k.empty() && SansFinDeLigne(k) && k.find('=') == std::string_view::npos && k.front() != '[' &&
         k.front() != ';';
}

// Quotes around a whole value are not part of it.
std::string_view SansGuillemets(std::string_view v) {
  // The size test keeps a lone quote from being taken as both the opening and the closing one.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// A whole decimal number that fits an int, else nothing.
std::optional<int> Entier(std::string_view s) {
  s = Rogner(s);
  bool negatif = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negatif = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  int64_t n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
    // Checking after each digit keeps n far below the int64_t limit. The extra 1 lets
    // "-2147483648" through, as its digits are read before the sign is applied; "2147483648" is
    // turned down by the range test below.
    if (n > int64_t{INT_MAX} + 1) return std::nullopt;
  }
  if (negatif) n = -n;
  if (n < INT_MIN || n > INT_MAX) return std::nullopt;
  return static_cast<int>(n);
}

}  // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  const Contenu c = Charger(path_);
  const size_t i = c.TrouverCle(section, key);
  // Only a missing key gives the default: "key=" returns an empty string.
  if (i == std::string::npos) return std::string(def);
  return std::string(SansGuillemets(c.lignes[i].valeur));
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
  const Contenu c = Charger(path_);
  const size_t i = c.TrouverCle(section, key);
  if (i == std::string::npos) return def;
  // Unlike a text, an empty value or one that is not a whole number also falls back to the
  // default.
  return Entier(SansGuillemets(c.lignes[i].valeur)).value_or(def);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  // Any number other than 0 is true; a word such as "true" is no number and gives the default.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::SectionExists(std::string_view section) const {
  return Charger(path_).Trouver(section).first != std::string::npos;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  return Charger(path_).TrouverCle(section, key) != std::string::npos;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  const Contenu c = Charger(path_);
  std::vector<std::string> cles;
  const auto [debut, fin] = c.Trouver(section);
  if (debut == std::string::npos) return cles;
  for (size_t i = debut + 1; i < fin; ++i) {
    if (c.lignes[i].genre != Ligne::Cle) continue;
    bool deja = false;  // a repeated key is one key (its first line)
    for (const auto& k : cles) deja = deja || Egal(k, c.lignes[i].nom);
    if (!deja) cles.emplace_back(c.lignes[i].nom);
  }
  return cles;
}

std::vector<std::string> IniFile::ReadSections() const {
  const Contenu c = Charger(path_);
  std::vector<std::string> sections;
  for (const auto& l : c.lignes) {
    if (l.genre != Ligne::Section) continue;
    bool deja = false;
    for (const auto& s : sections) deja = deja || Egal(s, l.nom);
    if (!deja) sections.emplace_back(l.nom);
  }
  return sections;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  // a line end or NUL in a name or value would change other keys of the file
  if (!SectionValide(section) || !CleValide(key) || !SansFinDeLigne(value)) return false;
  Contenu c = Charger(path_);
  const std::string_view nomCle = Rogner(key);
  const size_t i = c.TrouverCle(section, key);
  if (i != std::string::npos) {
    Ligne& l = c.lignes[i];
    l.texte = l.nom + "=" + std::string(value);  // the key keeps its spelling
  } else {
    // The name and value fields can stay empty because the list is saved and dropped without
    // another lookup of this line.
    Ligne nouvelle{Ligne::Cle, std::string(nomCle) + "=" + std::string(value), {}, {}};
    auto [debut, fin] = c.Trouver(section);
    if (debut == std::string::npos) {
      // A blank line sets the new section apart, unless the file is empty or already ends with
      // one.
      if (!c.lignes.empty() && !Rogner(c.lignes.back().texte).empty()) c.lignes.push_back({});
      c.lignes.push_back({Ligne::Section, "[" + std::string(Rogner(section)) + "]", {}, {}});
      c.lignes.push_back(std::move(nouvelle));
    } else {
      // after the section's last key, before the blank lines that end it
      size_t pos = fin;
      // With "[A]", "x=1", "", "[B]", fin is 3 and pos steps back to 2, so the key lands after
      // "x=1" and the blank stays before "[B]". Stopping at debut + 1 keeps the key below its
      // header.
      while (pos > debut + 1 && c.lignes[pos - 1].genre == Ligne::Autre &&
             Rogner(c.lignes[pos - 1].texte).empty())
        --pos;
      c.lignes.insert(c.lignes.begin() + static_cast<std::ptrdiff_t>(pos), std::move(nouvelle));
    }
  }
  return Enregistrer(path_, c);
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
  Contenu c = Charger(path_);
  const size_t i = c.TrouverCle(section, key);
  // Nothing to delete counts as success, and the file is left untouched.
  if (i == std::string::npos) return true;
  c.lignes.erase(c.lignes.begin() + static_cast<std::ptrdiff_t>(i));
  return Enregistrer(path_, c);
}

bool IniFile::EraseSection(std::string_view section) {
  Contenu c = Charger(path_);
  const auto [debut, fin] = c.Trouver(section);
  if (debut == std::string::npos) return true;
  // The range runs up to the next header, so comments and blank lines inside the section go with
  // it.
  c.lignes.erase(c.lignes.begin() + static_cast<std::ptrdiff_t>(debut),
                 c.lignes.begin() + static_cast<std::ptrdiff_t>(fin));
  return Enregistrer(path_, c);
}

}  // namespace talvo
