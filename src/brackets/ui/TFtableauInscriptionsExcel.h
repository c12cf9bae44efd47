#pragma once
// Registrations of a tournament table from an Excel worksheet, one team per row. The load button's
// menu reads the rows for licensed players or for players without a licence; "Valider le tableau
// et fermer" checks them and hands them to the table (its team grid replaced and saved), Tag 1;
// "Fermer sans valider le tableau" changes nothing, Tag 0. exec() returns the Tag.
#include <QDialog>
#include <functional>

#include "brackets/tableau.h"

class ModeleGrilleTableau;
class QAction;
class QMenu;
class QProgressBar;
class QTableView;
class QToolButton;
class TDATA;
class TFsaisieJoueursExcel;

class TFtableauInscriptionsExcel : public QDialog {
  Q_OBJECT
 public:
  TFtableauInscriptionsExcel(TDATA& d, talvo::tableaux::Tableau& t, QWidget* parent = nullptr);
  int Tag = 0;
  int RechercheLicencies = 1;
  // Shows the parameters dialog (default: modally).
  std::function<void(TFsaisieJoueursExcel&)> montrerParametres;

  void InitialiserGrilleInscriptions();
  void licencisVORK1Click();
  void NonlicencisouautresFdrations1Click();
  void ImporterInscriptionsExcel();
  void BTNvaliderParametrageClick();
  void BTNfermerClick();
  talvo::tableaux::GrilleEquipes Grille() const;

  QToolButton *BTNcharger, *BTNvaliderParametrage, *BTNfermer;
  QMenu* PopupMenuCharger;
  QAction *licencisVORK1, *NonlicencisouautresFdrations1;
  QProgressBar* PB;
  QTableView* grilleEquipes;
  ModeleGrilleTableau* modele;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
  talvo::tableaux::Tableau& t_;
};
