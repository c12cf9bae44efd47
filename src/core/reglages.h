#pragma once
// The settings file TALVOconfig/TALVO.kcfg: every key with its type and default, the run-wide
// copies read at start-up, and the writers of the settings the main window changes.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ini.h"

namespace talvo {

enum class GenreReglage { Entier, Texte, Booleen };

struct CleReglage {
  std::string section;
  std::string cle;
  GenreReglage genre;
  std::string defaut;  // as written in the file ("1", "100", "" ...)
};

// Keys the main window reads or writes itself.
inline const CleReglage kEcranDepart{"ECRAN_DEPART", "nroEcran", GenreReglage::Entier, "1"};
inline const CleReglage kMode{"MODES_CL", "mode", GenreReglage::Entier, "0"};
inline const CleReglage kValidationDate{"VALIDATION_DATE", "validation_DATE", GenreReglage::Entier, "0"};
inline const CleReglage kTailleBoutons{"TAILLE_BTN", "taille", GenreReglage::Entier, "1"};
inline const CleReglage kDoubleSauvegarde{"DOSSIER_DOUBLE_SAUVEGARDE", "dossier", GenreReglage::Texte, ""};
inline const CleReglage kEchelleImprimante{"ECHELLE_IMPRIMANTE", "echelle", GenreReglage::Entier, "100"};
inline const CleReglage kJourTour{"JOUR_TOUR", "jourTour", GenreReglage::Entier, "0"};
inline const CleReglage kLibelleOnglets{"LIBELLE", "cas", GenreReglage::Entier, "2"};
inline const CleReglage kNbLignesMessagerie{"MESSAGERIE_TEXTE", "nbLignes", GenreReglage::Entier, "0"};

// Numbered keys: n from 1 (chronometers 1..4, mailing options 1..6, documents 1..33).
CleReglage CleExpedition(int n);
CleReglage CleLigneMessagerie(int n);  // n from 0
CleReglage CleNbExemplaires(int n);
// Organism shortcut n (1 to 3), field "D", "L" or "Z"; those of shortcut 2 are numbers.
CleReglage CleOrganisme(int n, const std::string& champ);
// family: "RGmotif", "MOTIF", "DUREE", "TABLE", "ONGLET", "RGecranSecondaire", "RGrepetiteur",
// "RGtaille"; the defaults are those the chronometer reads.
CleReglage CleChrono(const std::string& famille, int n);

// Every fixed or numbered key of the file (Bluetooth aliases, keyed by device, excepted).
const std::vector<CleReglage>& ToutesLesClesReglages();

std::filesystem::path CheminReglages(const std::filesystem::path& racine);

// The file opened by path at each access; readers give the key's default for a missing file,
// section or key, or a value that is not a number where one is read.
class FichierReglages {
 public:
  explicit FichierReglages(const std::filesystem::path& racine) : ini_(CheminReglages(racine)) {}
  int LireEntier(const CleReglage& c) const;
  std::string LireTexte(const CleReglage& c) const;
  bool LireBooleen(const CleReglage& c) const;
  // false when the file cannot be written
  bool Ecrire(const CleReglage& c, int valeur);
  bool Ecrire(const CleReglage& c, const std::string& valeur);
  IniFile& Ini() { return ini_; }

 private:
  IniFile ini_;
};

// Run-wide settings of the main window (read at start-up, changed by their own commands).
struct Reglages {
  int EcranDepartLu = 1;  // as stored
  int NumeroEcranDepart = 1;
  int NombreEcrans = 1;
  int ModeLight = 0;
  int SansValidationDate = 0;
  int TailleBoutons = 1;
  std::string DossierDoubleSauvegarde;
  int EchelleImprimante = 100;
  std::string PoliceFeuille = "Arial";
  std::array<std::string, 4> MotifsChronos;  // captions of Chrono1..Chrono4, empty: unchanged
};

// Start-up reads: mode, date validation, button size, second backup folder, printer scale and
// the chronometer captions.
void LireReglagesDemarrage(const FichierReglages& f, Reglages& r);

}  // namespace talvo
