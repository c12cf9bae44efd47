#pragma once
// The day of a multi-match plan from the main window: its prints through the plan print window
// (game sheets, road sheet, composition sheets, refereeing recaps), the copy of each team's
// line-up onto its later sheets, and the day built by hand from a plan of a base.
#include <QObject>
#include <filesystem>
#include <functional>

#include "mainwindow/ui/hote_commandes.h"

class TFchoixPAPMR;
class TFpapMRhorsZUNO;
class TFprepaFichesPartiesMR;

class CommandesPlansJournee : public QObject {
  Q_OBJECT

 public:
  CommandesPlansJournee(TDATA& d, HoteCommandes& h);
  void Enregistrer(RegistreCommandes& commandes);

  // How the windows are shown (modally by default; tests give their own).
  std::function<void(TFprepaFichesPartiesMR&)> montrerPrepa;
  std::function<void(TFchoixPAPMR&)> montrerChoixPlan;
  std::function<void(TFpapMRhorsZUNO&)> montrerHorsZuno;

  void PAPMReditionFichesPartiesClick() { ImprimerJournee(1); }
  void PAPMReditionFeuilleDeRouteClick() { ImprimerJournee(2); }
  void PAPMReditionFichesCompoClick() { ImprimerJournee(4); }
  void PAPMReditionRecapitulatifArbitragesClick() { ImprimerJournee(5); }
  void Rcapitulatifdesarbitragesarbitresexternes1Click() { ImprimerJournee(6); }
  void PAPRMduplicationautomatiqueEquipesClick();
  void PAPMRconstructionmanuelle1Click();

  TFprepaFichesPartiesMR& Prepa();

 private:
  // A day file asked and loaded, which must belong to the open binder; false: said and stopped.
  bool OuvrirJournee();
  void ImprimerJournee(int typeEdition);
  void Apercu(int typeEdition, const std::vector<std::vector<std::string>>& grille);

  TDATA& d_;
  HoteCommandes& h_;
  TFprepaFichesPartiesMR* prepa_ = nullptr;
};
