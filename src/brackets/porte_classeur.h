#pragma once
// What the tournament engine needs of the main window: making a sheet current as its tab is
// selected, emptying and reopening the open binder, and the open hyper-binder (its sheet list,
// its active binder tab, the selection of a member). The binder steps have a plain form on the
// data store alone; the hyper-binder side is the main window's, given by every port.
#include <filesystem>
#include <string>
#include <vector>

#include "core/feuille_hyper.h"

class TDATA;

namespace talvo::tableaux {

// One sheet of the open hyper-binder's list.
using EntreeHyperClasseur = typeFeuilleHyper;

class PorteClasseur {
 public:
  virtual ~PorteClasseur() = default;
  // The sheet's tab is selected: sheet F becomes current.
  virtual void ActiverFeuille(TDATA& d, int F);
  // The open binder is emptied: no sheet, no binder path.
  virtual void ViderClasseur(TDATA& d);
  // The binder of d.CheminClasseur is opened again and its tabs rebuilt in tab order.
  virtual void RouvrirClasseur(TDATA& d);
  // The open hyper-binder's sheet list; nullptr while no hyper-binder is open.
  virtual std::vector<EntreeHyperClasseur>* HyperClasseur() = 0;
  // Index of the active binder tab of the hyper-binder.
  virtual int OngletClasseurActif() const = 0;
  // With a hyper-binder open, the binder tab of the member of that file is selected (its binder
  // opened; nothing when no member is that file) and the result is true: the file is not opened
  // outside the container. False when no hyper-binder is open.
  virtual bool SelectionnerMembre(TDATA& d, const std::filesystem::path& classeur) = 0;
};

// Puts the hyper-binder's list in order: sorted by "|tab|sheet|caption|colour|sets|games|" as
// texts, case-insensitive; every entry then takes the colour of the first entry of its binder tab.
void OrdonnerHyperClasseur(std::vector<EntreeHyperClasseur>& liste);

}  // namespace talvo::tableaux
