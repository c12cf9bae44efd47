#pragma once
// The wall clock: its "hh:nn" text from the data store's clock and the fitting of its font.
#include <functional>
#include <string>
#include <utility>

namespace talvo {

class Horloge;

// "hh:nn" of the clock's time of day.
std::string TexteHorloge(const Horloge& h);

// The font size reached by growing from 10 (step 1, then 10 above 100) until the measured text
// (width, height) plus 10 exceeds the label's width or height.
int AjusterPoliceHorloge(const std::function<std::pair<int, int>(int taille)>& mesurer, int largeur,
                         int hauteur);

}  // namespace talvo
