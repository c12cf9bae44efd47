#pragma once
// "Duplication d'équipes": one frame per other sheet of the source's code, to tick, with the
// team(s) to copy, their position and the receiving side. Tag: the source sheet id when shown;
// exec() returns 1 after the copy, -1 when abandoned.
#include <QDialog>
#include <QFrame>
#include <vector>

#include "editions/outils_classeurs.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TDATA;

class TFcadreDupliquer : public QFrame {
  Q_OBJECT

 public:
  explicit TFcadreDupliquer(QWidget* parent);

  QCheckBox* CBdestination;
  QLineEdit* Erencontre;
  QButtonGroup *Rgselection, *RGposition, *RGrecoit;
  QLabel* LBid;
};

class TFdupliquerEquipe : public QDialog {
  Q_OBJECT

 public:
  explicit TFdupliquerEquipe(TDATA& d, QWidget* parent = nullptr);

  int Tag = 0;
  QScrollArea* SB;
  QPushButton *BTNselToutesEquipes, *BTNdeslToutesEquipes, *BTNok, *BTNabandon;

  int NombreCadres() const { return static_cast<int>(cadres_.size()); }
  TFcadreDupliquer* Cadre(int n) const { return cadres_.at(static_cast<size_t>(n - 1)); }

  void FormShow();
  void BTNselToutesEquipesClick();
  void BTNdeslToutesEquipesClick();
  void BTNokClick();
  void BTNabandonClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
  int source_ = 0;
  QWidget* contenu_;
  std::vector<TFcadreDupliquer*> cadres_;
  std::vector<talvo::editions::CibleEquipes> cibles_;
};
