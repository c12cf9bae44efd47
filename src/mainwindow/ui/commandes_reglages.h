#pragma once
// Settings commands of the main window: mode, date validation, round or day, toolbar size and
// printer scale, each written to the settings file at once; the start screen, the sheet font and
// the quick printer scale (the printer set-up is with the print commands).
#include <QObject>

#include "mainwindow/ui/hote_commandes.h"

class CommandesReglages : public QObject {
  Q_OBJECT

 public:
  CommandesReglages(TDATA& d, HoteCommandes& h);

  void Enregistrer(RegistreCommandes& commandes);

  void PermuterEntreModesClick();
  void saisieSansValidationDateClick();
  void configTourJourClick();
  void configBarreMenuClick();
  void Configurerlchelleimprimante1Click();
  void ecranDepartClick();
  void changerdepolice1Click();
  void ReglageEchelleClick();

 private:
  TDATA& d_;
  HoteCommandes& h_;
  QWidget* PNreglageEchelleMTK = nullptr;
};
