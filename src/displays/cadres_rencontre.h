#pragma once
// What the match frames of a public display show: the detailed grid of a match and the simplified
// two-sided box, filled from the current sheet, with the drawing rules of the grid's cells and the
// placing of the frames on a display's match area.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "displays/configuration_ecrans.h"

class TDATA;

namespace talvo {

inline constexpr uint32_t kBleuGris = 0xEEDDCC;  // $BBGGRR

// One game row of a detailed frame.
struct LigneCadre {
  std::array<std::string, 7> sets;  // empty for "-1"
  std::string pointsA, pointsX;     // empty for -1
  std::string libelleA, libelleX;   // three blanks and the side's label
  int perf = 0;                     // 0 none, 1 side A, 2 side X
  bool vainqueurA = false;
};

// The values of a detailed frame (grid of NBparties + 1 rows).
struct ValeursCadreDetaille {
  std::string libelleA, libelleX, scoreA, scoreX;  // header row
  uint32_t couleur = kBleuGris;                    // header colour
  int tailleEquipe = 10, tailleScores = 10;        // point sizes
  int vainqueurEnGras = 1;
  int nbSets = 0;
  std::vector<LigneCadre> lignes;  // NBparties rows
};

// The values of a simplified box.
struct ValeursCadreSimplifie {
  std::string nomA, nroA, scoreA, nomX, nroX, scoreX;
  uint32_t couleurScores = kBleuGris;
  int tailleTexte = 10, tailleScore = 40;
  bool sansNumero = false;  // entete 2: names take the top, no number
};

// Team labels of the current sheet by the configuration's header choice.
std::array<std::string, 2> LibellesEquipes(TDATA& d, int entete);

// Refills the values of a detailed frame from the current sheet. Before both line-ups are named
// only the colour and sizes change: the rest stays as the earlier fills left it.
void RemplirCadreDetaille(TDATA& d, const ConfigEcran& cfg, const CadreEcran& cadre, ValeursCadreDetaille& v);
// The values of a simplified box for its match row; the sheet is the one at the row's tab place.
// tabCouleurs: the configuration's "same colour as the tabs".
ValeursCadreSimplifie RemplirCadreSimplifie(TDATA& d, const ConfigEcran& cfg, const CadreEcran& cadre);

// Pixel widths of the grid's columns 0 to 10 for a frame width.
std::array<int, 11> LargeursColonnes(int largeurCadre, int nbSets);

// How one cell of a detailed frame is drawn.
struct StyleCellule {
  uint32_t fond = 0;
  uint32_t texte = 0;
  int taille = 10;
  bool gras = false;
  bool gauche = false;  // left-aligned (labels), else centred
};
// row 0 is the header; fondGrille is the display's match-area colour.
StyleCellule StyleCelluleCadre(const ValeursCadreDetaille& v, int ligne, int colonne, uint32_t fondGrille);
// The text of a cell.
std::string TexteCellule(const ValeursCadreDetaille& v, int ligne, int colonne);

struct Rectangle {
  int gauche = 0, haut = 0, largeur = 0, hauteur = 0;
};
// Places of the detailed frames of the shown rows (RGes 0 or 1, in binder tab then match-number
// order, as given). largeurZone: width of the match area; largeurFenetre: its outer width.
std::vector<Rectangle> PlacerCadresDetailles(const ConfigEcran& cfg, const std::vector<CadreEcran>& affiches,
                                             int largeurZone, int largeurFenetre);
// Places of n simplified boxes on a match area.
std::vector<Rectangle> PlacerCadresSimplifies(const ConfigEcran& cfg, int n, int largeurZone,
                                              int hauteurZone);

// The shown rows of a configuration in the detailed order (binder tab, then match number).
std::vector<CadreEcran> CadresAffichesDetailles(TDATA& d, int idConfig);
// The shown rows in their row order (simplified numbering).
std::vector<CadreEcran> CadresAffichesSimplifies(TDATA& d, int idConfig);

}  // namespace talvo
