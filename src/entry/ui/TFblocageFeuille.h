#pragma once
// "Contrôle avant blocage de la feuille": the check list of the current sheet with a green or red
// mark per line, "modifier" buttons towards what is missing, and the lock. Created for each use
// with Tag 0; exec() returns the tag: 1 back to the sheet, 4 after the referee block was edited,
// 5 after the umpires were, 6 locked.
#include <QDialog>
#include <functional>

#include "entry/blocage_feuille.h"

class QLabel;
class QPushButton;
class QWidget;
class TDATA;

class TFblocageFeuille : public QDialog {
  Q_OBJECT
 public:
  explicit TFblocageFeuille(TDATA& d, QWidget* parent = nullptr);

  int Tag = 0;
  // The referee block and the umpires edited from the list (set by the caller).
  std::function<void()> ModifierJA, ModifierArbitres;

  QLabel *LBrencontre, *LBsaisieComplete, *cocheVsaisie, *cocheRsaisie, *LBavertissementSA,
      *cocheAvertissementSA, *LBsignatures, *cocheVsignatures, *cocheRsignatures, *LBja, *cocheVja, *cocheRja,
      *LBarbitres, *cocheVarbitres, *cocheRarbitres, *LBdatetheorique, *LBdaterencontre, *LBaujourdhui,
      *cocheVerteDate, *cocheRougeDate;
  QPushButton *BTNsaisie, *BTNsignatures, *BTNja, *BTNarbitres, *BTNbloquer, *BTNabandon;
  QWidget* PNmsg;

  // The whole list computed and shown; on showing and after an edit from the window.
  void ControlerBlocageFeuille();
  void BTNjaClick();
  void BTNarbitresClick();
  void BTNbloquerClick();
  void Retour();  // "modifier" of the entry or the signatures, "abandon"

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
};
