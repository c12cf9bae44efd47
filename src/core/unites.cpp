/*
 * Converts between pixels, millimetres and twips from the display figures passed in. Integer
 * results go through Arrondi, and a resolution of 0 pixels per inch gives 0 instead of a division
 * by zero.
 */
#include "core/unites.h"

#include <cmath>

namespace {

constexpr double kMmParPouce = 25.4;

int32_t Arrondi(double v) {
  // The negated test also catches NaN, for which any comparison is false. Casting a value outside
  // the int32_t range would be undefined, so it becomes 0.
  if (!(std::fabs(v) < 2147483647.0)) return 0;  // also NaN
  return static_cast<int32_t>(std::nearbyint(v));
}

// A display without figures (0 pixels per inch) converts everything to 0.
double Pouces(double v, int pixelsParPouce) { return pixelsParPouce > 0 ? v / pixelsParPouce : 0.0; }

}  // namespace

void LireMetriquesEcran(typeMetriquesEcran& m, const CaracteristiquesEcran& e) {
  // At 96 pixels per inch a pixel is 15 twips, so a width of 1920 pixels gives 28800.
  m.twipsParPixelX = e.pixelsParPouceX > 0 ? 1440.0L / e.pixelsParPouceX : 0;
  m.twipsParPixelY = e.pixelsParPouceY > 0 ? 1440.0L / e.pixelsParPouceY : 0;
  m.largeurTwips = Arrondi(static_cast<double>(e.resolutionX * m.twipsParPixelX));
  m.hauteurTwips = Arrondi(static_cast<double>(e.resolutionY * m.twipsParPixelY));
  m.largeurMm = e.largeurMm;
  m.hauteurMm = e.hauteurMm;
}

double PixelsEnMmXReel(double pixels, int pixelsParPouceX) {
  return Pouces(pixels * kMmParPouce, pixelsParPouceX);
}
double PixelsEnMmYReel(double pixels, int pixelsParPouceY) {
  return Pouces(pixels * kMmParPouce, pixelsParPouceY);
}
double PixelsEnMmX(int32_t pixels, int pixelsParPouceX) { return PixelsEnMmXReel(pixels, pixelsParPouceX); }
double PixelsEnMmY(int32_t pixels, int pixelsParPouceY) { return PixelsEnMmYReel(pixels, pixelsParPouceY); }
// 100 mm at 96 pixels per inch is 377.95, rounded to 378.
int32_t MmEnPixelsX(double mm, int pixelsParPouceX) { return Arrondi(mm * pixelsParPouceX / kMmParPouce); }
int32_t MmEnPixelsY(double mm, int pixelsParPouceY) { return Arrondi(mm * pixelsParPouceY / kMmParPouce); }
