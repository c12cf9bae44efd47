/*
 * Runs the commands that log in to the match server or link the binder's sheets to its matches.
 * Each command first checks what it needs (a usable client, and for some a connection or loaded
 * sheets) and leaves with a message if it is missing; only then does it open its dialogue with the
 * main window's timer stopped. Dialogues talk back through Tag: a value set before exec chooses
 * the mode, and in several the value left afterwards is the result. The binder construction
 * windows are made once and reused, so their Tag is set again on each run.
 */
#include "mainwindow/ui/commandes_serveur.h"

#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>

#include "brackets/tableau.h"
#include "core/feuille_courante.h"
#include "core/fichiers_annexes.h"
#include "core/tdata.h"
#include "editions/ui/TFeditions.h"
#include "entry/entete.h"
#include "entry/ui/TFchoixTypeFeuille.h"
#include "entry/ui/TFfeuillesLocales.h"
#include "entry/ui/TFfeuillesNationales.h"
#include "entry/ui/TFsaisieRencontre.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/commandes_series.h"
#include "mainwindow/ui/commandes_tableaux.h"
#include "mainwindow/ui/portes_hyperclasseur.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/ui/texte_ecran.h"
#include "refereeing/ui/TFchoixPAPMR.h"
#include "server/client_zuno.h"
#include "server/services_serveur.h"
#include "server/ui/TFcfgPassEquipes.h"
#include "server/ui/TFcfgRencontrePoule.h"
#include "server/ui/TFconstructionClasseurClub.h"
#include "server/ui/TFconstructionClasseurPoule.h"
#include "server/ui/TFidentification.h"
#include "server/ui/TFidentificationZudorud.h"
#include "server/ui/TFmodificationID.h"
#include "server/ui/TFupdrageZUNOpoule.h"
#include "server/ui/TFupgradeZuno.h"

ContexteRecherche RechercheServeur(HoteCommandes& h) { return ContexteRecherche(h.Serveur()); }

namespace {

// A dialog that may give sheets of the open binder a server match's ids, run with Timer1 stopped:
// the games of the binder's table then follow their sheets.
void SansTimerFeuillesSuivies(HoteCommandes& h, TDATA& d, const std::function<void()>& dialogue) {
  // Taken before the dialogue because it may overwrite these ids; FeuillesLiees needs the earlier
  // ones to tell which sheets its games pointed to.
  const std::vector<talvo::tableaux::IdsFeuille> avant = talvo::tableaux::IdsDesFeuilles(d);
  h.SansTimer(dialogue);
  // Found among the main window's children rather than passed in, so without table commands this
  // step is skipped.
  if (auto* tableaux = h.Fenetre().findChild<CommandesTableaux*>()) tableaux->FeuillesLiees(avant);
}

}  // namespace

CommandesServeur::CommandesServeur(TDATA& d, HoteCommandes& h) : QObject(&h.Fenetre()), d_(d), h_(h) {}

// Defaulted here and not in the header, where Fenetres and FenetresPlan are only declared and a
// unique_ptr could not delete them.
CommandesServeur::~CommandesServeur() = default;

void CommandesServeur::Enregistrer(RegistreCommandes& c) {
  c.Ajouter(this,
            {{"Configurer_les_pass_equipesClick", &CommandesServeur::Configurer_les_pass_equipesClick}});
  c.Ajouter("ConstruireClasseurZunoClub", [this] { ConstruireClasseurZuno(1); });
  c.Ajouter("ConstruireClasseurZunoPoule", [this] { ConstruireClasseurZuno(2); });
  c.Ajouter("Poulessimples1Click", [this] { ConstruireClasseurPoules(1); });
  c.Ajouter("RencontresAller1Click", [this] { ConstruireClasseurPoules(2); });
  c.Ajouter("RencontresRetour1Click", [this] { ConstruireClasseurPoules(3); });
  c.Ajouter(this,
            {{"PAPMRtransformerFeuillesZUNOClick", &CommandesServeur::PAPMRtransformerFeuillesZUNOClick},
             {"VerifIDentifiantsClick", &CommandesServeur::VerifIDentifiantsClick},
             {"ransformeruneRencontrehorsZUNOenrencontreZUNO1Click",
              &CommandesServeur::ransformeruneRencontrehorsZUNOenrencontreZUNO1Click}});
}

