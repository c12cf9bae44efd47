/*
 * Runs the exchanges of results with the server as commands: checks come first, then a dialog fed
 * with the connection state and with callbacks into the main window. The upload, read-back,
 * recovery, identifier and team commands pass through Internet(), and some also through
 * IdentificationOrganisme(), before their own window opens. The two login dialogs answer through
 * their Tag, set to 0 before Montrer() and read after it, where -1 means that the user gave up.
 * The identification, selection, verification and identifier windows are made at first use, kept
 * in members and owned by the main window; the other windows made here last for one showing.
 */
#include "mainwindow/ui/commandes_resultats.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "bases/organismes.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/fichiers_config.h"
#include "core/onglets.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "drawing/feuille_pdf.h"
#include "editions/ui/TFeditions.h"
#include "editions/ui/TFmessagerie.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/commandes_impression.h"
#include "mainwindow/ui/services_application.h"
#include "platform/cp1252.h"
#include "platform/ecrasement.h"
#include "platform/messages.h"
#include "platform/table.h"
#include "server/recuperation.h"
#include "server/remontee.h"
#include "server/services_serveur.h"
#include "server/ui/TFchoixEpreuveDivision.h"
#include "server/ui/TFidentification.h"
#include "server/ui/TFidentificationZudorud.h"
#include "server/ui/TFlisteEquipesClub.h"
#include "server/ui/TFlisteParComite.h"
#include "server/ui/TFrecuperationIdentifiants.h"
#include "server/ui/TFrecuperationResultats.h"
#include "server/ui/TFselectionResultatsAremonter.h"
#include "server/ui/TFverificationExportResultats.h"

using talvo::cp;

namespace {

const char kPasConnecte[] = "Vous n'êtes pas connecté au Web.\rAbandon\r";

}  // namespace

CommandesResultats::CommandesResultats(TDATA& d, HoteCommandes& h) : QObject(&h.Fenetre()), d_(d), h_(h) {
  // The nested event loop keeps timers and network replies running during the wait, while mouse
  // and key events are held back until it ends, so a click cannot start another command in the
  // middle of a send.
  pause = [] {
    QEventLoop boucle;
    QTimer::singleShot(2000, &boucle, &QEventLoop::quit);
    boucle.exec(QEventLoop::ExcludeUserInputEvents);
  };
}

void CommandesResultats::Enregistrer(RegistreCommandes& c) {
  using C = CommandesResultats;
  c.Ajouter(this, {{"ExporterResultatsClick", &C::ExporterResultatsClick},
                   {"BTNzunoClick", &C::ExporterResultatsClick},
                   {"verificationExportResultatsClick", &C::verificationExportResultatsClick},
                   {"recuperationResultatsEtPDF", &C::recuperationResultatsEtPDF},
                   {"identifiantsRencontresClick", &C::identifiantsRencontresClick},
                   {"Identifiantsdesquipesdunclub1Click", &C::Identifiantsdesquipesdunclub1Click}});
  // These commands bind a mode: 1 asks the user to identify first, 0 writes the request without a
  // login.
  c.Ajouter("EnregistrerExportResultats1", [this] { EnregistrerExportResultats(1); });
  c.Ajouter("EnregistrerExportResultats0", [this] { EnregistrerExportResultats(0); });
  c.Ajouter("ListedesclubsnayantpassaisidansZUNOladressedeleursalle1Click", [this] { ListeParComite(1); });
  c.Ajouter("ListedesclubsnayantpassaisidansZUNOlescoordonnesdcorrespondant1Click",
            [this] { ListeParComite(2); });
}

// Shows the dialog inside SansTimer, through the montrer hook when one is set. The dialog's result
// comes out through the captured r, since the callable itself returns nothing.
int CommandesResultats::Montrer(QDialog& f) {
  int r = 0;
  h_.SansTimer([&] { r = montrer ? montrer(f) : f.exec(); });
  return r;
}

// Tests the connection before configuring the services. A caller that gets false has already had
// the message shown and only has to return.
bool CommandesResultats::Internet() {
  talvo::ServicesServeur* s = &h_.Serveur();
  if (!s->Reseau().ConnexionInternet()) {
    d_.Messages.Avertir(cp(kPasConnecte));
    return false;
  }
  s->Configurer();
  return true;
}

