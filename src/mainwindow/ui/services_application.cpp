/*
 * Builds the services of the run and the dialogs its commands share. The services are made at
 * construction, since they lean on one another: the licence server takes the server client and the
 * remembered Internet state. The windows are made at the first request, with the main window as
 * parent, and the same object is returned afterwards, so what one use leaves in a window is there
 * at the next.
 */
#include "mainwindow/ui/services_application.h"

#include <QWidget>

#include "bases/serveur_licences.h"
#include "bases/ui/TFcontacts.h"
#include "core/tdata.h"
#include "editions/ui/ImprimanteQt.h"
#include "editions/ui/TFmessagerie.h"
#include "platform/reseau.h"
#include "platform/secret_store.h"
#include "platform/ui/texte_ecran.h"
#include "server/services_serveur.h"
#include "server/ui/TFchoixEpreuveDivision.h"
#include "server/ui/TFidentificationZudorud.h"
#include "server/ui/TFprogressBar.h"
#include "server/ui/fenetres_serveur.h"

// Members are initialised in the order the class declares them, so `internet_` has to stand before
// `serveur_`, which dereferences it.
ServicesApplication::ServicesApplication(TDATA& d, QWidget& fenetre, const talvo::EtatReseau& reseau,
                                         talvo::CoffreSecrets& coffre)
    : d_(d),
      fenetre_(fenetre),
      coffre_(coffre),
      internet_(std::make_unique<talvo::ConnexionMemorisee>(reseau)),
      // the settings and their secrets read once for the start, the busy cursor given with them
      serveur_(std::make_unique<talvo::ServicesServeur>(d, coffre, *internet_, talvo::CurseurOccupe)),
      impression_(std::make_unique<talvo::editions::ChoixImprimante>()) {
  impression_->dossierPdf = talvo::CheminEcran(d.Racine / "TALVOpdf");
  licences_ = std::make_unique<ServeurLicencesZuno>(serveur_->Client(), *internet_);
}

// Defaulted here, where the types held by unique_ptr are complete, as deleting them needs.
ServicesApplication::~ServicesApplication() = default;

TFmessagerie& ServicesApplication::Messagerie() {
  if (messagerie_ == nullptr) {
    // Settings are read before the mail window takes the factory; later calls skip this.
    serveur_->Configurer();
    // `messagerie_` is still null here; the lambda reads it through `this` when contacts are asked
    // for, and so gets the finished window as parent.
    ServicesMessagerie s{serveur_->Fabrique(), coffre_, [this] {
                           TFcontacts f(d_, *serveur_, messagerie_);
                           f.Tag = 3;
                           f.exec();
                         }};
    messagerie_ = new TFmessagerie(d_, std::move(s), &fenetre_);
  }
  return *messagerie_;
}

TFprogressBar& ServicesApplication::Progression() {
  if (progression_ == nullptr) progression_ = new TFprogressBar(&fenetre_);
  return *progression_;
}

TFchoixEpreuveDivision& ServicesApplication::ChoixEpreuveDivision() {
  if (choix_ == nullptr) choix_ = new TFchoixEpreuveDivision(d_, serveur_->Client(), &fenetre_);
  return *choix_;
}

TFidentificationZudorud& ServicesApplication::IdentificationOrganisme() {
  if (organisme_ == nullptr)
    organisme_ = new TFidentificationZudorud(d_, serveur_->Client(), serveur_->Connexion(), &fenetre_);
  return *organisme_;
}
