#pragma once
// The main window: toolbar, sheet tabs above the page preview, the start-up log and the timers.
// A shell; its commands live in their own families (commandes_*.cpp), which see it only as their
// host (hote_commandes.h).
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/reglages.h"
#include "drawing/etat_dessin.h"
#include "mainwindow/affichage.h"
#include "mainwindow/demarrage.h"
#include "mainwindow/ui/hote_commandes.h"
#include "mainwindow/ui/services_application.h"
#include "platform/reseau.h"

class CommandesClasseur;
class CommandesEcrans;
class CommandesEquipes;
class CommandesHyperClasseur;
class PortesHyperClasseur;
class CommandesImpression;
class CommandesNouvelleFeuille;
class CommandesSaisie;
namespace talvo {
class CoffreSecrets;
class ServicesServeur;
}  // namespace talvo
class QAction;
class QMenu;
class QTextEdit;
class QToolBar;
class QToolButton;
class TDATA;

class TFprincipale : public QMainWindow, public HoteCommandes {
  Q_OBJECT

 public:
  // version: the program's version; ecrans: the monitors (nullptr: the real screens);
  // argument: the first command-line argument, empty when none. The application's services are
  // made over the system's network state and the installation's secret store.
  TFprincipale(TDATA& d, std::string version, const talvo::Ecrans* ecrans = nullptr, QString argument = {},
               QWidget* parent = nullptr);
  // The same over the network state and the secret store given (they outlive the window).
  TFprincipale(TDATA& d, std::string version, const talvo::EtatReseau& reseau, talvo::CoffreSecrets& coffre,
               const talvo::Ecrans* ecrans = nullptr, QString argument = {}, QWidget* parent = nullptr);
  ~TFprincipale() override;

  TDATA& Data() { return d_; }
  talvo::Reglages& ReglagesCourants() override { return reglages_; }
  const talvo::ZoomsMemorises& Zooms() const { return zooms_; }
  bool VersoAffiche() const override { return VersoAffiche_ != 0; }
  // True once the start-up sequence has run to its end (false while it runs or after it stopped).
  bool DemarrageTermine() const { return demarrageTermine_; }
  // The wait at the end of start-up (3000 ms; benchmarks and tests set 0).
  void DefinirAttenteDemarrage(int ms) { attenteMs_ = ms; }
  // The application's services, made with the window.
  ServicesApplication& Services() override { return *services_; }
  const RegistreCommandes& Commandes() const { return commandes_; }
  // Lines written into the start-up log (UTF-8).
  QStringList LignesJournal() const;

  BandeOnglets* Onglets() const { return Tonglets; }
  BandeOnglets* OngletsClasseurs() const { return ongletsClasseurs; }
  Apercu* Preview() const { return GMP; }
  CommandesSaisie& Saisie() const { return *saisie_; }
  CommandesImpression& Impression() const { return *impression_; }
  CommandesNouvelleFeuille& NouvelleFeuille() const { return *nouvelleFeuille_; }
  CommandesEquipes& Equipes() const { return *equipes_; }
  CommandesClasseur& Classeur() const { return *classeur_; }
  CommandesEcrans& Affichages() const { return *affichages_; }
  QAction* Action(const std::string& nom) const;       // a menu item by name
  QAction* ActionBarre(const std::string& nom) const;  // the toolbar entry of a button
  QToolButton* Bouton(const std::string& nom) const;
  QMenu* Menu(const std::string& nom) const;
  bool CommandeExiste(const std::string& commande) const { return commandes_.Existe(commande); }
  // Runs a handler by name (what a click on its button or item does); false when it is not there.
  bool Executer(const std::string& commande) override;
  // Timer1 runs while no command of the window has a dialog open.
  bool Timer1Actif() const { return Timer1.isActive(); }
  // The caption with the program's version and the match number of the current sheet.
  void TitreFenetre();

