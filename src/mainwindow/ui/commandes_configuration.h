#pragma once
// The configuration commands of the main window: the file-name pattern, the tab look and the tab
// label, the mail, FTP and proxy profiles, the default sheets per team and the usual clubs, the
// small settings dialogs, the composition rules editor, and the rules test viewer (Ctrl+F10, the
// key handled with the others).
#include <QObject>

#include "mainwindow/ui/hote_commandes.h"

class TFsaisieConfig;
namespace talvo {
class CoffreSecrets;
class ServicesServeur;
}  // namespace talvo

class CommandesConfiguration : public QObject {
  Q_OBJECT

 public:
  CommandesConfiguration(TDATA& d, HoteCommandes& h);

  void Enregistrer(RegistreCommandes& commandes);

  void Formatagedesnomsdefichiers1Click();
  void configOngletsClick();
  void ConfigOngletClick();
  void proxy1Click();
  void SMTP1Click();
  void FTPsite1Click();
  void Choixdelafeuillepardefaut1Click();
  void Configurationclubs1Click();
  void cfgDblSauvegardeClick();
  void cfgExpeditionResultatsClick();
  void configOrgaClick();
  void configNombreExemplairesFeuillesSansScoreClick();
  void TestReglesCompoOrgaClick();

 private:
  void Profils(int genre);
  // The server of the run, its settings read again; refuse when there is no Internet connection.
  talvo::ServicesServeur* ServeurConnecte(bool& refuse);
  TDATA& d_;
  HoteCommandes& h_;
  talvo::CoffreSecrets& coffre_;            // the run's store of the profiles' passwords
  TFsaisieConfig* saisieConfig_ = nullptr;  // created once, reused
};
