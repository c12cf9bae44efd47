#pragma once
// Working files carried to another installation: binders of TALVOclasseur (with their
// sub-folders), club bases and configuration files copied into a new `transfertTalvo<n>` folder of
// a chosen medium, and taken in again from such a folder. Names from the medium are bare file
// names of the expected kinds, regular files only (no link followed); a binder or base must load
// before it replaces anything; credential files are named and confirmed; every failed copy is
// listed, and success is said only when everything was copied.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class TDATA;

namespace talvo {
struct CleReglage;
}

namespace talvo::editions {

// One of the configuration files a transfer can carry.
struct FichierConfigTransfert {
  const char* libelle;        // label of the export's choice (UTF-8)
  const char* fichier;        // in TALVOconfig, or on the medium only for a setting
  const char* absent;         // the export's warning when there is nothing to carry (UTF-8)
  const char* libelleImport;  // label of the import's question (UTF-8)
  bool identifiants;          // holds server or login credentials
  // A setting kept in TALVO.kcfg: carried as a file of its own holding its section and key.
  const CleReglage* reglage = nullptr;
};
// The choices of the export in its copy order.
const std::vector<FichierConfigTransfert>& FichiersConfigTransfert();
const FichierConfigTransfert* FichierConfigNomme(const std::string& nom);  // exact name
// There is something to carry: the file exists, or the setting is written in TALVO.kcfg.
bool ConfigATransferer(const TDATA& d, const FichierConfigTransfert& f);

// ---- export

// Binder and hyper-binder files of TALVOclasseur ("*.zvq*"), relative paths with "/", sorted.
std::vector<std::string> ClasseursDuDisque(const TDATA& d, bool sousDossiers);
// The first free `transfertTalvo<n>` of the folder, created; empty (warned) when it cannot be.
std::filesystem::path CreerDossierTransfert(TDATA& d, const std::filesystem::path& choisi);

struct DemandeExportTransfert {
  int tag = 1;  // 2: configuration files only
  std::filesystem::path destination;
  std::vector<std::string> classeurs;        // relative to TALVOclasseur
  std::vector<std::filesystem::path> bases;  // base files
  std::vector<std::string> configs;          // file names of TALVOconfig, in the copy order
};
// Copies what is asked (a setting written as its own file); missing configuration files and
// settings never written are skipped (and returned in absents). The user is told the failures, or
// the success. True when every copy succeeded.
bool ExporterVersSupport(TDATA& d, const DemandeExportTransfert& q,
                         std::vector<std::string>* absents = nullptr);

// ---- import

// The folder's own name begins with "transfertTalvo".
bool DossierTransfertValide(const std::filesystem::path& p);
// Files of a transfer folder the import can take: binders ("*.zvq*", any case), bases (".cds")
// and the configuration files by exact name; regular files only, links neither listed nor
// followed. Paths in scan order.
std::vector<std::filesystem::path> FichiersTransfert(const std::filesystem::path& source, bool sousDossiers);

// Imports the ticked files (tag 2: configuration files only); a setting's file is written back into
// TALVO.kcfg (a different value already there replaced at the user's word). Questions through the
// message service; "Transfert terminé." when everything went, else the list of what failed.
bool ImporterDepuisSupport(TDATA& d, int tag, const std::vector<std::filesystem::path>& coches);

// A free name beside an existing file: "nom (2).ext", "nom (3).ext" ...
std::filesystem::path NomLibre(const std::filesystem::path& existant);

}  // namespace talvo::editions

namespace talvo::editions {

// A mounted volume as the system lists it: where it is mounted and its device ("/dev/sdb1").
struct Volume {
  std::filesystem::path racine;
  std::string peripherique;
};
// The first volume whose disk is removable according to sys (normally "/sys": block/<disk>/removable
// reads "1"); nothing when none is.
std::optional<std::filesystem::path> PremierSupportAmovible(const std::vector<Volume>& volumes,
                                                            const std::filesystem::path& sys = "/sys");

}  // namespace talvo::editions
