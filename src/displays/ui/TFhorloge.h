#pragma once
// The wall clock: the time "hh:nn" in a font that grows to fill the window, repeated on the main
// window's reminder.
#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;
class THorlogeRappel;
class TDATA;

class TFhorloge : public QWidget {
  Q_OBJECT

 public:
  TFhorloge(TDATA& d, THorlogeRappel& rappel, QWidget* parent = nullptr);

  void Timer1Timer();
  void AjusterPoliceHorloge();
  QTimer& Minuterie() { return Timer1; }
  QLabel* LBhorloge;
  QPushButton* BTNfermer;

 signals:
  void fermeture();

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Ecrire();
  TDATA& d_;
  THorlogeRappel& rappel_;
  QTimer Timer1;
  bool enAffichage_ = false;
};
