/*
 * Stands in for Bluetooth with AF_UNIX stream sockets, all served by the Qt event loop of the
 * calling thread. The test fills in radios, result codes and per-uuid service handlers, then opens
 * the transport. Each connection is a socket pair: the transport keeps one end and forwards its
 * bytes and closing to the listener, while the test drives the other. Listening and connecting
 * return at once and report their outcome later from a zero timer, so a test has to run the event
 * loop, for instance through Attendre, before it sees the result.
 */
#pragma once
// A Bluetooth transport for tests: radios and paired devices as the test sets them, and every
// RFCOMM connection a pair of local sockets whose far end the test drives (a phone sending
// packets, an in-test Object Push server, a receiver of export frames).
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bluetooth/erreurs_bluetooth.h"
#include "bluetooth/transport.h"

namespace talvo::test {

// One end of a local socket pair, read and written through the event loop.
class BoutLocal {
 public:
  // Takes ownership of the descriptor and makes it non-blocking, so that a full socket returns
  // control to the event loop. Otherwise one thread driving both ends could wait on itself.
  explicit BoutLocal(int fd) : fd_(fd) {
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    lecture_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(lecture_.get(), &QSocketNotifier::activated, [this] { Lire(); });
    ecriture_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Write);
    // A socket with room is writable nearly all the time, so this notifier stays off until Vider
    // leaves bytes behind; left on, it would fire at every turn of the loop.
    ecriture_->setEnabled(false);
    QObject::connect(ecriture_.get(), &QSocketNotifier::activated, [this] { Vider(); });
  }
  ~BoutLocal() { Fermer(); }
  BoutLocal(const BoutLocal&) = delete;
  BoutLocal& operator=(const BoutLocal&) = delete;

  std::function<void(std::string_view)> recu;
  std::function<void()> ferme;

  void Ecrire(std::string_view octets) {
    if (fd_ < 0) return;
    sortie_ += octets;
    Vider();
  }
  // May be called twice. The notifiers go before the descriptor is closed, so that they do not
  // watch a number the system may reuse. Bytes still in sortie_ are not sent, and ferme is not
  // called: only Lire calls it, when the far end goes away.
  void Fermer() {
    if (fd_ < 0) return;
    lecture_.reset();
    ecriture_.reset();
    ::close(fd_);
    fd_ = -1;
  }
  bool Ouvert() const { return fd_ >= 0; }

  void Vider() {
    while (!sortie_.empty()) {
      // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE that
      // would end the test process.
      const ssize_t n = ::send(fd_, sortie_.data(), sortie_.size(), MSG_NOSIGNAL);
      // A full socket and a real error both stop here; the unsent rest keeps its order in sortie_
      // and the write notifier tries again.
      if (n <= 0) break;
      sortie_.erase(0, static_cast<size_t>(n));
    }
    if (ecriture_) ecriture_->setEnabled(!sortie_.empty());
  }

