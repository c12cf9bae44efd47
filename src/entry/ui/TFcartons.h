#pragma once
// "   Les cartons": the ten cards of the current sheet; a row's button opens its entry, and the
// list closes when the entry does.
#include <QDialog>
#include <array>

class QPushButton;
class QTableWidget;
class TDATA;

class TFcartons : public QDialog {
 public:
  explicit TFcartons(TDATA& d, QWidget* parent = nullptr);

  QTableWidget* grille = nullptr;
  QPushButton* BTNfermer = nullptr;
  std::array<QPushButton*, 10> BTN{};

  void RemplirGrilleCartons();
  // The entry of card k, shown modally; the list closes after it.
  void OuvrirCarton(int k);

 private:
  TDATA& d_;
};
