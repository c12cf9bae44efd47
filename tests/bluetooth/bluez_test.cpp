// The system transport against a mock of the Bluetooth daemon on a private bus: radios, paired
// devices and names, and the pairing agent answering the daemon's calls as the user decides.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <csignal>
#include <cstdio>
#include <string>

#include "bluetooth/erreurs_bluetooth.h"
#include "bluetooth/transport_systeme.h"
#include "transport_local.h"

using namespace talvo::bt;

namespace {

// Output of a shell command, first line.
std::string Ligne(FILE* f) {
  char b[512];
  // An unopened pipe or end of output both give an empty string, which std::atoi later turns into
  // pid 0.
  if (f == nullptr || fgets(b, sizeof b, f) == nullptr) return {};
  std::string s = b;
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// Stands in for the user. The server and client events are ignored, while the pairing questions
// get the answer held in oui. Several callbacks leave a line of text in appels, so a test can
// check what reached the listener and with which values.
struct Ecouteur : EcouteurTransport {
  // One switch answers the comparison, passkey, PIN and authorization questions. Setting it to
  // false between two calls turns the same listener into a user who refuses.
  bool oui = true;
  std::vector<std::string> appels;
  void ServeurEcoute(int) override {}
  void ServeurConnexion(const ConnexionServeur&, int) override {}
  void ServeurDonnees(const ConnexionServeur&, std::string_view) override {}
  void ServeurDeconnexion(const ConnexionServeur&, int) override {}
  void ServeurFerme(int) override {}
  void ClientConnecte(int) override {}
  void ClientDonnees(std::string_view) override {}
  void ClientDeconnecte(int) override {}
  bool ComparaisonNumerique(Adresse a, uint32_t n) override {
    appels.push_back("comparaison " + TexteAdresse(a) + " " + std::to_string(n));
    return oui;
  }
  std::optional<uint32_t> DemandePasskey(Adresse) override {
    appels.push_back("passkey");
    // A refusal is an empty optional, since any number, zero included, could be a passkey.
    return oui ? std::optional<uint32_t>(12345678) : std::nullopt;
  }
  std::optional<std::string> DemandePin(Adresse) override {
    appels.push_back("pin");
    return oui ? std::optional<std::string>("4321") : std::nullopt;
  }
  bool AutorisationAppairage(Adresse) override { return oui; }
  void NotificationPasskey(Adresse, uint32_t p) override {
    appels.push_back("notification " + std::to_string(p));
  }
  void AuthentificationTerminee(Adresse, int code) override {
    appels.push_back("fin " + std::to_string(code));
  }
};

// Gives each test its own bus. SetUp starts only the bus, and a test that needs the daemon calls
// Demon() itself, so its absence can be tested too.
class BusPrive : public ::testing::Test {
 protected:
  void SetUp() override {
    // Address and pid both go to standard output, one per line and in that order, so the two Ligne
    // calls below must keep it. With --fork the launched process exits once the bus runs in the
    // background, which lets pclose return.
    FILE* f = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
    adresse_ = Ligne(f);
    pidBus_ = std::atoi(Ligne(f).c_str());
    if (f != nullptr) pclose(f);
    ASSERT_FALSE(adresse_.empty());
    // Qt keeps connections by name: asking again for "essai" while it is registered returns the
    // existing connection, whatever the address. TearDown therefore has to disconnect it before
    // the next test starts another bus.
    bus_ = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(QString::fromStdString(adresse_), "essai"));
    ASSERT_TRUE(bus_->isConnected());
  }
  void TearDown() override {
    // The pid is tested first because kill with pid 0 signals the whole process group, the test
    // itself included.
    if (pidMock_ > 0) kill(pidMock_, SIGTERM);
    bus_.reset();
    // Destroying the QDBusConnection object only drops a handle. The connection stays registered
    // under its name until this call.
    QDBusConnection::disconnectFromBus("essai");
    QDBusConnection::disconnectFromBus("demandeur");
    if (pidBus_ > 0) kill(pidBus_, SIGTERM);
  }
  void Demon() {
    // The mock runs in the background with its output redirected, so it does not keep the pipe
    // open and pclose waits for the shell alone. The only line printed is $!, the mock's pid.
    const std::string commande =
        "DBUS_SESSION_BUS_ADDRESS='" + adresse_ +
        "' /usr/bin/python3 -m dbusmock --session --template bluez5 >/dev/null 2>&1 & echo $!";
    FILE* f = popen(commande.c_str(), "r");
    pidMock_ = std::atoi(Ligne(f).c_str());
    if (f != nullptr) pclose(f);
    // The pid is known before Python has finished starting, so the test waits until the name
    // org.bluez is owned on the bus. A fatal assertion leaves only this helper, hence the
    // ASSERT_NO_FATAL_FAILURE around its callers.
    ASSERT_TRUE(
        talvo::test::Attendre([&] { return bus_->interface()->isServiceRegistered("org.bluez").value(); }));
  }
  void Mock(const char* methode, const QVariantList& args) {
    QDBusInterface mock("org.bluez", "/", "org.bluez.Mock", *bus_);
    const QDBusMessage r = mock.callWithArgumentList(QDBus::Block, methode, args);
    ASSERT_NE(r.type(), QDBusMessage::ErrorMessage) << r.errorMessage().toStdString();
  }
  // A call to our agent as the daemon makes it; the error name, empty on success.
  QString Agent(const QString& methode, const QVariantList& args, QVariant* valeur = nullptr) {
    // A second connection plays the daemon's side, so the call travels over the bus. Later calls
    // get the same connection back by its name.
    QDBusConnection demandeur = QDBusConnection::connectToBus(QString::fromStdString(adresse_), "demandeur");
    // The agent is reached through the unique bus name of the connection given to the transport,
    // plus its object path.
    QDBusMessage m = QDBusMessage::createMethodCall(bus_->baseService(), TransportSysteme::kCheminAgent,
                                                    "org.bluez.Agent1", methode);
    m.setArguments(args);
    // Caller and agent live in the same process, so the call is sent without blocking and its end
    // is awaited through Attendre.
    QDBusPendingCall appel = demandeur.asyncCall(m, 10000);
    EXPECT_TRUE(talvo::test::Attendre([&] { return appel.isFinished(); }));
    const QDBusMessage r = appel.reply();
    // valeur changes only when the reply carries an argument, so a caller reusing the variable
    // would otherwise still see the previous value.
    if (valeur != nullptr && !r.arguments().isEmpty()) *valeur = r.arguments().first();
    return r.type() == QDBusMessage::ErrorMessage ? r.errorName() : QString();
  }

  std::string adresse_;
  int pidBus_ = 0, pidMock_ = 0;
  std::unique_ptr<QDBusConnection> bus_;
};

// The path names the radio hci1 and the address 11:22:33:44:55:66, which must match the adapter
// and device added to the mock.
const QString kAppareil = "/org/bluez/hci1/dev_11_22_33_44_55_66";

}  // namespace

