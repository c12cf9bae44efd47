#pragma once
// Small helpers shared by the portrait fronts and the back of the sheet.
#include <cstdio>
#include <string>

#include "core/texte.h"
#include "drawing/canevas.h"
#include "drawing/donnees_recto.h"
#include "drawing/routines.h"
#include "platform/table.h"

namespace talvo::dessin::outils {

// Two digits at least: 3 gives "03", -2 gives "-2".
inline std::string Format00(long long v) {
  char b[32];
  std::snprintf(b, sizeof b, "%02lld", v);
  return b;
}

// Pen, font and frame helpers of a page drawn on either canvas.
class PageMm {
 protected:
  PageMm(Canevas& c, bool pdf) : c_(c), pdf_(pdf) {}
  void Police(double taille, bool gras = false) {
    c_.DefinirTaille(taille);
    c_.DefinirGras(gras);
  }
  // Solid black pen.
  void Plein(int largeur = 1) {
    c_.DefinirStylePlume(StylePlume::Plein);
    c_.DefinirLargeurPlume(largeur);
    c_.DefinirCouleurPlume(Qt::black);
  }
  void Ligne(double x1, double y1, double x2, double y2) {
    Plein();
    c_.Ligne(x1, y1, x2, y2);
  }
  // Outline in that pen width; the pen is left solid and thin.
  void Cadre(double x1, double y1, double x2, double y2, int largeur = 1) {
    Plein(largeur);
    if (pdf_)
      DessinerRectanglePDF(c_, x1, y1, x2, y2);
    else
      DessinerRectangle(c_, x1, y1, x2, y2);
    Plein();
  }

  Canevas& c_;
  bool pdf_;
};

}  // namespace talvo::dessin::outils