// Returns at once when an organisation is already connected, so the login is not shown again for
// each command. The window is lent by the host and may still hold an old Tag, hence the reset to
// 0. Success needs both a Tag other than -1 and the connected flag: a window closed without a
// connection gives false.
bool CommandesResultats::IdentificationOrganisme() {
  talvo::ServicesServeur* s = &h_.Serveur();
  if (s->Connexion().OrganismeConnecte) return true;
  TFidentificationZudorud& login = h_.IdentificationOrganisme();
  login.Tag = 0;
  Montrer(login);
  return login.Tag != -1 && s->Connexion().OrganismeConnecte;
}

// These accessors give null until a command has made the window. The verification window can come
// from its own command or from the relecture callback of the upload, whichever runs first.
TFselectionResultatsAremonter* CommandesResultats::Selection() { return selection_; }
TFverificationExportResultats* CommandesResultats::Verification() { return verification_; }
TFrecuperationIdentifiants* CommandesResultats::Identifiants() { return identifiants_; }

void CommandesResultats::ExporterResultatsClick() {
  if (!Internet()) return;
  if (d_.CheminClasseur.empty() || h_.Bande().Nombre() == 0) {
    d_.Messages.Avertir(cp("Aucune feuille chargée.\rAbandon\r"));
    return;
  }
  talvo::ServicesServeur* s = &h_.Serveur();
  if (identification_ == nullptr)
    identification_ = new TFidentification(d_, s->Client(), s->Connexion(), &h_.Fenetre());
  identification_->Tag = 0;
  Montrer(*identification_);
  if (identification_->Tag == -1) return;
  // The selectionner callback changes tabs during the upload, so the active one is noted here and
  // put back after the dialog.
  const int actif = h_.Bande().Actif();
  if (selection_ == nullptr)
    selection_ = new TFselectionResultatsAremonter(d_, s->Client(), s->Connexion(), &h_.Fenetre());
  TFselectionResultatsAremonter& f = *selection_;
  // The window is kept between uploads, so the values that may have changed since the last one,
  // such as the number of tabs, are written again at each run.
  f.passEquipe = s->Connexion().PassEquipeSaisi;
  f.cleBrouillage = s->Reglages().cleBrouillage.value_or("");
  f.nombreOnglets = h_.Bande().Nombre();
  f.Tag = 0;
  // The callbacks stay in the kept window after this method returns, so they capture this object
  // and the services pointer by value; a local captured by reference would dangle.
  talvo::HotesRemontee& ho = f.hotes;
  ho.selectionner = [this](int t) { h_.TongletsTabClick(t); };
  ho.codeOrganisme = [this](int id) { return ::CodeOrganismeParId(d_, id); };
  ho.creerPDF = [this](const std::filesystem::path& p) {
    talvo::Status st;
    h_.SansTimer([&] { st = talvo::dessin::CreerPDFFeuille(d_, p, h_.EtatDessin()); });
    return st;
  };
  // Copied at each upload: a pause replaced between two uploads takes effect at the next one.
  ho.pause = pause;
  ho.smtp = [this] { return ChargerConfigSmtp(d_, h_.Services().Coffre()); };
  // the results go to the clubs and the referee through the run's mail composer (tag 1)
  ho.messagerie = [this](const std::string& sujet, const std::vector<std::string>& destinataires,
                         const std::vector<std::filesystem::path>& pieces) {
    h_.SansTimer([&] { h_.Services().Messagerie().Composer(1, destinataires, pieces, sujet); });
  };
  ho.relecture = [this, s] {
    if (verification_ == nullptr)
      verification_ = new TFverificationExportResultats(d_, s->Client(), &h_.Fenetre());
    verification_->Tag = 3;
    verification_->DefinirLegendePanneau(d_.FeuilleCourante.ONGLET +
                                         cp(" - les valeurs affichées sont lues directement sur ZUNO"));
    Montrer(*verification_);
  };
  Montrer(f);
  // Skipped when no tab was active or when the noted index no longer exists: with 3 tabs, 2 is
  // accepted and 3 is refused.
  if (actif >= 0 && actif < h_.Bande().Nombre()) h_.TongletsTabClick(actif);
}

