#pragma once
// Server commands of the main window built so far: the team passes of a club ("Configurer les
// pass équipes"), after an organism login asked every time.
#include <QObject>

#include "mainwindow/ui/hote_commandes.h"

class TFidentificationZudorud;

class CommandesServeur : public QObject {
  Q_OBJECT

 public:
  CommandesServeur(TDATA& d, HoteCommandes& h);

  void Enregistrer(RegistreCommandes& commandes);

  void Configurer_les_pass_equipesClick();

 private:
  TDATA& d_;
  HoteCommandes& h_;
  TFidentificationZudorud* identificationOrganisme_ = nullptr;  // made at first use, kept
};
