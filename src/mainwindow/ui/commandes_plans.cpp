/*
 * Runs the commands that build, edit, merge, compare, read and print PAPMR plans. The plan tables
 * and the current plan's id live in the shared data: a base is loaded into the tables, the picker
 * sets the id, and the next window or save works from both. Bases come from files chosen by the
 * user or from the server through a progress downloader. Printing borrows the printer choice and
 * the host role of CommandesImpression. Windows that are costly to wire are made once and kept,
 * the others last for one command.
 */
#include "mainwindow/ui/commandes_plans.h"

#include <QLabel>
#include <QLineEdit>
#include <set>

#include "core/fichiers_annexes.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "editions/ui/ImprimanteQt.h"
#include "editions/ui/TFeditions.h"
#include "entry/ui/TFchoixTypeFeuille.h"
#include "mainwindow/ui/commandes_impression.h"
#include "mainwindow/ui/commandes_nouvelle_feuille.h"
#include "mainwindow/ui/commandes_series.h"
#include "mainwindow/ui/commandes_serveur.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "refereeing/papmr_admin.h"
#include "refereeing/papmr_bases.h"
#include "refereeing/papmr_horaires.h"
#include "refereeing/papmr_rectos.h"
#include "refereeing/ui/TFbaseARB.h"
#include "refereeing/ui/TFchoixPAPMR.h"
#include "refereeing/ui/TFconstructionPAPMR.h"
#include "refereeing/ui/TFgestionFichiersTmp.h"
#include "refereeing/ui/TFmodificationPAPMR.h"
#include "refereeing/ui/TFmrParamHoraire.h"
#include "refereeing/ui/TFpapmrLecture.h"
#include "server/services_serveur.h"
#include "server/ui/TFprogressBar.h"

namespace fs = std::filesystem;
using talvo::cp;

CommandesPlans::CommandesPlans(TDATA& d, HoteCommandes& h) : QObject(&h.Fenetre()), d_(d), h_(h) {}

void CommandesPlans::Enregistrer(RegistreCommandes& c) {
  using C = CommandesPlans;
  c.Ajouter(this,
            {{"constructionPAPMRadminClick", &C::constructionPAPMRadminClick},
             {"PAPMRparametrerHorairesTablesClick", &C::PAPMRparametrerHorairesTablesClick},
             {"PAPMRgestionFichiersTemporairesClick", &C::PAPMRgestionFichiersTemporairesClick},
             {"telechargerBasePAPMRserveurClick", &C::telechargerBasePAPMRserveurClick},
             {"Construireuneextractiondelabasedporte1Click", &C::Construireuneextractiondelabasedporte1Click},
             {"PAPMRverificationConcordanceClick", &C::PAPMRverificationConcordanceClick},
             {"AjouterAlaBaseDeporteeClick", &C::AjouterAlaBaseDeporteeClick},
             {"modificationPAPMRadminClick", &C::modificationPAPMRadminClick},
             {"DuplicationPAPMRClick", &C::DuplicationPAPMRClick},
             {"LireBasePAPMRClick", &C::LireBasePAPMRClick},
             {"lireBaseKPRMClick", &C::lireBaseKPRMClick}});
  // The three print items share one method and differ only by the mode, 1 to 3, passed on to the
  // printing code.
  c.Ajouter("PAPMReditionFeuilleSansScoreRectoClick", [this] { ImprimerRectosPAPMR(1); });
  c.Ajouter("PAPMReditionFeuillesViergesRectoClick", [this] { ImprimerRectosPAPMR(2); });
  c.Ajouter("PAPMReditionFeuilleCompleteClick", [this] { ImprimerRectosPAPMR(3); });
}

// Replaces exec when a hook is set, so a caller must read the outcome from the window itself and
// not from a return code.
void CommandesPlans::Montrer(QDialog& f) {
  if (montrer)
    montrer(f);
  else
    f.exec();
}

