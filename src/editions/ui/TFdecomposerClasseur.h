#pragma once
// "Décomposer un classeur": one frame per sheet of the open binder with its teams, division and
// pool (grey) and the binder code to type (white); Enter copies a code into the next frame. The
// split writes one binder per code beside the source. Created once and reused; exec() returns the
// tag: 1 when every split binder was written, 0 otherwise.
#include <QDialog>
#include <QFrame>
#include <vector>

class QLabel;
class QLineEdit;
class QScrollArea;
class QToolBar;
class QToolButton;
class TDATA;

class TcadreDecomposerClasseur : public QFrame {
  Q_OBJECT

 public:
  explicit TcadreDecomposerClasseur(QWidget* parent);

  QLineEdit *EequipeA, *EnumeroEquipeA, *EequipeX, *EnumeroEquipeX, *EdivisionPoule, *EcodeClasseur;
  QLabel* LBid;
};

class TFdecomposerClasseur : public QDialog {
  Q_OBJECT

 public:
  explicit TFdecomposerClasseur(TDATA& d, QWidget* parent = nullptr);

  int Tag = 0;
  QLabel* PNaide;
  QScrollArea* SB;
  QToolBar* myToolBar;
  QToolButton *BTNgo, *BTNfermer;

  int NombreCadres() const { return static_cast<int>(cadres_.size()); }
  // Frame n (1-based).
  TcadreDecomposerClasseur* Cadre(int n) const { return cadres_.at(static_cast<size_t>(n - 1)); }

  void FormShow();
  void CodeClasseurSuivant(QLineEdit* edit);
  void ViderCadresDecomposition();
  void BTNgoClick();
  void BTNfermerClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
  QWidget* contenu_;
  std::vector<TcadreDecomposerClasseur*> cadres_;
};
