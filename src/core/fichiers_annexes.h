#pragma once
// Side container files (unlicensed players base, display settings, plan bases and plan files,
// tournament tables), the composition-rule file, the provisional-id counters, the copies per
// edition and the look-ups in the unlicensed players base.
// A load decodes the whole file before any table changes: a damaged file leaves every table as it
// was and is reported. Saves are atomic; a refused save is reported and answers false.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/types.h"
#include "platform/status.h"

class TDATA;

namespace talvo {

enum class Conteneur {
  BaseNonLicencies,
  ConfigEcrans,
  BasePAPMR,
  BasePAPMRBis,
  FichierPAPMR,
  Tableau,
  ConstructionPAPMR
};

// Reads the bytes of a file of that kind into its tables, with the indexes and filters a load
// sets. On failure no table has changed (display settings whose first table has the wrong
// layout: the three tables are emptied).
Status LireOctetsConteneur(TDATA& d, Conteneur c, std::string_view octets);

}  // namespace talvo

// base of players without a licence, TALVObasesClubs/baseNL.knl
bool ChargerBaseNonLicencies(TDATA& d);      // true also when the file is absent (tables kept)
bool EnregistrerBaseNonLicencies(TDATA& d);  // refuses a read-only file with a warning

// display settings, at d.CheminMultiEcrans
bool ChargerConfigEcrans(TDATA& d);
bool EnregistrerConfigEcrans(TDATA& d);

// plan bases .kpap
bool ChargerTablesBasePAPMR(TDATA& d, const std::filesystem::path& chemin);
bool ChargerTablesBasePAPMRBis(TDATA& d, const std::filesystem::path& chemin);
bool EnregistrerTablesBasePAPMR(TDATA& d, const std::filesystem::path& chemin, bool bis);

// plan files .kprm: the current plan id (4 bytes, little-endian) then four tables
bool EnregistrerFichierPAPMR(TDATA& d, const std::filesystem::path& chemin);
bool ChargerFichierPAPMR(TDATA& d, const std::filesystem::path& chemin, std::filesystem::path& nom);
// The file is asked through the message service.
void OuvrirFichierPAPMR(TDATA& d, std::filesystem::path& nom);

// composition-rule file .Rcfg into CDSregleCompo1
void OuvrirReglesCompo(TDATA& d);

// tournament tables .ktab
bool EnregistrerFichierTableau(TDATA& d, const std::filesystem::path& chemin);
bool ChargerFichierTableau(TDATA& d, const std::filesystem::path& chemin);

// construction file of a multi-match plan (.tmp): the parameter row and the work rows
bool EnregistrerFichierConstructionPAPMR(TDATA& d, const std::filesystem::path& chemin);
bool ChargerFichierConstructionPAPMR(TDATA& d, const std::filesystem::path& chemin);

// provisional-id counters: 0 after a year without use (by the data store's clock)
int LireCompteurPAPMR(TDATA& d);
int LireCompteurTableau(TDATA& d);
bool EcrireCompteurPAPMR(TDATA& d, int n);
bool EcrireCompteurTableau(TDATA& d, int n);

// copies to print for an edition, 1 by default
int NombreExemplaires(TDATA& d, int edition);

// look-ups in the base of players without a licence
void NomClubNonLicencie(TDATA& d, int idClub, std::string& nom);
void ChercherNonLicencie(TDATA& d, std::string_view licence, typeJoueur& joueur);
