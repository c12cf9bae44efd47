#pragma once
// "Construction d'un classeur par poule": the pools chosen in the pool search, their server matches
// over a period, the grid in which the user picks them (double click) and the construction of
// their sheets. Created once and reused; exec() returns the tag. Tag 2: the pool search; tags 3, 4
// and 5: the multi-match plan variant, run by its own hook on the timer's tick.
#include <QAbstractTableModel>
#include <QDialog>
#include <functional>
#include <vector>

#include "server/classeurs/plan_poule.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;
class TDATA;

class ModeleRencontresPoule : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;
  int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(lignes.size()); }
  int columnCount(const QModelIndex& = {}) const override { return 20; }
  QVariant data(const QModelIndex& i, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  std::string Cellule(int ligne, int colonne) const;
  void Changer(std::vector<talvo::RencontrePoule> l);
  void Basculer(int ligne);

  std::vector<talvo::RencontrePoule> lignes;
};

class TFconstructionClasseurPoule : public QDialog {
  Q_OBJECT
 public:
  TFconstructionClasseurPoule(TDATA& d, talvo::ServicesConstruction services, QWidget* parent = nullptr);

  int Tag = 0;
  // The pool search dialog (Tag 0); its tag, its organism id and its event label.
  std::function<int(int& idOrganisme, std::string& epreuve)> choisirPoules;
  // The windows of the multi-match plan variant (tags 3 to 5): the plan, its colour, one pool.
  talvo::FenetresPlanPoule* fenetresPlan = nullptr;

  QPushButton *BTNlancerRecherche, *BTNcreation, *BTNfermer;
  QGroupBox* GBdates;
  QDateEdit *DTPdebut, *DTPfin;
  QLabel* LBpoule;
  QProgressBar* myPB;
  QTableView* grille;
  QTimer* Timer1;
  ModeleRencontresPoule* modele;

  void PreparerRecherchePoule();
  void BTNlancerRechercheClick();
  void grilleDblClick(int ligne);
  void DTPdebutChange();
  void BTNcreationClick();
  // The plan variant, run by the timer's tick: the plan, the pool, the links and the day file,
  // then the construction of every linked match with the plan.
  void PreparerPlanPoule();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool ChoisirPoules();

  TDATA& d_;
  talvo::ServicesConstruction s_;
  bool occupe_ = false;
  int idOrganisme_ = 0;
  std::string epreuve_;
  talvo::PlanConstructionPoule plan_;  // code 0: no plan
};
