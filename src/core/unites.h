#pragma once
// Screen pixels and millimetres. The display's figures are passed in (the windows read them from
// their screen), so every conversion is a pure function.
#include <cstdint>

// What a display reports.
struct CaracteristiquesEcran {
  int pixelsParPouceX = 96, pixelsParPouceY = 96;
  int resolutionX = 0, resolutionY = 0;  // pixels
  int largeurMm = 0, hauteurMm = 0;      // physical size
};

struct typeMetriquesEcran {
  long double twipsParPixelX = 0;  // 1440 / pixels per inch
  long double twipsParPixelY = 0;
  int32_t largeurTwips = 0;  // round(resolution x twips per pixel)
  int32_t hauteurTwips = 0;
  int32_t largeurMm = 0;
  int32_t hauteurMm = 0;
};

void LireMetriquesEcran(typeMetriquesEcran& m, const CaracteristiquesEcran& e);

// pixels x 25.4 / pixels per inch
double PixelsEnMmX(int32_t pixels, int pixelsParPouceX);
double PixelsEnMmY(int32_t pixels, int pixelsParPouceY);
double PixelsEnMmXReel(double pixels, int pixelsParPouceX);
double PixelsEnMmYReel(double pixels, int pixelsParPouceY);
// mm x pixels per inch / 25.4, to the nearest integer (halves to the even one)
int32_t MmEnPixelsX(double mm, int pixelsParPouceX);
int32_t MmEnPixelsY(double mm, int pixelsParPouceY);
