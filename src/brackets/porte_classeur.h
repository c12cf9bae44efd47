#pragma once
// What the tournament engine needs of the main window: making a sheet current as its tab is
// selected, emptying and reopening the open binder, and the hyper-binder's sheet list. The plain
// port works on the data store alone, so that the engine runs without any window; the main
// window gives one of its own that also moves its tabs.
#include <string>
#include <vector>

class TDATA;

namespace talvo::tableaux {

// One sheet of the open hyper-binder's list.
struct EntreeHyperClasseur {
  std::string ONGLET;  // code page 1252
  int IDFEUILLE = 0;
  int ongletClasseur = 0;  // index of its binder tab
  int couleur = 0xFFFFFF;
  int manches = 0;  // sets to win a game
  int parties = 0;  // games of the sheet code
};

class PorteClasseur {
 public:
  virtual ~PorteClasseur() = default;
  // The sheet's tab is selected: sheet F becomes current.
  virtual void ActiverFeuille(TDATA& d, int F);
  // The open binder is emptied: no sheet, no binder path.
  virtual void ViderClasseur(TDATA& d);
  // The binder of d.CheminClasseur is opened again and its tabs rebuilt in tab order.
  virtual void RouvrirClasseur(TDATA& d);
  // The open hyper-binder's sheet list; nullptr when none is open.
  virtual std::vector<EntreeHyperClasseur>* HyperClasseur() { return nullptr; }
  // Index of the active binder tab of the hyper-binder.
  virtual int OngletClasseurActif() const { return 0; }
};

// Puts the hyper-binder's list in order: sorted by "|tab|sheet|caption|colour|sets|games|" as
// texts, case-insensitive; every entry then takes the colour of the first entry of its binder tab.
void OrdonnerHyperClasseur(std::vector<EntreeHyperClasseur>& liste);

}  // namespace talvo::tableaux
