#pragma once
// What the main window holds of the server exchange for the run: the installation's settings, the
// connection factory, the HTTPS and SFTP clients, the network state and the login state.
// Configurer() reads the settings again (each server command calls it first); the clients are made
// once and keep their identity, so that the windows made on them stay valid.
#include <functional>
#include <memory>

#include "platform/clock.h"
#include "platform/reseau.h"
#include "server/client_zuno.h"
#include "server/connexion.h"
#include "server/identification.h"
#include "server/reglages_serveur.h"
#include "server/sftp.h"

class TDATA;

namespace talvo {

class CoffreSecrets;

class ServicesServeur {
 public:
  // coffre and reseau outlive this object; occupe: the busy cursor of the window (none in tests).
  // The settings are read here once, and again at each Configurer().
  ServicesServeur(TDATA& d, CoffreSecrets& coffre, const EtatReseau& reseau,
                  std::function<void(bool)> occupe = {});
  ServicesServeur(const ServicesServeur&) = delete;
  ServicesServeur& operator=(const ServicesServeur&) = delete;

  void Configurer();

  const ReglagesServeur& Reglages() const { return reglages_; }
  ClientZuno& Client() { return *client_; }
  ClientSftp& Sftp() { return *sftp_; }
  const EtatReseau& Reseau() const { return reseau_; }
  EtatConnexion& Connexion() { return connexion_; }
  FabriqueConnexions& Fabrique() { return fabrique_; }
  // The series of the authentication (cryptographic unless a test sets its own before the first
  // window is made on the client: a new series makes a new client).
  Aleatoire* serie = nullptr;
  // The busy cursor of the window, given to the clients at each Configurer.
  std::function<void(bool)> occupe;

 private:
  TDATA& d_;
  CoffreSecrets& coffre_;
  ReglagesServeur reglages_;
  FabriqueConnexions fabrique_;
  AleatoireSur serieSure_;
  Aleatoire* serieDonnee_ = nullptr;
  std::unique_ptr<ClientZuno> client_;
  std::unique_ptr<ClientSftp> sftp_;
  const EtatReseau& reseau_;
  EtatConnexion connexion_;
};

}  // namespace talvo
