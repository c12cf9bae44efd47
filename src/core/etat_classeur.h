#pragma once
// Unit state of the data store that belongs to the open binder (path, flags of the binder code).
#include <string>

struct EtatClasseur {
  std::string CheminClasseur;  // path of the open binder, empty when none (code page 1252)
  // folder of the double-backup copy, empty when none (code page 1252); a trailing separator
  // is optional
  std::string DossierDoubleSauvegarde;
  bool SuppressionOngletEnCours = false;  // true while the main window removes a binder tab
};
