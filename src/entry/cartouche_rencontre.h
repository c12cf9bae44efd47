#pragma once
// The match header of the current sheet from the main window, without its windows: the command of
// the header zone and menu item, and the check that a binder has its header and its file before it
// is left, saved or exported.
#include <string>

class TDATA;

namespace talvo {

// What these commands need of the windows.
class FenetresEntete {
 public:
  virtual ~FenetresEntete() = default;
  // The header dialog shown modally with Tag 0 under this caption (Timer1 stopped); its Tag.
  virtual int SaisirEntete(const std::string& legende) = 0;
  // The front of the current sheet drawn again.
  virtual void DessinerRectoCourant() {}
};

// Caption of the header dialog: the match label, or "Saisie de la rencontre" without one.
std::string LegendeEntete(TDATA& d);

// A binder without a file yet: "Vous devez commencer par remplir le cartouche Rencontre.\r", then
// the header dialog again until it is saved (which names the file). Then the binder is written.
// False when it could not be written (the failure was shown).
bool VerifierCartoucheRencontre(TDATA& d, FenetresEntete& ui);

enum class IssueCartouche { Refuse, Abandonne, Enregistre };
// "Cartouche Rencontre": binder, lock and captains' front signatures, then the header dialog.
// Saved: the binder checked and written as above. Abandoned: the sheet is read back from its row,
// so that nothing the dialog changed in memory reaches the file with a later save. Either way the
// front is drawn again.
IssueCartouche CartoucheRencontre(TDATA& d, FenetresEntete& ui);

}  // namespace talvo