// Callers take 0 as no plan chosen. Some read IdPAPMRCourant instead of the returned value, so a
// replacement hook must set it as well.
int CommandesPlans::ChoisirPlan(int tag) {
  if (choisirPlan) return choisirPlan(tag);
  TFchoixPAPMR choix(d_, tag, EditionsDuClasseur(h_), &h_.Fenetre());
  choix.montrerEditions = [this](TFeditions& e) { MontrerEditionsDuClasseur(h_, e); };
  choix.exec();
  return d_.IdPAPMRCourant;
}

// False on a cancel as well as on a failed load. The path is written only on success and lets the
// caller save back to the same file; it may be left out by a caller that only reads.
bool CommandesPlans::ChargerBaseChoisie(const char* titre, fs::path* chemin) {
  const auto choix = d_.Messages.ChoisirFichier(talvo::ModeFichier::Ouvrir, cp(titre),
                                                d_.Racine / "TALVOpapmr", "Bases PAPMR |*.kpap");
  if (!choix || !ChargerTablesBasePAPMR(d_, *choix)) return false;
  if (chemin) *chemin = *choix;
  return true;
}

// The callbacks are set once, at creation, and capture this object, which must therefore live as
// long as the window. Each one returns 0 when it has nothing to offer.
TFconstructionPAPMR& CommandesPlans::Construction() {
  if (!construction_) {
    construction_ = new TFconstructionPAPMR(d_, &h_.Fenetre());
    construction_->choisirTypeFeuille = [this] {
      // the picker of the new-sheet commands
      auto* nouvelle = h_.Fenetre().findChild<CommandesNouvelleFeuille*>();
      if (!nouvelle) return 0;
      TFchoixTypeFeuille* choix = &nouvelle->Choix();
      // The picker is shared with the new-sheet commands, so its caption and Tag are set again
      // each time it opens from here.
      choix->PNrencontre->setText(QStringLiteral("Construction d'un PAPMR"));
      choix->Tag = 0;
      return choix->exec();
    };
    construction_->editer = [this](int tag) { Editer(tag, {}); };
    // The bases are fetched from the server before the picker opens, and a failed load returns 0
    // without showing it.
    construction_->choisirPlanBase = [this] {
      talvo::ServicesServeur& serveur = h_.Serveur();
      serveur.Configurer();
      TelechargeurProgression sftp(serveur.Sftp(), construction_);
      if (!talvo::ChargerBasesPAPMR(d_, sftp)) return 0;
      // Parented to the construction window rather than the main one, so that it opens above the
      // modal window that asked for it.
      TFchoixPAPMR choix(d_, 0, EditionsDuClasseur(h_), construction_);
      choix.montrerEditions = [this](TFeditions& e) { MontrerEditionsDuClasseur(h_, e); };
      choix.exec();
      return d_.IdPAPMRCourant;
    };
  }
  return *construction_;
}

// The print window is shared and keeps its fields between uses. Both are written each time, and an
// empty grid replaces the one left by an earlier plan.
void CommandesPlans::Editer(int tag, const std::vector<std::vector<std::string>>& grille) {
  TFeditions& e = EditionsDuClasseur(h_);
  e.Tag = tag;
  e.grillePlan = grille;
  MontrerEditionsDuClasseur(h_, e);
}

void CommandesPlans::constructionPAPMRadminClick() {
  h_.SansTimer([this] {
    TFconstructionPAPMR& f = Construction();
    // Adds the maximized flag to the current state instead of replacing the other flags.
    f.setWindowState(f.windowState() | Qt::WindowMaximized);
    f.exec();
  });
}

