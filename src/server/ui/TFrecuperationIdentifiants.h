#pragma once
// "Récupération des identifiants des rencontres (site web du club)": the matches of a club's
// teams between two dates with the server's match ids, printed or saved as a worksheet.
#include <QDialog>
#include <functional>

#include "server/listes_serveur.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QTableView;
class QToolButton;
class QWidget;
class TDATA;

namespace talvo {
class EtatReseau;
class ClientZuno;
class ModeleGrilleTextes;
}  // namespace talvo

class TFrecuperationIdentifiants : public QDialog {
  Q_OBJECT
 public:
  // client and reseau: the run's central server client and network state.
  TFrecuperationIdentifiants(TDATA& d, talvo::ClientZuno& client, const talvo::EtatReseau& reseau,
                             QWidget* parent = nullptr);

  // the print preview of the grid (tag 7); set by the caller
  std::function<void(const talvo::GrilleTextes&)> imprimer;
  talvo::GrilleTextes grilleTextes;
  int compteur = 0;  // rows added by the last search

  QLineEdit* EnumeroClub;
  QCheckBox *CBeqM, *CBeqF, *CBeqAutres;
  QRadioButton *RBdateEquipe, *RBequipeDate, *RBdomicile, *RBtoutes;
  QDateEdit *DTPdebut, *DTPfin;
  QWidget* GBdates;
  QProgressBar* myPB;
  QTableView* grille;
  QToolButton *BTNsend, *BTNimprimer, *BTNxls, *BTNfermer;

  void InitialiserGrilleIdentifiants();
  void BTNsendClick();
  void BTNimprimerClick();
  void BTNxlsClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Actif(bool oui);
  TDATA& d_;
  talvo::ClientZuno& client_;
  const talvo::EtatReseau& reseau_;
  talvo::ModeleGrilleTextes* modele_;
};
