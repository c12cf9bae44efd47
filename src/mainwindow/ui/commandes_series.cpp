/*
 * Runs print and export commands over a selection of sheets. A command notes the current sheet or
 * tab, lets the user tick sheets, works through them and then puts the noted one back; the
 * statistics export instead sets the open binder aside while it reads others. Printing goes
 * through the main window's command names or through the one shared print window, which
 * EditionsDuClasseur() finds and MontrerEditionsDuClasseur() shows. The montrer hooks, when set,
 * take the place of the modal exec().
 */
#include "mainwindow/ui/commandes_series.h"

#include <memory>
#include <optional>

#include "core/feuille_courante.h"
#include "core/tdata.h"
#include "editions/classeur_mis_de_cote.h"
#include "editions/selection_feuilles.h"
#include "editions/ui/TFeditions.h"
#include "editions/ui/TFexportExcelStats.h"
#include "editions/ui/TFexportResultats.h"
#include "editions/ui/TFselectionFeuilles.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/commandes_impression.h"
#include "platform/cp1252.h"

using talvo::cp;

CommandesSeries::CommandesSeries(TDATA& d, HoteCommandes& h) : QObject(&h.Fenetre()), d_(d), h_(h) {
  setObjectName("CommandesSeries");
}

void CommandesSeries::Enregistrer(RegistreCommandes& commandes) {
  const std::pair<const char*, int> series[] = {
      {"SelectionRectoFeuilleClick", 1},           {"SelectionVersoFeuillesClick", 2},
      {"SelectionRectoversofeuillesClick", 3},     {"SelectionFeuillessansscoresClick", 4},
      {"SelectionFeuillesviergesrectoClick", 5},   {"SelectionFeuillesviergesversoClick", 6},
      {"SelectionFeuillesviergesClick", 7},        {"FichesPartiesSelectionFeuilles1Click", 8},
      {"FichesPartiesSelectionFeuilles2Click", 9},
  };
  // The number is copied into g because a structured binding cannot be captured directly by a
  // lambda before C++20, and a reference to it would dangle once the loop is over.
  for (const auto& [nom, genre] : series)
    commandes.Ajouter(nom, [this, g = genre] { ImprimerSelectionFeuilles(g); });
  commandes.Ajouter(this,
                    {{"recapitulatifComposEquipesClick", &CommandesSeries::recapitulatifComposEquipesClick},
                     {"ExporterCSV", &CommandesSeries::ExporterCSV},
                     {"SelectionExporterCSVClick", &CommandesSeries::SelectionExporterCSVClick},
                     {"ExportauformatExcelpourstatistiques1Click",
                      &CommandesSeries::ExportauformatExcelpourstatistiques1Click}});
}

// Gives nullopt both when the window is abandoned and when no sheet is ticked, so a list that is
// returned holds at least one sheet. Only the second case shows a message.
std::optional<std::vector<int>> ChoisirFeuillesCochees(
    TDATA& d, HoteCommandes& h, const std::function<void(TFselectionFeuilles&)>& montrer) {
  TFselectionFeuilles f(d, &h.Fenetre());
  f.Tag = 2;
  h.SansTimer([&] {
    if (montrer)
      montrer(f);
    else
      f.exec();
  });
  // Tag enters as 2 and is 0 after an abandoned choice.
  if (f.Tag == 0) return std::nullopt;
  std::vector<int> feuilles = f.FeuillesCochees();
  if (feuilles.empty()) {
    d.Messages.Avertir(cp("Aucune feuille sélectionnée"));
    return std::nullopt;
  }
  return feuilles;
}

// The print commands must already be a child of the main window when this is called.
TFeditions& EditionsDuClasseur(HoteCommandes& h) {
  // the one print window of the run, with the printer choices of the main window
  return h.Fenetre().findChild<CommandesImpression*>()->Editions();
}

void MontrerEditionsDuClasseur(HoteCommandes& h, TFeditions& e, QWidget* ouvrante) {
  CommandesImpression* impression = h.Fenetre().findChild<CommandesImpression*>();
  // while it is shown the preview belongs to the window that opened it: the window manager keeps
  // it in front of that one, also of one kept above the others
  QWidget* const parent = e.parentWidget();
  const bool pretee = ouvrante != nullptr && ouvrante->window() != parent;
  // The flags are passed again because setParent() without them would turn the window into a plain
  // child widget.
  if (pretee) e.setParent(ouvrante->window(), e.windowFlags());
  h.SansTimer([&] {
    if (impression && impression->montrerEditions)
      impression->montrerEditions(e);
    else
      e.exec();
  });
  // The loan ends here: left with the borrowed parent, the shared window would be destroyed along
  // with it.
  if (pretee) e.setParent(parent, e.windowFlags());
}

