/*
 * Holds a text grid in memory, saves and loads any Grille as plain text, and sorts its rows in
 * French order. The text form is the column count, the row count, then one line per cell, column
 * after column; TexteGrille and LireTexteGrille must keep the same order. File failures leave as
 * ErreurEntreeSortie. Two independent helpers sort integers and choose a readable text colour.
 */
#include "core/grille.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "core/fichiers.h"
#include "core/texte.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"

namespace {

// Leading decimal number of a count line; false when the line does not start with one or when it
// exceeds what any file could hold.
bool LireCompte(const std::string& ligne, int& n) {
  const std::string t = Rogner(ligne);
  long long v = 0;
  size_t i = 0;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
    v = v * 10 + (t[i] - '0');
    // Tested after each digit, so v stays far below overflow however long the number is.
    if (v > 1000000) return false;
  }
  n = static_cast<int>(v);
  return i > 0;
}

// Lower case without accents, for the first pass of the comparison.
std::string Base(const std::string& s) {
  // Ligatures become two letters, so that "œuvre" compares as "oeuvre"; a result can thus be
  // longer than its source.
  std::string r;
  for (char c : SansAccents(s)) {
    switch (static_cast<unsigned char>(c)) {
      case 0xC6:
      case 0xE6:
        r += "ae";
        break;
      case 0x8C:
      case 0x9C:
        r += "oe";
        break;
      case 0xDF:
        r += "ss";
        break;
      case 0x8A:
        r += '\x9A';
        break;
      case 0x8E:
        r += '\x9E';
        break;
      case 0x9F:
        r += 'y';
        break;
      default:
        r += MinusculeCar(c);
    }
  }
  return r;
}

// Capitals of ASCII and Latin-1 (accented ones too) in lower case: the tie-break between texts equal
// without accents.
std::string MinusculesLatin1(const std::string& s) {
  std::string r = s;
  for (char& c : r) {
    const auto u = static_cast<unsigned char>(c);
    // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case; adding
    // 0x20 would turn it into the division sign.
    if ((u >= 0xC0 && u <= 0xDE && u != 0xD7))
      c = static_cast<char>(u + 0x20);
    else
      c = MinusculeCar(c);
  }
  return r;
}

// Case-insensitive comparison in the order a French reader expects: letters first compared without
// accents, accents deciding only between otherwise equal texts.
int ComparerSansCasse(const std::string& a, const std::string& b) {
  const int base = Base(a).compare(Base(b));
  if (base != 0) return base;
  return MinusculesLatin1(a).compare(MinusculesLatin1(b));
}

}  // namespace

// Cells inside both the old and new sizes keep their text, new ones are empty, and negative sizes
// count as 0. A new vector is needed because a cell's index depends on the width: going from 3
// columns to 2, column 1 of row 1 moves from index 4 to index 3.
void GrilleMemoire::FixerTaille(int colonnes, int lignes) {
  colonnes = std::max(colonnes, 0);
  lignes = std::max(lignes, 0);
  std::vector<std::string> c(static_cast<size_t>(colonnes) * static_cast<size_t>(lignes));
  for (int l = 0; l < std::min(lignes, lignes_); ++l)
    for (int k = 0; k < std::min(colonnes, colonnes_); ++k)
      c[static_cast<size_t>(l) * colonnes + k] = std::move(cellules_[static_cast<size_t>(l) * colonnes_ + k]);
  cellules_ = std::move(c);
  colonnes_ = colonnes;
  lignes_ = lignes;
}

// Outside the grid a read gives an empty text, and FixerCellule ignores the write.
std::string GrilleMemoire::Cellule(int colonne, int ligne) const {
  if (colonne < 0 || ligne < 0 || colonne >= colonnes_ || ligne >= lignes_) return {};
  return cellules_[static_cast<size_t>(ligne) * colonnes_ + colonne];
}

void GrilleMemoire::FixerCellule(int colonne, int ligne, const std::string& texte) {
  if (colonne < 0 || ligne < 0 || colonne >= colonnes_ || ligne >= lignes_) return;
  cellules_[static_cast<size_t>(ligne) * colonnes_ + colonne] = texte;
}

std::string TexteGrille(const Grille& grille) {
  const int colonnes = grille.NombreColonnes(), lignes = grille.NombreLignes();
  std::string texte = std::to_string(colonnes) + "\r\n" + std::to_string(lignes) + "\r\n";
  for (int c = 0; c < colonnes; ++c)
    for (int l = 0; l < lignes; ++l) {
      std::string cellule = grille.Cellule(c, l);
      // Each cell must fill exactly one line, or every cell after it would shift on reading; line
      // breaks inside a cell therefore become spaces.
      std::replace(cellule.begin(), cellule.end(), '\r', ' ');
      std::replace(cellule.begin(), cellule.end(), '\n', ' ');
      texte += cellule + "\r\n";
    }
  return texte;
}

