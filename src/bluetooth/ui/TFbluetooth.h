#pragma once
// The Bluetooth window: paired devices and their aliases, the export to the companion application,
// the event log and the connected clients. Created at start-up, it shows the state of the link
// and forwards the commands; the link itself lives in LiaisonBluetooth.
#include <QWidget>

#include "bluetooth/liaison_bluetooth.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;

class TFbluetooth : public QWidget, public talvo::bt::VueBluetooth {
  Q_OBJECT

 public:
  explicit TFbluetooth(talvo::bt::LiaisonBluetooth& l, QWidget* parent = nullptr);
  ~TFbluetooth() override;

  // VueBluetooth
  void LigneJournal(const std::string& ligne) override;
  void JournalVide() override;
  void EtatChange() override;
  int AppareilChoisi() const override;
  void OuvrirMenuExport() override;
  void ArmerTic(int ms) override;

  QMenu* PopupMenuExport = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  talvo::bt::LiaisonBluetooth& l_;
  QTreeWidget* lvDevices = nullptr;
  QTreeWidget* lvClients = nullptr;
  QPlainTextEdit* MemoErreur = nullptr;
  QLabel* LBexportVers = nullptr;
  QLabel* LBtagFichier = nullptr;
  QLabel* LBnroFiche = nullptr;
  QLineEdit* edFileName = nullptr;
  QPushButton* btSelectFile = nullptr;
  QPushButton* BTNouvrirSession = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QTimer* tic_ = nullptr;
  bool place_ = false;  // centred on the screen at its first showing
};
