#pragma once
// The multi-match plan menu's three constructions from a workbook of registrations: licensees of
// the federation (mode 1), one base for every pool (mode 2, after "Créer un classeur vierge"),
// other federations (mode 0). Each opens the registration window with its mode.
#include <QObject>
#include <memory>

#include "mainwindow/ui/hote_commandes.h"

class TFpapmrInscriptions;
class TFsaisieJA;
class TFsaisieRencontre;

class CommandesPlansInscriptions : public QObject {
  Q_OBJECT

 public:
  CommandesPlansInscriptions(TDATA& d, HoteCommandes& h);
  ~CommandesPlansInscriptions() override;
  void Enregistrer(RegistreCommandes& commandes);

  void PAPMRinscriptionsClick() { Ouvrir(1); }
  void constructionExcelBaseUniqueClick();
  void ConstructionpartirdunfichierdinscriptionsExcellicencisVORK1Click() { Ouvrir(0); }

  // The window of that mode, wired to the main window's dialogs (for the tests: before exec()).
  void Preparer(TFpapmrInscriptions& f);

 private:
  void Ouvrir(int mode);
  TDATA& d_;
  HoteCommandes& h_;
  TFsaisieRencontre* rencontre_ = nullptr;
  TFsaisieJA* ja_ = nullptr;
};
