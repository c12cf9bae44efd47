#pragma once
// The referees of a sheet from the main window: the refereeing window ("Arbitrage", its tool
// button, "Fiches de partie / plan d'arbitrage", the umpires' zone and the lock dialog), the
// administrator's back referees, the custom plans, the referee base and its export by grade, the
// JA's complementary report, the expense sheet and the data set viewer.
#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editions/ui/ImprimanteQt.h"
#include "mainwindow/ui/hote_commandes.h"

class PickersTypesFeuilles;
class TFarbitrage;
class TFcaracteristiquesArbitre;
class TFexportArbitres;
class TFfeuilleDeFrais;
class TFrapportJugeArbitrageSaisie;

class CommandesArbitrage : public QObject {
  Q_OBJECT

 public:
  CommandesArbitrage(TDATA& d, HoteCommandes& h);
  ~CommandesArbitrage() override;

  void Enregistrer(RegistreCommandes& commandes);

  // The mail composer of the run on one PDF.
  std::function<void(const std::filesystem::path&)> MailPDF();

  // The refereeing window, made once; nullptr before its first showing.
  TFarbitrage* FenetreArbitrage() const { return arbitrage_; }

 private:
  // "Arbitrage" and its tool button: binder, then the back signed by a captain unlocked or stop.
  void Arbitrage1Click();
  // The other openers: binder only.
  void Fichesdeparties1Click();
  void MontrerArbitrage();
  // Every page of a refereeing document on the run's printer, its dialog over that window; a
  // refusal said.
  void Imprimer(talvo::editions::DocumentApercu& doc, QWidget& fenetre);
  void ArbitrageAdmin();
  void Configurerunplandabitrage1Click();
  void CrerunebasedesJAetArbitres1Click();
  void PlansPersonnalises();
  // The expense sheet of the current sheet (binder required) and its defaults.
  void Feuilledefrais1Click();
  void Configurerlafeuilledefrais1Click();
  // The referees of the club bases by grade: a workbook ("EXCEL") or the lines ticked for the
  // refereeing window ("CLB").
  std::vector<std::string> ExportArbitres(const std::string& mode);
  // The JA's complementary report of the current sheet (binder required).
  void RapportdeJugeArbitrage1Click();

  TDATA& d_;
  HoteCommandes& h_;
  TFarbitrage* arbitrage_ = nullptr;
  TFfeuilleDeFrais* frais_ = nullptr;
  TFrapportJugeArbitrageSaisie* rapport_ = nullptr;
  std::unique_ptr<PickersTypesFeuilles> pickers_;  // the custom plans' sheet-type pickers
  TFexportArbitres* export_ = nullptr;
  talvo::editions::ChoixImprimante& choix_;  // the run's
};
