#pragma once
// The dialogs of the mail, FTP and proxy profiles (TFsmtp, TFftp, TFproxy), one class: a list of
// the profiles by server, a detail page, and the tool bar of the editing cycle. Passwords are typed
// masked, go to the secret store, and the list shows "********" for each.
#include <QDialog>
#include <map>
#include <string>

#include "core/fichiers_config.h"

class QCheckBox;
class QLineEdit;
class QTableWidget;
class QTabWidget;
class QToolButton;
class TDATA;

class TFprofils : public QDialog {
  Q_OBJECT

 public:
  TFprofils(TDATA& d, talvo::Profil p, talvo::CoffreSecrets& coffre, QWidget* parent = nullptr);

  void BTNajouterClick();
  void BTNmodifierClick();
  void BTNsauvegarderClick();
  void BTNabandonnerClick();
  void BTNsupprimerClick();
  bool Edition() const { return edition_; }
  // row of the table under the list's selection, -1 when none
  int LigneCourante() const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  void RemplirListe(int ligneChoisie = -1);
  void MontrerFiche(int ligne);
  void Etat(bool edition);
  TDATA& d_;
  talvo::Profil p_;
  talvo::CoffreSecrets& coffre_;
  bool edition_ = false;
  int ligneEditee_ = -1;
  std::vector<int> lignes_;
  QTabWidget* pages_;
  QTableWidget* liste_;
  QWidget* detail_;
  std::map<std::string, QToolButton*> boutons_;
  std::map<std::string, QCheckBox*> coches_;
  std::map<std::string, QLineEdit*> boites_;
};