 private:
  void Lire() {
    char b[4096];
    // Stream sockets keep no message boundaries: 10000 bytes written at once reach recu in at
    // least three pieces. What is left unread makes the notifier fire again.
    const ssize_t n = ::recv(fd_, b, sizeof b, 0);
    if (n > 0) {
      if (recu) recu(std::string_view(b, static_cast<size_t>(n)));
      return;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    // A return of 0 means the peer closed, and other errors end the same way. Closing first lets
    // the ferme callback see Ouvert() as false.
    Fermer();
    if (ferme) ferme();
  }

  int fd_ = -1;
  std::string sortie_;
  std::unique_ptr<QSocketNotifier> lecture_, ecriture_;
};

// Two connected ends.
inline std::pair<std::unique_ptr<BoutLocal>, std::unique_ptr<BoutLocal>> PaireLocale() {
  int fds[2];
  // On failure both pointers are null.
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return {};
  return {std::make_unique<BoutLocal>(fds[0]), std::make_unique<BoutLocal>(fds[1])};
}

// Runs the event loop until the condition holds (false after 20 s: the test fails on its checks).
inline bool Attendre(const std::function<bool()>& condition) {
  QDeadlineTimer limite(20000);
  while (!condition()) {
    // The condition is tested before the deadline, so one that already holds returns true without
    // running any event.
    if (limite.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

class TransportLocal : public bt::Transport {
 public:
  struct Radio {
    bool disponible = true;
    std::string pile = "Pile de test";
    struct Appareil {
      bt::Adresse adresse;
      std::optional<std::string> nom;  // none: the name cannot be read
    };
    std::vector<Appareil> appareils;
    // Any value but kSucces makes Appaires return it and leave the caller's list untouched.
    int codeAppaires = bt::kSucces;
  };
  std::vector<Radio> radios;
  int codeOuvrir = bt::kSucces;
  int codeEcouter = bt::kSucces;
  int canal = 3;
  // What answers a client connection to that service uuid; none: the connection fails.
  std::map<std::string, std::function<void(BoutLocal&)>> services;
  std::vector<bt::ServiceRfcomm> ecoutes;  // the services the server was started with
  std::vector<int> radiosEcoute;

  bt::EcouteurTransport* Ecouteur() const { return ecouteur_; }

  int Ouvrir() override {
    ouvert_ = codeOuvrir == bt::kSucces;
    return codeOuvrir;
  }
  // Drops every connection without telling the listener. References obtained from Telephone and
  // the pointer from Distant end here; the recorded ecoutes stay for the test to inspect.
  void Fermer() override {
    ouvert_ = false;
    client_.reset();
    distant_.reset();
    telephones_.clear();
  }
  bool Ouvert() const override { return ouvert_; }
  int NombreRadios() override { return static_cast<int>(radios.size()); }
  bool RadioDisponible(int r) override { return Valide(r) && radios[size_t(r)].disponible; }
  std::string PileRadio(int r) override { return Valide(r) ? radios[size_t(r)].pile : std::string(); }
  int Appaires(int r, std::vector<bt::Adresse>& a) override {
    if (!Valide(r)) return bt::kMaterielAbsent;
    if (radios[size_t(r)].codeAppaires != bt::kSucces) return radios[size_t(r)].codeAppaires;
    // Addresses are appended: the caller's vector is not cleared.
    for (const auto& x : radios[size_t(r)].appareils) a.push_back(x.adresse);
    return bt::kSucces;
  }
  int NomDistant(int r, bt::Adresse a, std::string& nom) override {
    if (!Valide(r)) return bt::kMaterielAbsent;
    for (const auto& x : radios[size_t(r)].appareils)
      if (x.adresse == a) {
        if (!x.nom) return bt::kDistantIntrouvable;
        nom = *x.nom;
        return bt::kSucces;
      }
    return bt::kDistantIntrouvable;
  }
  int Ecouter(int r, const bt::ServiceRfcomm& s) override {
    if (codeEcouter != bt::kSucces) return codeEcouter;
    ecoutes.push_back(s);
    radiosEcoute.push_back(r);
    ecoute_ = r;
    // Deferred to the event loop so that the caller has its kSucces before ServeurEcoute arrives;
    // canal is read only then.
    QTimer::singleShot(0, [this] {
      if (ecouteur_ != nullptr) ecouteur_->ServeurEcoute(canal);
    });
    return bt::kSucces;
  }
  int ConnecterClient(int, bt::Adresse, const bt::ServiceRfcomm& s, int) override {
    if (!ouvert_) return bt::kGestionnaireFerme;
    // client_ stays set after the far end closes, so a new connection is refused until
    // DeconnecterClient or Fermer has cleared it.
    if (client_) return bt::kConnexionActive;
    const auto it = services.find(s.uuid);
    if (it == services.end()) {
      // An unknown uuid is still accepted here and fails later through the listener; client_ stays
      // null, so another attempt is possible at once.
      QTimer::singleShot(0, [this] {
        if (ecouteur_ != nullptr) ecouteur_->ClientConnecte(bt::kServiceIntrouvable);
      });
      return bt::kSucces;
    }
    auto [a, b] = PaireLocale();
    client_ = std::move(a);
    distant_ = std::move(b);
    client_->recu = [this](std::string_view o) {
      if (ecouteur_ != nullptr) ecouteur_->ClientDonnees(o);
    };
    client_->ferme = [this] {
      connecte_ = false;
      if (ecouteur_ != nullptr) ecouteur_->ClientDeconnecte(bt::kRfcommDeconnecteDistant);
    };
    // The handler gets the far end before ClientConnecte is reported, so its recu callback is in
    // place before the client can write.
    it->second(*distant_);
    QTimer::singleShot(0, [this] {
      connecte_ = client_ != nullptr;
      if (ecouteur_ != nullptr) ecouteur_->ClientConnecte(bt::kSucces);
    });
    return bt::kSucces;
  }
  bool ClientEstConnecte() const override { return connecte_ && client_ && client_->Ouvert(); }
  int EcrireClient(std::string_view o) override {
    if (!ClientEstConnecte()) return bt::kConnexionInactive;
    client_->Ecrire(o);
    return bt::kSucces;
  }
  int DeconnecterClient() override {
    // Also the way to clear a client whose far end has closed: nothing is reported again, but
    // client_ is freed for the next ConnecterClient.
    if (!ClientEstConnecte()) {
      client_.reset();
      return bt::kConnexionInactive;
    }
    connecte_ = false;
    // Pushes out what the socket will take, because destroying client_ loses the rest. That
    // destruction does not call ferme, so the listener hears of one disconnection, with the user's
    // code.
    client_->Vider();
    client_.reset();
    if (ecouteur_ != nullptr) ecouteur_->ClientDeconnecte(bt::kConnexionTermineeUtilisateur);
    return bt::kSucces;
  }
  int TamponsClient(int& l, int& e) override {
    if (!ClientEstConnecte()) return bt::kConnexionInactive;
    l = e = 4096;
    return bt::kSucces;
  }
  BoutLocal* Distant() const { return distant_.get(); }

  // A phone connects to the server; the test writes its packets on the returned end.
  BoutLocal& Telephone(bt::Adresse a) {
    auto [nous, lui] = PaireLocale();
    // Connection numbers start at 1 and are not reused; the radio is the one given to the latest
    // successful Ecouter, or 0 before that.
    const bt::ConnexionServeur c{prochain_++, a, ecoute_};
    nous->recu = [this, c](std::string_view o) {
      if (ecouteur_ != nullptr) ecouteur_->ServeurDonnees(c, o);
    };
    nous->ferme = [this, c] {
      if (ecouteur_ != nullptr) ecouteur_->ServeurDeconnexion(c, bt::kRfcommDeconnecteDistant);
    };
    if (ecouteur_ != nullptr) ecouteur_->ServeurConnexion(c, bt::kSucces);
    telephones_.push_back(std::move(nous));
    telephones_.push_back(std::move(lui));
    // The far end was pushed last, so back() is the test's side. The reference is to the object
    // and not to its vector slot, so it survives later phones being added.
    return *telephones_.back();
  }

 private:
  bool Valide(int r) const { return ouvert_ && r >= 0 && r < static_cast<int>(radios.size()); }
  bool ouvert_ = false;
  bool connecte_ = false;
  int ecoute_ = 0;
  int prochain_ = 1;
  std::unique_ptr<BoutLocal> client_, distant_;
  std::vector<std::unique_ptr<BoutLocal>> telephones_;
};

}  // namespace talvo::test
