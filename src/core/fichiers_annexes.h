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
#include "platform/clock.h"
#include "platform/status.h"

class TDATA;

namespace talvo {

// The data store's open dialog; the windows give the real one, tests a scripted one.
class DialogueOuverture {
 public:
  virtual ~DialogueOuverture() = default;
  // Nothing when the user cancels. filtre: "Fichiers papMR |*.kprm".
  virtual std::optional<std::filesystem::path> Choisir(const std::string& titre,
                                                       const std::filesystem::path& dossier,
                                                       const std::string& filtre) = 0;
};

enum class Conteneur { BaseNonLicencies, ConfigEcrans, BasePAPMR, BasePAPMRBis, FichierPAPMR, Tableau };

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
void OuvrirFichierPAPMR(TDATA& d, talvo::DialogueOuverture& dialogue, std::filesystem::path& nom);

// composition-rule file .Rcfg into CDSregleCompo1
void OuvrirReglesCompo(TDATA& d, talvo::DialogueOuverture& dialogue);

// tournament tables .ktab
bool EnregistrerFichierTableau(TDATA& d, const std::filesystem::path& chemin);
bool ChargerFichierTableau(TDATA& d, const std::filesystem::path& chemin);

// provisional-id counters: 0 after a year without use
int LireCompteurPAPMR(TDATA& d, const talvo::Horloge& horloge = talvo::Horloge::Systeme());
int LireCompteurTableau(TDATA& d, const talvo::Horloge& horloge = talvo::Horloge::Systeme());
bool EcrireCompteurPAPMR(TDATA& d, int n, const talvo::Horloge& horloge = talvo::Horloge::Systeme());
bool EcrireCompteurTableau(TDATA& d, int n, const talvo::Horloge& horloge = talvo::Horloge::Systeme());

// copies to print for an edition, 1 by default
int NombreExemplaires(TDATA& d, int edition);

// look-ups in the base of players without a licence
void NomClubNonLicencie(TDATA& d, int idClub, std::string& nom);
void ChercherNonLicencie(TDATA& d, std::string_view licence, typeJoueur& joueur);
