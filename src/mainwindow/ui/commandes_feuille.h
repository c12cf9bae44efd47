#pragma once
// The commands that change the active sheet as a whole: swapping the two teams, locking the sheet
// after its check list, and changing its type.
#include <QObject>

#include "entry/changements_feuille.h"
#include "mainwindow/ui/hote_commandes.h"

class CommandesFeuille : public QObject, public talvo::FenetreChangements {
  Q_OBJECT

 public:
  CommandesFeuille(TDATA& d, HoteCommandes& h);

  void Enregistrer(RegistreCommandes& commandes);

  void Inverserles2quipes1Click();
  void Bloquerlafeuille1Click();
  void ChangerTypeFeuilleClick();

  // FenetreChangements
  void DessinerRectoCourant() override;
  void VerifierCartoucheRencontre() override;
  int ChoisirTypeFeuille() override;

  // The check list of the current sheet shown modally; its tag.
  int ControleBlocage();

 private:
  TDATA& d_;
  HoteCommandes& h_;
};
