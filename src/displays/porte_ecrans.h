#pragma once
// What the public screens ask of the main window about the open binders: the sheets the settings
// list (every member's when a hyper-binder is open), the binder tab a sheet belongs to, and the
// sheet of a binder tab made current so that a screen reads it.
#include <vector>

#include "displays/configuration_ecrans.h"

class TDATA;

namespace talvo {

class PorteEcrans {
 public:
  virtual ~PorteEcrans() = default;
  // The sheets listed by the settings, grouped by binder (numeroClasseur = binder tab + 1).
  virtual std::vector<FeuilleListee> FeuillesListees(TDATA& d) = 0;
  // The binder tab of the current sheet (IDclasseur of its frame rows): 0 for a plain binder.
  virtual int ClasseurCourant(const TDATA& d) const = 0;
  // The sheet at that binder tab (IDclasseur) and tab place made current, its binder tab selected
  // first when it is another; false when there is no such sheet.
  virtual bool SelectionnerFeuille(TDATA& d, int idClasseur, int place) = 0;
  // The binder tab, sheet tab and current sheet the user had, put back after screens read others.
  struct Position {
    int classeur = 0;
    int onglet = -1;
    int feuille = 0;
  };
  virtual Position Memoriser(const TDATA& d) const = 0;
  virtual void Restaurer(TDATA& d, const Position& p) = 0;
};

}  // namespace talvo
