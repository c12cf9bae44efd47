#pragma once
// The windows that write chosen sheets as files (conversion, mailing, FTP publication) share this
// one: the grid of the sheet tabs (caption, editable output name, mark, lock), the output format
// choice and the question on the match id for the file name.
#include <QDialog>
#include <string>
#include <vector>

#include "editions/conversion.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QRadioButton;
class QTableWidget;
class QVBoxLayout;
class TDATA;

namespace talvo::dessin {
struct EtatDessin;
}

class FenetreGrilleFeuilles : public QDialog {
  Q_OBJECT

 public:
  // formatUnique: one format among PDF and HTML (the FTP publication), else four check boxes.
  FenetreGrilleFeuilles(TDATA& d, talvo::editions::OngletsFeuilles& onglets,
                        const talvo::dessin::EtatDessin& e, bool formatUnique, QWidget* parent);

  QTableWidget* grille;
  QCheckBox *CBtalvo = nullptr, *CBpdf = nullptr, *CBxml = nullptr, *CBhtml = nullptr;
  QRadioButton *RBpdf = nullptr, *RBhtml = nullptr;  // RGformatSortie
  QButtonGroup* RGformatSortie = nullptr;
  QButtonGroup* RGidentifiant;
  QRadioButton *RGnon, *RGoui;

  void FormShow();
  void RemplirGrilleFeuilles();
  void RGidentifiantClick();
  // The double click on a row (row from 0 for the first sheet).
  virtual void grilleDblClick(int ligne);

  int Formats() const;  // ticked formats (FormatSortie bits)
  const std::vector<talvo::editions::LigneGrille>& Lignes() const { return lignes_; }
  std::vector<talvo::editions::LigneGrille>& Lignes() { return lignes_; }
  bool AucuneMarque() const;
  void Redessiner();

 protected:
  void showEvent(QShowEvent* e) override;
  // The row's name as edited in column 3.
  std::string NomLigne(int ligne) const;
  QVBoxLayout* racine_;
  QHBoxLayout* barre_;  // the toolbar buttons
  TDATA& d_;
  talvo::editions::OngletsFeuilles& onglets_;
  const talvo::dessin::EtatDessin& etat_;
  std::vector<talvo::editions::LigneGrille> lignes_;
  const char* sansFormat_;  // the warning of the identifier answer without a format
  bool formatUnique_;
};
