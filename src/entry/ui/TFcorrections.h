#pragma once
// The organiser's and administrator's corrections of a finished sheet: the results window, the
// match date and the swap of the receiving team.
#include <QDialog>
#include <functional>

#include "platform/ui/champ_date.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDATA;

// "Responsable": erase the last score, re-enter a game, switch the acquired-score mode.
class TFmodificationResultatsOrganisme : public QDialog {
  Q_OBJECT
 public:
  explicit TFmodificationResultatsOrganisme(TDATA& d, QWidget* parent = nullptr);

  // The main window's entries (erase of the last score, game entry in its organiser form, the
  // acquired-score command, the redraw of the active sheet).
  std::function<void()> effacerDernierScore, gestionScoreAcquis, afficherFeuille;
  std::function<void(int)> saisirPartie;

  QPushButton *BTNeffacer = nullptr, *BTNmodifier = nullptr, *BTNscoreAcquis = nullptr,
              *BTNterminer = nullptr;
  QLineEdit* Enropartie = nullptr;

  void BTNeffacerClick();
  void BTNmodifierClick();
  void BTNscoreAcquisClick();

 private:
  TDATA& d_;
};

// "Modification de la date de la rencontre par l'organisme responsable": Tag 1 saved, 0 abandoned.
class TFmodifDateRencontre : public QDialog {
  Q_OBJECT
 public:
  explicit TFmodifDateRencontre(TDATA& d, QWidget* parent = nullptr);
  int Tag = 0;
  QLabel* LBdateActuelle = nullptr;
  talvo::ChampDate* champDateRencontre = nullptr;
  QPushButton *BTNsauvegarderRencontre = nullptr, *BTNabandonRencontre = nullptr;

  void FormShow();
  void BTNsauvegarderRencontreClick();
  void BTNabandonRencontreClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
};

// "Inversion de l'équipe qui reçoit": Tag 1 swapped, 0 closed.
class TFinversionEquipes : public QDialog {
  Q_OBJECT
 public:
  explicit TFinversionEquipes(TDATA& d, QWidget* parent = nullptr);
  int Tag = 0;
  QToolButton *BTNedition = nullptr, *BTNfermer = nullptr;

  void BTNeditionClick();
  void BTNfermerClick();

 private:
  TDATA& d_;
};
