#pragma once
// Display commands of the main window: front and back of the active sheet, zoom in and out (the
// zoom remembered per kind of page), the function-key panel.
#include <QObject>

#include "mainwindow/ui/hote_commandes.h"

class CommandesAffichage : public QObject {
  Q_OBJECT

 public:
  CommandesAffichage(TDATA& d, HoteCommandes& h);

  void Enregistrer(RegistreCommandes& commandes);

  void Afficherlerecto1Click();
  void Afficherleverso1Click();
  void BTNrectoVersoClick();
  void ZoomPas(bool plus);

 private:
  TDATA& d_;
  HoteCommandes& h_;
};
