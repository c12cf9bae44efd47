#pragma once
// "Construction d'un PAPMR": a multi-match plan built step by step — parameters, teams, the day's
// matches, then the board of tours and tables on which games and referees are dragged — saved and
// reloaded as a construction file (.tmp) and written as a plan base (.kpap). Made once; each
// showing starts a new construction.
#include <QDialog>
#include <QLabel>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "refereeing/papmr_construction.h"

class QButtonGroup;
class QListWidget;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolButton;
class TDATA;
class TFpapmrDouble;

// What can be dragged or dropped on the board.
enum class SortePlateau { CartePartie, CasePartie, CaseArbitre, CarteJoueur, ListeParties, ListeJoueurs };
struct ElementPlateau {
  SortePlateau sorte = SortePlateau::CartePartie;
  int numero = 0;  // game id, slot number or player number
};

// One element of the board: it starts a drag when pressed and takes the drops the window accepts.
class PanneauPlateau : public QLabel {
  Q_OBJECT
 public:
  PanneauPlateau(ElementPlateau e, QWidget* parent);
  ElementPlateau element;
  std::function<bool()> glissable;
  std::function<bool(const ElementPlateau&)> accepte;
  std::function<void(const ElementPlateau&)> depose;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
};

class TFconstructionPAPMR : public QDialog {
  Q_OBJECT
 public:
  explicit TFconstructionPAPMR(TDATA& d, QWidget* parent = nullptr);

  // Hand-ins of the main window: the sheet-type picker (its code, 0 when none), the print preview
  // of a tag, and the choice of a plan of a base (its id, 0 when none).
  std::function<int()> choisirTypeFeuille;
  std::function<void(int)> editer;
  std::function<int()> choisirPlanBase;
  // The doubles dialog (made on first use; tests may set their own answer).
  std::function<std::string(int code)> choisirDoubles;

  talvo::ConstructionPAPMR& Construction() { return c_; }
  bool ParametresValides() const { return parametresOK_; }
  bool EquipesVues() const { return equipesOK_; }
  bool RencontresReparties() const { return repartitionOK_; }

  // What a drop does: the rules of the board; false when the target refuses.
  bool Deposer(const ElementPlateau& source, const ElementPlateau& cible);
  PanneauPlateau* Element(SortePlateau sorte, int numero) const;

  // Handlers
  void BTNchoixTypeFeuilleClick();
  void BTNparametrageOKClick();
  void BTNequipesSuiteClick();
  void BTNrepartitionRencontresSuiteClick();
  void BTNinverserSelectionClick();
  void BTNsauverClick();
  void chargerunPAPMRdeconstructionClick();
  void ChargerunPAPMRdelabaselocale1Click();
  void FixerDoublesClick();
  void LancementAutomatiqueClick();
  void PlacerArbitresClick();
  void editerTableauRencontresClick();
  void EditerPAPMRconstructionClick();
  void TestPAPMRClick();
  void BTNfermerClick() { accept(); }

  // Controls
  QToolButton *BTNcharger, *BTNsauver, *BTNauto, *BTNfermer;
  QMenu *menuCharger, *PMoutils;
  QTabWidget *classeur, *PC;
  QWidget *Pparametrage, *Pequipes, *PrepartitionRencontres, *Pconstruction, *Precapitulation;
  QLineEdit *EnbEquipes, *EnbJournees, *EnroJournee, *EnbTables, *Eaide;
  QPushButton *BTNchoixTypeFeuille, *BTNparametrageOK, *BTNequipesSuite, *BTNrepartitionRencontresSuite,
      *BTNinverserSelection;
  QLabel *LBtypeFeuille, *LBpnRencontres;
  std::array<QLabel*, 12> LBequipe{};
  QButtonGroup *RGarbitrage, *RGarbitreNJok;
  QListWidget* CLBrencontres;
  QScrollArea *SBgauche, *SBdroite, *SBarbitres;
  QPlainTextEdit* memoARB;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  void reject() override {}  // closed by its button only

 private:
  void Nouvelle();
  void ConstruirePlateau();
  void ViderPlateau();
  void RafraichirCase(int s);
  void RafraichirCartes();
  void Aller(int page);
  void PageDemandee(int page);
  void LireSelectionCochee();
  void RemplirParametres();
  bool Etapes();  // the three steps after a load; false when the parameters are refused
  void Ouvertures();

  TDATA& d_;
  talvo::ConstructionPAPMR c_;
  int code_ = 0;
  std::string fichier_;
  bool parametresOK_ = false, equipesOK_ = false, repartitionOK_ = false;
  bool parProgramme_ = false;
  int pageCourante_ = 0;
  TFpapmrDouble* doubles_ = nullptr;
  QWidget *tours_ = nullptr, *parties_ = nullptr, *joueurs_ = nullptr;
  std::vector<PanneauPlateau*> cases_, arbitres_, cartes_, cartesJoueurs_;
  PanneauPlateau *zoneParties_ = nullptr, *zoneJoueurs_ = nullptr;
};
