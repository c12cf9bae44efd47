#pragma once
// "Choix de l'épreuve et de la division": the competitions of an organism, then, on a double
// click, the divisions of the chosen one; a double click on a division closes with that choice.
// The caller sets idOrganisme, shows the window modally, then reads idDivision (0: cancelled),
// idEpreuve, libelleEpreuve and libelleDivision. Made once and reused.
#include <QDialog>
#include <string>

#include "server/epreuves_divisions.h"

class QListWidget;
class QToolButton;
class TDATA;

namespace talvo {
class ClientZuno;
}

class TFchoixEpreuveDivision : public QDialog {
  Q_OBJECT
 public:
  TFchoixEpreuveDivision(TDATA& d, talvo::ClientZuno& client, QWidget* parent = nullptr);

 private:
  talvo::ChoixEpreuveDivision choix_;

 public:
  int& idOrganisme = choix_.idOrganisme;
  int& idEpreuve = choix_.idEpreuve;
  int& idDivision = choix_.idDivision;
  std::string& libelleEpreuve = choix_.libelleEpreuve;
  std::string& libelleDivision = choix_.libelleDivision;
  // Empty answers asked again before a list is given up.
  int& essais = choix_.essais;

  QToolButton* BTNfermer;
  QListWidget *ListeEpreuves, *ListeDivisions;

  void ListeEpreuvesDblClick();
  void ListeDivisionsDblClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void Remplir(QListWidget* liste, const std::vector<std::string>& lignes);
};
