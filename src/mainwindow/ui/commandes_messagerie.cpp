/*
 * Checks what each sending or exchange command needs, then runs its window with the main window's
 * timer stopped. The sheet windows see the tabs through a small adapter over the tab bar, and may
 * change the active one, so the commands note the active tab first and click it again afterwards.
 * Mail and FTP settings are loaded with the secret store just before use. The exchanges empty the
 * binder first, and those that import then refresh the toolbar.
 */
#include "mainwindow/ui/commandes_messagerie.h"

#include "bases/ui/TFcontacts.h"
#include "core/fichiers_config.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "editions/conversion.h"
#include "editions/ui/TFconvertirEnregistrer.h"
#include "editions/ui/TFexportFTP.h"
#include "editions/ui/TFexportPDFmail.h"
#include "editions/ui/TFmessagerie.h"
#include "editions/ui/TFtransfertCleVersDisque.h"
#include "editions/ui/TFtransfertDisqueVersCle.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/services_application.h"
#include "platform/cp1252.h"
#include "platform/secret_store.h"
#include "platform/ui/texte_ecran.h"
#include "server/connexion.h"
#include "server/services_serveur.h"

using talvo::cp;

namespace {

// The sheet tabs of the main window for the sheet grids.
class OngletsPrincipale : public talvo::editions::OngletsFeuilles {
 public:
  // Keeps no tab state of its own: each call asks the bar, so one adapter can serve all the
  // windows while binders come and go.
  explicit OngletsPrincipale(HoteCommandes& h) : h_(h) {}
  int Nombre() const override { return h_.Bande().Nombre(); }
  std::string Legende(int i) const override { return talvo::Stocke(h_.Bande().At(i).legende); }
  int Actif() const override { return h_.Bande().Actif(); }
  // Goes through the tab click handler, so the sheet changes along with the tab.
  void Activer(int i) override { h_.TongletsTabClick(i); }

 private:
  HoteCommandes& h_;
};

}  // namespace

CommandesMessagerie::CommandesMessagerie(TDATA& d, HoteCommandes& h)
    : QObject(&h.Fenetre()),
      d_(d),
      h_(h),
      coffre_(h.Services().Coffre()),
      onglets_(std::make_unique<OngletsPrincipale>(h)) {}

// Defined here because the header only declares OngletsFeuilles, and the unique_ptr needs the
// complete type to delete it.
CommandesMessagerie::~CommandesMessagerie() = default;

void CommandesMessagerie::Enregistrer(RegistreCommandes& c) {
  c.Ajouter(this, {{"convertirClick", &CommandesMessagerie::convertirClick},
                   {"messagerie1Click", &CommandesMessagerie::messagerie1Click},
                   {"envoiParMailClick", &CommandesMessagerie::envoiParMailClick},
                   {"envoiFTPClick", &CommandesMessagerie::envoiFTPClick},
                   {"echange1Click", &CommandesMessagerie::echange1Click},
                   {"echange2Click", &CommandesMessagerie::echange2Click},
                   {"echange3Click", &CommandesMessagerie::echange3Click},
                   {"echange4Click", &CommandesMessagerie::echange4Click}});
}

// Configurer runs at each call, before the factory is taken, so callers need not configure the
// server themselves.
const talvo::FabriqueConnexions& CommandesMessagerie::Fabrique() {
  talvo::ServicesServeur& s = h_.Serveur();
  s.Configurer();
  return s.Fabrique();
}

bool CommandesMessagerie::Connecte() { return h_.Serveur().Reseau().ConnexionInternet(); }

TFmessagerie& CommandesMessagerie::Messagerie() { return h_.Services().Messagerie(); }

void CommandesMessagerie::convertirClick() {
  if (d_.CheminClasseur.empty()) {
    d_.Messages.Avertir(cp("Aucun classeur chargé.\rAbandon\r"));
    return;
  }
  h_.VerifierCartoucheRencontre();
  // Noted before the window opens, since its Activer calls move the active tab. The index is
  // checked again before it is restored.
  const int actif = h_.Bande().Actif();
  // Made at the first conversion and kept, so later calls show the same window again.
  if (conversion_ == nullptr)
    conversion_ = new TFconvertirEnregistrer(d_, *onglets_, h_.EtatDessin(), &h_.Fenetre());
  h_.SansTimer([&] { conversion_->exec(); });
  if (actif >= 0 && actif < h_.Bande().Nombre()) h_.TongletsTabClick(actif);
}

