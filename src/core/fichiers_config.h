#pragma once
// Single-table configuration files of TALVOconfig: server profiles (proxy, SMTP, FTP) with their
// passwords kept in the secret store, the contact book, and the default export name.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/secrets.h"
#include "platform/clock.h"
#include "platform/status.h"
#include "platform/table.h"

class TDATA;

namespace talvo {

std::filesystem::path DossierConfig(const TDATA& d);  // TALVOconfig of the data root

// A date-time as "dd_mm_yyyy_hh_nn_ss", for file names.
std::string HorodatageFichier(double dateHeure);

// The messages of the side files: a file that cannot be read (nothing changed), a save refused.
void SignalerFichierIllisible(TDATA& d, const std::filesystem::path& chemin, const Status& s);
// Atomic save; a refusal is reported and answers false.
bool EnregistrerFichier(TDATA& d, const std::filesystem::path& chemin, std::string_view octets);

enum class Profil { Proxy, Smtp, Ftp };

Table& TableProfils(TDATA& d, Profil p);
const char* FichierProfils(Profil p);  // "proxy.kcfg", "smtp.kcfg", "ftp.kcfg"
// Key of a profile's password in the store: "smtp/<SERVEUR>/<EMAIL>", "ftp/<SERVEUR>/<LOGIN>" ...
std::string CleMotDePasse(Profil p, const Table& t, int ligne);

// A single-table file of TALVOconfig (feuillesDefaut.kcfg, onglets.kcfg, contacts.kcfg ...):
// loaded into t when it exists (a damaged file is reported and t kept); when it does not, it is
// created from the empty table if creer is set. False when absent (and not created) or unreadable.
bool ChargerFichierConfig(TDATA& d, Table& t, const char* fichier, bool creer = false);
bool EnregistrerFichierConfig(TDATA& d, const Table& t, const char* fichier);

// Loads a profile file into its table. A password found in clear in the file is moved into the
// store and the file rewritten without it; when the store cannot take it, it stays where it was.
// False when the file is absent, or unreadable (reported; the table is kept).
bool ChargerProfils(TDATA& d, Profil p, CoffreSecrets& coffre);
// Saves a profile table: passwords go to the store (when it can be reached) and never to the file;
// the table's MDP column is blanked. False (reported) when the file cannot be written.
bool EnregistrerProfils(TDATA& d, Profil p, CoffreSecrets& coffre);
// The password of a profile row at the time of use, or "to be asked".
MotDePasse MotDePasseProfil(TDATA& d, Profil p, int ligne, CoffreSecrets& coffre);

}  // namespace talvo

// True when ftp.kcfg exists and one profile is the default.
bool ChargerConfigFtp(TDATA& d, talvo::CoffreSecrets& coffre);
// True when smtp.kcfg exists and one profile is the default, or there is only one.
bool ChargerConfigSmtp(TDATA& d, talvo::CoffreSecrets& coffre);
// Id of the default JA of contacts.kcfg (the last one marked), -1 when none or no file.
int ChargerContacts(TDATA& d);
bool EnregistrerContacts(TDATA& d);
// Default export name of the current sheet, without folder and extension.
// The time stamp is the data store's clock.
void NomClasseurParDefaut(TDATA& d, std::string& nom);
