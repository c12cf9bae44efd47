#pragma once
// Printing from the main window: the sheet prints (front, back, both, without scores, blank forms)
// sent straight to the printer, and the composition sheets and lists shown in the print window.
#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "drawing/etat_dessin.h"
#include "editions/impression.h"
#include "editions/ui/ImprimanteQt.h"
#include "mainwindow/ui/hote_commandes.h"

class QProgressBar;
class TFeditions;

class CommandesImpression : public QObject, public talvo::editions::HoteImpression {
  Q_OBJECT

 public:
  // Timer1 is stopped while a print runs; the sheets are drawn with the window's drawing state.
  CommandesImpression(TDATA& d, HoteCommandes& h);
  ~CommandesImpression() override;

  // Adds the print handlers of the editions and configuration menus under their names.
  void Enregistrer(RegistreCommandes& commandes);

  // The printer, paper and margins chosen for the run (the run's services); every job's printer
  // is set up from them.
  talvo::editions::ChoixImprimante& Choix() { return choix_; }
  TFeditions& Editions();
  const talvo::editions::ResultatImpression& DerniereImpression() const { return derniere_; }

  // Shows the print window (modal by default; tests give their own).
  std::function<void(TFeditions&)> montrerEditions;
  // The print dialog before a two-sided job (tests give their own).
  std::function<void(QPrinter&)> reglerImprimante;
  // The print dialog of a job whose output file must be asked again; false when cancelled.
  std::function<bool(QPrinter&)> choisirSortie;
  // The printer set-up dialog of "propriétés de l'imprimante"; false when cancelled.
  std::function<bool(QPrinter&)> reglerPage;

  // "propriétés de l'imprimante": the printer and its page set-up, kept for every later job.
  void propritsdelimprimante1Click();

  void ImprimerFeuille(talvo::editions::GenreImpression g);
  void FicheComposition(talvo::editions::MenuCompo m);
  void Liste(int tag);

  // HoteImpression
  void ReglerImprimante() override;
  void AvantImpression() override;
  void Progression(int imprimees, int total) override;
  void ApresImpression() override;
  bool RouvrirClasseur(TDATA& d) override;
  void AfficherFeuilleActive() override;

 private:
  void Montrer(TFeditions& ed);
  bool ChoisirSortie(QPrinter& p);

  TDATA& d_;
  HoteCommandes& h_;
  talvo::editions::ChoixImprimante& choix_;
  QProgressBar* PB = nullptr;
  TFeditions* editions_ = nullptr;
  bool curseur_ = false;
  talvo::editions::ResultatImpression derniere_;
};
