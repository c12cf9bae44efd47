#pragma once
// The main window: toolbar, sheet tabs above the page preview, the start-up log and the timers.
// A shell; its commands live in their own files (commandes_*.cpp).
#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "drawing/etat_dessin.h"
#include "mainwindow/affichage.h"
#include "mainwindow/demarrage.h"
#include "core/reglages.h"

class Apercu;
class BandeOnglets;
class CommandesEquipes;
class CommandesImpression;
class CommandesNouvelleFeuille;
class CommandesSaisie;
class QAction;
class QMenu;
class QTextEdit;
class QToolBar;
class QToolButton;
class TDATA;

class TFprincipale : public QMainWindow {
  Q_OBJECT

 public:
  // version: the program's version; ecrans: the monitors (nullptr: the real screens);
  // argument: the first command-line argument, empty when none.
  TFprincipale(TDATA& d, std::string version, const talvo::Ecrans* ecrans = nullptr, QString argument = {},
               QWidget* parent = nullptr);
  ~TFprincipale() override;

  TDATA& Data() { return d_; }
  talvo::Reglages& ReglagesCourants() { return reglages_; }
  const talvo::ZoomsMemorises& Zooms() const { return zooms_; }
  bool VersoAffiche() const { return VersoAffiche_ != 0; }
  // True once the start-up sequence has run to its end (false while it runs or after it stopped).
  bool DemarrageTermine() const { return demarrageTermine_; }
  // The wait at the end of start-up (3000 ms; benchmarks and tests set 0).
  void DefinirAttenteDemarrage(int ms) { attenteMs_ = ms; }
  // Lines written into the start-up log (UTF-8).
  QStringList LignesJournal() const;

  BandeOnglets* Onglets() const { return Tonglets; }
  Apercu* Preview() const { return GMP; }
  CommandesSaisie& Saisie() const { return *saisie_; }
  CommandesImpression& Impression() const { return *impression_; }
  CommandesNouvelleFeuille& NouvelleFeuille() const { return *nouvelleFeuille_; }
  CommandesEquipes& Equipes() const { return *equipes_; }
  QAction* Action(const std::string& nom) const;       // a menu item by name
  QAction* ActionBarre(const std::string& nom) const;  // the toolbar entry of a button
  QToolButton* Bouton(const std::string& nom) const;
  QMenu* Menu(const std::string& nom) const;
  bool CommandeExiste(const std::string& commande) const { return commandes_.count(commande) != 0; }
  // Runs a handler by name (what a click on its button or item does); false when it is not there.
  bool Executer(const std::string& commande);

  // display of the active sheet
  void AfficherFeuilleActive();
  void DessinerRectoCourant();
  void DessinerVersoCourant();
  void MettreAJourBarreOutils();
  void TitreFenetre();
  void TongletsTabClick(int index);
  // binder
  void OuvrirClasseur();
  void ReconstruireOnglets(int actif);
  // After a score change: the sheet's state, the sheet and the binder saved, the tabs rebuilt
  // with the same tab active (drawn again).
  void MettreAJourEtatFeuille();
  // Timer1 runs while no command of the window has a dialog open.
  bool Timer1Actif() const { return Timer1.isActive(); }
  void VerifierCartoucheRencontre();

 public slots:
  // The one-shot start-up sequence, run 50 ms after the first showing.
  void timer2Timer();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void ConstruireBarre();
  void ConstruireMenus();
  void CreerMenuNouvelleFeuille();
  void EnregistrerCommandes();
  void AppliquerLookOnglets();
  void Journal(const std::string& ligneUtf8);
  void Attendre(int ms);
  void FinDemarrage();
  // runs f with Timer1 stopped (a modal dialog)
  void SansTimer(const std::function<void()>& f);
  bool ClasseurOuvert() const;
  bool RefuserSansClasseur();  // "Aucune feuille chargée.\rAbandon\r" when no binder is open

  // commands (commandes_*.cpp)
  void BTNaideClick();
  void BTNfermerClick();
  void BTNrectoVersoClick();
  void BTNzoomPlusClick();
  void BTNzoomMoinsClick();
  void BTNmontrerCacherFNClick();
  void Afficherlerecto1Click();
  void Afficherleverso1Click();
  void Ouvrirunclasseur1Click();
  void Enregistrerleclasseursous1Click();
  void viderClasseurClick();
  void Renommerlesonglets1Click();
  void Ordonnerlesonglets1Click();
  void Changerlacouleurdelafeuille1Click();
  void Dtruirelafeuille1Click();
  void Dupliquerlafeuillecourante1Click();
  void PermuterEntreModesClick();
  void saisieSansValidationDateClick();
  void configTourJourClick();
  void configBarreMenuClick();
  void Configurerlchelleimprimante1Click();
  void ecranDepartClick();
  void changerdepolice1Click();
  void propritsdelimprimante1Click();
  void ReglageEchelleClick();
  void ZoomPas(bool plus);

  TDATA& d_;
  std::string version_;
  const talvo::Ecrans* ecrans_;
  std::unique_ptr<talvo::Ecrans> ecransSysteme_;
  QString argument_;
  talvo::Reglages reglages_;
  talvo::ZoomsMemorises zooms_;
  talvo::dessin::EtatDessin etatDessin_;
  int VersoAffiche_ = 0;
  bool ChargementClasseurEnCours_ = false;
  int attenteMs_ = 3000;
  bool premierAffichage_ = true;
  bool demarrageTermine_ = false;
  bool fermeture_ = false;

  QTimer timer2;
  QTimer Timer1;
  QTextEdit* REinitialisation = nullptr;
  QToolBar* ToolBar1 = nullptr;
  QWidget* PNfonctions = nullptr;
  QWidget* PNreglageEchelleMTK = nullptr;
  QWidget* SB = nullptr;
  BandeOnglets* Tonglets = nullptr;
  Apercu* GMP = nullptr;
  std::map<std::string, std::function<void()>> commandes_;
  std::map<std::string, QAction*> actions_;
  std::map<std::string, QAction*> actionsBarre_;
  std::map<std::string, QToolButton*> boutons_;
  std::map<std::string, QMenu*> menus_;
  CommandesSaisie* saisie_ = nullptr;                   // presses on the sheet, score entry
  CommandesNouvelleFeuille* nouvelleFeuille_ = nullptr;  // new sheet, match header
  CommandesImpression* impression_ = nullptr;            // sheet prints, print window
  CommandesEquipes* equipes_ = nullptr;                  // team entry
};
