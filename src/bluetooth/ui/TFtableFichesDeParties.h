#pragma once
// The viewer of the returned game sheets: the table refreshed every second while it is open,
// emptied or cut one sheet at a time, and the pending sheets written into the binder.
#include <QAbstractTableModel>
#include <QDialog>
#include <functional>
#include <vector>

class QTableView;
class QTimer;
class TDATA;

// The rows of CDSfichesDeParties in id order, as texts.
class ModeleFichesDeParties : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ModeleFichesDeParties(TDATA& d, QObject* parent = nullptr) : QAbstractTableModel(parent), d_(d) {}
  void Recharger();
  int rowCount(const QModelIndex& p = {}) const override;
  int columnCount(const QModelIndex& p = {}) const override;
  QVariant data(const QModelIndex& i, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

 private:
  TDATA& d_;
  std::vector<std::vector<QString>> lignes_;
};

class TFtableFichesDeParties : public QDialog {
  Q_OBJECT

 public:
  // integrer: writes the pending sheets into the binder (the main window's integration).
  TFtableFichesDeParties(TDATA& d, std::function<void()> integrer, QWidget* parent = nullptr);

  void RafraichirGrilleFiches();
  void BTNdetruireClick();
  void BTNeffacerPartieClick();
  void BTNenregistrerClick();
  void BTNfermerClick();
  QTableView* Grille() const { return grille; }
  QTimer* Minuterie() const { return Timer1; }

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  TDATA& d_;
  std::function<void()> integrer_;
  ModeleFichesDeParties* modele_ = nullptr;
  QTableView* grille = nullptr;
  QTimer* Timer1 = nullptr;
};
