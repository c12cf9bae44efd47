#pragma once
// Team entry window: club and entente, team number and label, receiving side, captain, up to ten
// player lines with their licence data, forfeit, exempt and several-clubs cases. Every action
// copies the boxes into a SaisieEquipe, calls one function of the entry logic and shows what it
// returns. Erasing a line and taking a forfeit back take effect only when the save succeeds.
#include <QDialog>
#include <array>
#include <functional>
#include <vector>

#include "bases/bases_clubs.h"
#include "entry/compo_saisie.h"
#include "entry/saisie_equipe.h"
#include "entry/ui/LigneJoueurSaisie.h"

class LignesJoueurs;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;
class TDATA;
class TFbases;
class TFbaseNL;
class TFsaisieJoueursExcel;
class TFsaisieZuno;
class TFsaisieZunoDroit;

class TFsaisieJoueurs : public QDialog {
  Q_OBJECT
 public:
  // recherche: the network state and server client of the look-ups (the run's server services).
  TFsaisieJoueurs(TDATA& d, const ContexteRecherche& recherche, QWidget* parent = nullptr);
  ~TFsaisieJoueurs() override;

  OptionsCompo options;         // date-validation setting, licensee bases of the save
  ContexteRecherche recherche;  // network state of the look-ups
  // Chooses a club among the bases; its ListeBases index, -1 for none. Default: the club picker.
  std::function<int()> choisirClub;
  // Shows the search forms (set up by the window); default: modally.
  std::function<void(TFsaisieZuno&)> montrerZuno;
  std::function<void(TFsaisieZunoDroit&)> montrerZunoDroit;
  // The non-licensed base picker and the Excel parameters dialog (default: modally).
  std::function<void(TFbaseNL&)> montrerBaseNL;
  std::function<void(TFsaisieJoueursExcel&)> montrerParametresExcel;
  // Opens the composition rules editor (Internet and organism login checked); true when shown.
  std::function<bool()> ouvrirEditeurRegles;
  int Tag = 0;                       // 1 after a save, 0 after an abandon
  bool ReagirClubsMultiples = true;  // false: ticking the several-clubs box explains nothing

  // Resets the window and fills it with side s (0 A, 1 X) of the current sheet.
  void PreparerSaisieJoueurs(int equipeSaisie);
  void ChercherParLicence(int ligne);  // Enter in line ligne's licence (0..9)
  void ChercherParNom(int ligne);      // Enter in line ligne's name
  void BTNlancerRechercheZunoJAMouseDown(int ligne, Qt::MouseButton bouton);
  void EffacerLigne(int ligne);
  void ChercherCapitaineParLicence();
  void ChercherCapitaineParNom();
  void BTNzunoCapitaineMouseDown(Qt::MouseButton bouton);
  // Left: the division's rule as a text; other buttons: the rules editor, then the player boxes
  // made editable.
  void BTNlireRegleMouseDown(Qt::MouseButton bouton);
  void CopierCapitaine(int ligne);  // the "Cap" button
  void ValiderNumeroClub();         // Enter in the club number
  void ValiderNumeroEntente();      // Enter in the entente number
  void ValiderNumeroEquipe();       // Enter in the team number
  void ValiderNomClub();            // Enter in the club name
  void BTNclubClick();
  void BTNententeClick();
  void BTNaideLibelleClick();
  void ExcelLicenciesClick();  // the Excel button: one workbook row fills the team
  void BTNbasesClick();        // the bases window, the base list rebuilt after it
  void BTNsauvegardeJoueursClick();
  void BTNabandonJoueursClick();
  // The typical-team button: pick one, place its players, load them by licence.
  void BTNequipeTypeClick();

  using Ligne = LigneJoueurSaisie;
  QLineEdit *champNumeroClub, *champNomClub, *champNumeroEntente, *champNomEntente, *champNumeroEquipe,
      *champLibelleEquipe, *champNomCapitaine, *champPrenomCapitaine, *champNumeroLicenceCapitaine;
  QRadioButton *rbOui, *rbNon;
  QCheckBox *CBforfait, *CBexempt, *CBclubsMultiples;
  QGroupBox* GBregle;
  QPushButton *BTNlireRegle, *BTNclub, *BTNentente, *BTNaideLibelle, *BTNzunoCapitaine;
  QToolButton *BTNbases, *BTNequipeType, *BTNexcel, *BTNsauvegardeJoueurs, *BTNabandonJoueurs;
  QScrollArea* SBjoueurs;
  QWidget* enteteJoueurs;  // the captions of the player columns
  QLabel *LBnumeroClub, *LBnumeroEntente, *LBlicenceCapitaine;
  std::array<Ligne, 10> lignes;
  TFsaisieZuno& Zuno() { return *zuno_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  LignesJoueurs* lignesJoueurs_ = nullptr;  // the lines, as the tournament's team entry has them
  void CBforfaitClick();
  void CBclubsMultiplesClick();
  void AfficherModeLicencies();
  void AfficherModeNonLicencies();
  void AppliquerMode(bool federale);
  void ViderLignesEtCapitaine();
  void AfficherLigne(int k, const CadreJoueur& c);
  SaisieEquipe LireSaisie();
  void EcrireSaisie(const SaisieEquipe& s);
  void Focaliser(const FocusEquipe& f);
  // Reads the boxes, runs the operation, writes the boxes back and moves the focus.
  void Operer(const std::function<FocusEquipe(SaisieEquipe&)>& op);
  // The search forms; the licence picked, empty for none (or nothing shown).
  std::string RechercherNom(const std::string& clubsRecherche, const std::string& nom);
  // The non-licensed picker on that club with that name prefix; the id picked, 0 none.
  int ChoisirNonLicencie(const std::string& club, const std::string& prefixe);
  std::string RechercherBouton(const std::string& clubsRecherche, Qt::MouseButton bouton, bool& montre);

  TDATA& d_;
  TFbases* bases_ = nullptr;
  TFsaisieZuno* zuno_;
  SaisieEquipe saisie_;  // side, absent marks and deferred erasures between two saves
  bool forfaitStocke_ = false;
  bool preparation_ = false;
  std::array<CadreJoueur, 10> cadresPrepares_;  // the lines as the window was prepared
};
