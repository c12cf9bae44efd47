#pragma once
// Club base files from the central server: one club's licensees into its base file, a list of
// clubs with the stop on a slow server, and the two updates of the bases window (the checked disk
// bases; the bases included in the binder, with its registered licensees). A download is all or
// nothing: the new file is written whole, and an older file of the club is removed only after.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/types.h"

class TDATA;

namespace talvo {

class ClientZuno;
class EtatReseau;
class Horloge;

// One club's licensees (xml_licence_c) into TALVObasesClubs/baseClub_<club name>.cds, the monthly
// points taken from the club answer. False, with fichier emptied, when nothing was written (a club
// number not of 8 characters: no request and no message; otherwise the user has been told why).
bool ChargerBaseClub(TDATA& d, ClientZuno& client, const std::string& numeroClub,
                     std::filesystem::path& fichier);

// Several clubs' bases downloaded in turn. With no server set or no connection nothing is asked:
// one warning says why and names the bases that stay missing. The clubs whose base was not written.
std::vector<std::string> ChargerBasesClubs(TDATA& d, ClientZuno& client, const EtatReseau& reseau,
                                           const std::vector<std::string>& clubs);

// What a download shows while it runs; every hook may be left empty.
struct SuiviTelechargement {
  std::function<void(const std::string& legende)> legende;  // the window's caption (code page 1252)
  std::function<void(int position, int maximum)> progression;
  std::function<void(bool visibles)> boutons;  // the buttons that could start another command
  std::function<void()> afficherBases;         // the list and the rows rebuilt
};

class TelechargementBases {
 public:
  TelechargementBases(TDATA& d, ClientZuno& client);

  // 1 while an update runs: the monthly points of every licensee asked one by one (xml_licence_b).
  int MajParLicence = 0;
  // Set by the slow-server warning; the list stops after the club under way.
  bool ArretDemande = false;
  std::vector<std::string> ClubsACharger;
  // A request that lasts this long (milliseconds) brings the slow-server warning.
  uint32_t delaiServeurLentMs = 15000;
  // Tick counts of the watch (the system clock unless a test gives its own).
  const Horloge* chrono = nullptr;
  SuiviTelechargement suivi;

  bool ChargerBaseClub(const std::string& numeroClub, std::filesystem::path& fichier);
  // 0 when the server does not know the licence or the answer cannot be read.
  int PointsMensuelsServeur(const std::string& licence);
  // Every club of ClubsACharger, in order, until the list ends or ArretDemande; "Terminé" unless
  // quiet. The paths written, club by club (empty for a club that failed or was not reached).
  std::vector<std::filesystem::path> ChargerBasesListe(bool quiet);

  // The checked disk bases downloaded again (the pseudo-club of players without a licence left
  // out); a club's older file goes once its new one is written. False when nothing was asked.
  bool MettreAJourBasesDisque(const std::vector<typeBase>& cochees);
  // The bases included in the binder downloaded again, each base of a past phase after the user's
  // Yes, and their registered licensees replaced by the new files'; the binder then saved. A new
  // file that is missing or not a licensee base stops it all: the binder keeps every registered
  // licensee and is not saved. False then, or when it was refused.
  bool MettreAJourBasesClasseur(const std::vector<typeBase>& classeur);

 private:
  std::string Requete(const std::string& service, const std::string& parametres);
  void Legende(const std::string& texte);

  TDATA& d_;
  ClientZuno& client_;
};

// The checked disk bases removed: only regular files inside TALVObasesClubs (no link followed).
// The number of files removed.
int SupprimerBasesDisque(TDATA& d, const std::vector<std::string>& fichiers);

}  // namespace talvo
