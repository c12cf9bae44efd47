#pragma once
// A new sheet at the end of the binder: the new-sheet menu's commands and the creation of a sheet
// of a code with its header entered by the user. The windows it needs (sheet-type pickers, header
// dialog, tab strip) are reached through InterfaceNouvelleFeuille; the tab caption is asked through
// the message service.
#include <string>

#include "core/onglets.h"
#include "entry/cartouche_rencontre.h"

class TDATA;

namespace talvo {

class InterfaceNouvelleFeuille : public FenetresEntete {
 public:
  // Zoom limits of the page preview before a new sheet is shown.
  virtual void PreparerApercu() {}
  // The national (true) or local sheet-type picker with Tag 0 (timer stopped meanwhile); the
  // chosen code, 0 for none.
  virtual int ChoisirTypeFeuille(bool nationales) = 0;
  // The binder built from the server by club (1) or by pool (2).
  virtual void ConstruireClasseurZuno(int /*mode*/) {}
  // Appends the tab and makes it the active one.
  virtual void AjouterOnglet(const Onglet& onglet) = 0;
  // Names the binder file when none is named yet, then saves the binder.
  virtual void VerifierCartoucheRencontre() = 0;
  virtual void AfficherFeuilleActive() {}
  virtual void MettreAJourBarreOutils() {}
};

// Tags of the new-sheet menu items.
constexpr int TAG_ZUNO_CLUB = -1;
constexpr int TAG_ZUNO_POULE = -2;
constexpr int TAG_FEUILLES_LOCALES = -3;
constexpr int TAG_FEUILLES_NATIONALES = -4;

// Creates a sheet of the code at the end of the binder; true when it was created. A header that
// is not saved removes the sheet with every row under it.
bool CreerFeuille(TDATA& d, int code, InterfaceNouvelleFeuille& ui);
// A new-sheet menu item of this tag; true when a sheet was created.
bool ChoisirNouvelleFeuille(TDATA& d, int tag, InterfaceNouvelleFeuille& ui);

}  // namespace talvo
