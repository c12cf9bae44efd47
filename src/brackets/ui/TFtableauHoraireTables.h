#pragma once
// The start time of every round and the table of every game of the open tournament table. Built
// afresh for each showing: one time frame and one column heading per round of the table's kind, one
// row per game of round 1 whose cells show the m-th game of rounds 1 to 5. "sauvegarder" checks and
// writes them (the table saved, the tables copied into the sheets) and closes with Tag 1; "Fermer
// sans sauvegarder" writes nothing (Tag 0). exec() returns the Tag; on 1 the caller redraws the
// bracket.
#include <QDialog>
#include <array>
#include <functional>
#include <vector>

#include "brackets/tableau.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QToolButton;
class TDATA;

class TFtableauHoraireTables : public QDialog {
  Q_OBJECT
 public:
  TFtableauHoraireTables(TDATA& d, talvo::tableaux::Tableau& t, QWidget* parent = nullptr);
  int Tag = 0;
  std::function<void()> aide;  // the help button (set by the window that opens the dialog)

  void FormShow();  // the frames and rows made again from the table's games
  void BTNsauverClick();
  void BTNfermerClick();

  struct CadreHoraire {
    QWidget* cadre = nullptr;  // "cadreHoraire_" + round
    QLabel* LBtour = nullptr;
    QLineEdit *Ehh = nullptr, *Emn = nullptr;
  };
  struct CelluleTable {
    QLabel *LBid = nullptr, *LBpartie = nullptr;
    QLineEdit* Etable = nullptr;
  };
  struct CadreTable {
    QWidget* cadre = nullptr;  // "cadreTable_" + row
    std::array<CelluleTable, 5> cellules;
  };
  QToolButton *BTNaide, *BTNsauver, *BTNfermer;
  QPlainTextEdit* Memo2;
  QWidget *PNhoraire, *PNtables;
  // "Tour 1" to "Tour 5" above the cells, shown for the rounds of the table's kind
  std::array<QLabel*, 5> titresTours{};
  QScrollArea* SB;
  std::vector<CadreHoraire> horaires;
  std::vector<CadreTable> tables;

  // Enter moves on: hours to minutes, minutes to the next round's hours, a table to the same
  // round's table of the next row that holds one.
  void FocusHoraireSuivant(int tour);
  void FocusTableSuivante(int cellule, int ligne);

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Vider();
  TDATA& d_;
  talvo::tableaux::Tableau& t_;
  talvo::tableaux::HoraireTables h_;
};
