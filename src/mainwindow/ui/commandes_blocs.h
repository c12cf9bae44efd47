#pragma once
// The blocks of the sheet: the referee block (its dialog and the right-press choice of the JA),
// reserves and claims, cards and the referee's report. A block whose dialog is not built yet runs
// its checks, then says it is not available.
#include <QObject>
#include <memory>

#include "mainwindow/ui/hote_commandes.h"

class FicheArbitre;
class TFsaisieJA;

class CommandesBlocs : public QObject {
  Q_OBJECT

 public:
  CommandesBlocs(TDATA& d, HoteCommandes& h);
  ~CommandesBlocs() override;

  void Enregistrer(RegistreCommandes& commandes);

  // The referee block from the sheet (zone 7, menu "Cartouche Juge Arbitre").
  void CartoucheJugeArbitre1Click();
  // Right press on the block: the default JA of the contact book or the visiting captain.
  void ChoisirJugeArbitre();
  TFsaisieJA& FenetreJA() { return *ja_; }
  // The referee card of the back referees (the refereeing window's, not built yet).
  void RemplacerFicheArbitre(std::unique_ptr<FicheArbitre> f);

 private:
  // The referee block: binder, lock, then the referee's front signature given up or the sheet
  // drawn again as it was.
  bool RefusCartoucheJugeArbitre();
  // The back blocks: binder, lock, captains' back signatures.
  bool RefusVerso();

  // After the block was confirmed: the binder saved, the back referees of the professional sheets.
  void ApresJugeArbitre();

  TDATA& d_;
  HoteCommandes& h_;
  TFsaisieJA* ja_;
  std::unique_ptr<FicheArbitre> fiche_;
};
