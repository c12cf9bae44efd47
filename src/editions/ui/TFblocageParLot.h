#pragma once
// "Bloquer les feuilles par lot": the sheets not locked yet, to tick, and the lock of each ticked
// sheet in a row through the sheet-lock dialog that the caller provides.
#include <QDialog>
#include <functional>
#include <vector>

class QListWidget;
class QToolBar;
class QToolButton;
class TDATA;

class TFblocageParLot : public QDialog {
  Q_OBJECT

 public:
  explicit TFblocageParLot(TDATA& d, QWidget* parent = nullptr);

  int Tag = 0;
  // The lock dialog on the current sheet, shown modally (set by the caller).
  std::function<void()> BloquerFeuilleCourante;
  // The main window's active tab remembered, and selected again after a batch.
  std::function<int()> OngletActif;
  std::function<void(int)> SelectionnerOnglet;

  QListWidget* CLB;
  QToolBar* myToolBar;
  QToolButton *BTNtoutCocher, *BTNtoutDecocher, *BTNinverser, *BTNbloquer, *BTNfermer;
  std::vector<int> Ids;  // parallel to CLB

  void FormShow();
  void BTNtoutCocherClick();
  void BTNtoutDecocherClick();
  void BTNinverserClick();
  void BTNbloquerClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
};
