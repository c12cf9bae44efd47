#pragma once
// The parameters of an Excel import: workbook, worksheet name, and one row (Tag 0) or a first and
// a last row (any other Tag). Tag on closing: 1 "enregistrer", 0 "abandon". Nothing is checked here.
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;
class TDATA;

class TFsaisieJoueursExcel : public QDialog {
  Q_OBJECT
 public:
  explicit TFsaisieJoueursExcel(TDATA& d, QWidget* parent = nullptr);
  int Tag = 0;

  void BTNexcelClick();
  QLineEdit *EfichierExcel, *EnomFeuille, *EnroLigne, *EnroDebut, *EnroFin;
  QWidget* PNequipe;
  QGroupBox* GBtableau;
  QPushButton *BTNexcel, *BTNvalider, *BTNabandon;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  TDATA& d_;
};
