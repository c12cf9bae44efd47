#pragma once
// "Saisie d'une partie": the window in which one game of the current sheet is recorded. It only
// gathers and shows; SaisiePartie checks, stores and says what to do next. The caller sets Tag to
// the game number and shows it modally (exec); nothing is read back.
#include <QDialog>
#include <array>
#include <functional>

#include "entry/saisie_partie.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QRadioButton;
class TDATA;

class TFsaisiePartie : public QDialog {
  Q_OBJECT

 public:
  explicit TFsaisiePartie(TDATA& d, QWidget* parent = nullptr);

  int Tag = 0;  // the game number
  // Redraws the sheet between two games of the continuous entry (AfficherFeuilleActive).
  std::function<void()> AfficherFeuilleActive;
  // Refreshes every public display showing the sheet (after "partie" deleted the game's score).
  std::function<void()> RafraichirEcransSecondaires;

  SaisiePartie& Saisie() { return saisie_; }

  // ---- the window's controls, as the tests and the keypad reach them
  QLabel* PNtitre = nullptr;
  std::array<QRadioButton*, 4> RGforfait{};
  std::array<QRadioButton*, 4> RGabandon{};
  std::array<QLineEdit*, NB_SETS> EditScore{};
  std::array<QLabel*, NB_SETS> Label{};
  QLabel* LBlettresA = nullptr;
  QLabel* LBlettresX = nullptr;
  QLineEdit* EditPoint1 = nullptr;
  QLineEdit* EditPoint2 = nullptr;
  QCheckBox* CBsaisieEncontinu = nullptr;
  QCheckBox* CBdeverrouillage = nullptr;
  QPushButton* BTNabandonSaisiePartie = nullptr;
  QPushButton* BTNeffacerScores = nullptr;
  QPushButton* BTNeffacerManche = nullptr;
  QPushButton* BTNdetruirePartie = nullptr;
  QPushButton* BTNsetParSet = nullptr;

  void PreparerSaisiePartie();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Construire();
  QWidget* ConstruirePave();
  // Fields of the window into SaisiePartie, and back (with the focus it asks for).
  void VersSaisie();
  void DepuisSaisie();
  void Suivre(SuiteFenetre suite);
  void Fermer();
  void ToucheClavier(int touche, const QString& texte);

  void RGforfaitClick(int choix);
  void RGabandonClick(int choix);
  void CBsaisieEncontinuClick();
  void CBdeverrouillageClick();
  void BTNsetParSetClick();
  void BTNeffacerScoresClick();
  void BTNeffacerMancheClick();
  void BTNdetruirePartieClick();
  void BTNabandonSaisiePartieClick();

  TDATA& d_;
  SaisiePartie saisie_;
  QButtonGroup* groupeForfait_ = nullptr;
  QButtonGroup* groupeAbandon_ = nullptr;
  bool PreparationEnCours = false;
  int dernierSet_ = 0;  // set field that last had the focus (0 none)
};
