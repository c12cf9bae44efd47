/*
 * Holds the cell grid that the workbook readers fill, the rules that turn raw values into
 * displayed text, and the entry points for reading and writing a file. Reading checks the size,
 * loads the whole file and picks the reader from the first bytes, not from the extension. Cells
 * live in a hash map keyed by row and column, where a missing key means an empty cell. Writing
 * builds the workbook in a temporary neighbour, reads it back and passes the bytes to the atomic
 * writer, so the target is not touched before the library has closed without error.
 */
#include "platform/excel/classeur_excel.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/excel/formats_dates.h"

namespace talvo::excel {

namespace {

// Cellule returns references, so a miss needs an empty string that outlives the call.
const std::string kVide;

// the key Feuille::PourChaqueCellule reads back
uint64_t Cle(int ligne, int colonne) {
  // Columns stop at 16384 and so fit the low 16 bits, which keeps keys distinct: M4 is (4 << 16) |
  // 13 = 262157.
  return (static_cast<uint64_t>(ligne) << 16) | static_cast<uint64_t>(colonne);
}

// Days from 1 January 1970 to a civil date (proleptic Gregorian), and back.
int64_t JoursDepuisCivil(int64_t a, int m, int j) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  a -= m <= 2;
  // C++ division truncates towards zero, so the - 399 is needed to round negative years down.
  const int64_t ere = (a >= 0 ? a : a - 399) / 400;
  const int64_t ae = a - ere * 400;
  const int64_t jA = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + j - 1;
  const int64_t jE = ae * 365 + ae / 4 - ae / 100 + jA;
  // The constant makes 1 January 1970 day 0: there ere is 4 and jE is 135080, and 584388 + 135080
  // = 719468.
  return ere * 146097 + jE - 719468;
}
void CivilDepuisJours(int64_t z, int64_t& a, int& m, int& j) {
  z += 719468;
  const int64_t ere = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t jE = z - ere * 146097;
  // Leap days are taken out before dividing by 365, so that the last day of a leap year stays in
  // its year: day 1460 gives 1459 / 365 = 3, not 4.
  const int64_t ae = (jE - jE / 1460 + jE / 36524 - jE / 146096) / 365;
  a = ae + ere * 400;
  const int64_t jA = jE - (365 * ae + ae / 4 - ae / 100);
  const int64_t mp = (5 * jA + 2) / 153;
  j = static_cast<int>(jA - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  a += m <= 2;
}

std::string Date(int64_t a, int m, int j) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", j, m, static_cast<int>(a));
  return b;
}

}  // namespace

// Writes ligne and colonne only on success. Letters count in base 26 with A as 1, so XFD is 24 *
// 676 + 6 * 26 + 4 = 16384, the last column. Small letters are refused, and a fourth letter fails
// in the digit loop.
bool ReferenceCellule(std::string_view ref, int& ligne, int& colonne) {
  size_t i = 0;
  int c = 0;
  while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && i < 3) c = c * 26 + (ref[i++] - 'A' + 1);
  if (i == 0 || i == ref.size()) return false;
  int l = 0;
  for (size_t k = i; k < ref.size(); ++k) {
    // Seven digits at most keep l far from overflowing an int before the bounds are tested.
    if (ref[k] < '0' || ref[k] > '9' || k - i >= 7) return false;
    l = l * 10 + (ref[k] - '0');
  }
  if (c < 1 || c > kColonnesMax || l < 1 || l > kLignesMax) return false;
  ligne = l;
  colonne = c;
  return true;
}

std::optional<bool> CaseCochee(std::string_view cellule) {
  const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xA0'; };
  while (!cellule.empty() && blanc(cellule.front())) cellule.remove_prefix(1);
  while (!cellule.empty() && blanc(cellule.back())) cellule.remove_suffix(1);
  // Trimming comes first, so a cell holding only blanks, 0xA0 (the non-breaking space) included,
  // is compared as "" and reads as not ticked.
  std::string t(cellule);
  for (char& c : t)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const char* oui : {"vrai", "true", "1", "oui", "x"})
    if (t == oui) return true;
  for (const char* non : {"faux", "false", "0", "non", ""})
    if (t == non) return false;
  return std::nullopt;
}

