#pragma once
// String grids (columns x rows of texts, both from 0, row 0 the titles), their text file, the row
// sort, an integer quicksort and the readable text colour on a background.
#include <cstdint>
#include <string>
#include <vector>

// What the grid routines need of a grid; a window's grid widget gets an adapter.
class Grille {
 public:
  virtual ~Grille() = default;
  virtual int NombreColonnes() const = 0;
  virtual int NombreLignes() const = 0;
  // New counts; cells that remain keep their text, new ones are empty.
  virtual void FixerTaille(int colonnes, int lignes) = 0;
  virtual std::string Cellule(int colonne, int ligne) const = 0;
  virtual void FixerCellule(int colonne, int ligne, const std::string& texte) = 0;
};

class GrilleMemoire : public Grille {
 public:
  GrilleMemoire(int colonnes = 0, int lignes = 0) { FixerTaille(colonnes, lignes); }
  int NombreColonnes() const override { return colonnes_; }
  int NombreLignes() const override { return lignes_; }
  void FixerTaille(int colonnes, int lignes) override;
  std::string Cellule(int colonne, int ligne) const override;
  void FixerCellule(int colonne, int ligne, const std::string& texte) override;

 private:
  int colonnes_ = 0, lignes_ = 0;
  std::vector<std::string> cellules_;  // row by row
};

// Writes the column count, the row count, then every cell column by column, one a line ended by
// CR LF; a line break inside a cell is written as a space. Replaces the file whole; throws
// ErreurEntreeSortie when it cannot be written.
void EnregistrerGrille(const Grille& grille, const std::string& fichier);
// The text of that file, and its reading from bytes (damaged bytes: ErreurEntreeSortie naming
// fichier, the grid as it was).
std::string TexteGrille(const Grille& grille);
void LireTexteGrille(Grille& grille, const std::string& octets, const std::string& fichier);
// Reads that file back into the grid. A missing, unreadable or damaged file throws
// ErreurEntreeSortie and leaves the grid as it was.
void ChargerGrille(Grille& grille, const std::string& fichier);
// Rows 1.. ordered by the texts of colA and colB joined, without regard to case; equal keys by their
// cells in column order.
void TrierLignesGrille(Grille& grille, int colA, int colB);

// Sorts positions lo..hi of values ascending, in place; positions outside values throw
// std::out_of_range.
void TriRapideEntiers(std::vector<int32_t>& values, int lo, int hi);
// Black (0) on a light background, white (0xFFFFFF) on a dark one; colours 0x00BBGGRR.
uint32_t CouleurTexteContrastee(uint32_t couleur);
