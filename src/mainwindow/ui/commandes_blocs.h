#pragma once
// The blocks of the sheet: the referee block (its dialog and the right-press choice of the JA),
// cards, reserves and claims, and the referee's report on the back.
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
  TFsaisieJA& FenetreJA();
  // The referee card of the back referees (the refereeing window's card; tests give their own).
  void RemplacerFicheArbitre(std::unique_ptr<FicheArbitre> f);

 private:
  // Binder, lock, back signatures; then the window modal, the back drawn before and after.
  void Saisiecartons1Click();
  void Rclamationsrserves1Click();  // also refused with four reserves
  void RapportJA1Click();

  // The referee block: binder, lock, then the referee's front signature given up or the sheet
  // drawn again as it was.
  bool RefusCartoucheJugeArbitre();
  // The back blocks: binder, lock, captains' back signatures.
  bool RefusVerso();

  // After the block was confirmed: the binder saved, the back referees of the professional sheets.
  void ApresJugeArbitre();

  TDATA& d_;
  HoteCommandes& h_;
  TFsaisieJA* ja_ = nullptr;
  std::unique_ptr<FicheArbitre> fiche_;
};
