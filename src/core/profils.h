#pragma once
// One connection profile (mail, FTP or proxy) read from its file of TALVOconfig, for whatever
// connects: by its server name, or the one marked default. The password comes from the secret
// store at the time of the call, never from the file.
#include <optional>
#include <string>
#include <string_view>

#include "core/fichiers_config.h"

class TDATA;

namespace talvo {

struct ProfilConnexion {
  int id = 0;
  bool defaut = false;
  std::string serveur;  // code page 1252, as stored
  int port = 0;
  std::string login;              // LOGIN (FTP, proxy) or EMAIL (mail)
  bool authentification = false;  // mail
  bool ssl = false;               // mail
  bool passif = false;            // FTP
  std::string repertoire;         // FTP
  MotDePasse motDePasse;
};

// The profile whose SERVEUR equals serveur (trimmed, case-insensitive) in the file of the kind; the
// first one when several. Nothing when the file is absent, unreadable or holds no such profile.
// The data store's tables are left as they are.
std::optional<ProfilConnexion> LireProfil(TDATA& d, Profil p, std::string_view serveur,
                                          CoffreSecrets& coffre);
// The profile marked default; nothing when none is, or several are.
std::optional<ProfilConnexion> ProfilParDefaut(TDATA& d, Profil p, CoffreSecrets& coffre);

// The password of a connection at the time of use: the stored one, or asked of the user in a masked
// box (and not kept) when the store has none; nothing when the user cancels.
std::optional<std::string> MotDePasseConnexion(TDATA& d, const ProfilConnexion& p);

}  // namespace talvo
