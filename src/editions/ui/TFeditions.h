#pragma once
// The print-preview window of every document but the match sheet: the caller sets Tag (and the
// mode fields), then shows it; half a second later the document of the tag is drawn. The user
// pages through it, zooms, sets the copies and prints all pages or the page shown.
#include <QDialog>
#include <QPoint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drawing/frais_pdf.h"
#include "editions/compo_imprimee.h"
#include "editions/departage_imprime.h"
#include "editions/document.h"
#include "editions/fiches_parties.h"
#include "editions/porte_hyper_editions.h"
#include "editions/ui/ImprimanteQt.h"

class QLabel;
class QProgressBar;
class QRubberBand;
class QSpinBox;
class QTimer;
class QToolButton;
class ApercuPages;
class TFchoixEditionFichesParties;
class TDATA;

// The sheet tabs of the main window, as the job over every tab uses them.
struct OngletsFeuillesEditions {
  std::function<int()> nombre;            // number of sheet tabs
  std::function<int()> actif;             // index of the active tab
  std::function<void(int)> selectionner;  // selects tab k, which makes its sheet current
  std::function<void()> afficherFeuille;  // redraws the active sheet in the main window
};

class TFeditions : public QDialog {
  Q_OBJECT

 public:
  // choix: the printer choices of the run (every print window of the run shares them); hyper: the
  // open hyper-binder, whose active member numbers the printed sheets.
  TFeditions(TDATA& d, talvo::editions::ChoixImprimante& choix, talvo::editions::PorteHyperEditions& hyper,
             QWidget* parent = nullptr);

  // Caller protocol
  int Tag = 0;
  int modeCompo = 0;
  std::string codeOrga;
  int formatDoubles = 0;
  // What the callers of the expense sheet and the match-identifier grid hand over.
  talvo::dessin::TextesFrais textesFrais;
  talvo::editions::GrilleTextes grilleIdentifiants;
  // The grid of the plan picker, printed by document 35.
  talvo::editions::GrilleTextes grillePlan;
  int nbExemplaires = 1;
  bool editionToutesFeuilles = false;
  int echelleImprimante = 100;  // printer scale setting of the main window
  OngletsFeuillesEditions onglets;

  talvo::editions::DocumentApercu& Document() { return doc_; }
  talvo::editions::TcompoJoueurs& Compo() { return compo_; }
  // The printer choices of the run.
  talvo::editions::ChoixImprimante& Choix() { return choix_; }
  // The print dialog (printer or PDF file); false when cancelled (tests give their own).
  std::function<bool(QPrinter&)> dialogueImpression;
  const talvo::editions::ResultatImpression& DerniereImpression() const { return derniere_; }

  void AppliquerNombreExemplaires(int edition);
  void MontrerExemplaires(int n);  // the copies counter
  void MettreAJourBoutonsApercu();
  void ChoisirEdition();

  // Documents drawn by their callers before showing the window with Tag 1.
  void EditerRecapitulatifCompositions(const std::vector<std::string>& cles);
  // The tie-break documents, the copies of edition 32 for the binder's (shown as used).
  void EditerDepartage(const std::vector<talvo::FeuilleDepartage>& feuilles,
                       const std::vector<talvo::LigneDepartage>& classement);
  void EditerDepartageSaisi(const std::string& titre, const std::vector<talvo::RencontreTapee>& rencontres,
                            const std::vector<talvo::LigneDepartage>& classement);
  void EditerFichesPartiesPAPMR();
  // The documents of a multi-match day (the grids built by the plan print window).
  void EditerFeuilleDeRoutePAPMR(const talvo::editions::GrilleTextes& grille);
  void EditerRecapitulatifArbitragesPAPMR(const talvo::editions::GrilleTextes& grille,
                                          const std::filesystem::path& fichierJournee);
  void EditerFichesCompoPAPMR();

  // The options dialog of the game sheets (created once); shown modally by default, tests give
  // their own. Its Tag says confirmed (1) or abandoned (0).
  TFchoixEditionFichesParties& ChoixFiches();
  std::function<void(TFchoixEditionFichesParties&)> montrerChoixFiches;

  // Handlers
  void Timer1Timer();
  void BTNfirstClick();
  void BTNprecedentClick();
  void BTNsuivantClick();
  void BTNlastClick();
  void BTNzoomMoinsClick();
  void BTNzoomPlusClick();
  void UpDown1Click();
  void outeslespages1Click();
  void Lapagecourante1Click();
  void BTNimprimerPageUniqueClick();
  void proprietesImprimanteClick();
  void BTNcreerDiapoClick();
  void BTNfermerClick();

  // Controls, for the tests and the tool bar look
  QToolButton *BTNcreerDiapo, *BTNfirst, *BTNprecedent, *BTNsuivant, *BTNlast, *BTNzoomMoins, *BTNzoomPlus,
      *proprietesImprimante, *BTNimprimer, *BTNimprimerPageUnique, *BTNfermer;
  QLabel *Label1, *LBnbExemplaires;
  QSpinBox* UpDown1;
  QProgressBar* PB;
  QTimer* Timer1;
  ApercuPages* GmPreview1;
  QRubberBand* rectangleCapture;
  bool captureArmee = false, captureEnCours = false;
  QPoint debutCapture, finCapture;  // page pixels of the preview
  // Name typed in the save dialog of a slide; nothing when cancelled (tests give their own).
  std::function<std::optional<std::filesystem::path>()> choisirNomDiapo;
  void GmPreview1MouseDown(QPoint p);
  void GmPreview1MouseMove(QPoint p);
  void GmPreview1MouseUp(QPoint p);

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void done(int r) override;

 private:
  void Imprimer(int de, int a);
  void EditionToutesFeuilles();
  void FichesPartiesChoix();
  void FichesPartiesSerie(bool inverse);
  void FichesPartiesDoubles();
  bool MontrerChoixFiches();
  talvo::editions::ContexteFiche Contexte() const;
  void MontrerPage();
  bool DialogueImpression(QPrinter& p);
  // The PDF file a print to a file offers for the document drawn (NomDocument).
  void Nommer(const std::string& sorte, bool deLaFeuille = false);

  TDATA& d_;
  talvo::editions::DocumentApercu doc_;
  talvo::editions::TcompoJoueurs compo_;
  talvo::editions::ChoixImprimante& choix_;
  talvo::editions::PorteHyperEditions& hyper_;
  talvo::editions::ResultatImpression derniere_;
  TFchoixEditionFichesParties* choixFiches_ = nullptr;
  QWidget* barre_ = nullptr;
};
