#pragma once
// The bases window: every base of the base list as a row, disk bases on the left and the bases
// included in the binder on the right, with the commands on them (import from the server, base
// from a workbook's licence list, updates, deletion, viewing, conversion to a workbook).
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bases/bases_clubs.h"

class QLabel;
class QMenu;
class QProgressBar;
class QScrollArea;
class QToolButton;
class TFcadreBaseLicencies;
class TFcds2xls;
class TFlectureBaseLicencies;
namespace talvo {
class TelechargementBases;
}

class TFbases : public QDialog {
  Q_OBJECT
 public:
  // recherche: the connection and the server's client of the run.
  TFbases(TDATA& d, ContexteRecherche recherche, QWidget* parent = nullptr);
  ~TFbases() override;

  ContexteRecherche recherche;
  // How a dialog of this window is shown (tests script it); its result.
  std::function<int(QDialog&)> montrer = [](QDialog& f) { return f.exec(); };
  // The slow-server delay of the downloads (milliseconds).
  uint32_t delaiServeurLentMs = 15000;

  void AfficherBases();
  void LibererCadresBases();
  bool UneBaseCochee();
  std::vector<TFcadreBaseLicencies*> Cadres() const;

  void BTNselectionnerClick();
  void BTNdeselectionnerClick();
  void BTNdetruireClick();
  void BTNvoirLicenciesClick();
  void ToolButton1Click();
  void importerunebaseclub1Click();
  void interClubsinterComitsConstructiondunfichierdesengags1Click();
  void MisejourdesbasesslectionnesdudossierTALVObasesClubs1Click();
  void Misejourdesbasesduclasseur1Click();

  std::vector<std::string> ClubsACharger;
  int NbCadresBases = 0;
  QToolButton *BTNcreerBase, *BTNselectionner, *BTNdeselectionner, *BTNmaj, *BTNdetruire, *ToolButton1,
      *BTNvoirLicencies, *BTNfermer;
  QMenu *PopupMenuCreationBase, *PopupMenuBases;
  QProgressBar* myPB;
  QScrollArea *SBbasesDisque, *SBbasesClasseur;
  QLabel* panel1;
  TFcds2xls* cds2xls = nullptr;
  TFlectureBaseLicencies* lecture = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  // the downloads through the server's client
  std::unique_ptr<talvo::TelechargementBases> Telechargement();
  std::vector<typeBase> BasesCochees(const char* origine) const;

  TDATA& d_;
  QWidget *disque_, *classeur_;
};
