#pragma once
// "Feuille de départage": 3 to 5 teams named, then their encounters, each row's games, sets and
// points typed or read from a sheet's PDF (shown beside), then the result window. The frames are
// made by the window and freed at "nouveau départage" and at closing.
#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>
#include <vector>

#include "displays/departage_saisi.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class TDATA;
class TFcsDepartageParties;

class TFcsDepartage : public QDialog {
  Q_OBJECT
 public:
  explicit TFcsDepartage(TDATA& d, QWidget* parent = nullptr);
  ~TFcsDepartage() override;

  struct CadreEq {
    QWidget* cadre = nullptr;
    QLabel* LBeq = nullptr;
    QLineEdit* Eeq = nullptr;
  };
  struct CadreElem {
    QLabel* LBeq = nullptr;
    QLineEdit *Eparties = nullptr, *Esets = nullptr, *Epts = nullptr;
  };
  struct CadreRencontre {
    QWidget* cadre = nullptr;
    QLabel* LBnroRencontre = nullptr;
    QPushButton *BTNpermutter = nullptr, *BTNpdf = nullptr;
    QLabel* LBpdf = nullptr;
    CadreElem cadreEqA, cadreEqX;
  };

  // How the result window is shown (modally by default; tests give their own).
  std::function<void(TFcsDepartageParties&)> montrerResultat;

  QToolButton *BTNnew, *BTNsuite1, *BTNsuite2, *BTNfermer;
  QButtonGroup* RGnbEq;
  QLineEdit* Etitre;
  QScrollArea* SBrencontres;
  QScrollArea* navigateur;  // the sheet's PDF, page under page
  std::vector<CadreEq> equipes;
  std::vector<CadreRencontre> rencontres;

  void InitialiserSaisie();
  void NombreEquipesClick(int index);  // 0: 3 teams, 1: 4, 2: 5
  void BTNsuite1Click();
  void BTNsuite2Click();
  void BTNnewClick();
  void PermuterEquipes(int rencontre);
  void LireFeuillePDF(int rencontre);
  // A PDF read into an encounter; false (nothing changed) without the expected block.
  bool LireFeuillePDF(int rencontre, const std::filesystem::path& fichier);
  TFcsDepartageParties& Resultat();

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void LibererCadresDepartage();
  std::vector<talvo::RencontreTapee> Tapees() const;
  TDATA& d_;
  QWidget *panneauEquipes_, *panneauRencontres_;
  QVBoxLayout *vEquipes_, *vRencontres_;
  QWidget* pagesPdf_;
  TFcsDepartageParties* resultat_ = nullptr;
};
