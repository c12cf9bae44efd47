#pragma once
// The editing cycle of the mail, FTP and proxy profile dialogs on the data store's tables: opening,
// one profile read and written (its password to the secret store only), deletion, and the default
// check at closing.
#include <string>
#include <vector>

#include "core/fichiers_config.h"

class TDATA;

namespace talvo {

// The boxes of a profile's detail page. The password box is never filled from the store: left
// empty, the stored password stays as it is.
struct FicheProfil {
  int id = 0;
  bool sel = false, defaut = false, auth = false, ssl = false, passif = false;
  std::string serveur, login, repertoire;  // login: EMAIL of a mail profile
  std::string port;                        // as typed
  std::string motDePasse;                  // a new password, empty: unchanged
};

// Window caption ("Serveur SMTP" ...).
std::string LegendeProfils(Profil p);

// Loads the file into the table, or saves the empty table when there is none; the table is left
// unfiltered on idxSERVEURcfg, on its first profile.
void OuvrirProfils(TDATA& d, Profil p, CoffreSecrets& coffre);
// Row numbers of the profiles in server order.
std::vector<int> LignesProfils(TDATA& d, Profil p);
FicheProfil LireFicheProfil(TDATA& d, Profil p, int ligne);
// Writes the boxes into row ligne (-1: a new profile) and rewrites the whole file. A renamed
// profile keeps its stored password. The row written, or -1 when the file could not be (reported).
int EnregistrerFicheProfil(TDATA& d, Profil p, int ligne, const FicheProfil& f, CoffreSecrets& coffre);
// Asks the confirmation, then deletes the profile and its stored password and rewrites the file.
// True when deleted.
bool SupprimerProfil(TDATA& d, Profil p, int ligne, CoffreSecrets& coffre);
// The default check of closing: true when the table holds no profile or exactly one default;
// otherwise the warning of the kind, false.
bool FermetureProfilsPermise(TDATA& d, Profil p);

}  // namespace talvo
