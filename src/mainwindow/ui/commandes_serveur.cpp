#include "mainwindow/ui/commandes_serveur.h"

#include "core/tdata.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "server/services_serveur.h"
#include "server/ui/TFcfgPassEquipes.h"
#include "server/ui/TFidentificationZudorud.h"

ContexteRecherche RechercheServeur(HoteCommandes& h) {
  ContexteRecherche r;
  if (talvo::ServicesServeur* serveur = h.Serveur()) {
    serveur->Configurer();
    r.reseau = &serveur->Reseau();
    r.serveur = &serveur->Client();
  }
  return r;
}

CommandesServeur::CommandesServeur(TDATA& d, HoteCommandes& h) : QObject(&h.Fenetre()), d_(d), h_(h) {}

void CommandesServeur::Enregistrer(RegistreCommandes& c) {
  c.Ajouter(this,
            {{"Configurer_les_pass_equipesClick", &CommandesServeur::Configurer_les_pass_equipesClick}});
}

void CommandesServeur::Configurer_les_pass_equipesClick() {
  talvo::ServicesServeur* s = h_.Serveur();
  if (s == nullptr) return;
  s->Configurer();
  if (const std::string refus = s->Client().Refus(); !refus.empty()) {
    d_.Messages.Avertir(refus);
    return;
  }
  if (!s->Reglages().cleBrouillage) {
    d_.Messages.Avertir(talvo::ReglageManquant(talvo::cp("la clé de brouillage")));
    return;
  }
  h_.SansTimer([&] {
    // a fresh organism login every time
    s->Connexion().OublierOrganisme();
    if (identificationOrganisme_ == nullptr)
      identificationOrganisme_ = new TFidentificationZudorud(d_, s->Client(), s->Connexion(), &h_.Fenetre());
    identificationOrganisme_->Tag = 0;
    if (identificationOrganisme_->exec() != 1) return;
    TFcfgPassEquipes fenetre(d_, s->Client(), *s->Reglages().cleBrouillage, &h_.Fenetre());
    fenetre.numeroClub = s->Connexion().codeOrganisme;
    fenetre.exec();
  });
}
