#pragma once
// "Construction d'un classeur à partir des données de ZUNO": the clubs, the period, the search of
// their server matches, the grid in which the user picks them (double click) and the construction
// of their sheets. Created once and reused; exec() returns the tag.
#include <QAbstractTableModel>
#include <QDialog>
#include <vector>

#include "server/classeurs/construction_classeur.h"

class QDateEdit;
class QLabel;
class QProgressBar;
class QLineEdit;
class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QTableView;
class QWidget;
class TDATA;

// The match grid: one row per listed match, its pick mark in column 1.
class ModeleRencontresClub : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;
  int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(lignes_.size()); }
  int columnCount(const QModelIndex& = {}) const override { return 19; }
  QVariant data(const QModelIndex& i, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

  void Definir(std::vector<talvo::typeRencontreXML> lignes);
  const std::vector<talvo::typeRencontreXML>& Lignes() const { return lignes_; }
  bool Choisie(int ligne) const { return choisies_.at(static_cast<size_t>(ligne)); }
  void Basculer(int ligne);
  void Decocher(int ligne);
  // The text of a cell as the grid shows it.
  std::string Cellule(int ligne, int colonne) const;

 private:
  std::vector<talvo::typeRencontreXML> lignes_;
  std::vector<bool> choisies_;
};

class TFconstructionClasseurClub : public QDialog {
  Q_OBJECT
 public:
  TFconstructionClasseurClub(TDATA& d, talvo::ServicesConstruction services, QWidget* parent = nullptr);

  int Tag = 0;

  // Controls, named as the program names them.
  QPushButton *BTNlancerRecherche, *BTNcreation, *BTNfermer, *BTNfermerCLB;
  QGroupBox *GBdates, *GBclub, *RGselection;
  QDateEdit *DTPdebut, *DTPfin;
  QListWidget *ListClubs, *CLB;
  QLabel *Label1, *PNaide;
  QProgressBar* myPB;
  QLineEdit* EnumeroClub;
  QComboBox* ComboNumClub;
  QRadioButton *RBdomicile, *RBtoutes;
  QTableView* grille;
  QWidget *PNclb, *PNrechercheClub;
  ModeleRencontresClub* modele;

  // The handlers.
  void EnumeroClubValider();
  void BTNfermerCLBClick();
  void ComboNumClubChange(int index);
  void BTNlancerRechercheClick();
  void grilleDblClick(int ligne);
  void BTNcreationClick();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Aide(const std::string& texte);

  TDATA& d_;
  talvo::ServicesConstruction s_;
  bool occupe_ = false;
};
