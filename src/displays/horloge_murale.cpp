/*
 * Formats the clock's time of day and finds a font size for its label by trial measurement.
 */
#include "displays/horloge_murale.h"

#include <cmath>
#include <cstdio>

#include "platform/clock.h"

namespace talvo {

std::string TexteHorloge(const Horloge& h) {
  const double t = h.Maintenant();
  // Rounds to whole seconds first, so that a fraction a hair under a minute does not show the
  // previous one. 0.5 gives 43200 seconds, 720 minutes, "12:00"; a rounded-up 1440 minutes wraps
  // to "00:00".
  const long minutes = std::lround((t - std::floor(t)) * 24.0 * 60.0 * 60.0) / 60;
  char b[16];
  std::snprintf(b, sizeof b, "%02ld:%02ld", (minutes / 60) % 24, minutes % 60);
  return b;
}

int AjusterPoliceHorloge(const std::function<std::pair<int, int>(int taille)>& mesurer, int largeur,
                         int hauteur) {
  int taille = 10, pas = 1;
  // a bound keeps a label of absurd size from looping for ever
  for (int tours = 0; tours < 10000; ++tours) {
    taille += pas;
    const auto [w, h] = mesurer(taille);
    if (w + 10 > largeur || h + 10 > hauteur) break;
    if (taille > 100) pas = 10;
  }
  return taille;
}

}  // namespace talvo
