/*
 * Prints a plan's day, copies the teams' line-ups within it, or builds a day by hand from a plan
 * base. The prints and the copy start with OuvrirJournee, which loads a day file and refuses one
 * that does not match the open binder. Prints then go through one kept window, which calls Apercu
 * back with the type and the grid to preview. The construction by hand instead loads a base, has a
 * plan chosen, checks the room and creates a sheet before its window opens. The plan chosen
 * travels between these steps in d_.IdPAPMRCourant.
 */
#include "mainwindow/ui/commandes_plans_journee.h"

#include "core/fichiers_annexes.h"
#include "core/onglets.h"
#include "core/tdata.h"
#include "editions/ui/TFchoixEditionFichesParties.h"
#include "editions/ui/TFeditions.h"
#include "entry/creation_feuille.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/commandes_nouvelle_feuille.h"
#include "mainwindow/ui/commandes_series.h"
#include "platform/cp1252.h"
#include "refereeing/papmr_duplication.h"
#include "refereeing/papmr_hors_zuno.h"
#include "refereeing/papmr_impressions.h"
#include "refereeing/ui/TFchoixPAPMR.h"
#include "refereeing/ui/TFpapMRhorsZUNO.h"
#include "refereeing/ui/TFprepaFichesPartiesMR.h"

CommandesPlansJournee::CommandesPlansJournee(TDATA& d, HoteCommandes& h)
    : QObject(&h.Fenetre()), d_(d), h_(h) {}

void CommandesPlansJournee::Enregistrer(RegistreCommandes& c) {
  using C = CommandesPlansJournee;
  c.Ajouter(this,
            {
                {"PAPMReditionFichesPartiesClick", &C::PAPMReditionFichesPartiesClick},
                {"PAPMReditionFeuilleDeRouteClick", &C::PAPMReditionFeuilleDeRouteClick},
                {"PAPMReditionFichesCompoClick", &C::PAPMReditionFichesCompoClick},
                {"PAPMReditionRecapitulatifArbitragesClick", &C::PAPMReditionRecapitulatifArbitragesClick},
                {"Rcapitulatifdesarbitragesarbitresexternes1Click",
                 &C::Rcapitulatifdesarbitragesarbitresexternes1Click},
                {"PAPRMduplicationautomatiqueEquipesClick", &C::PAPRMduplicationautomatiqueEquipesClick},
                {"PAPMRconstructionmanuelle1Click", &C::PAPMRconstructionmanuelle1Click},
            });
}

// An empty name settles the test before the binder is looked at, and both refusals give the same
// warning. Callers just return on false, as the user has already been told.
bool CommandesPlansJournee::OuvrirJournee() {
  std::filesystem::path nom;
  OuvrirFichierPAPMR(d_, nom);
  // a day file whose matches have no sheet here belongs to another binder
  if (nom.empty() || !talvo::JourneeDuClasseurPAPMR(d_)) {
    d_.Messages.Avertir(
        talvo::cp("Le fichier de paramétrage n'a pas été chargé ou ne correspond pas à ce classeur"));
    return false;
  }
  return true;
}

// Made at the first print and kept as a child of the main window, which deletes it. The callbacks
// are set once here; typeEdition is set again for each print.
TFprepaFichesPartiesMR& CommandesPlansJournee::Prepa() {
  if (!prepa_) {
    prepa_ = new TFprepaFichesPartiesMR(d_, &h_.Fenetre());
    prepa_->editer = [this](int type, const auto& grille) { Apercu(type, grille); };
    prepa_->aide = [this] { h_.Executer("BTNaideClick"); };
  }
  return *prepa_;
}

// Types 1 and 4 are drawn without the grid, type 2 uses it, and types 5 and 6 both reach the
// default case, where the grid is printed with the current day file.
void CommandesPlansJournee::Apercu(int type, const std::vector<std::vector<std::string>>& grille) {
  TFeditions& e = EditionsDuClasseur(h_);
  e.Tag = 1;
  switch (type) {
    case 1:
      e.EditerFichesPartiesPAPMR();
      if (e.ChoixFiches().Tag != 1) return;  // the options dialog was abandoned
      break;
    case 2:
      e.EditerFeuilleDeRoutePAPMR(grille);
      break;
    case 4:
      e.EditerFichesCompoPAPMR();
      break;
    default:
      e.EditerRecapitulatifArbitragesPAPMR(grille, d_.FichierPAPMRCourant);
  }
  MontrerEditionsDuClasseur(h_, e);
}