TFmrParamHoraire& CommandesPlans::ParamHoraire() {
  if (!paramHoraire_) {
    paramHoraire_ = new TFmrParamHoraire(d_, &h_.Fenetre());
    paramHoraire_->aide = [this] { h_.Executer("BTNaideClick"); };
    // Lets the schedule window ask for a referee from the referee base. Tag starts at -1 and is
    // returned as the window leaves it, so -1 comes back if it sets nothing.
    paramHoraire_->choisirArbitreExterne = [this] {
      TFbaseARB f(d_, RechercheServeur(h_), paramHoraire_);
      f.Tag = -1;
      f.exec();
      return f.Tag;
    };
  }
  return *paramHoraire_;
}

TFpapmrLecture& CommandesPlans::Lecture() {
  if (!lecture_) lecture_ = new TFpapmrLecture(d_, &h_.Fenetre());
  return *lecture_;
}

void CommandesPlans::PAPMRparametrerHorairesTablesClick() {
  // Emptied before the file is opened, so no rows of an earlier plan mix with the new day. The
  // tables therefore stay empty if the opening is given up early.
  for (talvo::Table* t : {&d_.CDSpapmr, &d_.CDSpapmrElem, &d_.CDSpapmrOrdre}) t->EmptyDataSet();
  if (!talvo::OuvrirJourneePAPMR(d_)) return;
  h_.SansTimer([this] {
    TFmrParamHoraire& f = ParamHoraire();
    // Set at each showing because the window is kept while the file changes. Only the file name is
    // shown, without its folder.
    f.Edescription->setText(talvo::CheminEcran(d_.FichierPAPMRCourant.filename()));
    Montrer(f);
  });
}

// CommandesImpression lends its printer choice and acts as the job's host, so its progress bar and
// cursor handling serve here too. Without it nothing is printed.
void CommandesPlans::ImprimerRectosPAPMR(int mode) {
  auto* impression = h_.Fenetre().findChild<CommandesImpression*>();
  if (!impression) return;
  h_.SansTimer([&] {
    // The same choice as its ChoisirSortie, written out here because that method is private: the
    // hook if there is one, else the print dialog.
    talvo::editions::ImprimanteQt imprimante(impression->Choix(), [this, impression](QPrinter& p) {
      return impression->choisirSortie ? impression->choisirSortie(p)
                                       : talvo::editions::DialogueImpression(p, &h_.Fenetre());
    });
    talvo::editions::Impression job{d_, h_.EtatDessin(), imprimante, *impression,
                                    h_.ReglagesCourants().EchelleImprimante};
    talvo::ImprimerRectosPAPMR(job, mode);
  });
}

void CommandesPlans::PAPMRgestionFichiersTemporairesClick() {
  TFgestionFichiersTmp f(d_, &h_.Fenetre());
  Montrer(f);
}

void CommandesPlans::telechargerBasePAPMRserveurClick() {
  talvo::ServicesServeur& serveur = h_.Serveur();
  // The server must be configured before its Sftp access is taken for the downloader.
  serveur.Configurer();
  TelechargeurProgression sftp(serveur.Sftp(), &h_.Fenetre());
  talvo::TelechargerBaseDeporteePAPMR(d_, sftp);
}

// Picks plans one after another from the local base, then extracts them and saves the extraction.
// The base must load first, since the picker and the extraction both work on its tables.
void CommandesPlans::Construireuneextractiondelabasedporte1Click() {
  if (!ChargerTablesBasePAPMR(d_, talvo::CheminBaseFederale(d_))) {
    d_.Messages.Avertir(cp("la base locale n'a pas pu être chargée\rabandon"));
    return;
  }
  std::vector<std::string> ids;
  do {
    // A cancelled pick adds nothing, but the question is still asked: 12, a cancel, then 7 gives
    // the list 12, 7. The ids are kept as text in the order chosen.
    if (ChoisirPlan(0) != 0) ids.push_back(std::to_string(d_.IdPAPMRCourant));
  } while (d_.Messages.Confirmer("Ajouter un autre PAPMR?"));
  talvo::ExtrairePlansPAPMR(d_, ids);
  talvo::EnregistrerExtractionPAPMR(d_);
}

