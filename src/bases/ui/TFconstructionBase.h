#pragma once
// The club search of the base import: clubs found on the central server, ticked for download.
// exec() gives the Tag: 1 with ClubsACharger filled by the ticked clubs' numbers, 0 abandoned.
#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;
class TDATA;
class TcadreClub;
namespace talvo {
class ClientZuno;
}

class TFconstructionBase : public QDialog {
  Q_OBJECT
 public:
  TFconstructionBase(TDATA& d, talvo::ClientZuno& client, std::vector<std::string>& clubsACharger,
                     QWidget* parent = nullptr);

  void Rechercher();  // Enter in champNomClub
  void BTNcocherClick();
  void BTNdecocherClick();
  void BTNvaliderClick();
  void BTNabandonnerClick();
  void LibererCadresClubs();
  std::vector<TcadreClub*> Cadres() const;

  QLineEdit* champNomClub;
  QLabel* LBtexte;
  QPushButton *BTNabandonner, *BTNcocher, *BTNdecocher, *BTNvalider;
  QScrollArea* SBclubs;
  int NbCadres = 0;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void done(int r) override;

 private:
  TDATA& d_;
  talvo::ClientZuno& client_;
  std::vector<std::string>& clubs_;
  QWidget* contenu_;
};
