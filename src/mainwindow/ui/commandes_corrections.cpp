/*
 * Corrects a sheet on behalf of an organism and runs the administration menu, which has its own
 * login. Commands that need the organism's rights call Droits with their own name; Tamponner then
 * stamps the correction, saves the binder and redraws the front. The administration actions share
 * the same entry helpers but go through neither Droits nor Tamponner. connexion is a copy of the
 * server's login state, refreshed by RecopierConnexion, and acces points to it, so the rights
 * check and the stamp see the same login.
 */
#include "mainwindow/ui/commandes_corrections.h"

#include <QTimer>

#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "entry/controles_commandes.h"
#include "entry/saisie_scores.h"
#include "entry/scores_automatiques.h"
#include "entry/ui/TFadministration.h"
#include "entry/ui/TFcorrections.h"
#include "entry/ui/TFsaisieJA.h"
#include "entry/ui/TFsaisieJoueurs.h"
#include "mainwindow/menus.h"
#include "mainwindow/ui/commandes_blocs.h"
#include "mainwindow/ui/commandes_equipes.h"
#include "mainwindow/ui/commandes_saisie.h"
#include "mainwindow/ui/commandes_serveur.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "server/identification.h"
#include "server/services_serveur.h"
#include "server/ui/TFidentificationZudorud.h"

namespace {

// The administration window returns these numbers in its Tag, so they must agree with what it
// sets. The values -2 (nothing chosen yet) and -1 (leave) are not actions.
enum ActionAdmin : int {
  ADMIN_SCORES = 0,
  ADMIN_EXPORT_ORGA = 1,
  ADMIN_EXPORT = 2,
  ADMIN_JOUEURS_A = 3,
  ADMIN_JOUEURS_X = 4,
  ADMIN_JA = 5,
  ADMIN_IDENTIFIANTS = 6,
  ADMIN_ARBITRES_VERSO = 7,
  ADMIN_BASE = 8,
  ADMIN_INVERSION = 9,
};

}  // namespace

CommandesCorrections::CommandesCorrections(TDATA& d, HoteCommandes& h)
    : QObject(&h.Fenetre()), d_(d), h_(h), serveur_(h.Serveur()) {
  // acces keeps the address of connexion and a lambda on this, so both stay valid only as long as
  // this object does.
  acces.reseau = &serveur_.Reseau();
  acces.connexion = &connexion;
  acces.identifier = [this] { return IdentificationOrganisme(); };
}

void CommandesCorrections::RecopierConnexion() {
  const talvo::EtatConnexion& e = serveur_.Connexion();
  // When nobody is connected the domain and name are emptied too, so a former organism cannot
  // remain in the copy.
  connexion.connecte = e.OrganismeConnecte;
  connexion.domaine = e.OrganismeConnecte ? e.DomaineOrganisme : std::string();
  connexion.nom = e.OrganismeConnecte ? e.nomEmetteur : std::string();
}

bool CommandesCorrections::IdentificationOrganisme() {
  serveur_.Configurer();
  // an installation that does not name the server refuses before any login
  if (const std::string refus = serveur_.Client().Refus(); !refus.empty()) {
    d_.Messages.Avertir(refus);
    return false;
  }
  TFidentificationZudorud& login = h_.IdentificationOrganisme();
  login.Tag = 0;
  h_.SansTimer([&] { login.exec(); });
  RecopierConnexion();
  // Both conditions count: the window was confirmed, and the server state just copied says that an
  // organism is connected.
  return login.Tag == 1 && connexion.connecte;
}

// The command name must be the registered one, since the caption given to the rights check is
// looked up from it.
bool CommandesCorrections::Droits(const char* commande) {
  // a login made elsewhere in the run (rules editor, results) counts here too
  RecopierConnexion();
  if (VerifierDroitsOrganisme(d_, acces, talvo::cp(talvo::LegendeDeLaCommande(commande)))) return true;
  // a login without rights on this sheet is not kept: the next correction asks again
  if (!connexion.connecte) serveur_.Connexion().OublierOrganisme();
  return false;
}

