#pragma once
// The tab look of onglets.kcfg as the tab-look window shows it: read at opening, written at
// closing (always, from the boxes as they stand).
#include <optional>
#include <string>

class TDATA;

namespace talvo {

struct SaisieOnglets {
  bool gauche = false;  // RG_POSITION 1
  bool angle = false;
  bool largeurVariable = false;
  bool espace = false;  // the box of the group on top
  bool multiLignes = false;
  bool centrer = false;  // the box of the group at the left
  // the three number boxes as typed
  std::string espaceTexte = "30";
  std::string largeurTexte = "130";
  std::string gaucheTexte = "300";
};

// The first integer of a box, or the value given when it holds none.
int EntierDeBoite(const std::string& texte, int defaut);

// The stored row (onglets.kcfg loaded into CDSonglets); nothing without the file, or with a
// damaged one (reported).
std::optional<SaisieOnglets> LireSaisieOnglets(TDATA& d);
// The closing write: the row edited, or appended when there is no file; the boxes' first
// integers, 30, 130 and 130 when they hold none. False when the file could not be written.
bool EnregistrerSaisieOnglets(TDATA& d, const SaisieOnglets& s);

}  // namespace talvo

namespace talvo {
// The tab colour of the sheet at tab place `place` (stored value); false when no sheet has it.
bool ChangerCouleurPlace(TDATA& d, int place, int couleur);
}  // namespace talvo
