#pragma once
// "Choix d'une base PAPMR" (Tag 0) or "Lecture d'une base PAPMR" (Tag -1): the plans of the loaded
// base, filtered by sheet, team count and table count, sorted by a click on a column header; a
// double click on a plan (not on its colour mark) chooses it into IdPAPMRCourant and
// CodeFeuillePAPMR, which abandoning sets to 0.
#include <QAbstractTableModel>
#include <QDialog>
#include <functional>
#include <vector>

#include "refereeing/papmr_choix.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QTableView;
class QToolButton;
class TDATA;
class TFeditions;

class ModelePlans : public QAbstractTableModel {
  Q_OBJECT
 public:
  std::vector<talvo::LignePAPMR> lignes;
  void Remplacer(std::vector<talvo::LignePAPMR> l);
  int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(lignes.size()); }
  int columnCount(const QModelIndex& = {}) const override { return talvo::kColonnesChoixPlan; }
  QVariant data(const QModelIndex& i, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
};

class TFchoixPAPMR : public QDialog {
  Q_OBJECT
 public:
  // editions: the print window of the run, which prints the plan list (document 35).
  TFchoixPAPMR(TDATA& d, int tag, TFeditions& editions, QWidget* parent = nullptr);

  int Tag = 0;
  // Shows the print window on the printable grid (default: modally; the main window's way of
  // showing it, or a test's).
  std::function<void(TFeditions&)> montrerEditions;

  QToolButton *BTNimprimer, *BTNnouveau, *BTNinitialiser, *BTNabandon;
  QLabel* LBbandeau;
  QGroupBox *GBfeuilles, *GBequipes, *GBtables;
  QButtonGroup *RGfeuilles, *RGequipes, *RGtables;
  QTableView* lvPAPMR;
  ModelePlans* modele;

  void Rechercher();
  void Initialiser();
  void Choisir(int ligne, int colonne);
  void Abandonner();
  void Trier(int colonne);

 protected:
  void reject() override { Abandonner(); }

 private:
  QGroupBox* Groupe(const char* titre, const std::vector<std::string>& items, QButtonGroup*& g);
  int Filtre(QButtonGroup* g, bool feuille) const;
  TDATA& d_;
  TFeditions& editions_;
  std::vector<talvo::LignePAPMR> plans_;
  int colonneTri_ = -1;
  bool descendant_ = false;
};
