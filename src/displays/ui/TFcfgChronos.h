#pragma once
// Settings of one chronometer (its number is the tag): motive and duration, sheet tab, table,
// size, repeater and monitor, written to TALVO.kcfg when the window closes.
#include <QDialog>
#include <QStringList>

#include "displays/chronometre.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDATA;

class TFcfgChronos : public QDialog {
  Q_OBJECT

 public:
  // onglets: the captions of the main window's sheet tabs, in tab order.
  TFcfgChronos(TDATA& d, int tag, const QStringList& onglets, QWidget* parent = nullptr);

  int Tag;
  // Reads the settings of the chronometer into the fields (what showing the window does).
  void Preparer();
  // The close button: writes the keys, then closes.
  void BTNfermerClick();
  void ChoisirMotif(int index);
  // The trimmed motive once closed (the caption of the chronometer's menu item when not empty).
  QString Motif() const;

  QLabel* PNnumeroChrono;
  QButtonGroup* RGmotif;
  QLineEdit *Emotif, *Eduree, *Etable;
  QComboBox* COMBOonglets;
  QButtonGroup *RGtaille, *RGrepetiteur, *RGecranSecondaire;
  QLabel* LBaide;
  QPushButton* BTNfermer;

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override {}  // left through the close button, Échap and the cross click it

 private:
  TDATA& d_;
  QStringList onglets_;
};