CommandesCorrections::~CommandesCorrections() = default;

void CommandesCorrections::Enregistrer(RegistreCommandes& c) {
  using C = CommandesCorrections;
  // The two inversion names differ: inversionEquipeQuiRecoitClick asks for the organism's rights,
  // InversionEquipeQuiRecoit does not.
  c.Ajouter(this, {{"ModificationCartoucheJAClick", &C::ModificationCartoucheJAClick},
                   {"ModificationSaisieJoueursAClick", &C::ModificationSaisieJoueursAClick},
                   {"ModificationSaisieJoueursXClick", &C::ModificationSaisieJoueursXClick},
                   {"modificationScoreClick", &C::modificationScoreClick},
                   {"ModificationDateRencontreClick", &C::ModificationDateRencontreClick},
                   {"ModifierlendelquipeA1Click", &C::ModifierlendelquipeA1Click},
                   {"ModifierlendelquipeX1Click", &C::ModifierlendelquipeX1Click},
                   {"Reconstruirelatabledesparties1Click", &C::Reconstruirelatabledesparties1Click},
                   {"inversionEquipeQuiRecoitClick", &C::inversionEquipeQuiRecoitClick},
                   {"InversionEquipeQuiRecoit", &C::InversionEquipeQuiRecoit},
                   {"MenuAdministration", &C::MenuAdministration}});
  c.Ajouter("ModifArbitresVersoClick", [this] {
    if (!Droits("ModifArbitresVersoClick")) return;
    h_.Executer("ArbitrageAdmin");
    // Tamponner draws the front, which is why the back is drawn after it and not before.
    Tamponner();
    h_.DessinerVersoCourant();  // the back page shows
  });
}

TFidentificationAdmin& CommandesCorrections::FenetreAdmin() {
  if (!admin_) {
    // The window is built on a reference to these settings, so they are created first and held in
    // a member.
    reglages_ = std::make_unique<talvo::FichierReglages>(d_.Racine);
    admin_ = new TFidentificationAdmin(*reglages_, d_.Messages, &h_.Fenetre());
  }
  return *admin_;
}

TFmodifDateRencontre& CommandesCorrections::FenetreDate() {
  if (!date_) date_ = new TFmodifDateRencontre(d_, &h_.Fenetre());
  return *date_;
}

void CommandesCorrections::RedessinerFace() {
  if (h_.VersoAffiche())
    h_.DessinerVersoCourant();
  else
    h_.DessinerRectoCourant();
}

// The stamp is set before the save, so that the written binder contains it.
void CommandesCorrections::Tamponner() {
  TamponnerCorrection(d_, connexion);
  EnregistrerClasseur(d_);
  h_.DessinerRectoCourant();
}

bool CommandesCorrections::SaisieJA() {
  // Found among the children of the main window, which works because CommandesBlocs takes that
  // window as its parent. If it is not there the entry counts as not confirmed.
  auto* blocs = h_.Fenetre().findChild<CommandesBlocs*>();
  if (!blocs) return false;
  TFsaisieJA& ja = blocs->FenetreJA();
  ja.ClubsRecherche.clear();
  ja.recherche = RechercheServeur(h_);
  ja.Tag = 0;
  h_.SansTimer([&] { ja.exec(); });
  return ja.Tag == 1;
}

// cote is the index into EquipesCourantes: 0 for team A, 1 for team X. The result is true only
// when the window was confirmed.
bool CommandesCorrections::SaisieEquipe(int cote) {
  auto* equipes = h_.Fenetre().findChild<CommandesEquipes*>();
  if (!equipes) return false;
  TFsaisieJoueurs& f = equipes->Fenetre();
  f.recherche = RechercheServeur(h_);
  f.PreparerSaisieJoueurs(cote);
  // Reset after the preparation, so that nothing done there can pass for a confirmation.
  f.Tag = 0;
  h_.SansTimer([&] { f.exec(); });
  // Looks at the team's state and not at Tag: the forfeit scores are applied even when the window
  // was left without confirming.
  if (d_.EquipesCourantes[size_t(cote)].FORFAIT == 1) ScoresForfait(d_, cote);
  return f.Tag == 1;
}