void CommandesPlans::PAPMRverificationConcordanceClick() {
  d_.Messages.Informer("Dans un premier temps vous devez choisir les 2 ou 3 PAPMR que vous avez construits");
  // A set, so the same file chosen twice counts once and cannot be compared with itself.
  std::set<fs::path> bases;
  do {
    const auto choix = d_.Messages.ChoisirFichier(talvo::ModeFichier::Ouvrir, "Charger une base PAPMR",
                                                  d_.Racine / "TALVOpapmr", "Bases PAPMR |*.kpap");
    // In a do-while loop, continue jumps to the condition, so a cancelled dialog still leads to
    // the question about another base.
    if (!choix) continue;
    // The limit stops only a new path; choosing again a base already in the set passes and changes
    // nothing. Past the limit the loop ends without another question, and the bases already chosen
    // are used.
    if (bases.size() >= talvo::kBasesConcordancePAPMR && !bases.count(*choix)) {
      d_.Messages.Avertir(cp("Vous avez déjà choisi 3 bases PAPMR.\rCette base n'est pas ajoutée."));
      break;
    }
    bases.insert(*choix);
  } while (d_.Messages.Confirmer("Ajouter une autre base PAPMR?"));
  if (bases.size() < 2) {
    d_.Messages.Informer("Il faut au moins 2 PAPMR\rAbandon");
    return;
  }
  std::vector<talvo::EntreeConcordancePAPMR> entrees;
  // Taken in path order, not in the order chosen. One base that cannot be read ends the command,
  // so the report never covers only part of the choice.
  for (const fs::path& b : bases) {
    talvo::EntreeConcordancePAPMR e;
    if (!talvo::EntreeConcordanceDe(d_, b, e)) {
      d_.Messages.Avertir(cp("la base ") + talvo::Stocke(talvo::CheminEcran(b.filename())) +
                          cp(" n'a pas pu être chargée\rabandon"));
      return;
    }
    entrees.push_back(e);
  }
  talvo::Message m;
  m.kind = talvo::MsgKind::Confirmation;
  m.text = talvo::RapportConcordancePAPMR(entrees);
  d_.Messages.Show(m);
}

// Adds the plan of one base file to another and saves the result over the receiving file. Each
// return leaves only the lambda, so the timer handling of SansTimer still completes.
void CommandesPlans::AjouterAlaBaseDeporteeClick() {
  h_.SansTimer([this] {
    if (!d_.Messages.Confirmer(cp(
            "Rappel : \rVous devez avoir vérifié le bon fonctionnement de la base construite.\rLa base "
            "construite "
            "va être ajoutée en dernière position.\r\rSi la base construite se déroule sur plusieurs "
            "journées, il "
            "faut :\r- vérifier que toutes les parties sont jouées sur l'ensemble des journées (et 1 seule "
            "fois)\r- ajouter les bases une par une\r- remplir le champ des cases liées dans la base obtenue "
            "(module modification)\r\rContinuer?")))
      return;
    auto annonce = [this](const std::string& texte) {
      talvo::Message m;
      m.kind = talvo::MsgKind::Confirmation;
      m.text = texte;
      d_.Messages.Show(m);
    };
    annonce("Choisissez la base qui doit recevoir la base construite.");
    fs::path receveuse;
    // The receiving base goes into the main tables and its path is kept, because the merged base
    // is written back there.
    if (!ChargerBaseChoisie("Charger la base PAPMR qui doit recevoir la base construite.", &receveuse))
      return;
    annonce(cp("Choisissez la base à ajouter."));
    const auto ajoutee = d_.Messages.ChoisirFichier(talvo::ModeFichier::Ouvrir, "Charger une base PAPMR",
                                                    d_.Racine / "TALVOpapmr", "Bases PAPMR |*.kpap");
    // The second base goes through the Bis loader, apart from the receiving base, so both are at
    // hand for the merge.
    if (!ajoutee || !ChargerTablesBasePAPMRBis(d_, *ajoutee)) return;
    const int nouveau = talvo::AjouterPlanBisPAPMR(d_);
    // An index of 0 means that no plan was added, and the file is then left as it was.
    if (nouveau == 0 || !EnregistrerTablesBasePAPMR(d_, receveuse, false)) return;
    // Loaded again from the file, so that the picker shown at the end lists what was saved.
    ChargerTablesBasePAPMR(d_, receveuse);
    annonce(cp("Terminé\rindex ajouté à la base modifiée : ") + std::to_string(nouveau));
    ChoisirPlan(-1);
  });
}

