#pragma once
// "PAPMR construction du double": the two players of each side who play every double of the day.
// The caller sets Tag to the sheet code and shows it; Resultat then holds "1 3 2 4 " (side A's
// ranks, then side X's) or is empty when abandoned.
#include <QDialog>
#include <array>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TDATA;

class TFpapmrDouble : public QDialog {
  Q_OBJECT
 public:
  explicit TFpapmrDouble(TDATA& d, QWidget* parent = nullptr);

  int Tag = 0;
  std::string Resultat;

  // Side A (0) and side X (1): six rows of a box and the player's letter.
  std::array<std::array<QCheckBox*, 6>, 2> cac{};
  std::array<std::array<QLineEdit*, 6>, 2> j{};
  QPushButton *BTNJAenregistrer, *BTNabandonJA;

  void BTNJAenregistrerClick();
  void BTNabandonJAClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override { BTNabandonJAClick(); }

 private:
  TDATA& d_;
  int p_ = 0;
};
