#pragma once
// The blocks of the sheet whose dialogs are not built yet: the referee block, reserves and
// claims, cards and the referee's report. Each runs its checks, then says it is not available.
#include <QObject>

#include "mainwindow/ui/hote_commandes.h"

class CommandesBlocs : public QObject {
  Q_OBJECT

 public:
  CommandesBlocs(TDATA& d, HoteCommandes& h);

  void Enregistrer(RegistreCommandes& commandes);

 private:
  // The referee block: binder, lock, then the referee's front signature given up or the sheet
  // drawn again as it was.
  bool RefusCartoucheJugeArbitre();
  // The back blocks: binder, lock, captains' back signatures.
  bool RefusVerso();

  TDATA& d_;
  HoteCommandes& h_;
};
