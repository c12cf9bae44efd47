#pragma once
// The main window: sheet tabs above the page preview. A shell; its commands live in their own files.
#include <QMainWindow>
#include <QTimer>
#include <string>

class QScrollArea;
class QTextEdit;
class TDATA;

class TFprincipale : public QMainWindow {
  Q_OBJECT

 public:
  // version: the program's version, shown in the caption at start-up.
  TFprincipale(TDATA& d, std::string version, QWidget* parent = nullptr);

  TDATA& Data() { return d_; }
  // True once the start-up sequence has run to its end (false while it runs or after it stopped).
  bool DemarrageTermine() const { return demarrageTermine_; }

 public slots:
  // The one-shot start-up sequence, run 50 ms after the first showing.
  void timer2Timer();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // One line of the start-up log, painted before the step it announces runs.
  void Journal(const char* ligneUtf8);
  void FinDemarrage();

  TDATA& d_;
  std::string version_;
  QTimer timer2;
  bool premierAffichage_ = true;
  bool demarrageTermine_ = false;
  QTextEdit* REinitialisation = nullptr;
  QScrollArea* SB = nullptr;
  QWidget* GMP = nullptr;
};
