#pragma once
// The file-server settings that reach a local test SFTP server with its test account.
#include "server/reglages_serveur.h"
#include "support/servers.h"

namespace talvo::test {

inline ReglagesServeur ReglagesSftp(const ServeurSftp& serveur) {
  ReglagesServeur r;
  r.sftpHote = "127.0.0.1";
  r.sftpPort = serveur.Port();
  r.sftpUtilisateur = serveur.Utilisateur();
  r.sftpMotDePasse = serveur.MotDePasse();
  r.sftpEmpreinte = serveur.EmpreinteHote();
  return r;
}

}  // namespace talvo::test