// Opens the read-back on the active sheet. The match identifier is tested after the connection, so
// a user who is offline gets the connection message first; an identifier of 0 or less stops the
// command.
void CommandesResultats::verificationExportResultatsClick() {
  if (talvo::RefuserSansClasseur(d_)) return;
  if (!Internet()) return;
  if (d_.FeuilleCourante.IDrencontre <= 0) {
    d_.Messages.Erreur(
        cp("l'identifiant de la rencontre est nul\rCette feuille n'a pas été préparée pour la remontée des "
           "résultats\rabandon"));
    return;
  }
  talvo::ServicesServeur* s = &h_.Serveur();
  if (verification_ == nullptr)
    verification_ = new TFverificationExportResultats(d_, s->Client(), &h_.Fenetre());
  verification_->Tag = 3;
  verification_->DefinirLegendePanneau(d_.FeuilleCourante.ONGLET +
                                       cp(" - les valeurs affichées sont lues directement sur ZUNO"));
  Montrer(*verification_);
}

// Builds the upload request of the active sheet and writes it to a text file. Mode 1 identifies
// the user and obtains a certificate with the server's reply; mode 0 keeps the fixed certificate
// text, passes no reply and cannot count as administrator. A login given up, a cancelled file
// choice or a refused overwrite ends the method with nothing written.
void CommandesResultats::EnregistrerExportResultats(int mode) {
  talvo::ServicesServeur* s = &h_.Serveur();
  s->Configurer();
  talvo::EtatConnexion& e = s->Connexion();
  std::string certificat = "****";
  std::string reponse;
  // Cleared before the login so that the domain left by an earlier user cannot decide the
  // administrator test below.
  e.DomaineUtilisateur.clear();
  if (mode == 1) {
    if (identification_ == nullptr)
      identification_ = new TFidentification(d_, s->Client(), s->Connexion(), &h_.Fenetre());
    identification_->Tag = 0;
    Montrer(*identification_);
    if (identification_->Tag == -1) return;
    certificat = talvo::CertificatRequete(d_, s->Client(), e, &reponse);
  }
  const bool admin = mode == 1 && talvo::DomaineContient(e.DomaineUtilisateur, d_.FeuilleCourante.ORGANISME);
  // what the upload would send, once the receiving team is checked with the server's answer
  const talvo::RequeteSimulee simulee = talvo::SimulerRequeteRemontee(
      d_, {certificat, admin, s->Reglages().idApplication, s->Reglages().cleApplication.value_or("")},
      mode == 1 ? &reponse : nullptr, talvo::ListeEquipesDe(s->Client()));
  const auto f = d_.Messages.ChoisirFichier(talvo::ModeFichier::Enregistrer, "Enregistrer sous", d_.Racine,
                                            "Fichier classeur |*.txt",
                                            "Export_" + SansPonctuation(d_.FeuilleCourante.ONGLET) + ".txt");
  if (!f) return;
  // The overwrite question is about the name returned here, the one really written, which may
  // differ from the name picked.
  const std::filesystem::path fichier = talvo::NomFichierRequete(*f);
  if (!talvo::AccepterEcrasement(d_.Messages, fichier)) return;
  if (const talvo::Status st = talvo::EcrireRequeteRemontee(fichier, simulee.corps, simulee.note); !st) {
    d_.Messages.Erreur(cp("Le fichier n'a pas pu être écrit :\r") + st.message);
    return;
  }
  d_.Messages.Informer(cp("terminé"));
}

