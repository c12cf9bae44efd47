#pragma once
// The multi-match plan menu: the construction window of a plan (made once, over the sheet-type
// picker of the main window), the times, tables and referees of a day file, the fronts of a day's
// sheets, the day files kept, and the plan bases: fetched, extracted, checked, appended,
// modified, duplicated and read.
#include <QObject>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "mainwindow/ui/hote_commandes.h"

class QDialog;
class TFconstructionPAPMR;
class TFmrParamHoraire;
class TFpapmrLecture;

class CommandesPlans : public QObject {
  Q_OBJECT

 public:
  CommandesPlans(TDATA& d, HoteCommandes& h);
  void Enregistrer(RegistreCommandes& commandes);

  // How a dialog of these commands is shown (modal by default; tests give their own).
  std::function<void(QDialog&)> montrer;
  // The plan choice over the loaded base (Tag 0 a choice, -1 a reading); IdPAPMRCourant after it.
  std::function<int(int tag)> choisirPlan;

  void constructionPAPMRadminClick();
  void PAPMRparametrerHorairesTablesClick();
  void ImprimerRectosPAPMR(int mode);
  void PAPMRgestionFichiersTemporairesClick();
  void telechargerBasePAPMRserveurClick();
  void Construireuneextractiondelabasedporte1Click();
  void PAPMRverificationConcordanceClick();
  void AjouterAlaBaseDeporteeClick();
  void modificationPAPMRadminClick();
  void DuplicationPAPMRClick();
  void LireBasePAPMRClick();
  void lireBaseKPRMClick();

  TFconstructionPAPMR& Construction();
  TFmrParamHoraire& ParamHoraire();
  TFpapmrLecture& Lecture();

 private:
  void Montrer(QDialog& f);
  int ChoisirPlan(int tag);
  // An open dialog on TALVOpapmr for a base, loaded into the plan tables; false when cancelled or
  // not read.
  bool ChargerBaseChoisie(const char* titre, std::filesystem::path* chemin = nullptr);

  // The print preview of a plan document (35 the plan list, 37 and 38 the construction tables).
  void Editer(int tag, const std::vector<std::vector<std::string>>& grille);
  TDATA& d_;
  HoteCommandes& h_;
  TFconstructionPAPMR* construction_ = nullptr;
  TFmrParamHoraire* paramHoraire_ = nullptr;
  TFpapmrLecture* lecture_ = nullptr;
};