void CommandesCorrections::ModificationCartoucheJAClick() {
  if (!Droits("ModificationCartoucheJAClick")) return;
  if (SaisieJA()) Tamponner();
  // Runs after a cancelled entry as well, so the side on show is drawn again in both cases.
  RedessinerFace();
}

void CommandesCorrections::ModificationSaisieJoueurs(int cote) {
  if (!Droits(cote == 0 ? "ModificationSaisieJoueursAClick" : "ModificationSaisieJoueursXClick")) return;
  if (SaisieEquipe(cote)) Tamponner();
  RedessinerFace();
}

// Shared by the organism's score correction and the administration menu; only the window title
// differs.
void CommandesCorrections::ResultatsOrganisme(const char* legende) {
  auto* saisie = h_.Fenetre().findChild<CommandesSaisie*>();
  if (!saisie) return;
  // The results window works beside the sheet, so a back page on show is replaced by the active
  // sheet first.
  if (h_.VersoAffiche()) h_.AfficherFeuilleActive();
  h_.SansTimer([&] {
    TFmodificationResultatsOrganisme f(d_, &h_.Fenetre());
    f.setWindowTitle(legende);
    // The callbacks capture local variables by reference. That holds because the window is modal
    // and is destroyed in this same scope.
    f.effacerDernierScore = [&] {
      if (EffacerDernierScore(d_, *saisie)) h_.MettreAJourEtatFeuille();
    };
    f.gestionScoreAcquis = [&] { h_.Executer("BTNscoreAcquisClick"); };
    f.saisirPartie = [&](int n) {
      // Any outcome other than NonEnregistre refreshes the sheet's state; an unrecorded game
      // leaves it alone.
      if (SaisirPartie(d_, *saisie, n, true) != IssueSaisie::NonEnregistre) h_.MettreAJourEtatFeuille();
    };
    f.afficherFeuille = [&] { h_.AfficherFeuilleActive(); };
    f.exec();
  });
}

void CommandesCorrections::modificationScoreClick() {
  if (!Droits("modificationScoreClick")) return;
  ResultatsOrganisme("Responsable organisme");
  // ResultatsOrganisme reports no result, so the stamp and the save follow whatever was done in
  // the window.
  Tamponner();
}

void CommandesCorrections::ModificationDateRencontreClick() {
  if (!Droits("ModificationDateRencontreClick")) return;
  TFmodifDateRencontre& f = FenetreDate();
  f.Tag = 0;
  h_.SansTimer([&] { f.exec(); });
  if (f.Tag != 1) return;
  Tamponner();  // the binder is written at once
  RedessinerFace();
}

void CommandesCorrections::ModifierNumero(int cote) {
  const talvo::IssueControles c = talvo::ControlerSaisieEquipe(d_, cote);
  // The checks may unlock the front and still refuse the command, so the redraw has to come before
  // the return.
  if (c.rectoDebloque) h_.DessinerRectoCourant();
  if (c.refuse || !ModifierNumeroEquipe(d_, cote)) return;
  h_.VerifierCartoucheRencontre();
  h_.RafraichirEcransSecondaires(-3);
  h_.DessinerRectoCourant();
}

void CommandesCorrections::Reconstruirelatabledesparties1Click() {
  bool rectoDebloque = false;
  ReconstruireTableParties(d_, rectoDebloque);
  // One reason is enough to redraw: the front was unlocked on the way, or a sheet is current.
  if (rectoDebloque || d_.FeuilleCourante.IDFEUILLE > 0) h_.DessinerRectoCourant();
}