void CommandesPlans::modificationPAPMRadminClick() {
  fs::path base;
  if (!ChargerBaseChoisie("Charger une base PAPMR", &base)) return;
  if (ChoisirPlan(0) == 0) return;
  // Copied because the current id is shared data and must still name this plan when its caption
  // and row are looked up.
  const int id = d_.IdPAPMRCourant;
  TFmodificationPAPMR f(d_, &h_.Fenetre());
  f.fichierBase = base;
  f.LBindex->setText(QStringLiteral("PAPMR index : %1").arg(id));
  const int r = d_.CDSpapmr.FindRow("ID_PAPMR", talvo::Value(int32_t{id}));
  // If no row has this id, the note and help fields are left as the window made them.
  if (r >= 0) {
    f.EcodesLies->setText(talvo::VersEcran(talvo::TexteDe(d_.CDSpapmr.Get(r, "NOTE"))));
    f.Eaide->setText(talvo::VersEcran(talvo::TexteDe(d_.CDSpapmr.Get(r, "AIDE"))));
  }
  Montrer(f);
  // Tag 0 ends the command without writing the file. Otherwise the tables go back to the base they
  // came from, and the picker is shown again only if the save succeeded.
  if (f.Tag == 0) return;
  if (EnregistrerTablesBasePAPMR(d_, base, false)) ChoisirPlan(0);
}

// Guides the user through extracting, modifying and adding a plan. Each question asks whether a
// step is already done, so No runs its command and Yes skips it: answering Yes, No, Yes runs only
// the modification.
void CommandesPlans::DuplicationPAPMRClick() {
  const std::pair<const char*, const char*> etapes[] = {
      {"Il faut commencer par extraire un seul PAPMR de la base principale\rAvez-vous extrait ce PAPMR ?",
       "Construireuneextractiondelabasedporte1Click"},
      {"vous devez maintenant modifier\r - le code de la feuille\r - l'aide de la feuille\r\rAvez-vous fait "
       "ces "
       "modifications ?",
       "modificationPAPMRadminClick"},
      {"vous devez maintenant ajouter\rce nouveau PAPMR à la base générale\r\rAvez-vous ajouté ce PAPMR à la "
       "base "
       "générale?",
       "AjouterAlaBaseDeporteeClick"}};
  // The command names must match those given to Enregistrer, since the steps are run through the
  // host by name. The next question follows however the command ended.
  for (const auto& [question, commande] : etapes)
    if (!d_.Messages.Confirmer(cp(question))) h_.Executer(commande);
}

void CommandesPlans::LireBasePAPMRClick() {
  if (!ChargerBaseChoisie("Charger une base PAPMR")) return;
  if (ChoisirPlan(0) == 0) return;
  TFpapmrLecture& f = Lecture();
  // Set before each showing because the reading window is kept between uses.
  f.Tag = 1;
  Montrer(f);
}

// Shows the same reading window with the same Tag as LireBasePAPMRClick, but goes through
// OuvrirFichierPAPMR and asks for no plan.
void CommandesPlans::lireBaseKPRMClick() {
  fs::path nom;
  OuvrirFichierPAPMR(d_, nom);
  TFpapmrLecture& f = Lecture();
  f.Tag = 1;
  Montrer(f);
}