std::string TexteNombre(double v) {
  if (!std::isfinite(v)) return "#NOMBRE!";
  // Catches negative zero as well, which the format below would print as "-0".
  if (v == 0) return "0";
  char b[40];
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0,3. Very large values
  // take an exponent, 1e20 giving "1e+20".
  std::snprintf(b, sizeof b, "%.15g", v);
  std::string s(b);
  for (char& ch : s)
    if (ch == '.') ch = ',';
  return s;
}

std::string TexteDateSerie(double serie, bool base1904) {
  // The empty result lets LecteurFeuille::Nombre fall back to the plain number, so 0.5 in a date
  // format shows as 0,5. The bounds also keep the cast below in range.
  if (!std::isfinite(serie) || serie < 1 || serie >= 2958466) return {};
  const auto jours = static_cast<int64_t>(std::floor(serie));
  if (base1904) {
    int64_t a;
    int m, j;
    // The first day of this system counts as 0, so serial 1 gives 02/01/1904.
    CivilDepuisJours(JoursDepuisCivil(1904, 1, 1) + jours, a, m, j);
    return Date(a, m, j);
  }
  if (jours == 60) return "29/02/1900";  // the day the 1900 system counts and the calendar does not
  int64_t a;
  int m, j;
  // Serial 59 is 31/12/1899 plus 59 days, 28/02/1900. Past 60 the extra day has been counted, so
  // the base moves back by one and 61 gives 01/03/1900.
  CivilDepuisJours(JoursDepuisCivil(1899, 12, jours < 60 ? 31 : 30) + jours, a, m, j);
  return Date(a, m, j);
}

bool FormatDate(std::string_view code) {
  // quoted texts, escaped characters and [..] blocks (colours, locales) say nothing of the kind
  std::string s;
  bool guillemet = false;
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '"') {
      guillemet = !guillemet;
      continue;
    }
    if (guillemet) continue;
    // Each of these marks acts on the character after it, which must be skipped too: the d of "\d"
    // is a literal, not a day.
    if (c == '\\' || c == '_' || c == '*') {
      ++i;
      continue;
    }
    if (c == '[') {
      const size_t f = code.find(']', i);
      // An unclosed bracket ends the scan, and what was gathered before it still decides.
      if (f == std::string_view::npos) break;
      i = f;
      continue;
    }
    s += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  // The letter m is not looked for because it also means minutes: "mm:ss" is no date, and "mmm yy"
  // is one through its y.
  return s.find('d') != std::string::npos || s.find('y') != std::string::npos;
}

