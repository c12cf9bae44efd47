#pragma once
// "Rapport du Juge Arbitre": the referee's report of the current sheet; closing with unsaved text
// asks whether to save it.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class TDATA;

class TFrapportJA : public QDialog {
 public:
  explicit TFrapportJA(TDATA& d, QWidget* parent = nullptr);

  int Tag = 0;
  QPlainTextEdit* Memo = nullptr;
  QPushButton* BTNsauver = nullptr;
  QPushButton* BTNfermer = nullptr;

  void Sauver();
  bool NonSauve() const { return nonSauve_; }

 private:
  void done(int r) override;

  TDATA& d_;
  bool nonSauve_ = true;
};
