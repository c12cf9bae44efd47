#pragma once
// "Modification des identifiants": the server identifiers of the current sheet beside those of a
// reference sheet of the binder, and their copy by an organism administrator. exec() returns the
// tag: 1 when the identifiers were copied.
#include <QDialog>
#include <array>

#include "server/classeurs/identifiants.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TDATA;

namespace talvo {
struct EtatConnexion;
}

class TFmodificationID : public QDialog {
  Q_OBJECT
 public:
  // identifier: the login window with Tag 0, its tag.
  TFmodificationID(TDATA& d, talvo::ClientZuno& client, talvo::EtatConnexion& etat,
                   std::function<int()> identifier, bool internet, QWidget* parent = nullptr);

  int Tag = 0;
  // The boxes in the order of IdentifiantsFeuille: the current sheet, then the reference (names S).
  std::array<QLineEdit*, 11> courante{}, reference{};
  QComboBox* ComboChoixFeuille;
  QPushButton* Button2;

  void ComboChoixFeuilleClick(int index);
  void Button2Click();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
  talvo::ClientZuno& client_;
  talvo::EtatConnexion& etat_;
  std::function<int()> identifier_;
  bool internet_;
  talvo::IdentifiantsFeuille courante_, reference_;
  bool choisie_ = false;
};
