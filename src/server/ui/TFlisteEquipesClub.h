#pragma once
// "Liste des équipes d'un club": a club found on the central server by number, committee or name
// (Enter in the box), and its teams with their phase, division, competition and server team id.
#include <QDialog>
#include <functional>
#include <string>

#include "server/verification.h"

class QLineEdit;
class QProgressBar;
class QTableView;
class TDATA;

namespace talvo {
class ClientZuno;
class ModeleGrilleTextes;
}  // namespace talvo

class TFlisteEquipesClub : public QDialog {
  Q_OBJECT
 public:
  TFlisteEquipesClub(TDATA& d, talvo::ClientZuno& client, QWidget* parent = nullptr);

  // whether a text is a valid club number, and whether a committee code is known (organisms)
  std::function<bool(const std::string&)> numeroValide, comite;
  talvo::GrilleTextes grilleTextes;

  QLineEdit* EnumeroClub;
  QProgressBar* myPB;
  QTableView* grille;

  void Rechercher();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  TDATA& d_;
  talvo::ClientZuno& client_;
  talvo::ModeleGrilleTextes* modele_;
};
