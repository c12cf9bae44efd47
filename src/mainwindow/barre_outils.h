#pragma once
// Which toolbar buttons and menu items are shown and enabled, from the mode and the state of the
// open binder. A pure function: the window applies the result to its controls.
#include <map>
#include <string>
#include <vector>

namespace talvo {

struct EntreeBarre {
  int ModeLight = 0;  // 0 complete, 1 light; another value leaves the complete-mode set alone
  int TailleBoutons = 1;
  bool classeurOuvert = false;
  bool verrou = false;          // VERROU of the current sheet
  int codeFeuille = 0;          // GENREFEUILLE of the current sheet
  bool fichierTableau = false;  // TALVOtableaux/<binder>.ktab exists
  int ongletsClasseurs = 0;     // tabs of the binder-tab strip
};

struct EtatBarre {
  // only the controls the rules set; the others keep their state
  std::map<std::string, bool> visible;
  std::map<std::string, bool> actif;
  int hauteurBarre = 34;
  int tailleBouton = 32;
  bool petitesImages = true;  // 24-pixel pictures
};

// Menu items shown only in the complete mode.
const std::vector<std::string>& EnsembleModeComplet();

EtatBarre MettreAJourBarreOutils(const EntreeBarre& e);

}  // namespace talvo
