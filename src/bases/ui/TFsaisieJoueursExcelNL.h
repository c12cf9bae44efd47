#pragma once
// "Chargement du fichier Excel des non licenciés": the workbook's worksheets ticked and built into
// the base of players without a licence, previewed, a club deleted, the base emptied.
#include <QDialog>
#include <functional>

class QListWidget;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolButton;
class TDATA;
class TFbaseNL;

class TFsaisieJoueursExcelNL : public QDialog {
  Q_OBJECT
 public:
  explicit TFsaisieJoueursExcelNL(TDATA& d, QWidget* parent = nullptr);
  int Tag = 0;
  bool ModeSuppression = false;
  // Shows the picker (default: modally); tests script it.
  std::function<void(TFbaseNL&)> montrerBaseNL;

  void Preparer();  // what each opening does
  void BTNexcelClick();
  void BTNvaliderClick();
  void BTNvoirDonneesClick();
  void BTNsupprimerFicheClick();
  void BTNviderBaseNLClick();
  void LBoxClubsDblClick();
  void AfficherClubsNL();

  QToolButton *BTNsupprimerFiche, *BTNviderBaseNL, *BTNfermer;
  QPushButton *BTNexcel, *BTNvalider, *BTNvoirDonnees, *BTNcocherEquipes, *BTNdecocherEquipes;
  QLineEdit* EfichierExcel;
  QListWidget *CLB, *LBoxClubs;
  QTextEdit* Aide;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
};
