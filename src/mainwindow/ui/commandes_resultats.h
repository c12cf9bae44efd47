#pragma once
// The results exchange with the central server from the main window: the upload of the sheets'
// results and PDFs and its read-back, the results request written to a text file, the results
// recovery into the season's workbooks, the match identifiers of a club, a club's teams and the
// committee lists of clubs whose server record lacks a piece of data.
#include <QObject>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "mainwindow/ui/hote_commandes.h"

class TFidentification;
class TFrecuperationIdentifiants;
class TFrecuperationResultats;
class TFselectionResultatsAremonter;
class TFverificationExportResultats;

class CommandesResultats : public QObject {
  Q_OBJECT

 public:
  CommandesResultats(TDATA& d, HoteCommandes& h);

  void Enregistrer(RegistreCommandes& commandes);

  void ExporterResultatsClick();
  void verificationExportResultatsClick();
  void EnregistrerExportResultats(int mode);
  void recuperationResultatsEtPDF();
  void identifiantsRencontresClick();
  void Identifiantsdesquipesdunclub1Click();
  void ListeParComite(int mode);

  // The pause before a PDF goes (2 seconds); tests skip it.
  std::function<void()> pause;
  // Shows a dialog modally (tests answer it); exec() by default.
  std::function<int(QDialog&)> montrer;
  // What the recovery's picker gives (tests script it); the program's picker by default.
  std::function<void(TFrecuperationResultats&)> preparerRecuperation;

  TFselectionResultatsAremonter* Selection();
  TFverificationExportResultats* Verification();
  TFrecuperationIdentifiants* Identifiants();

 private:
  bool Internet();
  bool IdentificationOrganisme();
  void MontrerVerification();  // tag 3, the panel naming the active sheet
  int Montrer(QDialog& f);
  TDATA& d_;
  HoteCommandes& h_;
  TFidentification* identification_ = nullptr;
  TFselectionResultatsAremonter* selection_ = nullptr;
  TFverificationExportResultats* verification_ = nullptr;
  TFrecuperationIdentifiants* identifiants_ = nullptr;
};
