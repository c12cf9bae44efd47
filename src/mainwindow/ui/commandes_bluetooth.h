#pragma once
// The Bluetooth drop-down: the Bluetooth window (created and the link opened at the main window's
// first timer tick after start-up, or at the first command that needs them) and the viewer of the returned
// game sheets, whose "Enregistrer les fiches" writes them into the open binder. Closing the main window
// closes the link.
#include <QObject>
#include <QPointer>
#include <memory>

#include "mainwindow/ui/hote_commandes.h"

class TFbluetooth;
namespace talvo {
class CoffreSecrets;
}
namespace talvo::bt {
class LiaisonBluetooth;
class Transport;
struct BilanIntegration;
}  // namespace talvo::bt

class CommandesBluetooth : public QObject {
  Q_OBJECT

 public:
  // The system's Bluetooth and secret store.
  CommandesBluetooth(TDATA& d, HoteCommandes& h);
  // Another transport and store (tests).
  CommandesBluetooth(TDATA& d, HoteCommandes& h, std::unique_ptr<talvo::bt::Transport> t,
                     talvo::CoffreSecrets& coffre);
  ~CommandesBluetooth() override;

  void Enregistrer(RegistreCommandes& commandes);

  void OuvrirleBluetooth1Click();
  void Voirlatabledesfichesdeparties1Click();
  // "Enregistrer les fiches" of the viewer.
  talvo::bt::BilanIntegration IntegrerFichesDeParties();

  // The window and the link opened, once.
  void Ouvrir();
  TFbluetooth& Fenetre();
  talvo::bt::LiaisonBluetooth& Liaison() const { return *liaison_; }
  // Called with the viewer once it is built, before it is shown (tests drive it from here).
  std::function<void(QWidget&)> ApresCreationVisionneuse;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  TDATA& d_;
  HoteCommandes& h_;
  std::unique_ptr<talvo::bt::Transport> transport_;
  std::unique_ptr<talvo::bt::LiaisonBluetooth> liaison_;
  TFbluetooth* fenetre_ = nullptr;
  QPointer<QWidget> principale_;
};