void CommandesPlansJournee::ImprimerJournee(int typeEdition) {
  if (!OuvrirJournee()) return;
  if (typeEdition == 1 || typeEdition == 2) {
    using talvo::FilterOp;
    // Game sheets and road sheets need both tables limited to the current plan, so this must
    // follow OuvrirJournee, which loads the day. The filter is defined before it is switched on,
    // and it stays on after the print.
    for (auto [t, index] :
         {std::pair{&d_.CDSpapmrElem, "idxPapMRelem"}, std::pair{&d_.CDSpapmrEquipes, "idxPapMRequipes"}}) {
      t->SetIndexName(index);
      t->SetFilter({{"ID_PAPMR", FilterOp::Eq, talvo::Value(d_.IdPAPMRCourant)}});
      t->SetFiltered(true);
    }
  }
  const int actif = h_.Bande().Actif();
  TFprepaFichesPartiesMR& p = Prepa();
  p.typeEdition = typeEdition;
  h_.SansTimer([&] {
    if (montrerPrepa)
      montrerPrepa(p);
    else
      p.exec();
  });
  // the prints leave the sheet of the active tab current
  if (actif >= 0) h_.TongletsTabClick(actif);
}

void CommandesPlansJournee::PAPRMduplicationautomatiqueEquipesClick() {
  if (!OuvrirJournee()) return;
  const int actif = h_.Bande().Actif();
  const talvo::DuplicationPAPMR r = talvo::DupliquerEquipesPAPMR(d_);
  if (!r.faite) return;
  h_.ReconstruireOnglets(actif);
  // Each tab is made current in turn so that its screens are refreshed with the copied line-ups;
  // the tab that was active at the start is then selected again. With no active tab (a negative
  // index), the last one visited stays current.
  for (int i = 0; i < h_.Bande().Nombre(); ++i) {
    h_.TongletsTabClick(i);
    h_.RafraichirEcransSecondaires(-1);
  }
  if (actif >= 0) h_.TongletsTabClick(actif);
  std::string texte = talvo::cp("Terminé");
  if (!r.laissees.empty()) {
    texte += "\r\r" + talvo::cp("Feuilles verrouillées ou signées, laissées telles quelles :");
    for (const std::string& o : r.laissees) texte += "\r" + o;
  }
  d_.Messages.Informer(texte);
}

void CommandesPlansJournee::PAPMRconstructionmanuelle1Click() {
  const int actif = h_.Bande().Actif();
  std::error_code ec;
  const std::filesystem::path dossier = d_.Racine / "TALVOpapmr";
  const auto base = d_.Messages.ChoisirFichier(
      talvo::ModeFichier::Ouvrir, "Charger une base PAPMR",
      std::filesystem::is_directory(dossier, ec) ? dossier : d_.Racine, "Bases PAPMR |*.kpap");
  if (!base) return;
  ChargerTablesBasePAPMR(d_, *base);
  // Zero means that no plan was chosen. Without this reset, a plan left from an earlier command
  // would pass the test after the dialog, and a cancelled choice would go on with it.
  d_.IdPAPMRCourant = 0;
  h_.SansTimer([&] {
    TFchoixPAPMR choix(d_, 0, EditionsDuClasseur(h_), &h_.Fenetre());
    choix.montrerEditions = [this](TFeditions& e) { MontrerEditionsDuClasseur(h_, e); };
    if (montrerChoixPlan)
      montrerChoixPlan(choix);
    else
      choix.exec();
  });
  if (d_.IdPAPMRCourant == 0) return;
  // the whole day must fit in the binder before its first sheet is made
  if (!talvo::PlaceHorsZuno(d_, talvo::RencontresPlanHorsZuno(d_))) return;
  // The command object for new sheets is found among the main window's children, which works only
  // because such objects are given that window as parent. CreerFeuille needs it, so the
  // construction stops without it.
  auto* nouvelle = h_.Fenetre().findChild<CommandesNouvelleFeuille*>();
  if (!nouvelle || !talvo::CreerFeuille(d_, d_.CodeFeuillePAPMR, *nouvelle)) return;
  TFpapMRhorsZUNO f(d_, &h_.Fenetre());
  f.Tag = 0;
  f.fichierJournee.clear();
  f.imprimerPoule = [this] {
    TFeditions& e = EditionsDuClasseur(h_);
    e.Tag = 22;
    MontrerEditionsDuClasseur(h_, e);
  };
  h_.SansTimer([&] {
    if (montrerHorsZuno)
      montrerHorsZuno(f);
    else
      f.exec();
  });
  // Tag starts at 0, and only a window that changed it has the tabs rebuilt. The index was read
  // before the new sheet was made; if no tab was active then (-1), tab 0 is selected.
  if (f.Tag != 0) {
    h_.ReconstruireOnglets(actif >= 0 ? actif : 0);
    h_.TongletsTabClick(actif >= 0 ? actif : 0);
  }
}
