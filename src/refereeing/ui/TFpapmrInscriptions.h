#pragma once
// "PAPMR - construction à partir d'un fichier d'inscriptions": the workbook of registrations read
// (Tag = mode 0, 1 or 2), the teams put into pools, a plan and a colour for each pool, the team
// order of each pool by dragging its team panels, the shared match and referee blocks, then the
// binders and day files made on the last page. Each page is validated in turn; the window closes
// itself at the end of the creation.
#include <QDialog>
#include <QLabel>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "refereeing/papmr_inscriptions.h"

class QGroupBox;
class TFeditions;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QToolButton;
class TDATA;
struct ChampsEntete;
struct ChampsJA;

// A team of the pool being ordered: its position (Tag) never moves, captions are exchanged by
// dragging one panel onto another.
class PanneauEquipeInscrite : public QLabel {
  Q_OBJECT
 public:
  PanneauEquipeInscrite(int tag, QWidget* parent);
  int Tag;

 signals:
  void Depose(int source, int cible);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
};

// The mode-2 parameters as the Excel import dialog gives them.
struct ParametresExcelInscriptions {
  std::string fichier, feuille, debut, fin;
};

class TFpapmrInscriptions : public QDialog {
  Q_OBJECT
 public:
  // editions: the print window of the run (the plan choice prints its list there).
  TFpapmrInscriptions(TDATA& d, int tag, TFeditions& editions, QWidget* parent = nullptr);

  int Tag;

  // What the main window gives: the mode-2 dialog (nothing when abandoned), the downloads of the
  // missing licensee bases, the plan choice (the plan's id, 0 abandoned), a colour (nothing when
  // cancelled), the match-header and referee dialogs (nothing when abandoned), the creation host.
  std::function<std::optional<ParametresExcelInscriptions>()> saisirParametresExcel;
  std::function<void(const std::vector<std::string>&)> telechargerBases;
  std::function<int()> choisirPlan;
  std::function<std::optional<int>(int)> choisirCouleur;
  std::function<std::optional<ChampsEntete>()> saisirRencontre;
  std::function<std::optional<ChampsJA>()> saisirJA;
  talvo::inscriptions_papmr::HoteCreationInscriptions hote;

  QToolButton *BTNcharger, *BTNvalidationPage, *BTNfermer;
  QLabel* LBaide;
  QTabWidget* PC;
  QTableWidget *grilleImport, *grilleEquipes, *grillePAPMR, *grilleOrdre;
  QWidget* PNordre;
  QScrollArea* SBplacement;
  QPlainTextEdit *MemoOrdre, *Memo;
  QGroupBox *GBrencontre, *GBja;
  QToolButton *BTNrencontre, *BTNsaisieJA;
  QLineEdit *champLieuRencontre, *champLigueRencontre, *champDateRencontre, *champHeureRencontre,
      *champDivisionRencontre, *champPouleRencontre, *champNiveauRencontre, *champGenreRencontre,
      *champNumeroJournee, *champPhase, *champComptage, *champManches, *champPointsRencontre, *champOrganisme,
      *champIDorganisme, *champScoreAcquis, *Etitre;
  QLineEdit *champJAclub, *champJAnumeroClub, *champJAnom, *champJAprenom, *champJAnumerolicence,
      *ChampJAemail;

  void FormShow();
  void AfficherAidePage();
  void BTNchargerClick();
  void BTNvalidationPageClick();
  void BTNfermerClick();
  void grilleEquipesCellClick(int ligne, int colonne);
  void grillePAPMRClick(int ligne, int colonne);
  void grilleOrdreClick(int ligne, int colonne);
  void PanneauEquipeDragDrop(int source, int cible);
  void AfficherRencontresOrdre();
  void BTNrencontreClick();
  void BTNsaisieJAClick();
  // A tab clicked: the page rules, page 3 kept while a pool is being ordered.
  void PCChange(int page);

  // The panels of the pool being ordered, by position (1..n).
  std::vector<PanneauEquipeInscrite*> Panneaux() const { return panneaux_; }
  talvo::inscriptions_papmr::SessionInscriptions& Session() { return s_; }
  const talvo::inscriptions_papmr::ReglagesRencontreInscriptions& Reglages() const { return r_; }

  bool importFait = false, poulesValidees = false, papmrSaisis = false, couleursSaisies = false,
       ordreEnCours = false, ordreValide = false, rencontreSaisie = false, jaSaisi = false;
  int pagePrecedente = 0;

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override {}  // closed by its button only

 private:
  void AllerPage(int page);
  void RemplirGrilleImport();
  void RemplirGrilleEquipes();
  void RemplirGrillePoules();
  void RemplirGrilleOrdre();
  void ValiderPage1();
  void ValiderPage2();
  void ValiderPage3();
  void ValiderPage4();
  void AfficherReglages();
  void Progres(const std::string& ligne);
  TDATA& d_;
  TFeditions& editions_;
  QToolBar* barre_ = nullptr;
  talvo::inscriptions_papmr::SessionInscriptions s_;
  talvo::inscriptions_papmr::ReglagesRencontreInscriptions r_;
  std::vector<PanneauEquipeInscrite*> panneaux_;
  int pouleOrdre_ = -1;      // row of the pool being ordered
  int dernierePoule_ = -1;   // the last pool opened on page 3
  bool changement_ = false;  // a page change of our own
  bool editionPoule_ = false;
};
