#pragma once
// "Configuration des feuilles par défaut": the stored default sheets per team in a grid, the teams
// of a club found on the central server, one team configured through the sheet configuration
// dialog, and every row destroyed at the start of a season.
#include <QDialog>
#include <vector>

#include "mainwindow/feuilles_defaut.h"

class QComboBox;
class QLineEdit;
class QTableWidget;
class TDATA;
class TFsaisieConfig;

class TFcfgFeuillesDefaut : public QDialog {
  Q_OBJECT

 public:
  // requete: the central server's mobile services (RequeteMobile over the run's client)
  TFcfgFeuillesDefaut(TDATA& d, TFsaisieConfig& saisie, talvo::RequeteServeur requete,
                      QWidget* parent = nullptr);
  // the central server's mobile services; empty until the server client is there
  talvo::RequeteServeur requete;

  void BTNrechercheClick();
  void BTNdetruireClick();
  // double click on grid row i (from 0, below the titles)
  void grilleDblClick(int i);
  const std::vector<talvo::LigneDefaut>& Lignes() const { return lignes_; }

 private:
  void RemplirGrille();
  TDATA& d_;
  TFsaisieConfig& saisie_;
  std::vector<talvo::LigneDefaut> lignes_;
  QTableWidget* grille;
  QLineEdit* EnumeroClub;
  QComboBox* CBchoixClub;
};
