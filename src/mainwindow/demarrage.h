#pragma once
// Start-up of the data folders beside the program.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bases/organismes.h"
#include "platform/clock.h"
#include "platform/ecrans.h"

class TDATA;

namespace talvo {

// The data folders of the data root, in the order they are created.
inline constexpr std::array<const char*, 16> kDossiersDonnees{
    "TALVOzuno",     "TALVOcsv",        "TALVOtableaux", "TALVOtalvo",      "TALVOclasseur", "TALVOhtml",
    "TALVOxml",      "TALVObasesClubs", "TALVOpdf",      "TALVOtemporaire", "TALVOpapmr",    "TALVOexcel",
    "TALVOarbitres", "TALVObluetooth",  "TALVOdiapos",   "TALVOconfig"};

// Creates each missing data folder (and missing parents) in order, stopping at the first one that
// cannot be made. Gives its name, or nothing when every folder exists. A folder that exists is
// left as it is, even read-only.
std::optional<std::string> CreerDossiers(const std::filesystem::path& racine);

enum class IssueDossiers {
  Ok,              // start-up goes on
  Arret,           // start-up stops; the window stays open
  FinApplication,  // TALVOconfig cannot be made: the application ends
};

// What start-up does after CreerDossiers: on a failure, warns "impossible de créer le dossier "
// followed by the folder's name.
IssueDossiers SignalerDossiers(TDATA& d, const std::optional<std::string>& echec);
// Both: the folders under d.Racine, then the warning.
IssueDossiers CreationDossiers(TDATA& d);

// The caption of the main window once started (code page 1252).
std::string LegendeFenetre(const std::string& version);

struct Reglages;

struct Placement {
  int NumeroEcranDepart = 1;  // capped at 5 then at the monitors; below 1 kept as read
  int NombreEcrans = 1;       // monitors, at most 5
  int indexEcran = 0;         // 0-based monitor the window opens on
  Ecran zone;                 // where the window goes before it is maximised
};

// The start monitor read from the settings, capped; the window on monitor 1, or at the top of
// monitor n (left + 1) with its size.
Placement PlacerFenetre(int nroEcranLu, const std::vector<Ecran>& ecrans);

// What the window does at the steps of the start-up sequence that touch its controls.
struct ActionsDemarrage {
  std::function<void(const std::string& ligneUtf8)> journal;  // appended, then painted
  std::function<void(const Placement&)> placer;
  std::function<void(const std::string& legende)> legende;  // code page 1252
  std::function<void()> maximiser;
  std::function<bool()> policeArialPresente;
  std::function<void()> creerMenus;
  std::function<void()> appliquerLookOnglets;                                         // CDSonglets loaded
  std::function<void(const std::filesystem::path& chemin, int genre)> ouvrirFichier;  // GenreFichier value
  std::function<void()> attendre;  // the 3-second wait, the window kept painted
  // the update check (VerifierVersion); nothing: "no parameter file" (0)
  std::function<int()> verifierVersion;
  std::function<void()> pret;
  std::vector<Ecran> ecrans;
  const EtatReseau* reseau = nullptr;  // the Internet connection; nullptr: none
  const EtatReseau* web = nullptr;     // asked at "Détection web" (it keeps its answer); nullptr: not asked
  // the organisms of one level from the central server; empty: the server is not asked
  SourceOrganismes organismes;
  // The steps that wait on the network may be left for SuiteDemarrage, once the window is usable:
  bool versionsApresPret = false;    // the update check (the federation's site is named)
  bool organismesApresPret = false;  // a download of the organisms (none when the cache is fresh)
};

// What SequenceDemarrage left for SuiteDemarrage.
struct EtapesReportees {
  bool versions = false;
  bool organismes = false;  // CDSorganismes holds the built-in list meanwhile
  bool Aucune() const { return !versions && !organismes; }
};

enum class IssueDemarrage {
  Pret,   // toolbar shown, Timer1 started
  Arret,  // a data folder could not be made: the log stays
  Fin,    // the application ends
};

// The start-up sequence, its log lines written before each step. argument: the first
// command-line argument (UTF-8 path), empty when none. With reportees, the steps that a's
// ...ApresPret allow are not run but noted there.
IssueDemarrage SequenceDemarrage(TDATA& d, Reglages& r, const std::string& version, const ActionsDemarrage& a,
                                 const std::string& argument, EtapesReportees* reportees = nullptr);
// The steps left, with their log lines: the update check, then the organisms from the server. Fin
// when the update check ends the application (the organisms are then not asked), else Pret.
IssueDemarrage SuiteDemarrage(TDATA& d, const ActionsDemarrage& a, const EtapesReportees& e);

// Identification of the monitors: each pass shows monitors 1..m in turn (montrer(i) is true when
// a key was pressed while monitor i was shown); passes repeat until one ends with a key pressed.
void IdentifierEcrans(int m, const std::function<bool(int)>& montrer);

// "baseClub_*.cds" files of TALVObasesClubs; more than 2 are offered for deletion.
std::vector<std::filesystem::path> FichiersBasesClubs(const std::filesystem::path& racine);
std::string QuestionBasesClubs(size_t nombre);  // code page 1252

}  // namespace talvo
