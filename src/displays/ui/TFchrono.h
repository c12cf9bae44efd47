#pragma once
// The repeater window of table chronometer N (1 to 4), driven from its reminder on the main
// window: start / stop / reset, pause, a one-second tick with colours and beeps.
#include <QTimer>
#include <QWidget>

#include "displays/chronometre.h"
#include "platform/ecrans.h"

class QLabel;
class TDATA;
class TcadreChronoRappel;

class TFchrono : public QWidget {
  Q_OBJECT

 public:
  TFchrono(TDATA& d, int numero, const talvo::Ecrans& ecrans, talvo::Sonnerie& sonnerie,
           TcadreChronoRappel& rappel, QWidget* parent = nullptr);

  int Numero() const { return chrono_.Numero(); }
  const talvo::Chronometre& Etat() const { return chrono_; }

  void ChargerConfiguration();
  void BTNchronoClick();
  void BTNpauseClick();
  // one tick of the one-second timer
  void TimerTimer();
  // Nothing while the timer runs; else emits fermeture and closes.
  void FermerClick();
  QTimer& Minuterie() { return Timer; }

  QLabel *LBtable, *LBmin, *LBsep, *LBsec;
  QLabel *SBtable, *SBduree, *SBmotif;

 signals:
  void fermeture(int numero);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void AfficherDuree();
  void DimensionnerEtPlacer();
  void MettreAJourBoutons();
  void Montrer();
  void Couleur(uint32_t c);

  TDATA& d_;
  const talvo::Ecrans& ecrans_;
  talvo::Sonnerie& sonnerie_;
  TcadreChronoRappel& rappel_;
  talvo::Chronometre chrono_;
  QTimer Timer;
  QTimer Timer1;
};
