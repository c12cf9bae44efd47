#pragma once
// The tournament table window "Tableau": one instance for the run, shown beside the main window
// (not modal). Three pages follow the step flags of the open table: the parameters, the entry of
// the teams, then the placement of the teams on the drawn bracket and the play. Every button
// calls the table engine; questions go through the data store's message service, and the main
// window is reached through the PorteClasseur it gives.
#include <QPoint>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "brackets/preparation_tableau.h"
#include "brackets/tableau.h"
#include "editions/document.h"
#include "editions/ui/ImprimanteQt.h"

class ApercuPages;
class BoitePatience;
class ContexteEntete;
class GroupeRadio;
class ModeleGrilleTableau;
class PanneauGlissant;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRubberBand;
class QScrollArea;
class QTabWidget;
class QTableView;
class QToolButton;
class LBpartiesJouees;
class TFchoixTypeFeuille;
class TFsaisieJA;
class TFsaisieRencontre;
class TFtableauHoraireTables;
class TFtableauInscriptionsExcel;
class TFtableauOutils;
class TFtableauSaisieEquipes;
class TTableauModificationLibelle;
namespace talvo {
class ServicesServeur;
}

class TFtableaux : public QWidget {
  Q_OBJECT

 public:
  // serveur: the team entry's look-ups and bases window reach the central server through it;
  // entete: the main window's binder tabs, for the match header of the table's sheets;
  // impression: the printer the bracket is printed with (the run's, shared with the other prints)
  TFtableaux(TDATA& d, talvo::tableaux::PorteClasseur& porte, talvo::ServicesServeur& serveur,
             ContexteEntete& entete, talvo::editions::ChoixImprimante& impression,
             TFchoixTypeFeuille* choixType = nullptr, QWidget* parent = nullptr);
  ~TFtableaux() override;

  int Tag = 0;  // 0 shown normally, -1 after the window's own close buttons
  talvo::tableaux::Tableau& Moteur() { return tableau_; }
  talvo::tableaux::CadresPreparation cadres;  // JA and match blocks entered in this preparation
  bool CaptureDemandee = false, CaptureEnCours = false;

  // ---- dialogs of the teams, the labels, the times and the corrections, made for each use and
  // shown modally (default exec()); each calls the table itself when confirmed and returns its Tag.
  std::function<int(TFtableauSaisieEquipes&)> montrerSaisieEquipe;
  std::function<int(TFtableauInscriptionsExcel&)> montrerInscriptions;
  std::function<int(TTableauModificationLibelle&)> montrerLibelles;
  std::function<int(TFtableauHoraireTables&)> montrerHoraire;
  std::function<int(TFtableauOutils&)> montrerOutils;
  // The help of the times dialog (the main window's help).
  std::function<void()> aide;
  // The setting for dates entered without validation, for the team entry.
  bool SansValidationDates = false;

  // ---- what the main window or the tests give
  // The JA and match dialogs and the sheet-type picker shown modally; their returned tag.
  std::function<int(TFsaisieJA&)> montrerJA;
  std::function<int(TFsaisieRencontre&)> montrerRencontre;
  std::function<int(TFchoixTypeFeuille&)> montrerChoixType;
  // A colour dialog from a colour (red + 256 green + 65536 blue); nothing when cancelled.
  std::function<std::optional<int>(int couleur)> choisirCouleur;
  // The printer set-up dialog on a printer; false when cancelled.
  std::function<bool(QPrinter&)> dialogueImpression;
  // The name of a slide (save dialog in TALVOdiapos); nothing when cancelled.
  std::function<std::optional<std::filesystem::path>()> choisirNomDiapo;
  // Runs the writing of a slide with the public slideshows paused.
  std::function<void(const std::function<void()>&)> sansDiaporamas;
  // The function keys sent to the application (F3, F6, F7).
  std::function<void(int touche)> envoyerTouche;
  // What the printer of the bracket uses.
  talvo::editions::ChoixImprimante& ChoixImpression() { return choixImprimante_; }

  // ---- life cycle
  // Loads a table file into the window; sansClasseur leaves the main window's binder as it is.
  bool ChargerTableau(const std::filesystem::path& fichier, bool sansClasseur);
  // The controls, the bracket and the page after the engine loaded a table by itself.
  void ApresChargement();
  // The next showing keeps the table the engine holds (a showing empties the window otherwise).
  bool GarderAuProchainAffichage = false;
  // The coupling of a server sheet: the table of the open binder loaded (the one open here is
  // closed by the load) and its games listed; false (told) when refused. The coupling is announced
  // once the window is shown (Moteur().AnnoncerCouplage()).
  bool PreparerCouplage();
  void FermerTableau();
  void ReinitialiserTableau(int conserver);
  // The window's state into the table and its file.
  void EnregistrerTableau();
  void DessinerTableau();
  int NombreDessins() const { return dessins_; }
  // The bracket as last drawn in the preview.
  const talvo::editions::DocumentApercu& Dessin() const { return doc_; }
  // The close buttons: the table saved and closed, the window hidden with Tag -1.
  void Fermer();
  // Shows page n (0 to 2) when the step flags allow it.
  void AllerPage(int n);
  int PageActive() const;
  // Names in the load menu, in order.
  std::vector<std::string> MenuCharger() const;
  // The captions of the placement panels, place order.
  std::vector<std::string> Panneaux() const;
  // The panel of place `source` dropped onto the panel of place `cible` (both from 1).
  void DeposerPanneau(int cible, int source);

