#pragma once
// "Configuration des règles de compositions des équipes": an organism's composition rules on the
// federation's file server, one row per division, listed, added, modified, duplicated and deleted
// on the detail page, the whole file sent back after each stored change. The window edits a table
// of its own; the binder's rules get the organism's rows back at close and before a print. The
// pages change only through the window's buttons.
#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "entry/regles_editeur.h"
#include "entry/ui/ListeTypesFeuilles.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTimer;
class QToolButton;
class TDATA;

class TFcfgReglesCompoEquipes : public QDialog {
  Q_OBJECT
 public:
  // What the competition and division picker gave; idDivision 0 when it was cancelled.
  struct DivisionChoisie {
    int idDivision = 0;
    std::string libelleEpreuve, libelleDivision;  // code page 1252
  };

  TFcfgReglesCompoEquipes(TDATA& d, const std::string& codeOrganisme, const std::string& nomEmetteur,
                          talvo::TransfertsRegles transferts, QWidget* parent = nullptr);
  ~TFcfgReglesCompoEquipes() override;

  // The competition and division picker of the organism (nothing set: cancelled).
  std::function<DivisionChoisie()> choisirDivision;
  // The national (true) or local sheet picker: the code chosen, 0 for none (default: the pickers).
  std::function<int(bool nationales)> choisirFeuille;
  // The print preview of the organism's rules, the binder's rules merged just before.
  std::function<void()> imprimer;
  int Tag = 0;

  QWidget* myToolBar;  // the tool bar: a row of buttons that never folds away
  QToolButton *BTNajouterFiche, *BTNsupprimerFiche, *BTNmodifierFiche, *BTNdupliquerFiche, *BTNcancel,
      *BTNdetruireReglesServeur, *BTNimprimer, *BTNsauverFiche, *BTNfermer;
  QTabWidget* PC;
  QWidget *liste, *detail;
  QTableWidget* DBGrid;
  QTimer* Timer1;
  // the detail page
  QLineEdit *DBidregleCompo, *DBdescription, *DBcodeOrga, *DBemetteur, *DBidDivision, *DBgenreFeuille,
      *DBtitreCompetition, *DBdivisionRencontre, *DBheure, *DBminutes, *DBpointsRencontre;
  QPushButton* BTNfeuille;
  QLabel* LBgenreFeuille;
  QButtonGroup *DBcomptage, *DBsets, *DBgenre, *DBpositionMeilleurClasseDouble,
      *DBpositionMoinsBonClasseDouble;

  // A switch's group ("non" id 0, "oui" id 1), its box and limit boxes, check boxes, by field.
  QButtonGroup* Interrupteur(const std::string& champ) const;
  QGroupBox* BoiteInterrupteur(const std::string& champ) const;
  QLineEdit* Limite(const std::string& champ) const;
  QCheckBox* Case(const std::string& champ) const;

  void Timer1Timer();
  void MettreAJourBoutonsRegles();
  void InitialiserDetailRegle();
  void BTNajouterFicheClick();
  void BTNmodifierFicheClick();
  void BTNcancelClick();
  void BTNdupliquerFicheClick();
  void BTNsupprimerFicheClick();
  void BTNdetruireReglesServeurClick();
  void BTNimprimerClick();
  void BTNfermerClick();
  void BTNsauverFicheClick();
  void BTNfeuilleClick();
  void ChoisirTypeFeuille(bool nationales);  // option1Click, option2Click
  void DBcomptageClick();

  const talvo::EditeurRegles& Editeur() const { return editeur_; }
  // The working table's row of the grid's current line, -1 for none.
  int LigneCourante() const;

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void ConstruireDetail(QWidget* page);
  void MontrerPage(int page);
  void RemplirGrille();
  std::vector<std::pair<QLineEdit*, const char*>> Boites() const;  // the text boxes and their fields
  void VersBoites();                                               // fiche_ into the controls
  void DesBoites();                                                // the controls into fiche_
  void Colorer();
  void AfficherOrdreParties(bool inconnu);
  void InterrupteurClique(const std::string& champ);
  void VerrouillerPoints(bool verrou);
  void Fusionner();
  DivisionChoisie Choisir();

  TDATA& d_;
  PickersTypesFeuilles pickers_{d_, this};
  talvo::EditeurRegles editeur_;
  std::map<std::string, QButtonGroup*> interrupteurs_;
  std::map<std::string, QLineEdit*> limites_;
  std::map<std::string, QCheckBox*> cases_;
  std::map<std::string, QButtonGroup*> choix_;  // COMPTAGE, SETS, SEXE and the double positions
  talvo::FicheRegle fiche_;
  int ligne_ = -1;  // row of the working table being edited, -1 for a new one
  bool charge_ = false;
  bool changementPageAutorise_ = false;
  bool remplissage_ = false;
};