// LireGlobaux asks this only for a number the workbook does not define itself.
bool IdentifiantDate(int id) {
  return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

// The reference points into the map and holds until that cell is set again or erased. Rows past
// the last need no test, since Poser stores none there.
const std::string& Feuille::Cellule(int ligne, int colonne) const {
  if (ligne < 1 || colonne < 1 || colonne > kColonnesMax) return kVide;
  const auto it = cellules_.find(Cle(ligne, colonne));
  return it == cellules_.end() ? kVide : it->second;
}

const std::string& Feuille::Cellule(std::string_view reference) const {
  int l = 0, c = 0;
  if (!ReferenceCellule(reference, l, c)) return kVide;
  return Cellule(l, c);
}

// Positions outside the sheet are dropped in silence. An empty text erases the cell, so that the
// map holds non-empty cells only. The last row and column only ever grow: erasing the furthest
// cell does not bring them back.
void Feuille::Poser(int ligne, int colonne, std::string texte) {
  if (ligne < 1 || colonne < 1 || colonne > kColonnesMax || ligne > kLignesMax) return;
  if (texte.empty()) {
    cellules_.erase(Cle(ligne, colonne));
    return;
  }
  cellules_[Cle(ligne, colonne)] = std::move(texte);
  if (ligne > derniereLigne_) derniereLigne_ = ligne;
  if (colonne > derniereColonne_) derniereColonne_ = colonne;
}

const Feuille* Classeur::Numero(int i) const {
  if (i < 1 || i > NombreFeuilles()) return nullptr;
  // The pointer goes into the vector, so it does not survive sheets being added or cleared.
  return &feuilles[static_cast<size_t>(i - 1)];
}

const Feuille* Classeur::Nommee(std::string_view nom) const {
  for (const Feuille& f : feuilles)
    if (f.nom == nom) return &f;
  return nullptr;
}

Format FormatDesOctets(std::string_view d) {
  // Any zip archive passes here: Xlsx says how the bytes begin, not that a workbook is inside.
  if (d.size() >= 4 && d.substr(0, 4) == std::string_view("PK\x03\x04", 4)) return Format::Xlsx;
  if (d.size() >= 4 && d.substr(0, 4) == std::string_view("PK\x05\x06", 4))
    return Format::Xlsx;  // empty archive
  if (d.size() >= 8 && d.substr(0, 8) == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
    return Format::Xls;
  return Format::Inconnu;
}

Status LireClasseur(const std::filesystem::path& chemin, Classeur& c, const Limites& l) {
  // Cleared before the checks, so a refusal below does not leave the sheets of an earlier read.
  c.feuilles.clear();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(chemin, ec)) return Status::Fail(cp("fichier introuvable"));
  const auto taille = std::filesystem::file_size(chemin, ec);
  if (ec) return Status::Fail(cp("fichier illisible"));
  // Tested before loading, so an oversized file is not brought into memory. The zip limit serves
  // .xls files too.
  if (taille > l.zip.tailleTotaleMax) return Status::Fail(cp("fichier trop volumineux"));
  std::string octets;
  if (Status s = LireFichier(chemin, octets); !s) return s;
  switch (FormatDesOctets(octets)) {
    case Format::Xlsx:
      return LireOctetsXlsx(octets, c, l);
    case Format::Xls:
      return LireOctetsXls(octets, c, l);
    case Format::Inconnu:
      break;
  }
  return Status::Fail(cp("ce n'est pas un classeur Excel (.xlsx, .xlsm ou .xls)"));
}

// ---- writing

namespace {

// A worksheet name the library accepts: forbidden characters replaced, 31 characters at most.
std::string NomFeuilleEcrite(const std::string& nom, size_t rang) {
  std::string s;
  for (char ch : nom) s += std::string_view("[]:*?/\\").find(ch) == std::string_view::npos ? ch : '_';
  // The name is still in code page 1252 here, one byte per character, so the cut cannot split one.
  // Conversion to UTF-8 has to come after it.
  if (s.size() > 31) s.resize(31);
  if (s.empty()) s = "Feuil" + std::to_string(rang + 1);
  return Cp1252VersUtf8(s);
}

}  // namespace

namespace {

// A whole number of at most 15 digits without a leading zero ("0" itself is one).
bool EntierEcrit(const std::string& t) {
  // The text must not be empty, as t[0] is read at once; EcrireClasseur skips empty cells first.
  // "007" is refused because its zeros would be lost, and 15 digits fit a double exactly.
  size_t i = t[0] == '-' ? 1 : 0;
  if (i >= t.size() || t.size() - i > 15 || (t[i] == '0' && t.size() - i > 1)) return false;
  for (; i < t.size(); ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return t != "-0";
}

}  // namespace

Status EcrireClasseur(const std::filesystem::path& chemin, const std::vector<FeuilleEcrite>& feuilles,
                      bool memoireConstante) {
  if (feuilles.empty()) return Status::Fail(cp("classeur sans feuille"));
  std::filesystem::path temp = chemin;
  // The process id keeps two processes writing the same workbook from sharing a temporary file.
  temp += ".ecriture" + std::to_string(::getpid());
  lxw_workbook_options o{};
  o.constant_memory = memoireConstante ? LXW_TRUE : LXW_FALSE;
  // The options take a bare pointer, so the path needs a named string that is still alive when the
  // workbook is created.
  const std::string dossierTemp = std::filesystem::temp_directory_path().string();
  o.tmpdir = const_cast<char*>(dossierTemp.c_str());
  lxw_workbook* wb = workbook_new_opt(temp.c_str(), &o);
  if (!wb) return Status::Fail(cp("impossible de créer le classeur"));
  // A failure only ends the loops. Control must still reach workbook_close, which also frees the
  // workbook.
  bool ok = true;
  for (size_t i = 0; i < feuilles.size() && ok; ++i) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, NomFeuilleEcrite(feuilles[i].nom, i).c_str());
    if (!ws) {
      ok = false;
      break;
    }
    const FeuilleEcrite& fe = feuilles[i];
    const auto& lignes = fe.lignes;
    // By row from 1, so that one format serves the row, its cells and a merge starting there. The
    // library itself counts rows and columns from 0.
    std::map<int, lxw_format*> formats;
    for (const auto& [ligne, st] : fe.styles) {
      if (ligne < 1 || ligne > kLignesMax) continue;
      lxw_format* f = workbook_add_format(wb);
      if (!st.police.empty()) format_set_font_name(f, Cp1252VersUtf8(st.police).c_str());
      if (st.taille > 0) format_set_font_size(f, st.taille);
      if (st.gras) format_set_bold(f);
      if (st.fond) {
        format_set_bg_color(f, static_cast<lxw_color_t>(*st.fond));
        format_set_pattern(f, LXW_PATTERN_SOLID);
      }
      if (st.centre) {
        format_set_align(f, LXW_ALIGN_CENTER);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
      }
      formats[ligne] = f;
      worksheet_set_row(ws, static_cast<lxw_row_t>(ligne - 1), LXW_DEF_ROW_HEIGHT, f);
    }
    auto format = [&formats](size_t r) {
      const auto it = formats.find(static_cast<int>(r) + 1);
      return it == formats.end() ? nullptr : it->second;
    };
    for (const auto& [col, largeur] : fe.largeurs)
      if (col >= 1 && col <= kColonnesMax)
        worksheet_set_column(ws, static_cast<lxw_col_t>(col - 1), static_cast<lxw_col_t>(col - 1), largeur,
                             nullptr);
    for (size_t r = 0; r < lignes.size() && ok; ++r)
      for (size_t col = 0; col < lignes[r].size() && col < static_cast<size_t>(kColonnesMax); ++col) {
        const std::string& t = lignes[r][col];
        if (t.empty()) continue;
        const bool texte = std::find(fe.colonnesTexte.begin(), fe.colonnesTexte.end(),
                                     static_cast<int>(col) + 1) != fe.colonnesTexte.end();
        lxw_error e;
        // 3400024 becomes a number, while 007 and 2,5 stay texts.
        if (fe.nombres && !texte && EntierEcrit(t))
          e = worksheet_write_number(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(col), std::stod(t),
                                     format(r));
        else
          e = worksheet_write_string(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(col),
                                     Cp1252VersUtf8(t).c_str(), format(r));
        if (e != LXW_NO_ERROR) {
          ok = false;
          break;
        }
      }
    // Ranges that are reversed, outside the sheet or a single cell are passed over rather than
    // failing the whole write.
    for (const Plage& p : fe.fusions) {
      if (!ok) break;
      if (p.ligne1 < 1 || p.colonne1 < 1 || p.ligne2 > kLignesMax || p.colonne2 > kColonnesMax ||
          p.ligne2 < p.ligne1 || p.colonne2 < p.colonne1 ||
          (p.ligne1 == p.ligne2 && p.colonne1 == p.colonne2))
        continue;
      const size_t r = static_cast<size_t>(p.ligne1 - 1), c = static_cast<size_t>(p.colonne1 - 1);
      // The merge writes its own text into the first cell, so that cell's text is given again; an
      // empty one would blank it.
      const std::string t = r < lignes.size() && c < lignes[r].size() ? lignes[r][c] : std::string();
      if (worksheet_merge_range(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                static_cast<lxw_row_t>(p.ligne2 - 1), static_cast<lxw_col_t>(p.colonne2 - 1),
                                Cp1252VersUtf8(t).c_str(), format(r)) != LXW_NO_ERROR)
        ok = false;
    }
  }
  const lxw_error fin = workbook_close(wb);
  std::error_code ec;
  if (!ok || fin != LXW_NO_ERROR) {
    std::filesystem::remove(temp, ec);
    return Status::Fail(cp("écriture du classeur impossible"));
  }
  std::string octets;
  Status s = LireFichier(temp, octets);
  // Removed before the read's result is looked at, so neither outcome leaves the temporary file
  // behind.
  std::filesystem::remove(temp, ec);
  if (!s) return s;
  return EcrireFichierAtomique(chemin, octets);
}

}  // namespace talvo::excel
