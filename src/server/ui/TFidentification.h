#pragma once
// "Identification": a login and password of the central server, or a team pass alone, before the
// results upload. exec() returns the tag: 1 login accepted, 2 team pass given, -1 abandoned or
// the server too slow. The boxes are emptied at each showing.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TDATA;

namespace talvo {
class ClientZuno;
struct EtatConnexion;
}  // namespace talvo

class TFidentification : public QDialog {
  Q_OBJECT
 public:
  TFidentification(TDATA& d, talvo::ClientZuno& client, talvo::EtatConnexion& etat,
                   QWidget* parent = nullptr);

  int Tag = 0;
  long limiteMs = 15000;  // Timer1: the longest a login request may last

  QLineEdit *Eidentifiant, *Epassword, *EpassEquipe;
  QCheckBox* CBmdp;
  QPushButton *BTNidentification, *BTNabandon;

  void BTNidentificationClick();
  void BTNabandonClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override { BTNabandonClick(); }

 private:
  void Masquer();
  TDATA& d_;
  talvo::ClientZuno& client_;
  talvo::EtatConnexion& etat_;
};