TEST_F(BusPrive, SansDemonLeGestionnaireNeSOuvrePas) {
  // The bus is running but nobody owns org.bluez, since Demon() was not called.
  TransportSysteme t(*bus_);
  EXPECT_EQ(t.Ouvrir(), kOuvertureGestionnaire);
  EXPECT_FALSE(t.Ouvert());
  EXPECT_EQ(t.NombreRadios(), 0);
}

TEST_F(BusPrive, RadiosAppareilsEtAgent) {
  ASSERT_NO_FATAL_FAILURE(Demon());
  ASSERT_NO_FATAL_FAILURE(Mock("AddAdapter", {"hci0", "poste"}));
  QDBusInterface proprietes("org.bluez", "/org/bluez/hci0", "org.freedesktop.DBus.Properties", *bus_);
  // hci0 is switched off yet still counts as a radio: two are expected below, with only index 1
  // available.
  proprietes.call("Set", "org.bluez.Adapter1", "Powered", QVariant::fromValue(QDBusVariant(false)));
  ASSERT_NO_FATAL_FAILURE(Mock("AddAdapter", {"hci1", "poste"}));
  ASSERT_NO_FATAL_FAILURE(Mock("AddDevice", {"hci1", "11:22:33:44:55:66", QString::fromUtf8("Téléphone")}));
  ASSERT_NO_FATAL_FAILURE(Mock("AddDevice", {"hci1", "AA:BB:CC:DD:EE:FF", "Inconnu"}));
  // Only the first device is paired. The second stays known but unpaired, for the list of paired
  // devices and for the service refusal at the end.
  ASSERT_NO_FATAL_FAILURE(Mock("PairDevice", {"hci1", "11:22:33:44:55:66", 5898764u}));

  TransportSysteme t(*bus_);
  Ecouteur e;
  t.DefinirEcouteur(&e);
  ASSERT_EQ(t.Ouvrir(), kSucces);
  EXPECT_EQ(t.NombreRadios(), 2);
  EXPECT_FALSE(t.RadioDisponible(0));
  EXPECT_TRUE(t.RadioDisponible(1));
  std::vector<Adresse> appaires;
  ASSERT_EQ(t.Appaires(1, appaires), kSucces);
  // The address is a number whose leading byte is the first pair of the text: 11:22:33:44:55:66
  // becomes 0x112233445566.
  EXPECT_EQ(appaires, std::vector<Adresse>{0x112233445566});
  std::string nom;
  ASSERT_EQ(t.NomDistant(1, 0x112233445566, nom), kSucces);
  EXPECT_EQ(nom, "Téléphone");
  EXPECT_EQ(t.NomDistant(1, 0x010203040506, nom), kDistantIntrouvable);
  EXPECT_EQ(t.Appaires(5, appaires), kMaterielAbsent);

  // the daemon's requests reach the user, whose refusal goes back as a rejection
  QVariant valeur;
  EXPECT_EQ(Agent("RequestConfirmation", {QVariant::fromValue(QDBusObjectPath(kAppareil)), 123456u}), "");
  EXPECT_EQ(Agent("RequestPasskey", {QVariant::fromValue(QDBusObjectPath(kAppareil))}, &valeur), "");
  EXPECT_EQ(valeur.toUInt(), 12345678u);
  EXPECT_EQ(Agent("RequestPinCode", {QVariant::fromValue(QDBusObjectPath(kAppareil))}, &valeur), "");
  EXPECT_EQ(valeur.toString(), "4321");
  // The last argument is explicitly a ushort because D-Bus matches calls by type and
  // DisplayPasskey takes a 16-bit count there; a plain 0 would travel as a 32-bit integer.
  EXPECT_EQ(Agent("DisplayPasskey",
                  {QVariant::fromValue(QDBusObjectPath(kAppareil)), 999u, QVariant::fromValue(ushort(0))}),
            "");
  e.oui = false;
  EXPECT_EQ(Agent("RequestConfirmation", {QVariant::fromValue(QDBusObjectPath(kAppareil)), 111u}),
            "org.bluez.Error.Rejected");
  EXPECT_EQ(Agent("RequestPasskey", {QVariant::fromValue(QDBusObjectPath(kAppareil))}),
            "org.bluez.Error.Rejected");
  EXPECT_EQ(Agent("RequestAuthorization", {QVariant::fromValue(QDBusObjectPath(kAppareil))}),
            "org.bluez.Error.Rejected");
  EXPECT_EQ(e.appels.front(), "comparaison 112233445566 123456");
  EXPECT_NE(std::find(e.appels.begin(), e.appels.end(), "notification 999"), e.appels.end());
  // only our own service, for a paired device
  EXPECT_EQ(
      Agent("AuthorizeService", {QVariant::fromValue(QDBusObjectPath(kAppareil)), QString(kUuidService)}),
      "");
  // oui is still false here, so the acceptance just above does not come from the listener's
  // answer: the service UUID and the pairing decide.
  EXPECT_EQ(
      Agent("AuthorizeService", {QVariant::fromValue(QDBusObjectPath(kAppareil)), QString(kUuidObexPush)}),
      "org.bluez.Error.Rejected");
  // Same accepted UUID, but from the device that was never paired.
  EXPECT_EQ(Agent("AuthorizeService",
                  {QVariant::fromValue(QDBusObjectPath("/org/bluez/hci1/dev_AA_BB_CC_DD_EE_FF")),
                   QString(kUuidService)}),
            "org.bluez.Error.Rejected");
  t.Fermer();
  EXPECT_FALSE(t.Ouvert());
}