void EnregistrerGrille(const Grille& grille, const std::string& fichier) {
  const talvo::Status s = talvo::EcrireFichierAtomique(CheminSysteme(fichier), TexteGrille(grille));
  if (!s) throw ErreurEntreeSortie(s.message);
}

void LireTexteGrille(Grille& grille, const std::string& octets, const std::string& fichier) {
  // All checks come before FixerTaille, so a refused text leaves the grid untouched. 3 columns by
  // 2 rows need at least 8 lines, two counts and six cells; further lines are ignored. The product
  // is taken in 64 bits, beyond the reach of two counts capped at a million.
  const std::vector<std::string> lignes = DecouperEnListe(octets, "");
  int colonnes = 0, rangs = 0;
  if (lignes.size() < 2 || !LireCompte(lignes[0], colonnes) || !LireCompte(lignes[1], rangs) ||
      static_cast<unsigned long long>(colonnes) * static_cast<unsigned long long>(rangs) > lignes.size() - 2)
    throw ErreurEntreeSortie(talvo::cp("Le fichier \"") + fichier +
                             talvo::cp("\" est endommagé ou incomplet : la grille n'a pas été chargée."));
  grille.FixerTaille(colonnes, rangs);
  size_t i = 2;
  for (int c = 0; c < colonnes; ++c)
    for (int l = 0; l < rangs; ++l) grille.FixerCellule(c, l, lignes[i++]);
}

void ChargerGrille(Grille& grille, const std::string& fichier) {
  std::string octets;
  const talvo::Status s = talvo::LireFichier(CheminSysteme(fichier), octets);
  if (!s) throw ErreurEntreeSortie(s.message);
  LireTexteGrille(grille, octets, fichier);
}

// Row 0 stays in place as the heading. The other rows are copied out, sorted, then written back,
// which needs only the cell access of Grille. Equal keys are settled by the cells from left to
// right, and rows still equal keep their order.
void TrierLignesGrille(Grille& grille, int colA, int colB) {
  const int colonnes = grille.NombreColonnes(), lignes = grille.NombreLignes();
  if (lignes < 2) return;
  struct Rang {
    std::string cle;
    std::vector<std::string> cellules;
  };
  std::vector<Rang> rangs;
  for (int l = 1; l < lignes; ++l) {
    // The two texts are joined without a separator, so "ab" with "c" and "a" with "bc" give the
    // same key.
    Rang r{grille.Cellule(colA, l) + grille.Cellule(colB, l), {}};
    for (int c = 0; c < colonnes; ++c) r.cellules.push_back(grille.Cellule(c, l));
    rangs.push_back(std::move(r));
  }
  std::stable_sort(rangs.begin(), rangs.end(), [](const Rang& a, const Rang& b) {
    if (const int k = ComparerSansCasse(a.cle, b.cle)) return k < 0;
    for (size_t c = 0; c < a.cellules.size(); ++c)
      if (const int k = ComparerSansCasse(a.cellules[c], b.cellules[c])) return k < 0;
    return false;
  });
  for (int l = 1; l < lignes; ++l)
    for (int c = 0; c < colonnes; ++c) grille.FixerCellule(c, l, rangs[l - 1].cellules[c]);
}

namespace {
// The pivot is copied because swaps may move it. Elements equal to it are swapped too, so both
// indexes advance and the loop ends. With 3, 1, 2 the pivot is 1: the first pass gives 1, 3, 2 and
// the right part is then sorted alone.
void Trier(std::vector<int32_t>& v, int lo, int hi) {
  int i = lo, j = hi;
  const int32_t pivot = v[static_cast<size_t>(lo + (hi - lo) / 2)];
  do {
    while (v[i] < pivot) ++i;
    while (v[j] > pivot) --j;
    if (i <= j) std::swap(v[i++], v[j--]);
  } while (i <= j);
  if (lo < j) Trier(v, lo, j);
  if (i < hi) Trier(v, i, hi);
}
}  // namespace

void TriRapideEntiers(std::vector<int32_t>& values, int lo, int hi) {
  // hi is included in the range. An empty or one-element range returns before the bounds check, so
  // 0 and -1 are accepted for an empty vector.
  if (lo >= hi) return;
  if (lo < 0 || static_cast<size_t>(hi) >= values.size()) throw std::out_of_range("TriRapideEntiers");
  Trier(values, lo, hi);
}

// Red is in the lowest byte. Grey 128 reaches exactly 12800 and gets black text, grey 127 gives
// 12700 and gets white; pure red, at 7650, also gets white.
uint32_t CouleurTexteContrastee(uint32_t couleur) {
  // 0.3 red + 0.59 green + 0.11 blue >= 128, in hundredths so that the limit is exact
  const uint32_t r = couleur & 0xFF, g = (couleur >> 8) & 0xFF, b = (couleur >> 16) & 0xFF;
  return 30 * r + 59 * g + 11 * b >= 12800 ? 0 : 0xFFFFFF;
}
