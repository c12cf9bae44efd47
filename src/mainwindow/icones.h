#pragma once
// The picture of each toolbar button, menu item and tab state, by freedesktop icon name. The
// toolbar sits on a dark background, the menus and tabs on light ones.
#include <string_view>
#include <vector>

namespace talvo {

// "" when the button or item has no picture.
const char* IconeBouton(std::string_view nom);
const char* IconeMenu(std::string_view nom);

// The two state pictures of a sheet tab.
inline constexpr const char* kIconeOngletJoue = "emblem-checked";           // every game played
inline constexpr const char* kIconeOngletScoreAcquis = "emblem-important";  // acquired score

// Pictures of the 24-pixel list by their number: 23 start, 24 reset, 25 resume, 26 pause, 27 stop
// (chronometer and slideshow reminders), 36 clock shown, 37 clock hidden; 100 settings, 101 close.
const char* IconeImage24(int numero);

// Every name used on dark backgrounds, then on light ones, each once.
std::vector<const char*> IconesFondSombre();
std::vector<const char*> IconesFondClair();

}  // namespace talvo
