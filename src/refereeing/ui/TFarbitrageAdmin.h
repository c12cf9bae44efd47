/*
 * Declares the dialog that edits the sheet's referee list: its slots pass the work to admin_, then
 * refresh the grid through modele.
 */
#pragma once
// "administration arbitrage": the stored referee rows of the current sheet edited directly.
#include <QDialog>

#include "bases/bases_clubs.h"
#include "refereeing/arbitrage_feuille.h"

class QPushButton;
class QTableView;
class QToolButton;
class TDATA;
class TFcaracteristiquesArbitre;
class ModeleArbitres;

class TFarbitrageAdmin : public QDialog {
  Q_OBJECT

 public:
  TFarbitrageAdmin(TDATA& d, TFcaracteristiquesArbitre& fiche, QWidget* parent = nullptr);

  void FormShow();
  void BTNplusClick();
  void GrilleDoubleClic(int ligne);

  QTableView* grille = nullptr;
  QToolButton* BTNplus = nullptr;
  QPushButton* BTNfermer = nullptr;
  ModeleArbitres* modele = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // Both references are borrowed, so the sheet data and the referee form must outlive this dialog.
  TDATA& d_;
  TFcaracteristiquesArbitre& fiche_;
  talvo::ArbitresAdmin admin_;
};
