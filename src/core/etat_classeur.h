#pragma once
// Unit state of the data store that belongs to the open binder (path, flags of the binder code).
#include <filesystem>
#include <string>

struct EtatClasseur {
  std::filesystem::path CheminClasseur;  // path of the open binder, empty when none
  // folder of the double-backup copy as the settings file holds it (code page 1252), empty when
  // none; a trailing separator is optional
  std::string DossierDoubleSauvegarde;
  bool SuppressionOngletEnCours = false;  // true while the main window removes a binder tab
};
