#pragma once
// "Gestion des remplaçants - Cas général": one substitute per side in the game typed (validated
// with Enter), ticked in one frame per side.
#include <QDialog>
#include <array>

#include "entry/remplacants.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TDATA;
class TFcadreSaisieDoubles;

class TFremplacantsCasGeneral : public QDialog {
  Q_OBJECT
 public:
  explicit TFremplacantsCasGeneral(TDATA& d, QWidget* parent = nullptr);

  QLineEdit* EnumeroPartie = nullptr;
  QLabel *PNAtitre = nullptr, *PNXtitre = nullptr;
  std::array<TFcadreSaisieDoubles*, 2> cadres{};
  QPushButton *BTNsauvegardeJoueurs = nullptr, *BTNabandonJoueurs = nullptr;

  void FormShow();
  void EnumeroPartieEntree();  // Enter in the game number
  void BTNsauvegardeJoueursClick();
  void BTNabandonJoueursClick();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override {}

 private:
  TDATA& d_;
  SaisieRemplacantsGeneral s_;
};