  // HoteCommandes
  QWidget& Fenetre() override { return *this; }
  BandeOnglets& Bande() override { return *Tonglets; }
  Apercu& ApercuFeuille() override { return *GMP; }
  QTimer& Minuterie() override { return Timer1; }
  talvo::dessin::EtatDessin& EtatDessin() override { return etatDessin_; }
  talvo::ZoomsMemorises& ZoomsCourants() override { return zooms_; }
  const talvo::Ecrans& Moniteurs() const override { return *ecrans_; }
  void AfficherFeuilleActive() override;
  void DessinerRectoCourant() override;
  void DessinerVersoCourant() override;
  void MettreAJourBarreOutils() override;
  QWidget* BoutonBarre(const std::string& nom) const override;
  void BasculerTouchesFonction() override;
  void OuvrirClasseur() override;
  void ReconstruireOnglets(int actif) override;
  void TongletsTabClick(int index) override;
  void MettreAJourEtatFeuille() override;
  void VerifierCartoucheRencontre() override;
  void ClasseurFerme() override;
  BandeOnglets* BandeClasseurs() override { return ongletsClasseurs; }
  void ReconstruireOngletsClasseurs() override;
  PortesHyperClasseur& HyperClasseur() override { return *hyper_; }
  void SelectionnerOngletClasseur(int index) override;
  void LireOngletClasseur(int index) override;
  void Quitter() override;
  QAction* ActionMenu(const std::string& nom) const override { return Action(nom); }
  void AjouterBande(QWidget* bande) override;
  void RafraichirEcransSecondaires(int ecran) override;
  bool AffichagesSecondairesOuverts() const override;
  void FermerAffichagesSecondaires() override;
  void RechargerAffichagesSecondaires() override;

 public slots:
  // The one-shot start-up sequence, run 50 ms after the first showing.
  void timer2Timer();

 signals:
  // The start-up or the update check ends the application (the window already closed): the
  // program's loop ends with code; the window itself asks nothing of the application.
  void finDemandee(int code);

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  struct SourcesSysteme;
  void Construire(const talvo::EtatReseau& reseau, talvo::CoffreSecrets& coffre);
  void ConstruireBarre();
  void ConstruireMenus();
  void CreerMenuNouvelleFeuille();
  void EnregistrerCommandes();
  // A family of commands made on this window and its commands registered.
  template <class Famille>
  Famille* Ajouter();
  void AppliquerLookOnglets();
  void Journal(const std::string& ligneUtf8);
  void Attendre(int ms);
  void FinDemarrage();
  // The start-up steps that waited on the network, run once the window is usable and idle.
  void SuiteDemarrage(const talvo::ActionsDemarrage& a, const talvo::EtapesReportees& e);
  // The menu items' pictures, put once the window is usable (or when a menu opens first).
  void PoserIconesMenus();

  TDATA& d_;
  std::unique_ptr<SourcesSysteme> systeme_;  // the program's network state and secret store
  std::unique_ptr<ServicesApplication> services_;
  std::string version_;
  const talvo::Ecrans* ecrans_;
  std::unique_ptr<talvo::Ecrans> ecransSysteme_;
  QString argument_;
  talvo::Reglages reglages_;
  talvo::ZoomsMemorises zooms_;
  talvo::dessin::EtatDessin etatDessin_;
  int VersoAffiche_ = 0;
  bool ChargementClasseurEnCours_ = false;
  // per binder, the club bases missing when it was last opened and told of this run
  std::map<std::filesystem::path, std::vector<std::string>> basesSignalees_;
  bool basesMuettes_ = false;  // members opened for the screens tell nothing
  int attenteMs_ = 3000;
  bool premierAffichage_ = true;
  bool demarrageTermine_ = false;
  bool fermeture_ = false;
  QElapsedTimer journalPeint_;  // since the start-up log was last painted
  std::vector<std::pair<QPointer<QAction>, const char*>> iconesMenus_;  // items still without picture

  QTimer timer2;
  QTimer Timer1;
  QTextEdit* REinitialisation = nullptr;
  QToolBar* ToolBar1 = nullptr;
  QWidget* PNfonctions = nullptr;
  QWidget* SB = nullptr;
  BandeOnglets* Tonglets = nullptr;
  BandeOnglets* ongletsClasseurs = nullptr;
  std::unique_ptr<PortesHyperClasseur> hyper_;  // the open hyper-binder beside its strip
  CommandesHyperClasseur* commandesHyper_ = nullptr;
  Apercu* GMP = nullptr;
  RegistreCommandes commandes_;
  std::map<std::string, QAction*> actions_;
  std::map<std::string, QAction*> actionsBarre_;
  std::map<std::string, QToolButton*> boutons_;
  std::map<std::string, QMenu*> menus_;
  CommandesSaisie* saisie_ = nullptr;                    // presses on the sheet, score entry
  CommandesNouvelleFeuille* nouvelleFeuille_ = nullptr;  // new sheet, match header
  CommandesImpression* impression_ = nullptr;            // sheet prints, print window
  CommandesEquipes* equipes_ = nullptr;                  // team entry
  CommandesClasseur* classeur_ = nullptr;                // binder and tabs
  CommandesEcrans* affichages_ = nullptr;                // public displays, chronometers, clock
  int bandes_ = 0;                                       // strips placed under the toolbar
};
