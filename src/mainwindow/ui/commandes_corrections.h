#pragma once
// Corrections of a finished sheet from the main window: the organiser's corrections behind the
// organism login (referee block, both teams, a score, the match date, the swap of the receiving
// team), the team numbers, the rebuilt game table, and the hidden administration menu (Ctrl+F12)
// with its table viewer.
#include <QObject>
#include <memory>

#include "entry/corrections.h"
#include "mainwindow/ui/hote_commandes.h"

class TFidentificationAdmin;
namespace talvo {
class FichierReglages;
class ServicesServeur;
}  // namespace talvo
class TFmodifDateRencontre;

class CommandesCorrections : public QObject {
  Q_OBJECT

 public:
  CommandesCorrections(TDATA& d, HoteCommandes& h);
  ~CommandesCorrections() override;

  void Enregistrer(RegistreCommandes& commandes);

  // The organism login of the server exchange and the network state of the run.
  AccesOrganisme acces;
  ConnexionOrganisme connexion;
  TFidentificationAdmin& FenetreAdmin();
  TFmodifDateRencontre& FenetreDate();

  void ModificationCartoucheJAClick();
  void ModificationSaisieJoueursAClick() { ModificationSaisieJoueurs(0); }
  void ModificationSaisieJoueursXClick() { ModificationSaisieJoueurs(1); }
  void modificationScoreClick();
  void ModificationDateRencontreClick();
  void ModifierlendelquipeA1Click() { ModifierNumero(0); }
  void ModifierlendelquipeX1Click() { ModifierNumero(1); }
  void Reconstruirelatabledesparties1Click();
  void inversionEquipeQuiRecoitClick();
  void InversionEquipeQuiRecoit();
  // Ctrl+F12: the login window again and again, each accepted choice run, until it answers -1.
  void MenuAdministration();
  // An administrator's login asked alone (the keys behind it); true when accepted.
  bool IdentificationAdministrateur();

 private:
  // The organism state of the server exchange copied into `connexion`.
  void RecopierConnexion();
  // TFidentificationZudorud (Tag 0); true when an organism user is logged in after it.
  bool IdentificationOrganisme();
  // The rights on the current sheet for the correction `commande` (its menu caption on the red
  // box), the login asked when nobody is logged in.
  bool Droits(const char* commande);
  void ModificationSaisieJoueurs(int cote);
  void ModifierNumero(int cote);
  void ResultatsOrganisme(const char* legende);
  // The team window on side cote, the forfeit scores after it; true when saved.
  bool SaisieEquipe(int cote);
  bool SaisieJA();
  void ActionAdministration(int action);
  // The corrector's name in the sheet, the sheet and the binder saved.
  void Tamponner();
  void RedessinerFace();

  TDATA& d_;
  HoteCommandes& h_;
  talvo::ServicesServeur& serveur_;
  std::unique_ptr<talvo::FichierReglages> reglages_;
  TFidentificationAdmin* admin_ = nullptr;
  TFmodifDateRencontre* date_ = nullptr;
};
