#pragma once
// "Rapport du Juge Arbitre": the referee's report of the current sheet; closing asks whether to
// save it only when the text differs from the one loaded or last saved.
#include <QDialog>
#include <QString>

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
  bool NonSauve() const;

 private:
  void done(int r) override;

  TDATA& d_;
  QString sauve_;  // the text as loaded or last saved
};
