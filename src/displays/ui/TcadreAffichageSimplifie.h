#pragma once
// The simplified box of one match on a public display: the two teams side by side, each with its
// name, team number and score in large characters.
#include <QFrame>

#include "displays/cadres_rencontre.h"

class QLabel;

class TcadreAffichageSimplifie : public QFrame {
  Q_OBJECT

 public:
  // rang: the box's number among the shown matches; entete: the configuration's header choice.
  TcadreAffichageSimplifie(const talvo::CadreEcran& cadre, int rang, int entete, QWidget* parent);

  const talvo::CadreEcran& Cadre() const { return cadre_; }
  // Shows the values (texts, sizes, score-panel colour).
  void Afficher(const talvo::ValeursCadreSimplifie& v);
  const talvo::ValeursCadreSimplifie& Valeurs() const { return valeurs_; }

  QLabel *LBgaucheHaut, *LBgaucheNro, *LBgaucheBas, *LBdroiteHaut, *LBdroitNro, *LBdroitBas;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Disposer();
  talvo::CadreEcran cadre_;
  int entete_;
  talvo::ValeursCadreSimplifie valeurs_;
  QWidget *PNgauche, *PNdroit, *PNgaucheHaut, *PNdroitHaut, *PNgaucheBas, *PNdroitBas;
};
