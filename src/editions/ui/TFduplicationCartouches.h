#pragma once
// "Duplication sur d'autres feuilles": the referee block and chosen match-header fields of the
// source sheet copied onto ticked sheets of any code. Tag: the source sheet id when shown; exec()
// returns 1 after the copy, 0 when abandoned.
#include <QDialog>
#include <QFrame>
#include <array>
#include <vector>

#include "editions/outils_classeurs.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TDATA;

class TFcadreDupliquerCartouches : public QFrame {
  Q_OBJECT

 public:
  explicit TFcadreDupliquerCartouches(QWidget* parent);

  QCheckBox* CBdestination;
  QLineEdit* Erencontre;
  QLabel* LBid;
};

class TFduplicationCartouches : public QDialog {
  Q_OBJECT

 public:
  explicit TFduplicationCartouches(TDATA& d, QWidget* parent = nullptr);

  int Tag = 0;
  QCheckBox* CBja;
  std::array<QCheckBox*, 14> CB{};  // CB[0] is CBja, CB[k] is "CB" k
  QScrollArea* SB;
  QPushButton *BTNselToutesEquipes, *BTNdeslToutesEquipes, *BTNtoutSel, *BTNtoutDesel, *BTNok, *BTNabandon;

  int NombreCadres() const { return static_cast<int>(cadres_.size()); }
  TFcadreDupliquerCartouches* Cadre(int n) const { return cadres_.at(static_cast<size_t>(n - 1)); }

  void FormShow();
  void BTNselToutesEquipesClick();
  void BTNdeslToutesEquipesClick();
  void BTNtoutSelClick();
  void BTNtoutDeselClick();
  void BTNokClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
  int source_ = 0;
  QWidget* contenu_;
  std::vector<TFcadreDupliquerCartouches*> cadres_;
  std::vector<talvo::editions::CibleCartouches> cibles_;
};