// Needs no open binder. The connection is tested before the SMTP settings, so an offline user gets
// only the first warning.
void CommandesMessagerie::messagerie1Click() {
  if (!Connecte()) {
    d_.Messages.Avertir(cp("aucune connexion détectée, vous ne pouvez pas utiliser la messagerie"));
    return;
  }
  if (!ChargerConfigSmtp(d_, coffre_)) {
    d_.Messages.Avertir(cp("Vous devez commencer par configurer un serveur SMTP par défaut\r"));
    return;
  }
  Messagerie().Composer(0, {}, {});
}

// The binder, the connection and the SMTP settings are all checked before any window is made, and
// a failure leaves the tabs untouched.
void CommandesMessagerie::envoiParMailClick() {
  if (d_.CheminClasseur.empty()) {
    d_.Messages.Avertir(cp("Aucun classeur chargé.\rAbandon\r"));
    return;
  }
  const int actif = h_.Bande().Actif();
  if (!Connecte()) {
    d_.Messages.Avertir(cp("Vous n'êtes pas connecté au Web.\rAbandon\r"));
    return;
  }
  if (!ChargerConfigSmtp(d_, coffre_)) {
    d_.Messages.Avertir(cp("Vous devez commencer par configurer un serveur SMTP par défaut\r"));
    return;
  }
  // Stays an empty function when no server address is set, and the mail window receives it in that
  // state. Otherwise the lambda copies the pointer s, not a reference to a variable that ends with
  // the if.
  talvo::editions::RequeteServeur requete;
  // the club detail is asked only of a server that the installation names
  if (talvo::ServicesServeur* s = &h_.Serveur(); !s->Reglages().adresse.empty())
    requete = [s](const std::string& mode, const std::string& service, const std::string& params) {
      return s->Client().RequeteAPI(mode, service, params);
    };
  h_.SansTimer([&] {
    TFexportPDFmail f(d_, *onglets_, h_.EtatDessin(), Messagerie(), coffre_, requete, &h_.Fenetre());
    f.exec();
  });
  if (actif >= 0 && actif < h_.Bande().Nombre()) h_.TongletsTabClick(actif);
}

void CommandesMessagerie::envoiFTPClick() {
  if (d_.CheminClasseur.empty()) {
    d_.Messages.Avertir(cp("Aucun classeur chargé.\rAbandon\r"));
    return;
  }
  const int actif = h_.Bande().Actif();
  // The FTP settings are checked inside the block, so this return leaves only the lambda, and the
  // active tab is still clicked again at the end.
  h_.SansTimer([&] {
    if (!ChargerConfigFtp(d_, coffre_)) {
      d_.Messages.Avertir(cp("Vous devez commencer par configurer un serveur FTP par défaut\r"));
      return;
    }
    TFexportFTP f(d_, *onglets_, h_.EtatDessin(), Fabrique(), coffre_, &h_.Fenetre());
    f.exec();
  });
  if (actif >= 0 && actif < h_.Bande().Nombre()) h_.TongletsTabClick(actif);
}

// The exchanges start from a blank binder (the open one saved and closed), then run their window.
template <class Fenetre>
void CommandesMessagerie::Echange(int tag) {
  // The type given as Fenetre needs a constructor taking the data, the tag and a parent, and an
  // exec method. The binder is emptied before the window is even constructed.
  h_.Executer("viderClasseurClick");
  Fenetre f(d_, tag, &h_.Fenetre());
  h_.SansTimer([&] { f.exec(); });
}

// The numbering interleaves two windows: 1 and 3 open one with tags 1 and 2, while 2 and 4 open
// the other with tags 1 and 2 and go through Importer.
void CommandesMessagerie::echange1Click() { Echange<TFtransfertDisqueVersCle>(1); }
void CommandesMessagerie::echange3Click() { Echange<TFtransfertDisqueVersCle>(2); }
void CommandesMessagerie::echange2Click() { Importer(1); }
void CommandesMessagerie::echange4Click() { Importer(2); }

// An imported button size shows at once, as when it is chosen here.
void CommandesMessagerie::Importer(int tag) {
  Echange<TFtransfertCleVersDisque>(tag);
  // The size is read back from the settings file, since the running settings still hold the
  // earlier value. It must be set before the toolbar is updated.
  h_.ReglagesCourants().TailleBoutons = talvo::FichierReglages(d_.Racine).LireEntier(talvo::kTailleBoutons);
  h_.MettreAJourBarreOutils();
}
