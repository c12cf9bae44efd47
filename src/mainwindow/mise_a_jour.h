#pragma once
// The update check of start-up: the federation's parameter file says which version is current and
// which is the oldest allowed; an older program offers to update, fetches the updater and the
// current version's archive, and hands over to the updater. Everything fetched to be run is checked
// first: each archive by its detached Ed25519 signature "<archive>.sig" published beside it, the
// updater by the signature "<updater>.sig" it carries in its archive, against the public key named
// by the installation (no key: nothing is fetched nor started). Archives are unpacked into a
// staging folder of TALVOtemporaire with every entry name checked; only checked files move to the
// program folder, and the updater is checked again just before it is started.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

class TDATA;

namespace talvo {

class EtatReseau;

// -1, 0 or 1: a.b.c compared part by part (further parts ignored, missing ones count 0).
int ComparerVersions(const std::string& a, const std::string& b);
// A bare file name: letters, digits, ".", "_" and "-" only, and not "." or "..".
bool NomFichierNu(std::string_view nom);

// Section `versions` of param.ini.
struct ParametresVersions {
  std::string versionvork, versionmini, nomLogicielMAJ, nomLogicielTALVO, nomZipLogicielMAJ,
      nomZipDerniereVersion;
};
// The six keys read; false with the reason when a file name is not bare.
Status LireParametresVersions(const std::filesystem::path& paramIni, ParametresVersions& p);

// Setting of TALVO.kcfg, section SERVEUR_ZUNO: the PEM file of the update public key (relative to
// TALVOconfig, or absolute).
inline constexpr char kCleMiseAJour[] = "clePubliqueMiseAJour";
// The PEM text of that key; empty when the setting is unset or the file unreadable.
std::string ClePubliqueMiseAJour(const std::filesystem::path& racine);

struct ContexteMiseAJour {
  std::string version;                     // the running program's version (VersionProgramme)
  std::filesystem::path executable;        // the running program
  std::filesystem::path dossierProgramme;  // where the updater and the archives are kept
  std::string clePublique;                 // PEM; empty: no update can be made
  const EtatReseau* reseau = nullptr;      // nullptr: no Internet
  // param.ini fetched over HTTPS from the federation's site into local (the site's path given)
  std::function<Status(const std::string& chemin, const std::filesystem::path& local)> telechargerHttps;
  // a file of the federation's file server over SFTP; the error text, empty on success
  std::function<std::string(const std::string& distant, const std::filesystem::path& local,
                            const std::string& legende)>
      telechargerSftp;
  // the update dialog: 1 update, 0 abandon
  std::function<int()> confirmer;
  // the updater started with its arguments; false when it did not start
  std::function<bool(const std::filesystem::path& programme, const std::vector<std::string>& arguments)>
      lancer;
  std::function<void()> avantLancement;   // the caption becomes "TALVOold"
  std::function<void()> lancementEchoue;  // the updater did not start: the caption as it was
};

// 0 no parameter file, 1 below the minimum and not updated (the application ends: the last box
// shown says so), 2 not the latest but allowed, 3 up to date, 4 updater started (the application
// ends).
int VerifierVersion(TDATA& d, const ContexteMiseAJour& c);
// The start-up log line of a result (UTF-8).
const char* LigneVersion(int resultat);
// The program started on its own with its arguments (no shell); false when it did not start.
bool LancerProgrammeDetache(const std::filesystem::path& programme,
                            const std::vector<std::string>& arguments);
// The updater and the current version's archive checked into the program folder; true when both
// are there, signed, afterwards.
bool RecupererMiseAJour(TDATA& d, const ContexteMiseAJour& c, const ParametresVersions& p);

}  // namespace talvo
