#pragma once
// The tie-break commands: "Récapitulatif des résultats" (the teams met on ticked sheets ranked,
// those level on match points separated, then printed) and "Commission Sportive : feuille de
// départage" (the manual tie-break sheet).
#include <QObject>
#include <functional>

#include "mainwindow/ui/hote_commandes.h"

class TFcsDepartage;
class TFdepartageParties;
class TFselectionFeuilles;

class CommandesDepartage : public QObject {
  Q_OBJECT

 public:
  CommandesDepartage(TDATA& d, HoteCommandes& h);

  void Enregistrer(RegistreCommandes& commandes);

  // How each window is shown (modally by default; tests give their own).
  std::function<void(TFselectionFeuilles&)> montrerSelection;
  std::function<void(TFdepartageParties&)> montrerDepartage;
  std::function<void(TFcsDepartage&)> montrerSaisie;

  void RecapitulatifResultatsFeuillesClick();
  void CSdepartageClick();
  TFcsDepartage& Saisie();

 private:
  TDATA& d_;
  HoteCommandes& h_;
  TFcsDepartage* saisie_ = nullptr;  // made at first use, kept
};