void CommandesServeur::Configurer_les_pass_equipesClick() {
  talvo::ServicesServeur* s = &h_.Serveur();
  s->Configurer();
  if (const std::string refus = s->Client().Refus(); !refus.empty()) {
    d_.Messages.Avertir(refus);
    return;
  }
  // The key is dereferenced below when the pass window is built, so its absence stops the command
  // here, before any login is asked.
  if (!s->Reglages().cleBrouillage) {
    d_.Messages.Avertir(talvo::ReglageManquant(talvo::cp("la clé de brouillage")));
    return;
  }
  h_.SansTimer([&] {
    // a fresh organism login every time
    s->Connexion().OublierOrganisme();
    // A reference to the login window shared with the organism login, which is why its entries are
    // saved first and put back last.
    TFidentificationZudorud& login = h_.IdentificationOrganisme();
    // the club's login is no organism's: the boxes show the passes' own identifiant and club
    // number, and get back the organism's afterwards; the organiser's tools ask their own login
    const TFidentificationZudorud::Saisies organisme = login.Garder();
    login.Remettre(saisiesDesPass_);
    login.Tag = 0;
    if (login.exec() == 1) {
      // Kept only after an accepted login; a cancelled one leaves the entries of the previous
      // success for next time.
      saisiesDesPass_ = login.Garder();
      TFcfgPassEquipes fenetre(d_, s->Client(), *s->Reglages().cleBrouillage, &h_.Fenetre());
      // Must be read before the organism is forgotten again below.
      fenetre.numeroClub = s->Connexion().codeOrganisme;
      fenetre.exec();
    }
    // Done on cancel as well as on success, so a club login made for the passes is not left in the
    // connection for other commands.
    s->Connexion().OublierOrganisme();
    login.Remettre(organisme);
  });
}

// ---- binders built from the server's matches

// The header dialog, the sheet-type picker and the tab strip of the main window, as the
// construction uses them.
class CommandesServeur::Fenetres : public talvo::FenetresConstruction {
 public:
  // The windows belong to the main window through their Qt parent, so nothing is deleted here.
  // choix_ is built from *nat_ and *loc_ and members are initialised in declaration order, so
  // those two must stay declared before it.
  Fenetres(TDATA& d, HoteCommandes& h)
      : h_(h),
        nat_(new TFfeuillesNationales(d, &h.Fenetre())),
        loc_(new TFfeuillesLocales(d, &h.Fenetre())),
        choix_(new TFchoixTypeFeuille(*nat_, *loc_, &h.Fenetre())),
        saisie_(new TFsaisieRencontre(d, h.HyperClasseur(), &h.Fenetre())) {}

  // One window serves successive matches, so title, last matches and Tag are all set again before
  // each showing.
  int SaisirEntete(const std::string& legende, int idRencontre, const DernieresRencontres& d) override {
    saisie_->setWindowTitle(talvo::TexteEcran(legende));
    saisie_->Dernieres = d;
    saisie_->Tag = idRencontre;
    return saisie_->exec();
  }
  int ChoisirTypeFeuille(const std::string& rencontre) override {
    choix_->PNrencontre->setText(talvo::TexteEcran(rencontre));
    choix_->Tag = 0;
    return choix_->exec();
  }
  void AjouterOnglet(const talvo::Onglet& o) override {
    BandeOnglets& b = h_.Bande();
    b.Ajouter({talvo::TexteEcran(o.ONGLET), BandeOnglets::CouleurStockee(o.COULEURonglet), o.image});
    // The tab just added is the last one: with three tabs before, Nombre() is now 4 and index 3
    // becomes active.
    b.DefinirActif(b.Nombre() - 1);
  }

 private:
  HoteCommandes& h_;
  TFfeuillesNationales* nat_;
  TFfeuillesLocales* loc_;
  TFchoixTypeFeuille* choix_;
  TFsaisieRencontre* saisie_;
};

// Mode 1 opens the club window and any other mode the pool window, but only mode 2 asks for
// confirmation. All refusals come before the timer is stopped. The tab refresh at the end runs
// even when the dialogue was cancelled.
void CommandesServeur::ConstruireClasseurZuno(int mode) {
  talvo::ServicesServeur* s = &h_.Serveur();
  const ContexteRecherche recherche = RechercheServeur(h_);
  if (!EstConnecteInternet(recherche)) {
    d_.Messages.Avertir(talvo::cp("Vous n'êtes pas connecté au web\rabandon"));
    return;
  }
  if (const std::string refus = s->Client().Refus(); !refus.empty()) {
    d_.Messages.Avertir(refus);
    return;
  }
  if (mode == 2) {
    talvo::Message m;
    m.kind = talvo::MsgKind::Confirmation;
    m.caption = "Chargement par poule ";
    m.text = talvo::cp(
        "L'API fournie par ZUNOv2 ne donne pas des résultats très fiables.\rCette méthode est maintenant "
        "déconseillée. \rVoulez-vous continuer ? \r\r");
    m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::No};
    m.style.background = 0xFF0000;
    m.style.textColour = 0xFFFFFF;
    m.style.bold = true;
    m.style.handCursor = true;
    m.style.buttonCaptions = {"Oui", "Non"};
    // Any answer but Yes abandons, including one that is not No.
    if (d_.Messages.Show(m) != talvo::MsgButton::Yes) return;
  }
  h_.SansTimer([&] {
    if (mode == 1) {
      // Shared with ClasseurPoule: whichever construction runs first makes these windows and the
      // other reuses them.
      if (fenetres_ == nullptr) fenetres_ = std::make_unique<Fenetres>(d_, h_);
      const talvo::ServicesConstruction services{s->Client(), recherche, *fenetres_, chargerBaseClub,
                                                 mettreAJourArbitres};
      if (classeurClub_ == nullptr)
        classeurClub_ = new TFconstructionClasseurClub(d_, services, &h_.Fenetre());
      classeurClub_->Tag = 1;
      classeurClub_->exec();
      return;
    }
    TFconstructionClasseurPoule* f = ClasseurPoule();
    f->Tag = 2;
    f->exec();
  });
  ApresClasseurServeur();
}

