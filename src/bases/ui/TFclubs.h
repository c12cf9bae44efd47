#pragma once
// Picker of one club among the bases of the base list: one row per run of entries of the same
// club (its last entry), ticked to choose. BaseChoisie is the chosen ListeBases index, -1 none.
#include <QDialog>

class QListWidget;
class QToolButton;
class TDATA;

class TFclubs : public QDialog {
  Q_OBJECT
 public:
  explicit TFclubs(TDATA& d, QWidget* parent = nullptr);
  int BaseChoisie = -1;

  void AfficherBasesClubs();
  void BTNsauvegardeJoueursClick();
  void BTNabandonJoueursClick();
  QListWidget* SBbases = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
};
