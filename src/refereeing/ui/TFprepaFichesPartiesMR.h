#pragma once
// "Préparation de la relation TALVO / plan d'arbitrage multi-rencontres": shown with typeEdition
// set, it marks the receiving side of each sheet of the day, builds the road sheet or a refereeing
// recap in its grid when asked, hands the document to the print preview and closes.
#include <QDialog>
#include <functional>

#include "editions/document.h"

class QTableWidget;
class QTimer;
class QToolButton;
class TDATA;

class TFprepaFichesPartiesMR : public QDialog {
  Q_OBJECT
 public:
  explicit TFprepaFichesPartiesMR(TDATA& d, QWidget* parent = nullptr);

  // 1 game sheets, 2 road sheet, 4 composition sheets, 5 players' recap, 6 outside referees' recap
  int typeEdition = 0;
  // The print preview of the kind, handed the grid (road sheet and recaps); shown modally.
  std::function<void(int typeEdition, const talvo::editions::GrilleTextes& grille)> editer;
  std::function<void()> aide;

  QTableWidget* grilleMR;
  QTimer* Timer1;
  QToolButton *BTNaide, *BTNfermer;

  void Timer1Timer();
  const talvo::editions::GrilleTextes& Grille() const { return grille_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void MontrerGrille(const talvo::editions::GrilleTextes& g, const std::vector<int>& largeurs);
  TDATA& d_;
  talvo::editions::GrilleTextes grille_;
};
