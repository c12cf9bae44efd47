#pragma once
// The system's Bluetooth: radios, paired devices and names read from the Bluetooth daemon over
// D-Bus, a pairing agent that asks the user, and RFCOMM server and client sockets.
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <map>
#include <memory>

#include "bluetooth/transport.h"

class QBluetoothServer;
class QBluetoothSocket;
class QTimer;

namespace talvo::bt {

class AgentAppairage;

class TransportSysteme : public QObject, public Transport {
  Q_OBJECT

 public:
  // bus: the system bus in the program, a private bus in tests.
  explicit TransportSysteme(QDBusConnection bus = QDBusConnection::systemBus(), QObject* parent = nullptr);
  ~TransportSysteme() override;

  int Ouvrir() override;
  void Fermer() override;
  bool Ouvert() const override { return ouvert_; }
  int NombreRadios() override;
  bool RadioDisponible(int radio) override;
  std::string PileRadio(int radio) override;
  int Appaires(int radio, std::vector<Adresse>& adresses) override;
  int NomDistant(int radio, Adresse a, std::string& nomUtf8) override;
  int Ecouter(int radio, const ServiceRfcomm& s) override;
  int ConnecterClient(int radio, Adresse a, const ServiceRfcomm& s, int delaiMs) override;
  bool ClientEstConnecte() const override;
  int EcrireClient(std::string_view octets) override;
  int DeconnecterClient() override;
  int TamponsClient(int& lecture, int& ecriture) override;

  EcouteurTransport* Ecouteur() const { return ecouteur_; }
  static constexpr char kCheminAgent[] = "/fr/talvo/agent";

 private:
  struct Objets;
  bool LireObjets(Objets& o) const;
  QString CheminRadio(int radio);
  void FinClient(int raison);

  QDBusConnection bus_;
  bool ouvert_ = false;
  std::unique_ptr<AgentAppairage> agent_;
  QBluetoothServer* serveur_ = nullptr;
  int radioServeur_ = 0;
  std::map<int, QBluetoothSocket*> connexions_;
  int prochaine_ = 1;
  QBluetoothSocket* client_ = nullptr;
  QTimer* delai_ = nullptr;
  bool clientConnecte_ = false;
};

// The pairing agent registered with the daemon; each request goes to the listener, which asks the user.
class AgentAppairage : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.bluez.Agent1")

 public:
  AgentAppairage(TransportSysteme& t, QDBusConnection bus);

 public slots:
  Q_SCRIPTABLE void Release();
  Q_SCRIPTABLE QString RequestPinCode(const QDBusObjectPath& device);
  Q_SCRIPTABLE void DisplayPinCode(const QDBusObjectPath& device, const QString& pincode);
  Q_SCRIPTABLE uint RequestPasskey(const QDBusObjectPath& device);
  Q_SCRIPTABLE void DisplayPasskey(const QDBusObjectPath& device, uint passkey, ushort entered);
  Q_SCRIPTABLE void RequestConfirmation(const QDBusObjectPath& device, uint passkey);
  Q_SCRIPTABLE void RequestAuthorization(const QDBusObjectPath& device);
  Q_SCRIPTABLE void AuthorizeService(const QDBusObjectPath& device, const QString& uuid);
  Q_SCRIPTABLE void Cancel();

 private:
  void Refuser(const char* pourquoi);
  bool Appaire(const QDBusObjectPath& device);

  TransportSysteme& t_;
  QDBusConnection bus_;
};

// The device address of a daemon object path ".../dev_AA_BB_CC_DD_EE_FF"; 0 when none.
Adresse AdresseDuChemin(const QString& chemin);

}  // namespace talvo::bt
