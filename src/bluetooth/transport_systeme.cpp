/*
 * Implements the transport on Linux: BlueZ is questioned over D-Bus for radios, paired devices and
 * names, while Qt Bluetooth sockets carry the RFCOMM server and the single client. Ouvrir must
 * succeed before the other operations work, and Fermer takes everything down again. No list of
 * radios is cached: each query reads BlueZ's objects anew, and a radio number is a position in the
 * list sorted by path. Socket signals and the pairing agent's D-Bus calls both end in calls to
 * ecouteur_, which may be null.
 */
#include "bluetooth/transport_systeme.h"

#include <QBluetoothAddress>
#include <QBluetoothServer>
#include <QBluetoothServiceInfo>
#include <QBluetoothSocket>
#include <QBluetoothUuid>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QTimer>
#include <QVariantMap>
#include <algorithm>

#include "bluetooth/erreurs_bluetooth.h"

namespace talvo::bt {

namespace {

using Interfaces = QMap<QString, QVariantMap>;
using ObjetsGeres = QMap<QDBusObjectPath, Interfaces>;

constexpr char kService[] = "org.bluez";
// Longest wait for one blocking call to BlueZ; the calling thread stands still meanwhile.
constexpr int kDelaiDBusMs = 5000;

// 0x0123456789AB becomes "01:23:45:67:89:AB", the form QBluetoothAddress reads.
QString AdresseQt(Adresse a) {
  const std::string t = TexteAdresse(a);
  QString r;
  for (size_t i = 0; i < t.size(); i += 2) {
    if (!r.isEmpty()) r += ':';
    r += QString::fromLatin1(t.substr(i, 2).c_str());
  }
  return r;
}

Adresse AdresseDeQt(const QString& s) {
  QString h = s;
  h.remove(':');
  return AdresseDeTexte(h.toStdString()).value_or(0);
}

}  // namespace

// "/org/bluez/hci0/dev_01_23_45_67_89_AB" gives 0x0123456789AB. The result is 0 when there is no
// device part or when what follows it is not exactly twelve digits, as in a path below the device.
Adresse AdresseDuChemin(const QString& chemin) {
  const int i = chemin.lastIndexOf(QStringLiteral("/dev_"));
  if (i < 0) return 0;
  QString h = chemin.mid(i + 5);
  h.remove('_');
  return h.size() == 12 ? AdresseDeTexte(h.toStdString()).value_or(0) : 0;
}

// One reading of BlueZ's object tree: each entry pairs an object path with the properties of its
// adapter or device interface.
struct TransportSysteme::Objets {
  std::vector<std::pair<QString, QVariantMap>> radios;  // by path
  std::vector<std::pair<QString, QVariantMap>> appareils;
};

TransportSysteme::TransportSysteme(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
  // Qt can't decode the nested maps of the GetManagedObjects reply until both types are
  // registered.
  qDBusRegisterMetaType<Interfaces>();
  qDBusRegisterMetaType<ObjetsGeres>();
}

// Fermer may still call ClientDeconnecte from here, so the listener must outlive this object or be
// unset first.
TransportSysteme::~TransportSysteme() { Fermer(); }

// Returns false and leaves o untouched when BlueZ answers with an error or not in time.
bool TransportSysteme::LireObjets(Objets& o) const {
  QDBusMessage m = QDBusMessage::createMethodCall(kService, "/", "org.freedesktop.DBus.ObjectManager",
                                                  "GetManagedObjects");
  QDBusReply<ObjetsGeres> r = bus_.call(m, QDBus::Block, kDelaiDBusMs);
  if (!r.isValid()) return false;
  const ObjetsGeres objets = r.value();
  for (auto it = objets.cbegin(); it != objets.cend(); ++it) {
    const QString chemin = it.key().path();
    if (it.value().contains("org.bluez.Adapter1"))
      o.radios.emplace_back(chemin, it.value()["org.bluez.Adapter1"]);
    if (it.value().contains("org.bluez.Device1"))
      o.appareils.emplace_back(chemin, it.value()["org.bluez.Device1"]);
  }
  // This order is what gives radio numbers their meaning: they stay the same from one reading to
  // the next as long as the set of adapters does.
  std::sort(o.radios.begin(), o.radios.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::sort(o.appareils.begin(), o.appareils.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return true;
}

// Calling it again while open changes nothing. The trial reading of the objects proves that BlueZ
// really answers before ouvert_ is set.
int TransportSysteme::Ouvrir() {
  if (ouvert_) return kSucces;
  if (!bus_.isConnected() || bus_.interface() == nullptr || !bus_.interface()->isServiceRegistered(kService))
    return kOuvertureGestionnaire;
  Objets o;
  if (!LireObjets(o)) return kOuvertureGestionnaire;
  ouvert_ = true;
  agent_ = std::make_unique<AgentAppairage>(*this, bus_);
  // The agent is exported before it is registered, because BlueZ calls back on that path.
  // KeyboardDisplay declares that codes can be both shown and entered here, which lets BlueZ
  // choose among the passkey and comparison methods.
  if (bus_.registerObject(kCheminAgent, agent_.get(), QDBusConnection::ExportScriptableSlots)) {
    QDBusInterface gestion(kService, "/org/bluez", "org.bluez.AgentManager1", bus_);
    gestion.setTimeout(kDelaiDBusMs);
    gestion.call("RegisterAgent", QVariant::fromValue(QDBusObjectPath(kCheminAgent)),
                 QStringLiteral("KeyboardDisplay"));
    gestion.call("RequestDefaultAgent", QVariant::fromValue(QDBusObjectPath(kCheminAgent)));
  }
  return kSucces;
}

// The client goes first, and its listener is told; server connections are then dropped without a
// ServeurDeconnexion.
void TransportSysteme::Fermer() {
  if (!ouvert_) return;
  DeconnecterClient();
  for (auto& [id, s] : connexions_) {
    // Signals are cut before the abort: the disconnected handler erases from connexions_, which
    // would invalidate this loop's iterator.
    s->disconnect(this);
    s->abort();
    s->deleteLater();
  }
  connexions_.clear();
  if (serveur_ != nullptr) {
    serveur_->disconnect(this);
    serveur_->close();
    serveur_->deleteLater();
    serveur_ = nullptr;
  }
  if (agent_) {
    QDBusInterface gestion(kService, "/org/bluez", "org.bluez.AgentManager1", bus_);
    gestion.setTimeout(kDelaiDBusMs);
    // BlueZ is told to forget the agent before the object behind the path disappears.
    gestion.call("UnregisterAgent", QVariant::fromValue(QDBusObjectPath(kCheminAgent)));
    bus_.unregisterObject(kCheminAgent);
    agent_.reset();
  }
  ouvert_ = false;
}

// A closed manager and a failed reading both count as no radio.
int TransportSysteme::NombreRadios() {
  Objets o;
  return ouvert_ && LireObjets(o) ? static_cast<int>(o.radios.size()) : 0;
}

QString TransportSysteme::CheminRadio(int radio) {
  Objets o;
  if (!ouvert_ || !LireObjets(o) || radio < 0 || radio >= static_cast<int>(o.radios.size())) return {};
  return o.radios[static_cast<size_t>(radio)].first;
}

bool TransportSysteme::RadioDisponible(int radio) {
  Objets o;
  if (!ouvert_ || !LireObjets(o) || radio < 0 || radio >= static_cast<int>(o.radios.size())) return false;
  // An adapter that is present but switched off is not available.
  return o.radios[static_cast<size_t>(radio)].second.value("Powered").toBool();
}

std::string TransportSysteme::PileRadio(int) { return "BlueZ"; }

// Addresses are appended; the caller's vector is not cleared.
int TransportSysteme::Appaires(int radio, std::vector<Adresse>& adresses) {
  Objets o;
  if (!ouvert_) return kGestionnaireFerme;
  if (!LireObjets(o)) return kPiloteAbsent;
  if (radio < 0 || radio >= static_cast<int>(o.radios.size())) return kMaterielAbsent;
  const QString chemin = o.radios[static_cast<size_t>(radio)].first;
  // BlueZ lists the devices of all adapters together, so each is matched through its Adapter
  // property.
  for (const auto& [p, props] : o.appareils)
    if (props.value("Adapter").value<QDBusObjectPath>().path() == chemin && props.value("Paired").toBool())
      adresses.push_back(AdresseDeQt(props.value("Address").toString()));
  return kSucces;
}

// Takes the name BlueZ already holds, without questioning the device itself. nomUtf8 is written
// only on success.
int TransportSysteme::NomDistant(int radio, Adresse a, std::string& nomUtf8) {
  Objets o;
  if (!ouvert_) return kGestionnaireFerme;
  if (!LireObjets(o)) return kPiloteAbsent;
  if (radio < 0 || radio >= static_cast<int>(o.radios.size())) return kMaterielAbsent;
  const QString chemin = o.radios[static_cast<size_t>(radio)].first;
  for (const auto& [p, props] : o.appareils) {
    if (props.value("Adapter").value<QDBusObjectPath>().path() != chemin ||
        AdresseDeQt(props.value("Address").toString()) != a)
      continue;
    // A known device without a name gives the same code as an unknown one.
    if (!props.contains("Name")) return kDistantIntrouvable;
    nomUtf8 = props.value("Name").toString().toStdString();
    return kSucces;
  }
  return kDistantIntrouvable;
}

// Listens first, then publishes the service record, since the record must contain the channel
// obtained by listening. The outcome is the return value; ServeurEcoute only brings the channel
// afterwards.
int TransportSysteme::Ecouter(int radio, const ServiceRfcomm& s) {
  if (!ouvert_) return kGestionnaireFerme;
  Objets o;
  if (!LireObjets(o) || radio < 0 || radio >= static_cast<int>(o.radios.size())) return kMaterielAbsent;
  const QBluetoothAddress local(o.radios[static_cast<size_t>(radio)].second.value("Address").toString());
  serveur_ = new QBluetoothServer(QBluetoothServiceInfo::RfcommProtocol, this);
  // Kept so that each accepted connection can name the radio that serves it.
  radioServeur_ = radio;
  QBluetooth::SecurityFlags securite;
  if (s.authentification) securite |= QBluetooth::Security::Authentication;
  if (s.chiffrement) securite |= QBluetooth::Security::Encryption;
  serveur_->setSecurityFlags(securite);
  if (!serveur_->listen(local)) {
    delete serveur_;
    serveur_ = nullptr;
    return kEchecConnexion;
  }
  QBluetoothServiceInfo info;
  info.setServiceName(QString::fromStdString(s.nom));
  const QBluetoothUuid uuid(QString::fromStdString(s.uuid));
  info.setServiceUuid(uuid);
  // Both the service's own UUID and the standard serial port class are listed, so a device
  // searching for either finds the record.
  QBluetoothServiceInfo::Sequence classes;
  classes << QVariant::fromValue(uuid)
          << QVariant::fromValue(QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort));
  info.setAttribute(QBluetoothServiceInfo::ServiceClassIds, classes);
  // The protocol stack from the bottom up: L2CAP, then RFCOMM with its channel. The cast keeps the
  // channel an 8-bit value, the size this record uses.
  QBluetoothServiceInfo::Sequence protocoles, l2cap, rfcomm;
  l2cap << QVariant::fromValue(QBluetoothUuid(QBluetoothUuid::ProtocolUuid::L2cap));
  protocoles.append(QVariant::fromValue(l2cap));
  rfcomm << QVariant::fromValue(QBluetoothUuid(QBluetoothUuid::ProtocolUuid::Rfcomm))
         << QVariant::fromValue(static_cast<quint8>(serveur_->serverPort()));
  protocoles.append(QVariant::fromValue(rfcomm));
  info.setAttribute(QBluetoothServiceInfo::ProtocolDescriptorList, protocoles);
  info.registerService(local);
  connect(serveur_, &QBluetoothServer::newConnection, this, [this] {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QBluetoothSocket* sock = serveur_->nextPendingConnection()) {
      const int id = prochaine_++;
      connexions_[id] = sock;
      // The handlers capture c by value; it still identifies the connection after its entry has
      // left connexions_.
      const ConnexionServeur c{id, AdresseDeQt(sock->peerAddress().toString()), radioServeur_};
      connect(sock, &QBluetoothSocket::readyRead, this, [this, sock, c] {
        // RFCOMM is a byte stream: a block may hold part of a packet or several. The view passed
        // on is valid only during the call.
        const QByteArray b = sock->readAll();
        if (ecouteur_ != nullptr)
          ecouteur_->ServeurDonnees(c, std::string_view(b.constData(), size_t(b.size())));
      });
      connect(sock, &QBluetoothSocket::disconnected, this, [this, sock, c] {
        connexions_.erase(c.id);
        // Deletion is deferred because the socket is still emitting this signal.
        sock->deleteLater();
        if (ecouteur_ != nullptr) ecouteur_->ServeurDeconnexion(c, kRfcommDeconnecteDistant);
      });
      if (ecouteur_ != nullptr) ecouteur_->ServeurConnexion(c, kSucces);
    }
  });
  const int canal = serveur_->serverPort();
  // Deferred to the event loop so that the caller has its return value before ServeurEcoute
  // arrives. The channel is copied, as serveur_ may be gone by then.
  QTimer::singleShot(0, this, [this, canal] {
    if (ecouteur_ != nullptr) ecouteur_->ServeurEcoute(canal);
  });
  return kSucces;
}

// kSucces only means that the attempt has started. One client exists at a time: a second call is
// refused even while the first is still connecting.
int TransportSysteme::ConnecterClient(int, Adresse a, const ServiceRfcomm& s, int delaiMs) {
  if (!ouvert_) return kGestionnaireFerme;
  if (client_ != nullptr) return kConnexionActive;
  client_ = new QBluetoothSocket(QBluetoothServiceInfo::RfcommProtocol, this);
  QBluetooth::SecurityFlags securite;
  if (s.authentification) securite |= QBluetooth::Security::Authentication;
  if (s.chiffrement) securite |= QBluetooth::Security::Encryption;
  client_->setPreferredSecurityFlags(securite);
  // The timer is a child of the socket and is deleted with it, which is why FinClient merely
  // forgets the pointer.
  delai_ = new QTimer(client_);
  delai_->setSingleShot(true);
  connect(delai_, &QTimer::timeout, this, [this] {
    if (client_ == nullptr || clientConnecte_) return;
    // The client is released before the listener is told, so the listener may start a new attempt
    // from inside the event. The handlers below keep the same order.
    FinClient(-1);
    if (ecouteur_ != nullptr) ecouteur_->ClientConnecte(kDelaiDepasse);
  });
  connect(client_, &QBluetoothSocket::connected, this, [this] {
    clientConnecte_ = true;
    delai_->stop();
    if (ecouteur_ != nullptr) ecouteur_->ClientConnecte(kSucces);
  });
  connect(client_, &QBluetoothSocket::readyRead, this, [this] {
    const QByteArray b = client_->readAll();
    if (ecouteur_ != nullptr) ecouteur_->ClientDonnees(std::string_view(b.constData(), size_t(b.size())));
  });
  connect(client_, &QBluetoothSocket::errorOccurred, this, [this](QBluetoothSocket::SocketError e) {
    // Read before FinClient resets it: the same signal means a failed attempt before the
    // connection and a lost link after it.
    const bool etaitConnecte = clientConnecte_;
    const int code = e == QBluetoothSocket::SocketError::ServiceNotFoundError ? int{kServiceIntrouvable}
                     : e == QBluetoothSocket::SocketError::HostNotFoundError  ? int{kDistantIntrouvable}
                                                                              : int{kEchecConnexion};
    FinClient(-1);
    if (ecouteur_ == nullptr) return;
    if (etaitConnecte)
      ecouteur_->ClientDeconnecte(kRfcommDeconnecteDistant);
    else
      ecouteur_->ClientConnecte(code);
  });
  connect(client_, &QBluetoothSocket::disconnected, this, [this] {
    // Before the connection is made, the error handler or the timer gives the outcome.
    if (!clientConnecte_) return;
    FinClient(-1);
    if (ecouteur_ != nullptr) ecouteur_->ClientDeconnecte(kConnexionFermee);
  });
  // Started before connecting: an error raised inside connectToService would already have set
  // delai_ to null.
  delai_->start(delaiMs);
  client_->connectToService(QBluetoothAddress(AdresseQt(a)), QBluetoothUuid(QString::fromStdString(s.uuid)));
  return kSucces;
}

// Cutting the signals first prevents a second event for the same ending, such as disconnected
// after an error. Deletion is deferred because the callers run inside signals of the socket or its
// timer.
void TransportSysteme::FinClient(int) {
  if (client_ == nullptr) return;
  client_->disconnect(this);
  client_->deleteLater();
  client_ = nullptr;
  delai_ = nullptr;
  clientConnecte_ = false;
}

bool TransportSysteme::ClientEstConnecte() const { return client_ != nullptr && clientConnecte_; }

// Success means that Qt accepted all the bytes, not that the peer has them; TamponsClient tells
// how many still wait. A partial write counts as a failure.
int TransportSysteme::EcrireClient(std::string_view octets) {
  if (!ClientEstConnecte()) return kConnexionInactive;
  const qint64 n = client_->write(octets.data(), static_cast<qint64>(octets.size()));
  return n == static_cast<qint64>(octets.size()) ? int{kSucces} : int{kEnvoiEchoue};
}

// The signals are cut and the members cleared before the socket closes, so the listener gets
// exactly one ClientDeconnecte, with the user's code. An attempt still in progress is dropped
// without an event and gives kConnexionInactive.
int TransportSysteme::DeconnecterClient() {
  if (client_ == nullptr) return kConnexionInactive;
  const bool etaitConnecte = clientConnecte_;
  QBluetoothSocket* s = client_;
  s->disconnect(this);
  client_ = nullptr;
  delai_ = nullptr;
  clientConnecte_ = false;
  s->disconnectFromService();
  s->deleteLater();
  if (etaitConnecte && ecouteur_ != nullptr) ecouteur_->ClientDeconnecte(kConnexionTermineeUtilisateur);
  return etaitConnecte ? int{kSucces} : int{kConnexionInactive};
}

int TransportSysteme::TamponsClient(int& lecture, int& ecriture) {
  if (!ClientEstConnecte()) return kConnexionInactive;
  lecture = static_cast<int>(client_->bytesAvailable());
  ecriture = static_cast<int>(client_->bytesToWrite());
  return kSucces;
}

// agent

AgentAppairage::AgentAppairage(TransportSysteme& t, QDBusConnection bus) : t_(t), bus_(std::move(bus)) {}

// Works only inside a D-Bus call. Once the error is sent, Qt ignores the slot's return value, so
// the empty values returned after it never reach BlueZ.
void AgentAppairage::Refuser(const char* pourquoi) {
  sendErrorReply(QStringLiteral("org.bluez.Error.Rejected"), QString::fromLatin1(pourquoi));
}

// Asks BlueZ at the moment of the request; a failed or late answer counts as not paired.
bool AgentAppairage::Appaire(const QDBusObjectPath& device) {
  QDBusInterface props(kService, device.path(), "org.freedesktop.DBus.Properties", bus_);
  props.setTimeout(kDelaiDBusMs);
  QDBusReply<QVariant> r = props.call("Get", QStringLiteral("org.bluez.Device1"), QStringLiteral("Paired"));
  return r.isValid() && r.value().toBool();
}

// Nothing to undo in either case: each request is answered before its slot returns.
void AgentAppairage::Release() {}
void AgentAppairage::Cancel() {}

// Without a listener, or when it gives no code, the pairing is rejected.
QString AgentAppairage::RequestPinCode(const QDBusObjectPath& device) {
  EcouteurTransport* e = t_.Ecouteur();
  const auto pin = e != nullptr ? e->DemandePin(AdresseDuChemin(device.path())) : std::nullopt;
  if (!pin) {
    Refuser("refused");
    return {};
  }
  return QString::fromStdString(*pin);
}

void AgentAppairage::DisplayPinCode(const QDBusObjectPath&, const QString&) {}

// A refusal must go through Refuser, since 0 on its own would be a valid passkey.
uint AgentAppairage::RequestPasskey(const QDBusObjectPath& device) {
  EcouteurTransport* e = t_.Ecouteur();
  const auto passkey = e != nullptr ? e->DemandePasskey(AdresseDuChemin(device.path())) : std::nullopt;
  if (!passkey) {
    Refuser("refused");
    return 0;
  }
  return *passkey;
}

// BlueZ may repeat this call as digits are typed on the device, so the listener can be notified
// several times for one pairing.
void AgentAppairage::DisplayPasskey(const QDBusObjectPath& device, uint passkey, ushort) {
  if (EcouteurTransport* e = t_.Ecouteur()) e->NotificationPasskey(AdresseDuChemin(device.path()), passkey);
}

// Returning without an error accepts the number. AuthentificationTerminee reports the answer given
// here, not the end of the pairing in BlueZ, which has yet to receive the reply.
void AgentAppairage::RequestConfirmation(const QDBusObjectPath& device, uint passkey) {
  EcouteurTransport* e = t_.Ecouteur();
  const Adresse a = AdresseDuChemin(device.path());
  const bool oui = e != nullptr && e->ComparaisonNumerique(a, passkey);
  if (!oui) Refuser("refused");
  if (e != nullptr) e->AuthentificationTerminee(a, oui ? int{kSucces} : int{kEchecAuthentification});
}

// Same course as RequestConfirmation, for a pairing that has no number to compare.
void AgentAppairage::RequestAuthorization(const QDBusObjectPath& device) {
  EcouteurTransport* e = t_.Ecouteur();
  const Adresse a = AdresseDuChemin(device.path());
  const bool oui = e != nullptr && e->AutorisationAppairage(a);
  if (!oui) Refuser("refused");
  if (e != nullptr) e->AuthentificationTerminee(a, oui ? int{kSucces} : int{kEchecAuthentification});
}

// Returning without an error grants the access. The UUID is compared first, so BlueZ is asked
// about the pairing only when the service is ours.
void AgentAppairage::AuthorizeService(const QDBusObjectPath& device, const QString& uuid) {
  // only our own service, and only for a device already paired
  if (uuid.compare(QString::fromLatin1(kUuidService), Qt::CaseInsensitive) != 0 || !Appaire(device))
    Refuser("service not allowed");
}

}  // namespace talvo::bt
