#pragma once
// "Lecture PAPMR": the rows of the plan in use (IdPAPMRCourant) in its plan, match-order and cell
// tables, one tab each, edited in place (rows added, deleted, changed); the save writes every plan
// of the three tables as a base file.
#include <QAbstractTableModel>
#include <QDialog>
#include <vector>

class QTabBar;
class QTableView;
class QToolButton;
class TDATA;

namespace talvo {
class Table;
}

// The rows of one plan table that belong to a plan, every column editable but the row key.
class ModeleTablePAPMR : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ModeleTablePAPMR(QObject* parent) : QAbstractTableModel(parent) {}
  void Definir(talvo::Table* t, int plan);
  int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(lignes_.size()); }
  int columnCount(const QModelIndex& = {}) const override;
  QVariant data(const QModelIndex& i, int role) const override;
  bool setData(const QModelIndex& i, const QVariant& v, int role) override;
  Qt::ItemFlags flags(const QModelIndex& i) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  // A row of the plan added at the end; its position.
  int Ajouter();
  void Supprimer(int ligne);

 private:
  void Relire();
  talvo::Table* t_ = nullptr;
  int plan_ = 0;
  std::vector<int> lignes_;
};

class TFpapmrLecture : public QDialog {
  Q_OBJECT
 public:
  explicit TFpapmrLecture(TDATA& d, QWidget* parent = nullptr);
  int Tag = 0;

  QTabBar* onglets;
  QTableView* grille;
  ModeleTablePAPMR* modele;
  QToolButton *BTNsauver, *BTNinserer, *BTNsupprimer, *BTNfermer;

  void Afficher(int onglet);
  void Sauver();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
};
