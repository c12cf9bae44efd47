#pragma once
// "Saisie du pass équipe de remplacement": one team's server pass and its replacement. The caller
// fills the boxes and sets Tag (1 a listed team, 2 a team entered by hand: its id editable); exec()
// returns 1 saved, -1 destroy this team's passes, 0 abandoned.
#include <QDialog>

class QLineEdit;
class QPushButton;
class TDATA;

class TFsaisiePassEquipe : public QDialog {
  Q_OBJECT
 public:
  explicit TFsaisiePassEquipe(TDATA& d, QWidget* parent = nullptr);

  int Tag = 1;
  QLineEdit *EidDivision, *EidPoule, *ElibelleEquipe, *EidEquipe, *EpassEquipe, *EnewPassEquipe;
  QPushButton *BTNsauvegarder, *BTNdetruire, *BTNabandon;

  void BTNsauvegarderClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override { done(0); }

 private:
  TDATA& d_;
};
