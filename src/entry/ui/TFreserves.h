#pragma once
// "   Réserves - Réclamations": the four slots of the current sheet. The slot after the last
// reserve has its button; the list's save (also on closing) renumbers the reserves.
#include <QDialog>
#include <array>

class QPushButton;
class QTableWidget;
class TDATA;

class TFreserves : public QDialog {
 public:
  explicit TFreserves(TDATA& d, QWidget* parent = nullptr);

  QTableWidget* grille = nullptr;
  QPushButton* BTNsauver = nullptr;
  QPushButton* BTNfermer = nullptr;
  std::array<QPushButton*, 4> BTN{};

  void RemplirGrilleReserves();
  void EnregistrerReserves();
  void OuvrirReserve(int slot);  // 1..4

 private:
  void reject() override;

  TDATA& d_;
};
