#pragma once
// The detailed frame of one match on a public display: a grid of the match's games drawn cell by
// cell from its values.
#include <QWidget>

#include "displays/cadres_rencontre.h"

class TcadreEcranRencontre : public QWidget {
  Q_OBJECT

 public:
  // hauteurEquipe / hauteurScore: the pixel heights of the header row and of each game row.
  TcadreEcranRencontre(const talvo::CadreEcran& cadre, int hauteurEquipe, int hauteurScore, QWidget* parent);

  const talvo::CadreEcran& Cadre() const { return cadre_; }
  talvo::ValeursCadreDetaille& Valeurs() { return valeurs_; }
  const talvo::ValeursCadreDetaille& Valeurs() const { return valeurs_; }
  // The rectangle of a cell in the frame (row 0 the header, columns 0 to 10).
  QRect Cellule(int ligne, int colonne) const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  talvo::CadreEcran cadre_;
  talvo::ValeursCadreDetaille valeurs_;
  int hauteurEquipe_, hauteurScore_;
};
