#pragma once
// The referees of a sheet from the main window: the refereeing window ("Arbitrage", its tool
// button, "Fiches de partie / plan d'arbitrage", the umpires' zone and the lock dialog), the
// administrator's back referees, the custom plans, the referee base and its export by grade, the
// JA's complementary report, the expense sheet and the data set viewer.
#include <QObject>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editions/ui/ImprimanteQt.h"
#include "mainwindow/ui/hote_commandes.h"

class TFarbitrage;
class TFcaracteristiquesArbitre;
class TFexportArbitres;
class TFfeuilleDeFrais;
class TFrapportJugeArbitrageSaisie;

class CommandesArbitrage : public QObject {
  Q_OBJECT

 public:
  CommandesArbitrage(TDATA& d, HoteCommandes& h);

  void Enregistrer(RegistreCommandes& commandes);

  // The mail composer on one PDF (set by the main window once its mail family exists).
  std::function<void(const std::filesystem::path&)> envoyerMail;

  // The refereeing window, made once; nullptr before its first showing.
  TFarbitrage* FenetreArbitrage() const { return arbitrage_; }

 private:
  // "Arbitrage" and its tool button: binder, then the back signed by a captain unlocked or stop.
  void Arbitrage1Click();
  // The other openers: binder only.
  void Fichesdeparties1Click();
  void MontrerArbitrage();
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
  TFexportArbitres* export_ = nullptr;
  talvo::editions::ChoixImprimante choix_;
};
