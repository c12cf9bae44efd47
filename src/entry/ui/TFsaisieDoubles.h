#pragma once
// "  Saisie des doubles": the two doubles of each team, one frame per double and team. The window
// shows what the doubles logic prepared, passes each tick to it and saves through it.
#include <QDialog>
#include <array>
#include <functional>

#include "entry/doubles.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDATA;

// Six rows of a box and a grey read-only text; also the frame of the general-case substitutes.
class TFcadreSaisieDoubles : public QWidget {
  Q_OBJECT
 public:
  explicit TFcadreSaisieDoubles(QWidget* parent = nullptr);
  std::array<QCheckBox*, 6> cac{};
  std::array<QLineEdit*, 6> j{};
  // Rows shown, texts and boxes from the cadre (signals of the boxes held meanwhile).
  void Afficher(const CadreDouble& c);
  // Every row hidden, emptied and unticked.
  void Vider();

 signals:
  void coche(int ligne, bool etat);  // the user ticked or unticked row ligne (0..5)
};

class TFsaisieDoubles : public QDialog {
  Q_OBJECT
 public:
  explicit TFsaisieDoubles(TDATA& d, QWidget* parent = nullptr);

  int Tag = 0;  // set by the caller (not read); 1 after a save, -1 after "abandon"
  // The doubles slips after a save: the print preview with its paper (0 A4, 1 A6).
  std::function<void(int papier)> imprimer;

  std::array<TFcadreSaisieDoubles*, 4> cadres{};  // A1, A2, X1, X2
  std::array<QGroupBox*, 4> boites{};
  QRadioButton *A4 = nullptr, *A6 = nullptr;
  QPushButton *BTNJAenregistrer = nullptr, *BTNimprimer = nullptr, *BTNabandonJA = nullptr;
  const SaisieDoubles& Saisie() const { return s_; }

  void FormShow();
  void BTNJAenregistrerClick();
  void BTNimprimerClick();
  void BTNabandonJAClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override {}  // no title-bar close: the three buttons only

 private:
  void Rafraichir();
  bool Enregistrer();

  TDATA& d_;
  SaisieDoubles s_;
};
