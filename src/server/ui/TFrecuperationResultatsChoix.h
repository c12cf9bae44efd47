#pragma once
// The tour of the results recovery: exec() leaves Tag at the tour number typed, or 0 (abandon).
#include <QDialog>

class QLineEdit;
class QPushButton;
class TDATA;

class TFrecuperationResultatsChoix : public QDialog {
  Q_OBJECT
 public:
  explicit TFrecuperationResultatsChoix(TDATA& d, QWidget* parent = nullptr);

  int Tag = 0;
  QLineEdit* Etour;
  QPushButton *BTNtour, *BTNautres, *BTNabandon;

  void BTNtourClick();
  void BTNautresClick();
  void BTNabandonClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
};
