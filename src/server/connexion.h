#pragma once
// The one factory of libcurl connections of the program (central server, downloads, SFTP, mail,
// FTP): every handle it gives verifies the peer's certificate and host name (TLS 1.2 or later,
// against the system's roots or the configured CA file), has its connection and stall time-outs,
// and goes through the default proxy profile when one is set. Nothing turns the verification off.
#include <curl/curl.h>

#include <memory>
#include <string>

class TDATA;

namespace talvo {

class CoffreSecrets;

struct ProxyConnexion {
  std::string serveur;  // host name or address; empty: no proxy
  int port = 0;
  std::string login;
  std::string motDePasse;
};

struct ReglagesConnexion {
  std::string fichierCA;          // PEM file of trusted authorities; empty: the system's roots
  long delaiConnexionMs = 15000;  // to connect (TCP and TLS or SSH handshake)
  long delaiBlocageS = 15;        // a transfer that moves no byte for this long fails
  long delaiTotalMs = 0;          // whole transfer, 0: none
  ProxyConnexion proxy;
};

struct LibererCurl {
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
using PoigneeCurl = std::unique_ptr<CURL, LibererCurl>;

class FabriqueConnexions {
 public:
  explicit FabriqueConnexions(ReglagesConnexion r = {});
  // A new handle with the settings applied; the caller adds the URL and what the transfer needs.
  PoigneeCurl Nouvelle() const;
  const ReglagesConnexion& Reglages() const { return reglages_; }
  ReglagesConnexion& Reglages() { return reglages_; }

 private:
  ReglagesConnexion reglages_;
};

// Whom a failed transfer was with: what the user is told to check depends on it.
enum class Destinataire { ServeurCentral, ServeurFichiers, Messagerie, Ftp };

// A failed transfer as the user reads it: a French sentence saying what happened and what to
// check, then, on its own line, the library's text (kept for the log), code page 1252. detail: the
// error buffer's text (UTF-8), empty for the library's text of the code.
std::string RaisonEchec(CURLcode code, const std::string& detail, Destinataire avec);
// An HTTP answer with an error status, the same way; ligneStatut: "HTTP/1.1 404 Not Found".
std::string RaisonStatutHttp(long statut, const std::string& ligneStatut);

// The default profile of TALVOconfig/proxy.kcfg, its password from the secret store; no proxy when
// the file is absent or unreadable, or has no default profile with a server.
ProxyConnexion ProxyParDefaut(TDATA& d, CoffreSecrets& coffre);

}  // namespace talvo
