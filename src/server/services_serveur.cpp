/*
 * Builds the server clients and hands them fresh settings at each Configurer. The factory gets its
 * CA file and proxy first; then the HTTPS and SFTP clients, normally the same objects as before,
 * get the settings and the busy callback.
 */
#include "server/services_serveur.h"

#include <utility>

#include "core/tdata.h"
#include "platform/secret_store.h"

namespace talvo {

ServicesServeur::ServicesServeur(TDATA& d, CoffreSecrets& coffre, const EtatReseau& reseau,
                                 std::function<void(bool)> occupe)
    : occupe(std::move(occupe)), d_(d), coffre_(coffre), reseau_(reseau) {
  Configurer();
}

void ServicesServeur::Configurer() {
  reglages_ = LireReglagesServeur(d_.Racine, coffre_);
  ReglagesConnexion& r = fabrique_.Reglages();
  r.fichierCA = reglages_.fichierCA;
  r.proxy = ProxyParDefaut(d_, coffre_);
  // the clients stay the same objects: the windows made on them keep working
  if (!client_ || serie != serieDonnee_) {
    client_ = std::make_unique<ClientZuno>(d_, fabrique_, reglages_, serie ? *serie : serieSure_);
    // Remembered so that the client is remade only when serie changes.
    serieDonnee_ = serie;
  }
  if (!sftp_) sftp_ = std::make_unique<ClientSftp>(d_, fabrique_, reglages_);
  client_->DefinirReglages(reglages_);
  sftp_->DefinirReglages(reglages_);
  client_->occupe = occupe;
  sftp_->occupe = occupe;
}

}  // namespace talvo
