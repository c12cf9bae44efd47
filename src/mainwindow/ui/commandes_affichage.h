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
  // The main window full screen over the desktop's panel, or back as it was.
  void MontrerCacherlabarredestaches1Click();
  int BarreDesTachesVisible = 1;

 private:
  TDATA& d_;
  HoteCommandes& h_;
  Qt::WindowStates etatAvant_;
};
