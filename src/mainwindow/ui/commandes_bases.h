#pragma once
// Main-window command of the licensee bases: the instructions, then the bases window.
#include <QObject>

#include "mainwindow/ui/hote_commandes.h"

class TFbases;

class CommandesBases : public QObject {
  Q_OBJECT

 public:
  CommandesBases(TDATA& d, HoteCommandes& h);
  ~CommandesBases() override;

  void Enregistrer(RegistreCommandes& commandes);

  void BTNbasesClick();
  // made at the first use, kept for the run
  TFbases& Bases();

 private:
  TDATA& d_;
  HoteCommandes& h_;
  TFbases* bases_ = nullptr;
};
