#pragma once
// "Transformer feuille non ZUNO en feuille ZUNO par poule": the sheets of the multi-match plan in
// use that have no server match yet, the matches of one pool of the server, the links the user
// makes by dragging a tab onto a match (or a match back onto the tabs), and the linking, after
// which the plan follows its sheets. The window runs on its own once shown (its timer's first
// tick); exec() returns the tag: 1 when a sheet was linked.
#include <QDialog>
#include <functional>

#include "server/classeurs/liaison_plan_poule.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;
class TDATA;

class TFupdrageZUNOpoule : public QDialog {
  Q_OBJECT
 public:
  TFupdrageZUNOpoule(TDATA& d, talvo::ClientZuno& client, QWidget* parent = nullptr);

  int Tag = 0;
  // The pool search for one pool (tag -2), CDSrencontrePoule filled; its tag, 0 when abandoned.
  std::function<int()> choisirPoule;
  // The main window's tab of that PLACEonglet made active, its sheet current.
  std::function<void(int)> activer;

  QPushButton *BTNrecherche, *BTNlancerRecherche, *BTNstop, *BTNlancerZUNO, *BTNfermer;
  QLabel* LBpoule;
  QGroupBox* GBdates;
  QDateEdit *DTPdebut, *DTPfin;
  QProgressBar* myPB;
  QTableWidget *grilleOnglets, *grille;
  QTimer* Timer1;

  void Timer1Timer();
  void BTNrechercheClick();
  void BTNlancerRechercheClick();
  void BTNstopClick();
  // A tab row dropped on a match row (after the question), a match row dropped on the tabs.
  void DeposerOnglet(int ligneOnglet, int ligneRencontre);
  void DeposerRencontre(int ligneRencontre);
  void BTNlancerZUNOClick();
  const talvo::ModeleLiaisons& Liaisons() const { return liaisons_; }
  const std::vector<talvo::OngletPlanPoule>& Onglets() const { return onglets_; }
  // "Fermer", Escape and the title bar: asks first when links wait for "Mise au format ZUNO".
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void RemplirGrille();
  // A request asked again while refused, three tries at most, the stop button shown meanwhile;
  // nothing when the stop button was pressed.
  std::optional<std::string> Repeter(const std::function<std::string()>& requete, bool tantQueVide);

  TDATA& d_;
  talvo::ClientZuno& client_;
  talvo::ModeleLiaisons liaisons_;
  std::vector<talvo::OngletPlanPoule> onglets_;
  std::string lien_;
  bool arret_ = false;
};
