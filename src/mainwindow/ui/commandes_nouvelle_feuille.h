#pragma once
// New sheet from the main window: the sheet-type pickers, the match header dialog and the tab of
// the new sheet, for the new-sheet menu and the header command. The windows are made at their first
// use and kept.
#include <QObject>

#include "entry/creation_feuille.h"
#include "mainwindow/ui/hote_commandes.h"

class TFchoixTypeFeuille;
class TFfeuillesLocales;
class TFfeuillesNationales;
class TFsaisieRencontre;

class CommandesNouvelleFeuille : public QObject, public talvo::InterfaceNouvelleFeuille {
  Q_OBJECT

 public:
  CommandesNouvelleFeuille(TDATA& d, HoteCommandes& h);
  ~CommandesNouvelleFeuille() override;

  void Enregistrer(RegistreCommandes& commandes);

  // The windows, made at their first use.
  TFfeuillesNationales& Nationales();
  TFfeuillesLocales& Locales();
  TFchoixTypeFeuille& Choix();
  TFsaisieRencontre& Entete();

  // A new-sheet menu item (TAG_ZUNO_CLUB ... TAG_FEUILLES_NATIONALES); true when a sheet was made.
  bool NouvelleFeuille(int tag);
  // The header zone of the sheet and its menu item.
  void CartoucheRencontre();

  // InterfaceNouvelleFeuille
  void PreparerApercu() override;
  int SaisirEntete(const std::string& legende) override;
  int ChoisirTypeFeuille(bool nationales) override;
  void ConstruireClasseurZuno(int mode) override;
  void AjouterOnglet(const talvo::Onglet& onglet) override;
  void VerifierCartoucheRencontre() override;
  void AfficherFeuilleActive() override;
  void DessinerRectoCourant() override;
  void MettreAJourBarreOutils() override;

 private:
  TDATA& d_;
  HoteCommandes& h_;
  TFfeuillesNationales* nat_ = nullptr;
  TFfeuillesLocales* loc_ = nullptr;
  TFchoixTypeFeuille* choix_ = nullptr;
  TFsaisieRencontre* saisie_ = nullptr;
};
