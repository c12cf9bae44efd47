#pragma once
// The blocks of the sheet: the referee block (not built yet: its checks, then "not available"),
// cards, reserves and claims, and the referee's report on the back.
#include <QObject>

#include "mainwindow/ui/hote_commandes.h"

class CommandesBlocs : public QObject {
  Q_OBJECT

 public:
  CommandesBlocs(TDATA& d, HoteCommandes& h);

  void Enregistrer(RegistreCommandes& commandes);

 private:
  // Binder, lock, back signatures; then the window modal, the back drawn before and after.
  void Saisiecartons1Click();
  void Rclamationsrserves1Click();  // also refused with four reserves
  void RapportJA1Click();

  // The referee block: binder, lock, then the referee's front signature given up or the sheet
  // drawn again as it was.
  bool RefusCartoucheJugeArbitre();
  // The back blocks: binder, lock, captains' back signatures.
  bool RefusVerso();

  TDATA& d_;
  HoteCommandes& h_;
};
