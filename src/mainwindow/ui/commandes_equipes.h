#pragma once
// Team entry from the main window: the "Cartouche équipe A" and "Cartouche équipe X" commands,
// their refusals, the team window and the binder saved after it.
#include <QObject>
#include <functional>

#include "mainwindow/ui/hote_commandes.h"

class TFsaisieJoueurs;

class CommandesEquipes : public QObject {
  Q_OBJECT

 public:
  CommandesEquipes(TDATA& d, HoteCommandes& h);
  ~CommandesEquipes() override;

  void Enregistrer(RegistreCommandes& commandes);

  void CartouchequipeA1Click() { SaisirEquipe(0); }
  void CartouchequipeX1Click() { SaisirEquipe(1); }
  // Side 0 A, 1 X. true when the team window was saved.
  bool SaisirEquipe(int cote);

  // The team window, made at its first use.
  TFsaisieJoueurs& Fenetre();
  // Told after a team of side 0 (A) or 1 (X) was saved and its binder written.
  std::function<void(int cote)> apresSauvegarde;

 private:
  TDATA& d_;
  HoteCommandes& h_;
  TFsaisieJoueurs* fenetre_ = nullptr;
};
