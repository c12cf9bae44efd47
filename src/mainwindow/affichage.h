#pragma once
// Display of the active sheet: page orientation and fit by sheet code, the zoom steps, the fits
// and the window titles.
#include <array>
#include <string>

namespace talvo {

inline constexpr std::array<int, 15> kPasZoom{7,   10,  14,  20,  30,  45,  60, 80,
                                              120, 170, 250, 350, 500, 650, 800};

int ZoomPlus(int zoom);   // first step above; the same zoom from 800 on
int ZoomMoins(int zoom);  // last step below; the same zoom from 7 down

enum class Ajustement { Largeur, HauteurPlus15, Page, Hauteur };

struct PageFeuille {
  bool portrait = false;
  Ajustement ajustement = Ajustement::Page;
  bool zoomPortrait = false;  // the remembered zoom is ZoomPortrait (else ZoomPaysage)
};

// The recto of a sheet code (6408, 6500-6504, 8006/8009, the others); the verso is always landscape
// with a height fit from ZoomPaysage.
PageFeuille PageRecto(int code);
PageFeuille PageVerso();

// Fits in percent, rounded: (preview size - gutters - 20) / (page size in inches x 96) x 100.
int AjustementLargeur(int largeurApercu, int gouttieres, double largeurPageMm);
int AjustementHauteur(int hauteurApercu, int gouttieres, double hauteurPageMm);

struct ZoomsMemorises {
  int ZoomPaysage = 0;  // 0: fit automatically
  int ZoomPortrait = 0;
};

// Zoom of a page to show: the remembered one when not 0, else the page's fit.
int ZoomAffichage(const PageFeuille& p, const ZoomsMemorises& z, int fitLargeur, int fitHauteur);
// Where a zoom chosen with "Zoom plus" / "Zoom moins" is remembered.
void MemoriserZoom(ZoomsMemorises& z, int code, bool verso, int zoom);

// "   T.A.L.V.O.   logiciel Version " + version, then "  /  rencontre n° " + IDrencontre for a match
// of the server (nothing for 0 and the negative ids of local matches).
std::string TitreFenetre(const std::string& version, int idRencontre);

}  // namespace talvo
