#pragma once
// Commands on a selection of the open binder's sheets and the binder tools: the prints of a series
// of sheets, the recapitulation of compositions, the singles export of chosen binders or sheets
// and the statistics workbook.
#include <QObject>
#include <functional>
#include <optional>
#include <vector>

#include "mainwindow/ui/hote_commandes.h"

class TFeditions;
class TFexportExcelStats;
class TFexportResultats;
class TFselectionFeuilles;
class QWidget;

// The sheet picker over the open binder (shown by montrer, modally when empty): the sheets ticked,
// or nothing when it was cancelled or none was ticked (said).
std::optional<std::vector<int>> ChoisirFeuillesCochees(
    TDATA& d, HoteCommandes& h, const std::function<void(TFselectionFeuilles&)>& montrer);
// The one print window of the run, with the printer choices of the main window, and its showing
// (as the print commands show it) in front of the window that opens it, the main window by default.
TFeditions& EditionsDuClasseur(HoteCommandes& h);
void MontrerEditionsDuClasseur(HoteCommandes& h, TFeditions& e, QWidget* ouvrante = nullptr);

class CommandesSeries : public QObject {
  Q_OBJECT

 public:
  CommandesSeries(TDATA& d, HoteCommandes& h);

  void Enregistrer(RegistreCommandes& commandes);

  // How each window is shown (modally by default; tests give their own).
  std::function<void(TFselectionFeuilles&)> montrerSelection;
  std::function<void(TFexportResultats&)> montrerExportResultats;
  std::function<void(TFexportExcelStats&)> montrerExportStats;

  // kind 1 to 7: the sheet prints; 8 and 9: the game sheets in sheet and reverse order.
  void ImprimerSelectionFeuilles(int genre);
  void recapitulatifComposEquipesClick();
  void ExporterCSV();
  void SelectionExporterCSVClick();
  void ExportauformatExcelpourstatistiques1Click();

 private:
  std::optional<std::vector<int>> ChoisirFeuilles() {
    return ChoisirFeuillesCochees(d_, h_, montrerSelection);
  }
  TFeditions& Editions() { return EditionsDuClasseur(h_); }
  void MontrerExportResultats(int tag);
  void MontrerEditions(TFeditions& e) { MontrerEditionsDuClasseur(h_, e); }

  TDATA& d_;
  HoteCommandes& h_;
};
