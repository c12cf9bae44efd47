#pragma once
// "Identification organisme": an organiser's login for an organism (or a club number for the team
// passes). exec() returns the tag: 1 accepted with rights on the code, -1 abandoned. A refused
// attempt leaves the window open. The login and the code stay between showings, the password not.
#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TDATA;

namespace talvo {
class ClientZuno;
struct EtatConnexion;
}  // namespace talvo

class TFidentificationZudorud : public QDialog {
  Q_OBJECT
 public:
  TFidentificationZudorud(TDATA& d, talvo::ClientZuno& client, talvo::EtatConnexion& etat,
                          QWidget* parent = nullptr);

  int Tag = 0;
  QLineEdit *Elogin, *Epassword, *EcodeOrga;
  QCheckBox* CBmdp;
  QPushButton *BTNidentification, *BTNabandon;

  void BTNidentificationClick();
  void BTNabandonClick();

  // The identifiant and the code the boxes hold: one use of the window (the team passes) keeps its
  // own apart and gives the boxes back as the other (the organism login) left them.
  struct Saisies {
    QString login, code;
  };
  Saisies Garder() const;
  void Remettre(const Saisies& s);

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override { BTNabandonClick(); }

 private:
  TDATA& d_;
  talvo::ClientZuno& client_;
  talvo::EtatConnexion& etat_;
};
