#pragma once
// "Recherche des rencontres par poule": organism kind, organism (or a shortcut of the configured
// organisms), event and division, each asked of the central server; the pools of the divisions
// visited gather in a check list. exec() returns the tag: 1 when pools were confirmed
// (CDSrencontrePoule then holds them), 0 when abandoned. The caller sets Tag before: 0 any number
// of pools, -1 or -2 exactly one.
#include <QDialog>
#include <vector>

#include "server/classeurs/poules.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QTimer;
class TDATA;

class TFcfgRencontrePoule : public QDialog {
  Q_OBJECT
 public:
  TFcfgRencontrePoule(TDATA& d, talvo::ClientZuno& client, QWidget* parent = nullptr);

  int Tag = 0;
  // Read by the caller after closing.
  int idOrganisme = 0;
  std::string libelleEpreuve;

  QComboBox *ComboChoixTypeOrganisme, *ComboChoixOrganisme, *ComboChoixEpreuve, *ComboChoixDivision;
  QGroupBox* RGorga;
  QButtonGroup* boutonsOrga;
  QListWidget* CLB;
  QPushButton *BTNenregistrement, *BTNabandon, *BTNselection;
  QTimer* Timer1;

  // The handlers.
  void Preparer();  // the first tick of Timer1
  void ComboChoixTypeOrganismeChange(int item);
  void ComboChoixOrganismeChange(int item);
  void RGorgaClick(int item);
  void ComboChoixEpreuveChange(int item);
  void ComboChoixDivisionChange(int item);
  void BTNselectionClick();
  void BTNenregistrementClick();
  void BTNabandonClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  std::string Demander(const std::string& service, const std::string& parametres);
  void RemplirEpreuves();
  void RemplirCLB();

  TDATA& d_;
  talvo::ClientZuno& client_;
  std::string motType_, organisme_, idEpreuve_;
  std::vector<talvo::ItemOrganisme> organismes_;
  std::vector<talvo::ItemEpreuve> epreuves_;
  std::vector<talvo::ItemDivision> divisions_;
  std::vector<talvo::ItemPoule> poules_;
};
