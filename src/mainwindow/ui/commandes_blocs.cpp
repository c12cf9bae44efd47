/*
 * Runs the commands that fill in the referee block, the cards, the reserves and the referee's
 * report of the current sheet. A command starts with one of two refusal checks, shows its window
 * through SansTimer and redraws the side of the sheet it works on. The referee window is kept in
 * ja_ and shared by both referee commands; its Tag brings the answer back, 1 meaning confirmed. A
 * confirmed referee leads on to SaisirArbitresPro, which receives the card held by fiche_ and the
 * search set on the window.
 */
#include "mainwindow/ui/commandes_blocs.h"

#include <QTimer>

#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/signatures_feuille.h"
#include "core/tdata.h"
#include "entry/controles_commandes.h"
#include "entry/juge_arbitre.h"
#include "entry/reserves.h"
#include "entry/ui/TFcartons.h"
#include "entry/ui/TFrapportJA.h"
#include "entry/ui/TFreserves.h"
#include "entry/ui/TFsaisieJA.h"
#include "mainwindow/ui/commandes_serveur.h"
#include "platform/cp1252.h"
#include "refereeing/ui/TFcaracteristiquesArbitre.h"

CommandesBlocs::CommandesBlocs(TDATA& d, HoteCommandes& h)
    : QObject(&h.Fenetre()),
      d_(d),
      h_(h),
      fiche_(std::make_unique<FicheArbitreFenetre>(d, h.Serveur(), &h.Fenetre())) {}

// Defined here because fiche_ is a unique_ptr to a class the header only declares; deleting it
// needs the full type.
CommandesBlocs::~CommandesBlocs() = default;

// The same window comes back on each call, so Tag, ClubsRecherche and recherche keep their last
// values and must be set before exec.
TFsaisieJA& CommandesBlocs::FenetreJA() {
  // made at its first showing: the server exchange of the run exists by then
  if (!ja_) ja_ = new TFsaisieJA(d_, h_.Serveur(), &h_.Fenetre());
  return *ja_;
}

void CommandesBlocs::RemplacerFicheArbitre(std::unique_ptr<FicheArbitre> f) { fiche_ = std::move(f); }

void CommandesBlocs::Enregistrer(RegistreCommandes& c) {
  c.Ajouter(this, {{"CartoucheJugeArbitre1Click", &CommandesBlocs::CartoucheJugeArbitre1Click},
                   {"ChoisirJugeArbitre", &CommandesBlocs::ChoisirJugeArbitre},
                   {"Saisiecartons1Click", &CommandesBlocs::Saisiecartons1Click},
                   {"Rclamationsrserves1Click", &CommandesBlocs::Rclamationsrserves1Click},
                   {"RapportJA1Click", &CommandesBlocs::RapportJA1Click}});
}

bool CommandesBlocs::RefusCartoucheJugeArbitre() {
  if (talvo::ControlerCommande(d_, talvo::CONTROLE_CLASSEUR | talvo::CONTROLE_VERROU).refuse) return true;
  // DebloquerSignaturesJA is only reached when the front signature exists; an unsigned block
  // passes straight through.
  if (SignatureExiste(d_, d_.FeuilleCourante.IDFEUILLE, SIGNATURE_JA_RECTO) && !DebloquerSignaturesJA(d_)) {
    ChargerFeuille(d_, d_.FeuilleCourante.IDFEUILLE);
    h_.DessinerRectoCourant();
    return true;
  }
  return false;
}

bool CommandesBlocs::RefusVerso() {
  return talvo::ControlerCommande(
             d_, talvo::CONTROLE_CLASSEUR | talvo::CONTROLE_VERROU | talvo::CONTROLE_CAPITAINES_VERSO)
      .refuse;
}

void CommandesBlocs::Saisiecartons1Click() {
  if (RefusVerso()) return;
  h_.DessinerVersoCourant();
  h_.SansTimer([this] {
    TFcartons f(d_, &h_.Fenetre());
    f.exec();
  });
  h_.DessinerVersoCourant();
}

void CommandesBlocs::Rclamationsrserves1Click() {
  if (RefusVerso()) return;
  h_.DessinerVersoCourant();
  if (!RefusNombreReserves(d_))
    h_.SansTimer([this] {
      TFreserves f(d_, &h_.Fenetre());
      f.exec();
    });
  h_.DessinerVersoCourant();
}

void CommandesBlocs::RapportJA1Click() {
  if (RefusVerso()) return;
  // The list lives in d_ and outlasts the command, so it is emptied before the report window is
  // built.
  d_.SignaturesManquantes.clear();
  h_.SansTimer([this] {
    TFrapportJA f(d_, &h_.Fenetre());
    f.Tag = 1;
    h_.DessinerVersoCourant();
    f.exec();
  });
  h_.DessinerVersoCourant();
}

void CommandesBlocs::CartoucheJugeArbitre1Click() {
  if (RefusCartoucheJugeArbitre()) return;
  // FenetreJA() has to come first: it creates ja_, which the next lines use directly.
  FenetreJA().ClubsRecherche.clear();
  ja_->recherche = RechercheServeur(h_);
  // Any way out of the window that does not set Tag to 1 then counts as not confirmed.
  ja_->Tag = 0;
  h_.SansTimer([this] { ja_->exec(); });
  h_.DessinerRectoCourant();
  if (ja_->Tag != 1) return;
  h_.VerifierCartoucheRencontre();
  SaisirArbitresPro(d_, *fiche_, ja_->recherche);
  h_.DessinerRectoCourant();
}

void CommandesBlocs::ChoisirJugeArbitre() {
  if (RefusCartoucheJugeArbitre()) return;
  talvo::Message m;
  m.kind = talvo::MsgKind::Confirmation;
  m.caption = "Juge arbitre";
  m.text = talvo::cp(
      "Voulez-vous choisir comme JA\r- le Juge arbitre par défaut du carnet des contacts\r- le capitaine de "
      "l'équipe qui se déplace\r");
  m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::No, talvo::MsgButton::Cancel};
  m.style.handCursor = true;
  m.style.buttonCaptions = {"le JA", "le Capitaine", "Abandon"};
  const talvo::MsgButton choix = d_.Messages.Show(m);
  if (choix == talvo::MsgButton::Yes) {
    if (PrendreJADefaut(d_)) ApresJugeArbitre();
  } else if (choix == talvo::MsgButton::No) {
    const std::string licence = LicenceCapitaineVisiteur(d_);
    if (licence.empty()) return;
    FenetreJA().LicenceJA = licence;
    ja_->recherche = RechercheServeur(h_);
    // Tag goes in as 1 here, not 0, so the window itself has to change it for ApresJugeArbitre to
    // be skipped.
    ja_->Tag = 1;
    h_.SansTimer([this] { ja_->exec(); });
    if (ja_->Tag == 1) ApresJugeArbitre();
  } else {
    h_.Minuterie().start();
  }
}

void CommandesBlocs::ApresJugeArbitre() {
  EnregistrerClasseur(d_);
  // FenetreJA() and not ja_: the default referee path can arrive here before the window was ever
  // made.
  SaisirArbitresPro(d_, *fiche_, FenetreJA().recherche);
  h_.DessinerRectoCourant();
}