  // ---- buttons
  void BTNnewTableauClick();
  void MenuTableauClick(const std::string& nom);
  void BTNvaliderParametrageClick();
  void BTNchoixTypeFeuilleClick();
  void BTNsaisieJAClick();
  void BTNrencontreClick();
  void PNcouleurClick(int k);  // 1 to 5
  void BTNrevenirParametrageClick();
  void BTNgrilleEquipesClick();
  void BTNimportExcelClick();
  void BTNajouterEquipeClick();
  void BTNsupprimerEquipeClick();
  void BTNcompleterEquipesClick();
  void BTNcalculPointsClick();
  void RGordreClick(int item);
  void BTNfinSaisieEquipesClick();
  void BTNretourSaisieClick();
  void BTNconfirmationPlacementClick();
  void BTNplusClick();
  void BTNmoinsClick();
  void BTNimprimerClick();
  void BTNproprietesClick();
  void BTNlibelleClick();
  void BTNhoraireClick();
  void BTNeffacerPartieClick();
  void BTNcaptureClick();
  void BTNoutilsClick();
  void BTNfonctionClick(int touche);
  // The capture on the preview (points in the page picture's coordinates).
  void GMPtableauMouseDown(QPoint p);
  void GMPtableauMouseMove(QPoint p);
  void GMPtableauMouseUp(QPoint p);

  // ---- controls
  QFrame* PNfonctions;
  QPushButton *BTNf3, *BTNf6, *BTNf7;
  QTabWidget* PC;
  QWidget *Nparametrage, *NsaisieEquipes, *NplacementEquipes;
  QToolButton *BTNnewTableau1, *BTNcharger, *BTNvaliderParametrage, *BTNfermer;
  QMenu* PopupMenuCharger;
  QLineEdit *champJAclub, *champJAnumeroClub, *champJAnom, *champJAprenom, *champJAnumerolicence,
      *ChampJAemail;
  QPushButton* BTNsaisieJA;
  QLineEdit *EnomCourtFichier, *EdateCreation, *EtypeFeuille;
  QLabel* LBnomRefuse;  // shown while the last key typed in the name was refused
  GroupeRadio *RGtypeTableau, *RGclassementIntegral, *RGtypePoints;
  QPushButton* BTNchoixTypeFeuille;
  QLineEdit *champLieuRencontre, *champLigueRencontre, *champDateRencontre, *champHeureRencontre,
      *champDivisionRencontre, *champPouleRencontre, *champNumeroJournee, *champPhase, *champNiveauRencontre,
      *champGenreRencontre, *champComptage, *champManches, *champPointsRencontre, *champOrganisme,
      *champScoreAcquis, *champIDorganisme, *Etitre;
  QPushButton* BTNrencontre;
  QPushButton* PNcouleurT[5];
  QWidget* barreEquipes;
  QToolButton *BTNnewTableau2, *BTNrevenirParametrage, *BTNgrilleEquipes, *BTNimportExcel, *BTNajouterEquipe,
      *BTNsupprimerEquipe, *BTNcompleterEquipes, *BTNcalculPoints, *BTNfinSaisieEquipes, *BTNfermer1;
  GroupeRadio* RGordre;
  QLabel* PN;
  QTableView* grilleEquipes;
  QToolButton *BTNnewTableau3, *BTNretourSaisie, *BTNconfirmationPlacement, *BTNplus, *BTNmoins, *BTNimprimer,
      *BTNproprietes, *BTNchargerBis, *BTNlibelle, *BTNhoraire, *BTNeffacerPartie, *BTNcapture, *BTNoutils,
      *BTNfermerTableau;
  QScrollArea* SBplacement;
  QWidget* PNequipes;  // the panels' container inside SBplacement
  QLabel* PNaide;
  QWidget* PNgauche;  // the left column of the placement page (panels, help, games' lists)
  ApercuPages* GMPtableau;
  QProgressBar* PB;
  // The games' list for erasing and coupling, in place of the panels (hidden otherwise).
  LBpartiesJouees* LBparties;
  BoitePatience* Patience;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void ConstruireParametrage();
  void ConstruireSaisieEquipes();
  void ConstruirePlacement();
  void ReconstruireMenuCharger();
  void PCChange(int index);
  // The controls from the table's state: edits, radio groups, colours, grid, tabs, panels.
  void Afficher();
  void AfficherOnglets();
  void AfficherCouleurs();
  void AfficherGrille();
  void CreerPanneaux();
  void PanneauDepose(PanneauGlissant* source, QPoint dansConteneur);
  // The games' list shown in place of the panels, and the panels back after a double click.
  void MontrerListeParties();
  void ListePartiesChoisie(bool modifie);
  void EcrireDiapo(const QImage& image);

  TDATA& d_;
  talvo::tableaux::PorteClasseur& porte_;
  talvo::ServicesServeur& serveur_;
  talvo::tableaux::Tableau tableau_;
  talvo::editions::DocumentApercu doc_;
  ModeleGrilleTableau* modele_;
  TFchoixTypeFeuille* choixType_;
  ContexteEntete& contexteEntete_;
  talvo::editions::ChoixImprimante& choixImprimante_;
  TFsaisieRencontre* rencontre_ = nullptr;
  std::vector<PanneauGlissant*> panneaux_;
  QRubberBand* rectangleCapture_;
  QPoint debutCapture_, finCapture_;
  int dessins_ = 0;
  bool fermetureDemandee_ = false;
  bool changementPage_ = false;
};
