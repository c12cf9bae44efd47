#pragma once
// Start-up of the data folders beside the program.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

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

}  // namespace talvo
