#pragma once
// One sheet listed by the display settings: binder number, tab caption on its colour, the choice
// left / right / hidden, tab place, games and winning sets.
#include <QFrame>

#include "displays/configuration_ecrans.h"

class QButtonGroup;
class QLabel;
class QLineEdit;

class TcadreEcranSecondaire : public QFrame {
  Q_OBJECT

 public:
  TcadreEcranSecondaire(int numero, const talvo::FeuilleListee& f, QWidget* parent);
  void DefinirChoix(int choix);  // 0 left, 1 right, 2 hidden; no signal
  int Choix() const;

  QLineEdit *EidClasseur, *libelle, *EidFeuille, *Enbparties, *EnbSets;
  QButtonGroup* RGes;

 signals:
  void choixChange(int numero, int choix);

 private:
  int numero_;
};
