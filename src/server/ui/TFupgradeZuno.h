#pragma once
// "Rencontre non ZUNO en rencontre ZUNO": a receiving club's server matches over a period, the
// binder's tabs, the links the user makes by dragging a tab onto a match (or a match back onto the
// tabs), and the linking. exec() returns the tag: 1 when a sheet was linked.
#include <QDialog>
#include <functional>

#include "server/classeurs/liaison.h"

class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TDATA;

namespace talvo {
class EtatReseau;
}

class TFupgradeZuno : public QDialog {
  Q_OBJECT
 public:
  TFupgradeZuno(TDATA& d, talvo::ClientZuno& client, const talvo::EtatReseau& reseau,
                QWidget* parent = nullptr);

  int Tag = 0;
  std::vector<std::string> onglets;  // the captions of the main window's tabs, in order
  std::function<void(int)> activer;  // tab t (1..n) made active, its sheet current

  QPushButton *BTNlancerRecherche, *BTNlancerZUNO, *BTNfermer;
  QDateEdit *DTPdebut, *DTPfin;
  QLineEdit* EnumeroClub;
  QProgressBar* myPB;
  QTableWidget *grilleOnglets, *grille;

  void BTNlancerRechercheClick();
  void DTPdebutChange();
  // A tab row dropped on a match row (after the question), a match row dropped on the tabs.
  void DeposerOnglet(int ligneOnglet, int ligneRencontre);
  void DeposerRencontre(int ligneRencontre);
  void BTNlancerZUNOClick();
  const talvo::ModeleLiaisons& Liaisons() const { return liaisons_; }
  // "Fermer", Escape and the title bar: asks first when links wait for "Mise au format ZUNO".
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void RemplirGrille();

  TDATA& d_;
  talvo::ClientZuno& client_;
  const talvo::EtatReseau& reseau_;
  talvo::ModeleLiaisons liaisons_;
};
