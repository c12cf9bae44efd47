/*
 * Checks the grid code: saving a grid as text and loading it back, sorting rows below a title row,
 * sorting part of an integer vector in place and choosing black or white text for a background.
 * Remplie builds a grid from cells listed row by row and Cellules lists them back in the same
 * order, so whole grids compare as vectors. The file tests also read or write raw bytes, which
 * checks the stored layout apart from the round trip.
 */
#include "core/grille.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/fichiers.h"
#include "platform/cp1252.h"
#include "support/temp_root.h"

using talvo::cp;

namespace {

// Cell (c, l) comes from index l * colonnes + c: with 2 columns and 6 cells there are 3 rows, and
// cell (1, 2) takes index 5. The division drops an incomplete last row, and colonnes must not be
// 0.
GrilleMemoire Remplie(int colonnes, const std::vector<std::string>& cellules) {
  const int lignes = static_cast<int>(cellules.size()) / colonnes;
  GrilleMemoire g(colonnes, lignes);
  for (int l = 0; l < lignes; ++l)
    for (int c = 0; c < colonnes; ++c) g.FixerCellule(c, l, cellules[static_cast<size_t>(l) * colonnes + c]);
  return g;
}

std::vector<std::string> Cellules(const Grille& g) {
  std::vector<std::string> r;
  for (int l = 0; l < g.NombreLignes(); ++l)
    for (int c = 0; c < g.NombreColonnes(); ++c) r.push_back(g.Cellule(c, l));
  return r;
}

class GrilleFichier : public ::testing::Test {
 protected:
  std::string Chemin(const std::string& nom) const { return TexteChemin(root / nom); }
  void Ecrire(const std::string& nom, const std::string& octets) const {
    std::ofstream(root / nom, std::ios::binary) << octets;
  }
  std::string Lire(const std::string& nom) const {
    std::ifstream f(root / nom, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  talvo::test::TempRoot root;
};

// The file holds the column count, the row count, then one cell per line going down each column,
// so the row-wise list turns into Nom, a, b, Clé, empty, 2. An empty cell still takes its own
// line; otherwise the cells after it would shift.
TEST_F(GrilleFichier, EcritColonneParColonneEtRelit) {
  const GrilleMemoire g = Remplie(2, {"Nom", cp("Clé"), "a", "", "b", "2"});
  EnregistrerGrille(g, Chemin("g.txt"));
  EXPECT_EQ(Lire("g.txt"), cp("2\r\n3\r\nNom\r\na\r\nb\r\nClé\r\n\r\n2\r\n"));
  // The receiving grid starts with another size and an old value, to show that loading resizes it
  // and leaves nothing behind.
  GrilleMemoire lue(7, 1);
  lue.FixerCellule(0, 0, "ancien");
  ChargerGrille(lue, Chemin("g.txt"));
  EXPECT_EQ(lue.NombreColonnes(), 2);
  EXPECT_EQ(lue.NombreLignes(), 3);
  EXPECT_EQ(Cellules(lue), Cellules(g));
}

// A cell is one line of the file, so a line break inside it would shift the cells that follow.
// Each CR and each LF becomes a space, hence two spaces for "\r\n" and one for "\n".
TEST_F(GrilleFichier, SautDeLigneDansUneCellule) {
  const GrilleMemoire g = Remplie(2, {"a\r\nb", "c\nd", "e", "f"});
  EnregistrerGrille(g, Chemin("g.txt"));
  GrilleMemoire lue;
  ChargerGrille(lue, Chemin("g.txt"));
  EXPECT_EQ(Cellules(lue), (std::vector<std::string>{"a  b", "c d", "e", "f"}));
}

TEST_F(GrilleFichier, LecteurTolerant) {
  Ecrire("lf.txt", "1 colonne\n2 lignes\nx\ny");  // counts followed by text, LF ends, no last end
  GrilleMemoire g;
  ChargerGrille(g, Chemin("lf.txt"));
  EXPECT_EQ(Cellules(g), (std::vector<std::string>{"x", "y"}));
  // Zero columns and zero rows are a valid file, unlike the files refused in the next test.
  Ecrire("vide.txt", "0\r\n0\r\n");
  ChargerGrille(g, Chemin("vide.txt"));
  EXPECT_EQ(g.NombreColonnes(), 0);
}

// Loading either succeeds or throws with the grid unchanged. The counts have to be checked against
// the data before the grid is resized: 99999 by 99999 is 9999800001 cells, more than 32 bits can
// hold.
TEST_F(GrilleFichier, FichierEndommageLaisseLaGrille) {
  const char* endommages[] = {
      "2\r\n3\r\na\r\nb\r\n",          // shorter than its counts
      "",                              // empty
      "x\r\n1\r\na\r\n",               // no column count
      "99999\r\n99999\r\na\r\n",       // counts far beyond the file
      "4000000000\r\n4000000000\r\n",  // beyond any count
  };
  const GrilleMemoire avant = Remplie(1, {"garde"});
  for (const char* octets : endommages) {
    Ecrire("bad.txt", octets);
    GrilleMemoire g = avant;
    EXPECT_THROW(ChargerGrille(g, Chemin("bad.txt")), ErreurEntreeSortie) << octets;
    EXPECT_EQ(Cellules(g), Cellules(avant));
  }
  GrilleMemoire g;
  EXPECT_THROW(ChargerGrille(g, Chemin("absent.txt")), ErreurEntreeSortie);
  // Saving does not create the missing folder; it throws as well.
  EXPECT_THROW(EnregistrerGrille(avant, Chemin("absent/g.txt")), ErreurEntreeSortie);
}

TEST(Grille, TriDesLignes) {
  GrilleMemoire g = Remplie(3, {
                                   "Nom",       "Prenom", "N",  //
                                   "martin",    "b",      "1",  //
                                   "Durand",    "a",      "2",  //
                                   cp("Émile"), "",       "3",  //
                                   "martin",    "a",      "4",  //
                                   "MARTIN",    "a",      "0",  //
                                   "eric",      "",       "5",  //
                               });
  // Column 0 is the first key and column 1 settles equal names; column 2 only records where each
  // row came from. The title row stays on top, case is ignored, and Émile sorts among the E names,
  // before eric. Row "0" ends ahead of row "4" although it started after it, so input order is not
  // kept for names that differ only in case.
  TrierLignesGrille(g, 0, 1);
  std::vector<std::string> ordre;
  for (int l = 0; l < g.NombreLignes(); ++l) ordre.push_back(g.Cellule(2, l));
  EXPECT_EQ(ordre, (std::vector<std::string>{"N", "2", "3", "5", "0", "4", "1"}));
  EXPECT_EQ(g.Cellule(0, 4), "MARTIN");
  GrilleMemoire seule = Remplie(1, {"titre"});
  TrierLignesGrille(seule, 0, 0);
  EXPECT_EQ(seule.Cellule(0, 0), "titre");
}

// Both bounds are inclusive: sorting 1 to 3 in {5, 4, 3, 2, 1} moves only the middle three. The
// extreme values would expose a comparison made by subtraction, which overflows. An empty vector
// with bounds 0 and -1 is accepted, but a bound outside a non-empty one throws.
TEST(Grille, TriRapideEntiers) {
  struct {
    std::vector<int32_t> v;
    int lo, hi;
    std::vector<int32_t> attendu;
  } cas[] = {
      {{3, 1, 2, 1}, 0, 3, {1, 1, 2, 3}},
      {{3, 1, 2, 1}, 2, 2, {3, 1, 2, 1}},
      {{5, 4, 3, 2, 1}, 1, 3, {5, 2, 3, 4, 1}},
      {{INT32_MAX, -1, INT32_MIN, 0}, 0, 3, {INT32_MIN, -1, 0, INT32_MAX}},
      {{}, 0, -1, {}},
  };
  for (auto& c : cas) {
    TriRapideEntiers(c.v, c.lo, c.hi);
    EXPECT_EQ(c.v, c.attendu);
  }
  std::vector<int32_t> v{2, 1};
  EXPECT_THROW(TriRapideEntiers(v, 0, 2), std::out_of_range);
  EXPECT_THROW(TriRapideEntiers(v, -1, 1), std::out_of_range);
}

// Colours are stored with blue in the high byte and red in the low one. Black text is chosen from
// a brightness of 128 upwards, that value included, and white below it.
TEST(Grille, CouleurTexteContrastee) {
  EXPECT_EQ(CouleurTexteContrastee(0xFFFFFF), 0u);
  EXPECT_EQ(CouleurTexteContrastee(0xFF0000), 0xFFFFFFu);  // pure blue
  EXPECT_EQ(CouleurTexteContrastee(0x00FFFF), 0u);         // pure yellow
  EXPECT_EQ(CouleurTexteContrastee(0x000000), 0xFFFFFFu);
  EXPECT_EQ(CouleurTexteContrastee(0x0000FF), 0xFFFFFFu);  // red: 76.5
  EXPECT_EQ(CouleurTexteContrastee(0x808080), 0u);         // 128 exactly
}

}  // namespace
