#pragma once
// "Sélection des feuilles pour tableaux des points": the sheets of the binder with their event
// coefficient; a double click toggles a row (or edits the coefficient in its column). Tag 0 closed,
// 1 merged PDF, 2 sheet by sheet.
#include <QDialog>
#include <vector>

#include "editions/points_gagnes_perdus.h"

class QLabel;
class QTableWidget;
class QToolButton;
class TDATA;

class TFselectionFeuillesTableauPoints : public QDialog {
  Q_OBJECT

 public:
  explicit TFselectionFeuillesTableauPoints(TDATA& d, QWidget* parent = nullptr);
  int Tag = 0;

  // The grid filled from the binder (run 100 ms after the window shows).
  void RemplirGrille();
  // The rows as the grid holds them.
  std::vector<talvo::LignePoints> Lignes() const;
  void grilleDblClick(int ligne, int colonne);
  void BTNtoutSelClick();
  void BTNtoutDeselClick();
  // Checks, then closes with that tag; false (the window stays) when refused.
  bool Action(int tag);

  QLabel* aide = nullptr;
  QTableWidget* grille = nullptr;
  QToolButton* BTNtoutSel = nullptr;
  QToolButton* BTNtoutDesel = nullptr;
  QToolButton* BTNpdfMultiSS = nullptr;
  QToolButton* BTNpdf = nullptr;
  QToolButton* BTNfermer = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Marquer(int ligne, bool sel);
  void Peindre(int ligne);
  TDATA& d_;
  bool rempli_ = false;
};
