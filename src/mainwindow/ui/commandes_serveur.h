#pragma once
// Server commands of the main window built so far: the team passes of a club ("Configurer les
// pass équipes"), after an organism login asked every time.
#include <QObject>

#include "bases/bases_clubs.h"
#include "mainwindow/ui/hote_commandes.h"

class TFidentificationZudorud;

// The look-ups of a licence by the windows: the network state and the central server's client of
// the run, its settings read again; nothing when the window has no server exchange.
ContexteRecherche RechercheServeur(HoteCommandes& h);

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
