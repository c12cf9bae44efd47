/*
 * Turns a sheet code and the measured preview into a zoom percentage. PageRecto or PageVerso picks
 * the orientation and the kind of fit, the caller measures both fits, and ZoomAffichage uses them
 * when no zoom is remembered. MemoriserZoom has to single out the same layout as PageRecto does
 * with zoomPortrait, or a chosen zoom would be stored where ZoomAffichage does not look.
 */
#include "mainwindow/affichage.h"

#include <algorithm>
#include <cmath>

#include "core/catalogue.h"
#include "platform/cp1252.h"

namespace talvo {

int ZoomPlus(int zoom) {
  for (int z : kPasZoom)
    if (z > zoom) return z;
  return zoom;
}

int ZoomMoins(int zoom) {
  for (auto it = kPasZoom.rbegin(); it != kPasZoom.rend(); ++it)
    if (*it < zoom) return *it;
  return zoom;
}

PageFeuille PageRecto(int code) {
  switch (Traits(code).recto) {
    case DispositionRecto::Pro:
      // A portrait page whose zoom is nevertheless kept in ZoomPaysage, as MemoriserZoom does for
      // it.
      return {true, Ajustement::Largeur, false};
    case DispositionRecto::TroisBlocs:
      return {true, Ajustement::HauteurPlus15, true};
    case DispositionRecto::General:
      break;
  }
  return {false, Ajustement::Page, false};
}

PageFeuille PageVerso() { return {false, Ajustement::Hauteur, false}; }

namespace {

int Ajuster(int taillePx, int gouttieres, double tailleMm) {
  if (tailleMm <= 0) return 100;
  // A 297 mm page is about 1122.5 pixels at 96 per inch, so a 1142 pixel preview without gutters
  // gives 99.95, rounded to 100. A preview smaller than its margins gives a negative value, raised
  // to 1 below.
  const double v = (taillePx - gouttieres - 20) / (tailleMm / 25.4 * 96.0) * 100.0;
  return std::max(1, static_cast<int>(std::lround(v)));
}

}  // namespace

int AjustementLargeur(int largeurApercu, int gouttieres, double largeurPageMm) {
  return Ajuster(largeurApercu, gouttieres, largeurPageMm);
}
int AjustementHauteur(int hauteurApercu, int gouttieres, double hauteurPageMm) {
  return Ajuster(hauteurApercu, gouttieres, hauteurPageMm);
}

int ZoomAffichage(const PageFeuille& p, const ZoomsMemorises& z, int fitLargeur, int fitHauteur) {
  const int memo = p.zoomPortrait ? z.ZoomPortrait : z.ZoomPaysage;
  if (memo != 0) return memo;
  switch (p.ajustement) {
    case Ajustement::Largeur:
      return fitLargeur;
    case Ajustement::HauteurPlus15:
      return fitHauteur + 15;
    case Ajustement::Hauteur:
      return fitHauteur;
    case Ajustement::Page:
      break;
  }
  // The whole page must show, so the tighter fit wins: 80 and 65 give 65.
  return std::min(fitLargeur, fitHauteur);
}

void MemoriserZoom(ZoomsMemorises& z, int code, bool verso, int zoom) {
  if (!verso && Traits(code).recto == DispositionRecto::TroisBlocs)
    z.ZoomPortrait = zoom;
  else
    z.ZoomPaysage = zoom;
}

std::string TitreFenetre(const std::string& version, int idRencontre) {
  std::string t = "   T.A.L.V.O.   logiciel Version " + version;
  // local matches (tables, plans, sheets made here) have no number: no "n°" left hanging
  if (idRencontre > 0) t += cp("  /  rencontre n° ") + std::to_string(idRencontre);
  return t;
}

}  // namespace talvo
