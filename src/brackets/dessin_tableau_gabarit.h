#pragma once
// What the bracket drawings of kinds 1 to 8 share: a kind is described by its columns, titles,
// loser paths, labels and sizes, and one routine draws any such description.
#include <array>
#include <string>
#include <vector>

#include "brackets/dessin_tableau.h"
#include "brackets/organigramme.h"

namespace talvo::tableaux::trace {

// One game row as the drawings read it, with its anchors already shifted.
struct PartieDessinee {
  std::string code;
  int tour = 0;
  int idR = 0, idD = 0, table = 0;
  std::string resultatR, resultatD;
  bool boite = false;
  typeOrganigrammePartie o;
};
// The rows of CDStableauParties in ID_PARTIE order (the first row of each id).
std::vector<PartieDessinee> PartiesDessinees(TDATA& d, int kind, double decalage);
// The anchors of every entry of a kind's list, shifted.
std::vector<typeOrganigrammePartie> AncresDuTableau(int kind, double decalage);

// A text in a box with the canvas's inner margin of 1 mm; alignments 0 left, 1 right, 2 centre
// and 0 top, 1 middle, 2 bottom.
void EcrireCadre(dessin::Canevas& c, const std::string& texte, double x1, double y1, double x2, double y2,
                 int alignH, int alignV, bool coupure = true);

struct TitreTableau {
  std::string texte;
  double x1, x2, y1, y2;
  int tour = 0;             // its round's start time below it; 0: none
  double hy1 = 0, hy2 = 0;  // band of the time
  bool places = false;      // written in the size of the "Places" titles
};

// A dash-dot-dot path: down from (x, y0) to the lowest branch, one horizontal branch to xFin per y.
struct CheminPerdant {
  double x, y0;
  std::vector<double> branches;
  double xFin;
};

enum class TextesEquipes { Classiques, Petits };

struct GabaritTableau {
  int kind = 0;
  std::vector<double> bords;    // column edges, left to right
  double dx = 0, dy = 0;        // lines from (X + dx, Y + dy)
  double xCentre = -1;          // butterfly: the round-1 column's left edge
  double hautTour1 = 0;         // butterfly: the round-1 box starts this far above its R anchor
  bool nombresImpairs = false;  // butterfly: round-1 box numbers from its code (else its lines')
  double largeurEquipe = 0, largeurTable = 0;
  int ajusteLargeur = 0, ajusteTaille = 0, bonusTaille = 0;
  bool nomCourt = false, mesure11 = false;
  TextesEquipes textes = TextesEquipes::Classiques;
  bool visibleSaisie =
      false;  // teams shown from SAISIE_EQUIPES_OK (else PLACEMENT_EQUIPES_OK, round 1 always)
  bool resultatsTour1 = true;
  bool boiteCoteRSeul = false;
  int tailleTable = 8;  // 0: the team-text size
  double releveTableTour1 = 0;
  bool blancHeure = false;
  // titles, labels and numbers, sizes fitted by the kind's routine
  std::vector<TitreTableau> titres;
  double tailleTitres = 12, tailleTitresPlaces = 12;
  std::vector<CheminPerdant> chemins;
  bool cheminsAutomatiques = false;
  double cheminX = 5, cheminY = 2;
  std::vector<std::string> libelles;  // label of place n at n - 1
  double libX1 = 0, libX2 = 0, libGX1 = 0, libGX2 = 0;
  double libDernierX1 = 0, libDernierX2 = 0;  // above 0: the last label's own box
  int libAlign = 0;                           // right-hand (or only) labels; left-hand ones are right-aligned
  double libHaut = 5, libBas = 5;             // label box from Y - libHaut to Y + libBas
  double tailleLibelles = 10, tailleNumeros = 10;
  bool grasLibelles = true;
  double largeurNumero = 10, ecartNumero = 0;
  std::vector<std::array<int, 4>> cartouches;  // left, top, right, bottom (before the shift)
  double decalage = 0;
};

void DessinerGabarit(dessin::Canevas& c, TDATA& d, const ParametresTableau& p, const GabaritTableau& g,
                     const ProgressionTableau& progression);

// "1er", then n + suffix.
std::vector<std::string> LibellesPlaces(int n, const std::string& suffixe);
std::string TexteEntier(double v);

}  // namespace talvo::tableaux::trace