// Prints each ticked sheet in the form given by genre, from 1 to 9. Values 1 to 7 pick a command
// of the main window, so 4 runs Feuillesansscores1Click at index 3; 8 and 9 open the print window
// with Tag 9 and 10.
void CommandesSeries::ImprimerSelectionFeuilles(int genre) {
  const int place = d_.FeuilleCourante.PLACEonglet;
  const auto feuilles = ChoisirFeuilles();
  if (feuilles) {
    static const char* const commandes[] = {"Rectodelafeuille1Click",       "Versodelafeuille1Click",
                                            "Rectoversodelafeuille1Click",  "Feuillesansscores1Click",
                                            "Feuillevierge1Click",          "Feuilleviergeverso1Click",
                                            "FeuilleviergeRectoverso1Click"};
    for (int F : *feuilles) {
      // Loaded first because the sheet's tab is known only from its record. PLACEonglet counts
      // from 1 and the tabs from 0, so place 3 selects tab 2.
      ChargerFeuille(d_, F);
      const int onglet = d_.FeuilleCourante.PLACEonglet - 1;
      if (onglet >= 0 && onglet < h_.Bande().Nombre()) h_.TongletsTabClick(onglet);
      if (genre >= 1 && genre <= 7) {
        h_.Executer(commandes[genre - 1]);
      } else {
        TFeditions& e = Editions();
        e.Tag = genre == 8 ? 9 : 10;
        MontrerEditions(e);
      }
    }
  }
  // Done after a cancelled choice too; a place outside the present tabs is left alone.
  if (place >= 1 && place <= h_.Bande().Nombre()) h_.TongletsTabClick(place - 1);
}

// The keys are worked out from the ticked sheets before the print window is prepared. The sheet
// that was current is loaded again at the end, even when the choice was cancelled.
void CommandesSeries::recapitulatifComposEquipesClick() {
  const int avant = d_.FeuilleCourante.IDFEUILLE;
  if (const auto feuilles = ChoisirFeuilles()) {
    const std::vector<std::string> cles = talvo::editions::ClesCompositions(d_, *feuilles);
    TFeditions& e = Editions();
    e.Tag = 1;
    e.EditerRecapitulatifCompositions(cles);
    MontrerEditions(e);
  }
  ChargerFeuille(d_, avant);
}

void CommandesSeries::MontrerExportResultats(int tag) {
  TFexportResultats f(d_, &h_.Fenetre());
  f.Tag = tag;
  h_.SansTimer([&] {
    // FormShow() prepares the window and can refuse, in which case neither the hook nor exec()
    // runs.
    if (!f.FormShow()) return;
    if (montrerExportResultats)
      montrerExportResultats(f);
    else
      f.exec();
  });
}

void CommandesSeries::ExporterCSV() { MontrerExportResultats(1); }

// Unlike ExporterCSV(), puts the starting tab back after the export.
void CommandesSeries::SelectionExporterCSVClick() {
  const int place = d_.FeuilleCourante.PLACEonglet;
  MontrerExportResultats(2);
  if (place >= 1 && place <= h_.Bande().Nombre()) h_.TongletsTabClick(place - 1);
}

void CommandesSeries::ExportauformatExcelpourstatistiques1Click() {
  if (!d_.Messages.Confirmer(
          cp("Si les données que vous voulez exploiter sont dans des hyperclasseurs\rvous devez "
             "commencer par décomposer ces hypersclasseurs.\r\rvoulez-vous continuer")))
    return;
  {
    // the binders read go into the binder tables: the open one comes back whole, unsaved changes included
    const talvo::editions::ClasseurMisDeCote mis(d_);
    // Declared after mis, so destroyed before it: the export window is gone when the binder set
    // aside comes back.
    TFexportExcelStats f(d_, &h_.Fenetre());
    h_.SansTimer([&] {
      if (montrerExportStats)
        montrerExportStats(f);
      else
        f.Executer();
    });
  }
  // Placed after the block so that the redraw uses the binder put back, and skipped when there is
  // no tab to show.
  if (h_.Bande().Nombre() > 0) h_.AfficherFeuilleActive();
}
