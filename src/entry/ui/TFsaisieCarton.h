#pragma once
// "Saisie d'un carton": the entry of card Tag (0..9) of the current sheet. The window gathers the
// fields; ValiderCarton checks and stores.
#include <QDialog>
#include <vector>

#include "entry/cartons.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class TDATA;

class TFsaisieCarton : public QDialog {
 public:
  TFsaisieCarton(TDATA& d, int tag, QWidget* parent = nullptr);

  int Tag = 0;
  QButtonGroup* RGjoueurs = nullptr;
  QButtonGroup* RGcarton = nullptr;
  QLineEdit* Emotif = nullptr;
  QLineEdit* EnumeroPartie = nullptr;
  QLineEdit* EnumeroManche = nullptr;
  QLabel* LBpartie = nullptr;
  QLabel* LBmanche = nullptr;
  QPushButton* BTNok = nullptr;
  QPushButton* BTNabandon = nullptr;

  ChampsCarton Champs() const;

 private:
  void BTNokClick();
  void Neant();

  TDATA& d_;
};