// Brings the first tab forward after a construction; with an empty strip there is no sheet to show
// and nothing is done.
void CommandesServeur::ApresClasseurServeur() {
  if (h_.Bande().Nombre() > 0) {
    h_.TongletsTabClick(0);
    h_.MettreAJourBarreOutils();
  }
}

// The plan choice, the tab colour and the one-pool search of the plan variant.
class CommandesServeur::FenetresPlan : public talvo::FenetresPlanPoule {
 public:
  FenetresPlan(TDATA& d, HoteCommandes& h, talvo::ClientZuno& client, QWidget* parent)
      : d_(d), h_(h), client_(client), parent_(parent) {}
  int ChoisirPlan() override {
    // the plan list prints as from the plans menu
    TFchoixPAPMR choix(d_, 0, EditionsDuClasseur(h_), parent_);
    choix.montrerEditions = [this](TFeditions& e) { MontrerEditionsDuClasseur(h_, e); };
    choix.exec();
    // Read from the shared data and not from the dialogue's result, so after a cancel it is
    // whatever plan id is current.
    return d_.IdPAPMRCourant;
  }
  std::optional<int> ChoisirCouleur() override {
    const QColor c = QColorDialog::getColor(Qt::white, parent_);
    if (!c.isValid()) return std::nullopt;
    // Packs red in the low byte, then green, then blue: red 255, green 128, blue 0 gives 255 + 128
    // * 256 = 33023. A cancelled picker returns an invalid colour, hence the empty result above.
    return c.red() | c.green() << 8 | c.blue() << 16;
  }
  int ChoisirPoule() override {
    TFcfgRencontrePoule f(d_, client_, parent_);
    // Tag is both mode and answer: -1 goes in here, where the pool binder uses 0 and the plan
    // transformation -2. A dialogue that leaves it alone returns -1.
    f.Tag = -1;
    f.exec();
    return f.Tag;
  }

 private:
  TDATA& d_;
  HoteCommandes& h_;
  talvo::ClientZuno& client_;
  QWidget* parent_;
};

// Makes the pool window and its hooks on the first call and returns the same one afterwards, for
// both the by-pool and the plan constructions; the caller sets Tag to say which.
TFconstructionClasseurPoule* CommandesServeur::ClasseurPoule() {
  talvo::ServicesServeur* s = &h_.Serveur();
  if (classeurPoule_ == nullptr) {
    if (fenetres_ == nullptr) fenetres_ = std::make_unique<Fenetres>(d_, h_);
    const talvo::ServicesConstruction services{s->Client(), RechercheServeur(h_), *fenetres_, chargerBaseClub,
                                               mettreAJourArbitres};
    classeurPoule_ = new TFconstructionClasseurPoule(d_, services, &h_.Fenetre());
    classeurPoule_->choisirPoules = [this, s](int& idOrganisme, std::string& epreuve) {
      TFcfgRencontrePoule f(d_, s->Client(), classeurPoule_);
      f.Tag = 0;
      f.exec();
      // Both outputs are written whatever the outcome, so the caller has to judge by the returned
      // Tag.
      idOrganisme = f.idOrganisme;
      epreuve = f.libelleEpreuve;
      return f.Tag;
    };
    // Made after the window because it takes it as parent for its own dialogues. The window gets
    // only a raw pointer; this object keeps the ownership.
    fenetresPlan_ = std::make_unique<FenetresPlan>(d_, h_, s->Client(), classeurPoule_);
    classeurPoule_->fenetresPlan = fenetresPlan_.get();
  }
  return classeurPoule_;
}

void CommandesServeur::ConstruireClasseurPoules(int type) {
  talvo::ServicesServeur* s = &h_.Serveur();
  s->Configurer();
  if (const std::string refus = s->Client().Refus(); !refus.empty()) {
    d_.Messages.Avertir(refus);
    return;
  }
  h_.SansTimer([&] {
    TFconstructionClasseurPoule* f = ClasseurPoule();
    // Types 1, 2 and 3 become tags 3, 4 and 5, since 1 and 2 are the modes of
    // ConstruireClasseurZuno.
    f->Tag = type + 2;
    f->exec();
  });
  ApresClasseurServeur();
}

