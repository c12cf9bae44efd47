#pragma once
// Click zones of the drawn sheet: which zone a millimetre point of the page falls in (game row n,
// team block, signatures, cartouches...), the player line under a point, the conversion of a
// preview pixel into page millimetres, and the press handling of the preview (double press,
// right button, Ctrl-drag permutation of two players).
#include <cstdint>
#include <string>

#include "core/catalogue.h"

class TDATA;
namespace talvo {
class Horloge;
}

// Zone codes; 0: none. Games: ZONE_PARTIE + n (left part of row n), ZONE_PARTIE_DROITE + n.
enum ZoneFeuille : int {
  ZONE_AUCUNE = 0,
  ZONE_SIGNATURE_JA_RECTO = 1,
  ZONE_SIGNATURE_A_RECTO = 2,
  ZONE_SIGNATURE_X_RECTO = 3,
  ZONE_SIGNATURE_JA_VERSO = 4,
  ZONE_SIGNATURE_A_VERSO = 5,
  ZONE_SIGNATURE_X_VERSO = 6,
  ZONE_CARTOUCHE_JA = 7,
  ZONE_CARTOUCHE_RENCONTRE = 8,
  ZONE_EQUIPE_A = 9,
  ZONE_EQUIPE_X = 10,
  ZONE_RESERVES = 11,
  ZONE_RECLAMATIONS = 12,
  ZONE_CARTONS = 13,
  ZONE_RAPPORT_JA = 14,
  ZONE_DOUBLE_1 = 15,
  ZONE_DOUBLE_2 = 16,
  ZONE_DOUBLE_3 = 17,
  ZONE_ARBITRAGE = 18,
  ZONE_PARTIE = 100,
  ZONE_PARTIE_DROITE = 200,
};

enum class BoutonSouris { Gauche, Milieu, Droit };
// left < x < right and top < y < bottom.
bool PointDansRectangle(double x, double y, double gauche, double haut, double droite, double bas);

// Zone of a point (mm) of the back page, of the front page of a sheet code, or of the page shown.
// No question is asked here (see ClicsFeuille for the doubles of automatic sheets).
int ZoneVersoCliquee(double x, double y);
int ZoneRectoCliquee(int code, double x, double y, BoutonSouris bouton);
int ZonePageCliquee(int code, bool verso, double x, double y, BoutonSouris bouton);
// Game number of a game zone (101-199 and 201 up), 0 for another zone.
int PartieDeLaZone(int zone);
// Double 1, 2 or 3 of zones 15, 16, 17; 0 otherwise.
int DoubleDeLaZone(int zone);
// The zones whose page is the back: after their command the back page is redrawn.
bool ZoneDuVerso(int zone);
// The main-window command that a double press on zone 1 to 14 runs, by name; nullptr for the
// other zones (doubles, refereeing and games have their own entry).
const char* CommandeDeLaZone(int zone);

// Player line (1-based) under a point of team block A or X of the front; 0 when none. The
// three-block layout has no player lines (0 as well).
int LigneJoueurCliquee(int code, double x, double y);

// What the preview knows when a press arrives, to turn its pixel into page millimetres.
struct GeometrieApercu {
  double zoom = 100;           // percent
  int largeur = 0;             // W, pixels of the preview
  int hauteur = 0;             // H
  double dpiX = 96;            // LOGPIXELSX of the screen
  double dpiY = 96;            // LOGPIXELSY
  bool defilementH = false;    // horizontal scroll bar visible
  bool defilementV = false;    // vertical scroll bar visible
  int largeurDefilementV = 0;  // the system's vertical-scroll-bar width
  int largeurPage100 = 0;      // page width in pixels at 100 %
  bool portrait = false;
};
struct PointMm {
  double x = 0, y = 0;
};
PointMm PositionPageMm(const GeometrieApercu& g, int X, int Y);

// Ticks of a double press: below 500 ms apart (unsigned 32-bit difference) and not equal.
bool DoublePression(uint32_t precedent, uint32_t maintenant);

// What the main window does after a press or a release.
struct ActionClic {
  enum Genre {
    Rien,             // ignored, or only recorded
    Commande,         // double press: the command of `zone` (0 included), then reload and redraw
    ChoisirJA,        // right press on the JA cartouche: ChoisirJugeArbitre
    RedessinerRecto,  // two players were swapped
  } genre = Rien;
  int zone = 0;
  int partie = 0;                    // game of a game zone (Commande)
  int ouvrirDoubles = 0;             // 1-3: open the doubles entry of that double first (automatic doubles)
  bool redemarrerMinuterie = false;  // the press restarts Timer1 before anything else
  bool redessinerVerso = false;      // after Commande: the back page is redrawn, else the front
};

// Press handling of the drawn sheet. The main window feeds it with its preview's events (page
// millimetres, button, Ctrl) and does what the returned action says. Information boxes,
// questions and the permutation of two players are done here through the data store.
class ClicsFeuille {
 public:
  ClicsFeuille(TDATA& d, const talvo::Horloge& horloge) : d_(d), horloge_(horloge) {}

  // `occupe`: a dialog or command of the main window is in progress (Timer1 stopped); `verso`: the
  // back page is shown.
  ActionClic Appuyer(PointMm p, BoutonSouris bouton, bool ctrl, bool verso, bool occupe);
  ActionClic Relacher(PointMm p, BoutonSouris bouton, bool ctrl, bool verso);

  // Set by the erasing of the last score: the next press restarts the timer first.
  bool ReactiverTimerAuClic = false;
  // Number of the game last pressed; read by the game entry.
  int NumeroPartieCliquee = 0;

  uint32_t DernierePression() const { return dernier_; }
  bool PermutationEnAttente() const { return enAttente_; }

 private:
  // The zone of a press, with the question of the automatic doubles (0 when refused).
  int ZoneCliquee(PointMm p, BoutonSouris bouton, bool verso, int& ouvrirDoubles);
  void AnnulerPermutation();
  void InformationPartie(int n);

  TDATA& d_;
  const talvo::Horloge& horloge_;
  uint32_t dernier_ = 0;
  bool premier_ = true;  // no press recorded yet
  int cote_ = -1, source_ = -1, cible_ = -1;
  bool enAttente_ = false;
};
