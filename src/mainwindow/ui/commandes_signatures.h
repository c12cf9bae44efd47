#pragma once
// The six signatures of the sheet's front and back (the signatures menu and zones 1 to 6 of the
// drawn page): the page of the signature shown, its checks, then the signature pad.
#include <QObject>

#include "mainwindow/ui/hote_commandes.h"

class CommandesSignatures : public QObject {
  Q_OBJECT

 public:
  CommandesSignatures(TDATA& d, HoteCommandes& h);

  // "EntreeSignaturesClick1" to "EntreeSignaturesClick6": the item of signer code 1 to 6.
  void Enregistrer(RegistreCommandes& commandes);

  // Signer code 1 to 3 on the front, 4 to 6 on the back.
  void EntreeSignaturesClick(int code);

 private:
  void Page(int code);

  TDATA& d_;
  HoteCommandes& h_;
};
