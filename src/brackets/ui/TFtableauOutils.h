#pragma once
// Day-of-competition corrections of a tournament table's teams: a copy of the table's team grid in
// which captain and players 1 to 10 may be typed over. "Validation de la saisie des équipes" hands
// the corrected grid to the table (its games and first-round sheets made again) and closes with
// Tag 1; closing otherwise changes nothing (Tag 0). exec() returns the Tag. The caller asks
// Tableau::PeutCorriger() before opening it.
#include <QDialog>

#include "brackets/tableau.h"

class ModeleGrilleTableau;
class QLabel;
class QTableView;
class QTextBrowser;
class QToolButton;
class TDATA;

class TFtableauOutils : public QDialog {
  Q_OBJECT
 public:
  TFtableauOutils(TDATA& d, talvo::tableaux::Tableau& t, QWidget* parent = nullptr);
  int Tag = 0;

  void BTNfinSaisieEquipesClick();
  void BTNfermer1Click();
  // The grid as corrected (heading row included).
  talvo::tableaux::GrilleEquipes GrilleCorrigee() const;

  QTextBrowser* notice;
  QToolButton *BTNfinSaisieEquipes, *BTNfermer1;
  QLabel* PN;
  QTableView* grilleEquipes;
  ModeleGrilleTableau* modele;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  talvo::tableaux::Tableau& t_;
};
