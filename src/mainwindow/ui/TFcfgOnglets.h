#pragma once
// "Configuration des onglets": the look of the sheet-tab strip changed in place as the user
// clicks, saved into onglets.kcfg when the window closes, however it closes.
#include <QDialog>
#include <functional>

#include "mainwindow/onglets_config.h"

class BandeOnglets;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class TDATA;

class TFcfgOnglets : public QDialog {
  Q_OBJECT

 public:
  // placer: puts the strip on top or at the left of the page, and lays the page out again.
  TFcfgOnglets(TDATA& d, BandeOnglets& bande, std::function<void(bool gauche)> placer,
               QWidget* parent = nullptr);
  talvo::SaisieOnglets Saisie() const;

 protected:
  void done(int r) override;

 private:
  void Position(bool gauche);
  void Angle(bool oui);
  void Espace(bool oui);
  void Centrer(bool oui);
  void LargeurVariable(bool oui);
  void MultiLignes(bool oui);
  TDATA& d_;
  BandeOnglets& bande_;
  std::function<void(bool)> placer_;
  bool enregistre_ = false;
  QRadioButton *enHaut_, *aGauche_;
  QGroupBox *groupeHaut_, *groupeGauche_;
  QCheckBox *biseau_, *espaceHaut_, *centrerHaut_, *variable_, *multi_, *espaceGauche_, *centrerGauche_;
  QLineEdit *espaceTexte_, *largeur_, *largeurGauche_;
};