void CommandesCorrections::inversionEquipeQuiRecoitClick() {
  // Tested before Droits so that nobody has to log in when no binder is open. The method called
  // below tests it again because it is also reached directly, by its own name and from the
  // administration menu.
  if (talvo::ControlerCommande(d_, talvo::CONTROLE_CLASSEUR).refuse) return;
  if (!Droits("inversionEquipeQuiRecoitClick")) return;
  InversionEquipeQuiRecoit();
}

void CommandesCorrections::InversionEquipeQuiRecoit() {
  if (talvo::ControlerCommande(d_, talvo::CONTROLE_CLASSEUR).refuse) return;
  int tag = 0;
  h_.SansTimer([&] {
    TFinversionEquipes f(d_, &h_.Fenetre());
    f.exec();
    // The window dies at the end of the lambda, so its answer is copied out first.
    tag = f.Tag;
  });
  if (tag != 1) return;
  h_.DessinerVersoCourant();
  // Both sides are redrawn after the swap, the front last.
  h_.DessinerRectoCourant();
}

bool CommandesCorrections::IdentificationAdministrateur() {
  TFidentificationAdmin& f = FenetreAdmin();
  // -2 is a neutral start value, so an answer left over from an earlier showing cannot count.
  f.Tag = -2;
  h_.SansTimer([&] { f.exec(); });
  return f.Accepte();
}

void CommandesCorrections::MenuAdministration() {
  TFidentificationAdmin& f = FenetreAdmin();
  f.Tag = -2;
  // The menu comes back after each action until the window gives -1. Choosing 5, for example,
  // opens the referee entry and then shows the menu again. Starting at -2 makes the loop run at
  // least once.
  while (f.Tag != -1) {
    h_.SansTimer([&] { f.exec(); });
    if (f.Tag != -1) ActionAdministration(f.Tag);
  }
}

void CommandesCorrections::ActionAdministration(int action) {
  // ADMIN_BASE is the one action allowed without an open binder.
  const bool feuille = action == ADMIN_BASE || !d_.CheminClasseur.empty();
  if (!feuille) {
    // The refusal is already decided, so the result is ignored and the method returns in any case.
    talvo::ControlerCommande(d_, talvo::CONTROLE_CLASSEUR);
    return;
  }
  switch (action) {
    case ADMIN_SCORES:
      ResultatsOrganisme("Administration");
      break;
    case ADMIN_JOUEURS_A:
    case ADMIN_JOUEURS_X:
      // ADMIN_JOUEURS_A gives side 0 and ADMIN_JOUEURS_X side 1. A confirmed entry leads to a
      // check of the match block here, where the organism's correction would be stamped.
      if (SaisieEquipe(action == ADMIN_JOUEURS_A ? 0 : 1)) h_.VerifierCartoucheRencontre();
      RedessinerFace();
      break;
    case ADMIN_JA:
      if (SaisieJA()) h_.VerifierCartoucheRencontre();
      RedessinerFace();
      break;
    case ADMIN_BASE:
      h_.SansTimer([this] {
        TFverification v(d_, &h_.Fenetre());
        v.Tag = 1;
        v.exec();
      });
      break;
    case ADMIN_INVERSION:
      InversionEquipeQuiRecoit();
      break;
    case ADMIN_ARBITRES_VERSO:
      h_.Executer("ArbitrageAdmin");
      h_.DessinerVersoCourant();  // the back page, where the umpires are
      break;
    case ADMIN_EXPORT_ORGA:
    case ADMIN_EXPORT:
      // the results request of the current sheet written to a text file
      h_.Executer(action == ADMIN_EXPORT_ORGA ? "EnregistrerExportResultats1"
                                              : "EnregistrerExportResultats0");
      break;
    case ADMIN_IDENTIFIANTS:  // the identifier copy of the server exchange
      h_.Executer("VerifIDentifiantsClick");
      break;
    default:
      break;
  }
}
