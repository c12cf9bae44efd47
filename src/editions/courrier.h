#pragma once
// One e-mail sent over SMTP through the program's connection factory: the message is built as
// MIME (UTF-8 text body, base64 attachments, encoded headers), one RCPT per recipient, TLS from the
// start on port 465 or STARTTLS required elsewhere when the profile asks for a secure connection.
// Sending runs on the caller's thread; the events report its steps, and the abort flag, read by
// the progress callback, stops it. It is done only when the server has accepted the message.
#include <atomic>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace talvo {
class FabriqueConnexions;
}

namespace talvo::editions {

// What one mail needs; texts in code page 1252, as the tables hold them.
struct Courrier {
  std::string serveur;
  int port = 25;
  bool authentification = false;
  bool ssl = false;
  std::string login;
  std::string motDePasse;  // used as it is (not trimmed), never logged
  std::string expediteur;
  std::vector<std::string> destinataires;
  std::string objet;
  std::string corps;
  std::vector<std::filesystem::path> pieces;
  int portTlsImplicite = 465;  // with ssl, TLS from the connection on this port, STARTTLS elsewhere
};

// The library that sends the mail, as the start-up log names it ("libcurl 7.88.1"), and whether
// it can speak SMTP.
struct ComposantMail {
  std::string nom;
  bool smtp = false;
};
ComposantMail ComposantMessagerie();

// Why a recipient line cannot be used (code page 1252), nothing when it can: a line holds one
// address, without CR, LF, ",", ";", "<" or ">".
std::optional<std::string> RefusDestinataire(const std::string& adresse);

enum class EtapeEnvoi { Connecte, Authentifie, Envoi, Erreur, Ferme };
struct EvenementEnvoi {
  EtapeEnvoi etape = EtapeEnvoi::Connecte;
  long long envoye = 0, total = 0;  // Envoi
  std::string description;          // Erreur, code page 1252
};
using RapportEnvoi = std::function<void(const EvenementEnvoi&)>;

enum class FinEnvoi { Transmis, Echec, Abandon };
struct BilanEnvoi {
  FinEnvoi fin = FinEnvoi::Echec;
  std::string description;  // the failure, code page 1252
};

// The Date header's value for the moment t, the local offset given in seconds east of UTC:
// "Tue, 01 Dec 2026 14:05:09 +0100" (RFC 5322, English names whatever the locale).
std::string DateEntete(std::time_t t, long decalageSecondes);
// A Message-ID header's value, unique for each call: "<random.time@domain of the sender>".
std::string IdentifiantMessage(const std::string& expediteur);

// Sends the mail; events in order Connecte, [Authentifie], Envoi..., then Ferme or Erreur.
BilanEnvoi EnvoyerCourrier(const FabriqueConnexions& fabrique, const Courrier& c,
                           const std::atomic<bool>& abandon, const RapportEnvoi& rapport = {});

// The mail sent on a thread of its own; the events are reported from that thread.
class EnvoiAsynchrone {
 public:
  // fin: called on the thread once the send is over, whatever its end.
  EnvoiAsynchrone(const FabriqueConnexions& fabrique, Courrier c, RapportEnvoi rapport,
                  std::function<void()> fin = {});
  ~EnvoiAsynchrone();  // aborts and waits
  EnvoiAsynchrone(const EnvoiAsynchrone&) = delete;
  EnvoiAsynchrone& operator=(const EnvoiAsynchrone&) = delete;

  void Abandonner() { abandon_ = true; }
  bool Termine() const { return termine_; }
  // Waits for the end of the thread (after Termine() or Abandonner()).
  BilanEnvoi Attendre();

 private:
  std::atomic<bool> abandon_{false};
  std::atomic<bool> termine_{false};
  BilanEnvoi bilan_;
  std::thread fil_;
};

// An encoded header word ("=?UTF-8?B?...?=") for a code page 1252 text that is not plain ASCII;
// CR and LF removed.
std::string MotEntete(const std::string& texte);

}  // namespace talvo::editions