void CommandesServeur::PAPMRtransformerFeuillesZUNOClick() {
  talvo::ServicesServeur* s = &h_.Serveur();
  if (!EstConnecteInternet(RechercheServeur(h_))) {
    d_.Messages.Avertir(talvo::cp("Vous n'êtes pas connecté au Web.\rAbandon\r"));
    return;
  }
  if (const std::string refus = s->Client().Refus(); !refus.empty()) {
    d_.Messages.Avertir(refus);
    return;
  }
  if (d_.CheminClasseur.empty() || NombreFeuilles(d_) == 0) {
    d_.Messages.Avertir(talvo::cp("Aucune feuille chargée.\rAbandon\r"));
    return;
  }
  // Remembered because the window moves through the tabs by its activer hook; the tab is put back
  // once the games have followed their sheets.
  const int actif = h_.Bande().Actif();
  std::filesystem::path nom;
  OuvrirFichierPAPMR(d_, nom);
  if (nom.empty() || !talvo::ClasseurDuPlanPoule(d_)) {
    d_.Messages.Avertir(
        talvo::cp("Le fichier de paramétrage n'a pas été chargé ou ne correspond pas à ce classeur"));
    return;
  }
  SansTimerFeuillesSuivies(h_, d_, [&] {
    TFupdrageZUNOpoule f(d_, s->Client(), &h_.Fenetre());
    f.choisirPoule = [&] {
      TFcfgRencontrePoule p(d_, s->Client(), &f);
      p.Tag = -2;
      p.exec();
      return p.Tag;
    };
    // Places count from 1 and tabs from 0: place 1 activates tab 0.
    f.activer = [this](int place) { h_.TongletsTabClick(place - 1); };
    f.exec();
  });
  if (actif >= 0) h_.TongletsTabClick(actif);
  d_.Messages.Informer(talvo::cp("Terminé"));
}

void CommandesServeur::VerifIDentifiantsClick() {
  talvo::ServicesServeur* s = &h_.Serveur();
  s->Configurer();
  int tag = 0;
  SansTimerFeuillesSuivies(h_, d_, [&] {
    // Only handed over here: the login opens if and when the window calls it.
    auto identifier = [&] {
      TFidentification f(d_, s->Client(), s->Connexion(), &h_.Fenetre());
      f.Tag = 0;
      return f.exec();
    };
    // Being offline does not refuse this command; the state is passed to the window instead.
    TFmodificationID f(d_, s->Client(), s->Connexion(), identifier, EstConnecteInternet(RechercheServeur(h_)),
                       &h_.Fenetre());
    f.exec();
    // Copied out because the window is destroyed at the end of this lambda, while the redraw waits
    // until the timer pause is over.
    tag = f.Tag;
  });
  if (tag != 0) {
    h_.AfficherFeuilleActive();
    d_.Messages.Avertir(talvo::cp("La modification a été effectuée.\rVous pouvez remonter la feuille\r"));
  }
}

void CommandesServeur::ransformeruneRencontrehorsZUNOenrencontreZUNO1Click() {
  talvo::ServicesServeur* s = &h_.Serveur();
  const ContexteRecherche recherche = RechercheServeur(h_);
  if (!EstConnecteInternet(recherche)) {
    d_.Messages.Avertir(talvo::cp("Vous n'êtes pas connecté au Web.\rAbandon\r"));
    return;
  }
  if (d_.CheminClasseur.empty() || NombreFeuilles(d_) == 0) {
    d_.Messages.Avertir(talvo::cp("Aucune feuille chargée.\rAbandon\r"));
    return;
  }
  // A positive id means the current sheet is already tied to a server match.
  if (d_.FeuilleCourante.IDrencontre > 0) {
    d_.Messages.Avertir(talvo::cp("Ceci n'est pas une feuille non ZUNO.\rAbandon\r"));
    return;
  }
  int tag = 0;
  SansTimerFeuillesSuivies(h_, d_, [&] {
    TFupgradeZuno f(d_, s->Client(), recherche.Reseau(), &h_.Fenetre());
    // One name per tab, in strip order, so position i in the list is tab i.
    for (int i = 0; i < h_.Bande().Nombre(); ++i)
      f.onglets.push_back(talvo::Stocke(h_.Bande().At(i).legende));
    f.activer = [this](int t) { h_.TongletsTabClick(t - 1); };
    const int actif = h_.Bande().Actif();
    f.Tag = 1;
    f.exec();
    tag = f.Tag;
    // Put back before the timer pause ends and before the games follow their sheets.
    h_.TongletsTabClick(actif);
  });
  if (tag != 0) h_.AfficherFeuilleActive();
}
