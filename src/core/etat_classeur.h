#pragma once
// Unit state of the data store that belongs to the open binder (path, flags of the binder code)
// and to the open hyper-binder.
#include <filesystem>
#include <string>
#include <vector>

// One binder tab of an open hyper-binder: its caption, the member's bare file name (empty for an
// empty binder tab) and the tab's colour (red + 256 x green + 65536 x blue). Texts in code page 1252.
struct typeOngletClasseur {
  std::string legende;
  std::string fichier;
  int couleur = 0;
};

struct EtatClasseur {
  std::filesystem::path CheminClasseur;  // path of the open binder, empty when none
  // folder of the double-backup copy as the settings file holds it (code page 1252), empty when
  // none; a trailing separator is optional
  std::string DossierDoubleSauvegarde;
  bool SuppressionOngletEnCours = false;  // true while the main window removes a binder tab

  std::filesystem::path CheminHyperClasseur;  // container of the open hyper-binder, empty when none
  double DateHyperClasseur = 0;               // its creation date (local date-time), 0 when none
  std::vector<typeOngletClasseur> ListeOngletsClasseurs;  // entry i belongs to binder tab i
  int OngletClasseurActif = -1;                           // the active binder tab, -1 when none
};
