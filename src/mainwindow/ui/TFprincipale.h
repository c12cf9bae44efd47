#pragma once
// The main window: sheet tabs above the page preview. A shell; its commands live in their own files.
#include <QMainWindow>
#include <QTimer>
#include <string>

class QScrollArea;
class TDATA;

class TFprincipale : public QMainWindow {
  Q_OBJECT

 public:
  // version: the program's version, shown in the caption at start-up.
  TFprincipale(TDATA& d, std::string version, QWidget* parent = nullptr);

  TDATA& Data() { return d_; }
  // False once start-up has stopped on a folder that could not be created.
  bool DemarrageTermine() const { return demarrageTermine_; }

 public slots:
  // The one-shot start-up sequence, run 50 ms after the first showing.
  void timer2Timer();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
  std::string version_;
  QTimer timer2;
  bool premierAffichage_ = true;
  bool demarrageTermine_ = false;
  QScrollArea* SB = nullptr;
  QWidget* GMP = nullptr;
};
