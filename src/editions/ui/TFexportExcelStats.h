#pragma once
// The statistics workbook over sheets chosen in any number of binders: the columns of "Equipes"
// and of "Parties" to tick, then "exporter vers Excel". The sheet picker over chosen binders comes
// first; the binders it reads go into the binder tables, so the caller sets its own aside.
#include <QDialog>
#include <functional>

class QListWidget;
class QTimer;
class QToolButton;
class QPushButton;
class TDATA;
class TFselectionFeuilles;

class TFexportExcelStats : public QDialog {
  Q_OBJECT

 public:
  explicit TFexportExcelStats(TDATA& d, QWidget* parent = nullptr);
  ~TFexportExcelStats() override;

  QToolButton *BTNexport, *BTNfermer;
  QListWidget *CLBcompos, *CLBparties;
  QPushButton *BTNcocherEquipes, *BTNdecocherEquipes, *BTNcocherParties, *BTNdecocherParties;
  QTimer* Timer1;

  // The sheet picker shown first (modal by default; tests give their own).
  std::function<void(TFselectionFeuilles&)> montrerSelection;
  TFselectionFeuilles& Selection() { return *selection_; }

  // False when the window closes at once (no binder or no sheet chosen).
  bool FormShow();
  bool Timer1Timer();
  void BTNexportClick();
  void BTNfermerClick();
  // Picker, checks, then the window shown modally unless it closed at once.
  int Executer();

 private:
  TDATA& d_;
  TFselectionFeuilles* selection_ = nullptr;
};
