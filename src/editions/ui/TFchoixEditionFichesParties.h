#pragma once
// Options of the game-sheet print: every sheet, a selection of games or blank sheets, the order,
// the doubles and the paper. Tag 1 confirmed, 0 abandoned; the choices stay after it closes.
#include <QDialog>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDATA;

class TFchoixEditionFichesParties : public QDialog {
  Q_OBJECT

 public:
  explicit TFchoixEditionFichesParties(TDATA& d, QWidget* parent = nullptr);

  int Tag = 0;
  QButtonGroup *RGselection, *RGordre, *RGdoubles, *RGformat;
  QGroupBox* RGdoublesBoite;
  QLineEdit* Eselection;
  QPlainTextEdit* Memo1;
  QPushButton *BTNok, *BTNabandon;

  // Choices read by the jobs.
  int Selection() const;  // 0 every sheet, 1 a selection, 2 blank sheets
  bool Inverse() const;
  bool SansDoubles() const;
  bool A6() const;
  std::vector<int> Numeros() const;  // the selection's numbers once confirmed
  void ChoisirA4();                  // the plan job presets the paper

  void FormShow();
  void RGselectionClick();
  void BTNokClick();
  void BTNabandonClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
  std::vector<int> numeros_;
};
