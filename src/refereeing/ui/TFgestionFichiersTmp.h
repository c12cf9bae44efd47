#pragma once
// "Gestion des fichiers temporaires des PAPMR": the day files of TALVOtemporaire in a check list;
// the ticked ones described and deleted one by one after a confirmation.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class TDATA;

class TFgestionFichiersTmp : public QDialog {
  Q_OBJECT
 public:
  explicit TFgestionFichiersTmp(TDATA& d, QWidget* parent = nullptr);

  QLabel* LBbandeau;
  QListWidget* CLBfichiers;
  QPushButton *BTNdetruire, *BTNfermer;

  void Remplir();
  void Detruire();

 private:
  TDATA& d_;
};
