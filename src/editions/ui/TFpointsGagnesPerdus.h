#pragma once
// "Calcul des points": the points won and lost by each player of the current sheet, editable
// before a recalculation, printed, saved as a PDF or mailed. Tag 1: silent use (the grid written
// to a file), Tag 2: shown.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>

#include "core/grille.h"
#include "editions/document.h"
#include "editions/points_gagnes_perdus.h"
#include "platform/status.h"

class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;
class TDATA;
class TFmessagerie;
namespace talvo {
class CoffreSecrets;
}
namespace talvo::editions {
struct ChoixImprimante;
}

class TFpointsGagnesPerdus : public QDialog {
  Q_OBJECT

 public:
  // messagerie: the mail composer of the run ("Envoyer par mail"); coffre: the run's secret store
  // (mail profiles); choix: the run's printer choices.
  TFpointsGagnesPerdus(TDATA& d, TFmessagerie& messagerie, talvo::CoffreSecrets& coffre,
                       talvo::editions::ChoixImprimante& choix, QWidget* parent = nullptr);
  int Tag = 0;

  void RemplirGrillePoints();
  // The computation over what the grid holds; false (told why) when a value is no number.
  bool BTNcalculerClick();
  // Silent use: filled, computed and the grid written to the file.
  talvo::Status AfficherPointsGagnesPerdus(const std::string& fichier, const std::string& titre);
  void BTNimprimerClick();
  void BTNpdfClick();
  void BTNexporterClick();
  // The grid as it shows, row 0 the headings.
  GrilleMemoire Grille() const;

  // Where the print goes (tests give their own; nullptr: the printer of the run's choices).
  talvo::editions::Imprimante* imprimante = nullptr;
  talvo::editions::DocumentApercu GmPreview1;

  QLabel* panel1 = nullptr;
  QLabel* LBonglet = nullptr;
  QLabel* LBnomRencontre = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* Ecoef = nullptr;
  QLabel* LBdates = nullptr;
  QTableWidget* grille = nullptr;
  QToolButton* BTNcalculer = nullptr;
  QToolButton* BTNimprimer = nullptr;
  QToolButton* BTNpdf = nullptr;
  QToolButton* BTNexporter = nullptr;
  QToolButton* BTNfermer = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void VersGrille(const ::Grille& g);
  std::filesystem::path CheminPdf() const;
  bool Calculer(bool signaler);

  TDATA& d_;
  TFmessagerie& messagerie_;
  talvo::CoffreSecrets& coffre_;
  talvo::editions::ChoixImprimante& choix_;
  talvo::EnTetePoints entete_;
  bool rempli_ = false;
};