void CommandesResultats::recuperationResultatsEtPDF() {
  if (!Internet() || !IdentificationOrganisme()) return;
  const auto saison = talvo::CreerDossierSaison(d_);
  if (!saison) return;
  talvo::ServicesServeur* s = &h_.Serveur();
  for (;;) {
    {
      // Made anew at each turn and confined to the inner block, so it is destroyed before the
      // question below appears and carries nothing over to the next turn.
      TFrecuperationResultats f(d_, s->Client(), &h_.Fenetre());
      f.codeOrganisme = s->Connexion().codeOrganisme;
      f.idOrganisme = ::IdOrganismeParCode(d_, f.codeOrganisme);
      f.dossierSaison = *saison;
      f.Tag = 0;
      f.choisirDivision = [this](int idOrganisme) -> std::optional<talvo::ChoixDivision> {
        TFchoixEpreuveDivision* p = &h_.ChoixEpreuveDivision();
        p->idOrganisme = idOrganisme;
        Montrer(*p);
        // An idDivision below 1 means that no division was chosen and gives nullopt.
        if (p->idDivision < 1) return std::nullopt;
        return talvo::ChoixDivision{p->idEpreuve, p->idDivision, p->libelleEpreuve, p->libelleDivision};
      };
      if (preparerRecuperation) preparerRecuperation(f);
      Montrer(f);
    }
    talvo::Message m;
    m.kind = talvo::MsgKind::Confirmation;
    m.caption = cp("Récupération des résultats");
    m.text = s->Connexion().codeOrganisme + "\r\r" +
             cp("1 - Récupération d'autres résultats du même organisme") + "\r" + "2 - Changer d'organisme" +
             "\r" + "3 - Fermer" + "\r";
    // The captions 1, 2 and 3 stand for Yes, No and Cancel in that order. Yes goes round again
    // with the same organisation, No changes it, and any other answer leaves.
    m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::No, talvo::MsgButton::Cancel};
    m.style.buttonCaptions = {"1", "2", "3"};
    m.style.background = 0xFFFFFF;
    m.style.textColour = 0x000000;
    m.style.bold = true;
    m.style.handCursor = true;
    const talvo::MsgButton b = d_.Messages.Show(m);
    if (b == talvo::MsgButton::Yes) continue;
    if (b != talvo::MsgButton::No) return;
    // IdentificationOrganisme() returns true at once while an organisation is connected, so the
    // current one is dropped first; otherwise choice 2 would go round without showing the login.
    s->Connexion().OublierOrganisme();
    if (!IdentificationOrganisme()) return;
  }
}

void CommandesResultats::identifiantsRencontresClick() {
  if (!Internet()) return;
  talvo::ServicesServeur* s = &h_.Serveur();
  if (identifiants_ == nullptr) {
    identifiants_ = new TFrecuperationIdentifiants(d_, s->Client(), s->Reseau(), &h_.Fenetre());
    // Set once, when the window is made. The print commands are looked up at each print, so they
    // need not exist yet at this point; when they are not found, nothing is printed.
    identifiants_->imprimer = [this](const talvo::GrilleTextes& g) {
      auto* impression = h_.Fenetre().findChild<CommandesImpression*>();
      if (impression == nullptr) return;
      TFeditions& e = impression->Editions();
      e.grilleIdentifiants = g;
      e.Tag = 7;
      if (impression->montrerEditions)
        impression->montrerEditions(e);
      else
        e.exec();
    };
  }
  Montrer(*identifiants_);
}

void CommandesResultats::Identifiantsdesquipesdunclub1Click() {
  if (!Internet() || !IdentificationOrganisme()) return;
  talvo::ServicesServeur* s = &h_.Serveur();
  TFlisteEquipesClub f(d_, s->Client(), &h_.Fenetre());
  f.numeroValide = [this](const std::string& n) { return ::NumeroClubValide(d_, n); };
  // A code is accepted as a committee when its lookup gives an identifier other than 0.
  f.comite = [this](const std::string& code) { return ::IdOrganismeParCode(d_, code) != 0; };
  Montrer(f);
}

void CommandesResultats::ListeParComite(int mode) {
  talvo::ServicesServeur* s = &h_.Serveur();
  s->Configurer();
  TFlisteParComite f(d_, s->Client(), &h_.Fenetre());
  f.Tag = mode;
  // the committees by their code's first letter, in table order
  talvo::Table& t = d_.CDSorganismes;
  // A column that is not found leaves the list empty. Otherwise a row with CODE D01 and LIBELLE
  // Nord is listed as "Nord | D01", while I01 or an empty code is passed over.
  const int code = t.FieldIndex("CODE"), libelle = t.FieldIndex("LIBELLE");
  if (code >= 0 && libelle >= 0)
    for (int r = 0; r < t.RowCount(); ++r) {
      const std::string c = talvo::TexteDe(t.Get(r, code));
      if (!c.empty() && c[0] == 'D') f.comites.push_back(talvo::TexteDe(t.Get(r, libelle)) + " | " + c);
    }
  // Prints with the printer choices held by the shared print window, without showing that window.
  f.imprimer = [this](talvo::editions::DocumentApercu& doc, int de, int a) {
    auto* impression = h_.Fenetre().findChild<CommandesImpression*>();
    if (impression == nullptr) return;
    talvo::editions::ImprimanteQt imprimante(impression->Editions().Choix());
    imprimante.Imprimer(doc, de, a, 100, {});
  };
  Montrer(f);
}
