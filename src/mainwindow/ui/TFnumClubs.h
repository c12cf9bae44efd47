#pragma once
// "Configuration des clubs usuels": the clubs the installation usually works for, found by a part
// of their name on the central server; the file changes only through "Sauvegarder la fiche".
#include <QDialog>

#include "mainwindow/feuilles_defaut.h"

class QListWidget;
class QTableWidget;
class QToolButton;
class TDATA;

class TFnumClubs : public QDialog {
  Q_OBJECT

 public:
  // requete: the central server's mobile services (RequeteMobile over the run's client)
  TFnumClubs(TDATA& d, talvo::RequeteServeur requete, QWidget* parent = nullptr);
  talvo::RequeteServeur requete;

  void BTNajouterClick();
  void BTNsupprimerClick();
  void BTNsauvegarderClick();
  void BTNabandonClick();
  void ResultatDblClick(int i);
  QListWidget* Resultats() const { return resultats_; }

 private:
  void RemplirGrille();
  TDATA& d_;
  QTableWidget* grille_;
  QListWidget* resultats_;
  QToolButton* abandon_;
};
