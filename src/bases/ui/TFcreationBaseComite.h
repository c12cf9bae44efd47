#pragma once
// A licensee base built from a workbook's list of licence numbers, every licence asked of the server.
#include <QDialog>
#include <filesystem>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class ServeurLicences;
class TDATA;

class TFcreationBaseComite : public QDialog {
  Q_OBJECT
 public:
  TFcreationBaseComite(TDATA& d, ServeurLicences& serveur, QWidget* parent = nullptr);
  std::filesystem::path FichierExcel;

  void BTNchoixFichierExcelClick();
  void BTNlancerClick();
  QPushButton *BTNchoixFichierExcel, *BTNlancer, *BTNabandonner;
  QLineEdit *EnomFichierExcel, *Eonglet;
  QRadioButton* RGchoix[3];
  QProgressBar* PB;

 private:
  TDATA& d_;
  ServeurLicences& serveur_;
};
