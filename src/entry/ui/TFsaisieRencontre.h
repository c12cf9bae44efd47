#pragma once
// The match header dialog of the current sheet. The caller sets the caption and Tag (2: validate
// only; anything else: full save) and calls exec(), which returns the tag: 0 abandoned, 1 saved or
// validated. Created once and reused; the controls keep their last values between showings.
#include <QDialog>
#include <QGroupBox>
#include <vector>

#include "entry/entete.h"
#include "platform/ui/champ_date.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TDATA;

// A titled box of exclusive radio buttons, one column per item unless told; ItemIndex -1: none.
class GroupeRadio : public QGroupBox {
  Q_OBJECT
 public:
  GroupeRadio(const QString& titre, const QStringList& items, int colonnes, QWidget* parent);
  int ItemIndex() const;
  void SetItemIndex(int i);  // no click reaction
  void SetItems(const QStringList& items);
  QString ItemText(int i) const;
  int Count() const;

 signals:
  void Clicked(int index);  // a click by the user

 private:
  QButtonGroup* boutons_;
  int colonnes_;
};

class TFsaisieRencontre : public QDialog {
  Q_OBJECT
 public:
  TFsaisieRencontre(TDATA& d, ContexteEntete& contexte, QWidget* parent = nullptr);

  int Tag = 0;
  DernieresRencontres Dernieres;  // set by the binder builders from the server

  // Controls, named as the program names them.
  QLineEdit *champLieuRencontre, *EsaisieOrganisme, *champLigueRencontre, *champHeure, *champMinutes,
      *champDivisionRencontre, *champPouleRencontre, *champNumeroJournee, *champTour, *champPhase,
      *champtitreGeneral, *champPointsRencontre, *EidentifiantRencontre, *Eregle;
  QLabel* LBorganisme;
  talvo::ChampDate* champDateRencontre;
  GroupeRadio *RGorga, *RGrencontreVORK, *RGjourTour, *RadioGroupNiveau, *RadioGroupTypeRencontre, *RGmanches,
      *RGcomptage, *RGscoreAcquis;
  QPushButton *BTNlireRegle, *BTNsauvegarderRencontre, *BTNabandonRencontre;
  QGroupBox *GBidentifiant, *GBcomptage;
  QScrollArea* Defilement;  // the fields, above the two buttons

  void FormShow();
  void RemplirCartoucheRencontre();
  void completerOrga();
  void BTNsauvegarderRencontreClick();
  void BTNabandonRencontreClick();
  void BTNlireRegleClick();
  void RGcomptageClick(int item);
  void RGrencontreVORKClick(int item);
  void RGorgaClick(int item);
  void champPointsRencontreExit();
  void champHeureExit();
  void champMinutesExit();
  void champDateRencontreChange();
  void champDivisionRencontreChange();
  void champPouleRencontreChange();
  void EsaisieOrganismeExit();

  // The controls as the logic sees them, and back.
  ChampsEntete Lire() const;
  void Ecrire(const ChampsEntete& c);

 public slots:
  void reject() override;  // Escape does not close it

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  void Afficher(const ChampsEntete& c);  // visibility, enabling, colours
  void AjusterTaille();                  // the fields' height, within the screen
  void Focus(FocusEntete f);
  void QuitterTemps(QLineEdit* champ, bool minutes);  // hours or minutes field left
  TDATA& d_;
  ContexteEntete& contexte_;
  ChampsEntete champs_;
  bool enCours_ = false;  // a handler is showing a message
};
