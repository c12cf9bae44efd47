#pragma once
// The multi-match plan menu: the construction window of a plan (made once, over the sheet-type
// picker of the main window).
#include <QObject>
#include <string>
#include <vector>

#include "mainwindow/ui/hote_commandes.h"

class TFconstructionPAPMR;

class CommandesPlans : public QObject {
  Q_OBJECT

 public:
  CommandesPlans(TDATA& d, HoteCommandes& h);
  void Enregistrer(RegistreCommandes& commandes);

  void constructionPAPMRadminClick();
  TFconstructionPAPMR& Construction();

 private:
  // The print preview of a plan document (35 the plan list, 37 and 38 the construction tables).
  void Editer(int tag, const std::vector<std::vector<std::string>>& grille);
  TDATA& d_;
  HoteCommandes& h_;
  TFconstructionPAPMR* construction_ = nullptr;
};
