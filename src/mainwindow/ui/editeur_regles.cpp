/*
 * Opens the composition rules editor as a modal dialog and hands it, as callbacks, the file
 * transfers, the division picker and the prints. The way there is a row of gates in fixed order:
 * settings read, refusal of the client, Internet, organism login; the first one that stops gives
 * false before the editor is built. The organism code and the sender name are read from the server
 * connection only after the login step.
 */
#include "mainwindow/ui/editeur_regles.h"

#include "bases/organismes.h"
#include "core/tdata.h"
#include "editions/ui/TFeditions.h"
#include "entry/ui/TFcfgReglesCompoEquipes.h"
#include "mainwindow/ui/hote_commandes.h"
#include "mainwindow/ui/portes_hyperclasseur.h"
#include "mainwindow/ui/services_application.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "server/services_serveur.h"
#include "server/ui/TFchoixEpreuveDivision.h"
#include "server/ui/TFidentificationZudorud.h"
#include "server/ui/TFprogressBar.h"
#include "server/ui/TFupload_download.h"

namespace {

// The file server's transfers of the editor, each in its progress window.
talvo::TransfertsRegles Transferts(talvo::ServicesServeur& s, QWidget* parent) {
  // The callbacks hold the services by reference and the parent by pointer, so both must outlive
  // the returned struct.
  talvo::TransfertsRegles t;
  t.telecharger = [&s, parent](const std::string& distant, const std::filesystem::path& local) {
    TFprogressBar progression(parent);
    // The transfer gives back a text, and an empty one counts as success.
    return progression
        .TelechargerFichierSFTP(s.Sftp(), distant, "Configuration organisme",
                                talvo::Stocke(talvo::CheminEcran(local)))
        .empty();
  };
  // One dialog serves both operations: Tag 2 sends `local` to the folder `cible`, Tag 3 deletes
  // the distant file `cible` and gets an empty local path.
  auto transfert = [&s, parent](int tag, const std::filesystem::path& local, const std::string& cible) {
    TFupload_download f(s.Sftp(), s.Reseau(), parent);
    f.FichierLocal = local;
    f.CibleServeur = cible;
    f.AfficherMessages = false;
    f.Tag = tag;
    return f.exec();
  };
  t.envoyer = [transfert](const std::filesystem::path& local, const std::string& dossier) {
    return transfert(2, local, dossier);
  };
  t.detruire = [transfert](const std::string& distant) { return transfert(3, {}, distant); };
  return t;
}

}  // namespace

bool OuvrirEditeurRegles(TDATA& d, HoteCommandes& h) {
  talvo::ServicesServeur* s = &h.Serveur();
  // Must come before Refus(), which then judges the settings as just read.
  s->Configurer();
  // an installation that does not name the server refuses before any login
  if (const std::string refus = s->Client().Refus(); !refus.empty()) {
    d.Messages.Avertir(refus);
    return false;
  }
  if (!s->Reseau().ConnexionInternet()) {
    d.Messages.Avertir(talvo::cp("Vous n'êtes pas connecté au Web.\rAbandon\r"));
    return false;
  }
  bool montre = false;
  h.SansTimer([&] {
    if (!s->Connexion().OrganismeConnecte) {
      TFidentificationZudorud& login = h.IdentificationOrganisme();
      login.Tag = 0;
      // Leaves the lambda only: SansTimer still restarts the timer, and `montre` stays false for
      // the caller.
      if (login.exec() != 1) return;
    }
    const std::string code = s->Connexion().codeOrganisme;
    TFcfgReglesCompoEquipes f(d, code, s->Connexion().nomEmetteur, Transferts(*s, &h.Fenetre()),
                              &h.Fenetre());
    f.choisirDivision = [&d, &h, code] {
      TFchoixEpreuveDivision* picker = &h.ChoixEpreuveDivision();
      // The picker is one window kept for the run, so its organism is set again at each opening.
      picker->idOrganisme = IdOrganismeParCode(d, code);
      picker->exec();
      return TFcfgReglesCompoEquipes::DivisionChoisie{picker->idDivision, picker->libelleEpreuve,
                                                      picker->libelleDivision};
    };
    // Taking `f` by reference holds because the callback is stored in `f` itself and serves while
    // its exec() runs.
    f.imprimer = [&d, &h, code, &f] {
      TFeditions e(d, h.Services().ChoixImpression(), h.HyperClasseur(), &f);
      e.Tag = 6;
      e.codeOrga = code;
      e.exec();
    };
    f.Tag = 0;
    f.exec();
    montre = true;
  });
  return montre;
}
