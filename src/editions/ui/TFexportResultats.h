#pragma once
// Export of the singles games of chosen binders (Tag 1) or of chosen sheets of the open binder
// (Tag 2) to a CSV file for the central server and a worksheet for checking.
#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QToolButton;
class TDATA;

class TFexportResultats : public QDialog {
  Q_OBJECT

 public:
  explicit TFexportResultats(TDATA& d, QWidget* parent = nullptr);

  int Tag = 1;
  QToolButton *BTNexport, *BTNfermer;
  QListWidget *CLB1, *CLB2;
  QLabel* Panel1;
  QPlainTextEdit* Memo1;

  // False when the window closes at once (the binder folder is missing).
  bool FormShow();
  void CLB2ClickCheck();
  void BTNexportClick();
  void BTNfermerClick();

  // Runs the window: filled, then shown modally unless it closed at once.
  int Executer();

 private:
  TDATA& d_;
  std::vector<std::string> relatifs_;  // Tag 1: the binders listed
  std::vector<int> feuilles_;          // Tag 2: the sheets listed
  bool verrou_ = false;
};
