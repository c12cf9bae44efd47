#pragma once
// "Préparation d'une compétition multi-rencontres hors ZUNO": the pool's teams named by hand in
// twelve frames (club chosen among the club bases, team number, rank in the pool), then one sheet
// per match of the plan in use built on the sheet just created, and the day file written.
// exec() returns Tag: 1 built, 0 abandoned.
#include <QDialog>
#include <QFrame>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "refereeing/papmr_hors_zuno.h"

class QLineEdit;
class QToolButton;
class TDATA;
class TFchoixMultipleClubs;

// One team: club name and number (read-only), team number and rank typed, the short club name
// hidden, and the button that adds the club once more.
class TFcadreClubPAPMR : public QFrame {
  Q_OBJECT
 public:
  explicit TFcadreClubPAPMR(QWidget* parent = nullptr);
  QLineEdit *nomClub, *numeroClub, *EnroEquipe, *EnumeroPoule, *EclubCourt;
  QToolButton* BTNdupliquerClub;
  void Vider();
  talvo::EquipeHorsZuno Equipe() const;
};

class TFpapMRhorsZUNO : public QDialog {
  Q_OBJECT
 public:
  explicit TFpapMRhorsZUNO(TDATA& d, QWidget* parent = nullptr);

  int Tag = 0;
  int nbEquipes = 0;
  int nbClubs = 0;
  std::filesystem::path fichierJournee;
  std::vector<std::string> ClubsChoisis;
  std::array<TFcadreClubPAPMR*, 12> cadreEquipe{};
  QToolButton *BTNrechercheClubs, *BTNconstruire, *BTNabandon;

  // Tests give their own: the club picker shown, the tab colour (nothing: cancelled), the print of
  // the pool sheet.
  std::function<void(TFchoixMultipleClubs&)> montrerChoixClubs;
  std::function<std::optional<int>()> choisirCouleur;
  std::function<void()> imprimerPoule;

  void FormShow();
  void BTNrechercheClubsClick();
  void RemplirCadres();
  void DupliquerClub(int k);  // frame k from 0
  void BTNconstruireClick();
  void BTNabandonClick();
  const talvo::JourneeHorsZuno& Journee() const { return journee_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override { BTNabandonClick(); }

 private:
  void Cacher();
  TDATA& d_;
  TFchoixMultipleClubs* choix_ = nullptr;
  talvo::JourneeHorsZuno journee_;
};
