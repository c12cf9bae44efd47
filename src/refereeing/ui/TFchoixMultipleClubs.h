#pragma once
// "Choix multiple Clubs": one row per club base file on the disk, ticked to choose at most
// nbMaxClubs clubs. exec() returns 1 when validated (ClubsChoisis holds the club numbers in row
// order), 0 when abandoned.
#include <QDialog>
#include <string>
#include <vector>

class QPushButton;
class QVBoxLayout;
class TDATA;
class TFcadreBaseLicencies;

class TFchoixMultipleClubs : public QDialog {
  Q_OBJECT
 public:
  explicit TFchoixMultipleClubs(TDATA& d, QWidget* parent = nullptr);

  int nbMaxClubs = 0;
  int Tag = 0;
  std::vector<std::string> ClubsChoisis;
  std::vector<TFcadreBaseLicencies*> cadres;
  QPushButton *BTNvalider, *BTNabandon;

  // The rows of the base list rebuilt (done at show).
  void Remplir();
  void BTNvaliderClick();
  void BTNabandonClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override { BTNabandonClick(); }

 private:
  TDATA& d_;
  QVBoxLayout* liste_;
};
