#pragma once
// Server commands of the main window built so far: the team passes of a club ("Configurer les
// pass équipes"), after an organism login asked every time; the binders built from the server's
// matches by club (and by pool).
#include <QObject>
#include <QString>
#include <memory>

#include "bases/bases_clubs.h"
#include "bases/telechargement_bases.h"
#include "mainwindow/ui/hote_commandes.h"
#include "refereeing/base_arbitres.h"
#include "server/classeurs/construction_classeur.h"
#include "server/ui/TFidentificationZudorud.h"

class ContexteEntete;
class TFchoixTypeFeuille;
class TFconstructionClasseurClub;
class TFconstructionClasseurPoule;
class TFfeuillesLocales;
class TFfeuillesNationales;
class TFsaisieRencontre;

// The look-ups of a licence by the windows: the network state and the central server's client of
// the run, its settings read again.
ContexteRecherche RechercheServeur(HoteCommandes& h);

class CommandesServeur : public QObject {
  Q_OBJECT

 public:
  CommandesServeur(TDATA& d, HoteCommandes& h);
  ~CommandesServeur() override;

  void Enregistrer(RegistreCommandes& commandes);

  void Configurer_les_pass_equipesClick();

  // ---- binders built from the server's matches
  // The new-sheet menu's server items: by club (1) or by pool (2).
  void ConstruireClasseurZuno(int mode);
  // The multi-match plan menu's pools entered on the server: 1 pools played once, 2 first legs,
  // 3 return legs; the pool binder with tag 3, 4 or 5.
  void ConstruireClasseurPoules(int type);
  // "Transformer les feuilles non ZUNO en feuilles ZUNO": the day file asked, then the plan's
  // sheets linked to a pool's server matches.
  void PAPMRtransformerFeuillesZUNOClick();
  // "Vérification des identifiants": a sheet's server ids copied from a reference sheet.
  void VerifIDentifiantsClick();
  // "Transformer des rencontres hors ZUNO en rencontres ZUNO": the binder's sheets linked to a
  // club's server matches.
  void ransformeruneRencontrehorsZUNOenrencontreZUNO1Click();
  // The download of one club's licensee base and the referee base update the construction ends
  // with (the referee base is brought up to date in TALVOarbitres by default).
  talvo::ChargementBaseClub chargerBaseClub = talvo::ChargerBaseClub;
  talvo::MiseAJourArbitres mettreAJourArbitres = [](TDATA& d) { talvo::IntegrerInscritsBaseArbitres(d); };

 private:
  TDATA& d_;
  HoteCommandes& h_;
  // The identifiant and club number last accepted for the team passes: the login window shows
  // them for the passes only (empty the first time), never for an organism login.
  TFidentificationZudorud::Saisies saisiesDesPass_;

  // ---- binders built from the server's matches (windows made at first use, kept)
  class Fenetres;
  std::unique_ptr<Fenetres> fenetres_;
  TFconstructionClasseurClub* classeurClub_ = nullptr;
  TFconstructionClasseurPoule* classeurPoule_ = nullptr;
  class FenetresPlan;
  std::unique_ptr<FenetresPlan> fenetresPlan_;
  // The pool binder (made at first use) over the run's server; nullptr without a server.
  TFconstructionClasseurPoule* ClasseurPoule();
  void ApresClasseurServeur();
};
