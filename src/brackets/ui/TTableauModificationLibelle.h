#pragma once
// The title of a tournament table and the club, entente and team number of each of its teams as
// the bracket shows them. "Enregistrer et fermer" gives them to the table (saved) and closes with
// Tag 1; "fermer sans enregistrer" keeps the old ones (Tag 0). exec() returns the Tag. Without a
// kind chosen the table has no labels: Disponible() is false and the caller opens nothing.
#include <QDialog>

#include "brackets/tableau.h"

class ModeleGrilleTableau;
class QLineEdit;
class QTableView;
class QTextBrowser;
class QToolButton;
class TDATA;

class TTableauModificationLibelle : public QDialog {
  Q_OBJECT
 public:
  TTableauModificationLibelle(TDATA& d, talvo::tableaux::Tableau& t, QWidget* parent = nullptr);
  int Tag = 0;
  bool Disponible() const { return disponible_; }

  void BTNsauvegardeClick();
  void BTNfermerClick();
  talvo::tableaux::LibellesTableau LibellesSaisis() const;

  QToolButton *BTNsauvegarde, *BTNfermer;
  QTextBrowser* PNaide;
  QLineEdit* Etitre;
  QTableView* grille;
  ModeleGrilleTableau* modele;

 private:
  talvo::tableaux::Tableau& t_;
  bool disponible_ = false;
};
