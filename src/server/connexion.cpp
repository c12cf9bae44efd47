/*
 * Builds libcurl handles preset with certificate checks, time limits and proxy, and turns failed
 * transfers and HTTP error statuses into French sentences for the user. The factory holds one set
 * of settings and applies it in Nouvelle, so a change made through Reglages() reaches later
 * handles but not those already given out. ProxyParDefaut reads the proxy profile in the form
 * those settings take. The two failure texts share one layout: advice first, then the technical
 * cause in brackets after a carriage return.
 */
#include "server/connexion.h"

#include "core/fichiers_config.h"
#include "core/tdata.h"
#include "platform/cp1252.h"
#include "platform/table.h"

namespace talvo {
namespace {

struct InitialisationCurl {
  InitialisationCurl() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

FabriqueConnexions::FabriqueConnexions(ReglagesConnexion r) : reglages_(std::move(r)) {
  // A function-local static is built once, when the first factory is constructed, so
  // curl_global_init has run before Nouvelle can ask for a handle.
  static InitialisationCurl init;
}

PoigneeCurl FabriqueConnexions::Nouvelle() const {
  PoigneeCurl h(curl_easy_init());
  // When libcurl cannot allocate a handle the empty pointer is returned, so callers must test it
  // before setting options.
  if (!h) return h;
  CURL* c = h.get();
  // Keeps libcurl from using signals for its time-outs, which a multi-threaded program cannot
  // bear.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 demands that the certificate name the host being contacted; VERIFYPEER alone
  // checks only the chain of authorities.
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  // This constant is a minimum, so TLS 1.3 can still be negotiated.
  curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  // An HTTPS proxy has a TLS session of its own, which the two options above do not cover.
  curl_easy_setopt(c, CURLOPT_PROXY_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_PROXY_SSL_VERIFYHOST, 2L);
  if (!reglages_.fichierCA.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, reglages_.fichierCA.c_str());
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, reglages_.delaiConnexionMs);
  // Below 1 byte per second for delaiBlocageS seconds, the transfer is aborted. The response
  // time-out bounds the wait for a server's reply to a command. At 0 neither limit is set.
  if (reglages_.delaiBlocageS > 0) {
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, reglages_.delaiBlocageS);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, reglages_.delaiBlocageS);
  }
  if (reglages_.delaiTotalMs > 0) curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, reglages_.delaiTotalMs);
  const ProxyConnexion& p = reglages_.proxy;
  if (p.serveur.empty()) {
    // no proxy, whatever the environment says
    curl_easy_setopt(c, CURLOPT_PROXY, "");
  } else {
    // libcurl copies string options, so the temporary converted text may be destroyed at the end
    // of the statement.
    curl_easy_setopt(c, CURLOPT_PROXY, Cp1252VersUtf8(p.serveur).c_str());
    // With port 0 the option stays unset and libcurl takes a port written in the server text, or
    // its own default.
    if (p.port > 0) curl_easy_setopt(c, CURLOPT_PROXYPORT, static_cast<long>(p.port));
    if (!p.login.empty()) {
      curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, Cp1252VersUtf8(p.login).c_str());
      curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, Cp1252VersUtf8(p.motDePasse).c_str());
    }
  }
  return h;
}

namespace {

// The result is inserted after "vérifiez" in the sentences of RaisonEchec, hence the lower-case
// article and the missing full stop. A new Destinataire needs a case here and in Identifiants, or
// its advice comes out empty.
std::string AVerifier(Destinataire avec) {
  switch (avec) {
    case Destinataire::ServeurCentral:
      return "l'adresse du serveur (adresse de la section SERVEUR_ZUNO)";
    case Destinataire::ServeurFichiers:
      return "le serveur de fichiers (sftpHote et sftpPort de la section SERVEUR_ZUNO)";
    case Destinataire::Messagerie:
      return "le serveur et le port du profil de messagerie";
    case Destinataire::Ftp:
      return "le serveur et le port du profil FTP";
  }
  return {};
}

std::string Identifiants(Destinataire avec) {
  switch (avec) {
    case Destinataire::ServeurCentral:
    case Destinataire::ServeurFichiers:
      return "l'identifiant et le mot de passe du serveur de fichiers";
    case Destinataire::Messagerie:
      return "l'identifiant et le mot de passe du profil de messagerie";
    case Destinataire::Ftp:
      return "l'identifiant et le mot de passe du profil FTP";
  }
  return {};
}

}  // namespace

std::string RaisonEchec(CURLcode code, const std::string& detail, Destinataire avec) {
  std::string phrase;
  // Codes are grouped by what the user can do about them, not by protocol, since the same function
  // serves HTTPS, SFTP, mail and FTP.
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
      phrase = "Le serveur est introuvable : vérifiez " + AVerifier(avec) + " et la connexion à Internet.";
      break;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_PROXY:
      phrase = "Le proxy est introuvable ou refuse la connexion : vérifiez le profil proxy par défaut.";
      break;
    case CURLE_COULDNT_CONNECT:
      phrase = "Le serveur ne répond pas : la connexion est refusée. Vérifiez " + AVerifier(avec) +
               " et la connexion à Internet.";
      break;
    case CURLE_OPERATION_TIMEDOUT:
      phrase =
          "Le serveur n'a pas répondu à temps : l'échange a été interrompu. Réessayez plus tard, ou vérifiez "
          "la connexion à Internet.";
      break;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      phrase = "Le serveur a coupé la connexion sans répondre entièrement. Réessayez plus tard.";
      break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
      phrase =
          "Le certificat du serveur n'est pas reconnu : la connexion n'est pas sûre et a été refusée. "
          "Vérifiez " +
          AVerifier(avec) + " et le fichier d'autorité fichierCA de la section SERVEUR_ZUNO.";
      break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
      phrase = "La connexion chiffrée avec le serveur n'a pas pu être établie : vérifiez " + AVerifier(avec) +
               " et son réglage SSL.";
      break;
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
      phrase = "Le serveur a refusé l'identification : vérifiez " + Identifiants(avec) + ".";
      break;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_REMOTE_FILE_EXISTS:
      phrase = "Le serveur a refusé l'opération : vérifiez le dossier distant et vos droits sur le serveur.";
      break;
    case CURLE_READ_ERROR:
    case CURLE_FILE_COULDNT_READ_FILE:
      phrase = "Un fichier à envoyer n'a pas pu être lu : vérifiez qu'il existe encore.";
      break;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_PORT_FAILED:
      phrase = "Le serveur a donné une réponse inattendue : vérifiez " + AVerifier(avec) + ".";
      break;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      phrase = "L'adresse du serveur n'est pas valable : vérifiez " + AVerifier(avec) + ".";
      break;
    case CURLE_SSH:
      phrase = "L'échange avec le serveur de fichiers a échoué : vérifiez " + AVerifier(avec) + ".";
      break;
    // Codes without a case of their own end here, so the phrase is never empty.
    default:
      phrase =
          "L'échange avec le serveur a échoué : vérifiez " + AVerifier(avec) + " et la connexion à Internet.";
      break;
  }
  // The error buffer says more than the generic text of the code, so it is preferred when filled.
  // Trailing line ends are removed to keep the closing bracket on the same line.
  std::string bibliotheque = detail.empty() ? curl_easy_strerror(code) : detail;
  while (!bibliotheque.empty() && (bibliotheque.back() == '\n' || bibliotheque.back() == '\r'))
    bibliotheque.pop_back();
  // Phrase and library text are both UTF-8 up to here and are converted together, once; converting
  // a part earlier would spoil its accents.
  return Utf8VersCp1252(phrase + "\r(" + bibliotheque + ")");
}

std::string RaisonStatutHttp(long statut, const std::string& ligneStatut) {
  std::string phrase;
  // Exact statuses come first, then everything from 500 up. Others, such as 429, get the general
  // sentence.
  if (statut == 401 || statut == 403)
    phrase =
        "Le serveur a refusé l'accès : vérifiez l'identifiant et la clé de l'application (section "
        "SERVEUR_ZUNO).";
  else if (statut == 404 || statut == 410)
    phrase =
        "Le service demandé n'existe pas sur ce serveur : vérifiez l'adresse de la section SERVEUR_ZUNO.";
  else if (statut == 400 || statut == 405 || statut == 413 || statut == 414)
    phrase = "Le serveur a refusé la demande comme incorrecte.";
  else if (statut >= 500)
    phrase = "Le serveur est en panne ou surchargé : réessayez plus tard.";
  else
    phrase = "Le serveur a répondu par une erreur.";
  // Without a status line the number stands in: 404 gives "(HTTP 404)".
  const std::string ligne = ligneStatut.empty() ? "HTTP " + std::to_string(statut) : ligneStatut;
  return Utf8VersCp1252(phrase) + "\r(" + ligne + ")";
}

ProxyConnexion ProxyParDefaut(TDATA& d, CoffreSecrets& coffre) {
  ProxyConnexion p;
  // A profile file that cannot be loaded gives an empty server, which Nouvelle takes as no proxy.
  if (!ChargerProfils(d, Profil::Proxy, coffre)) return p;
  Table& t = d.CDSproxy;
  for (int r = 0; r < t.RowCount(); ++r) {
    const Value defaut = t.Get(r, "DEFAUT");
    // The cell may hold something other than a bool, and std::get would then throw, so the type is
    // tested first.
    if (!std::holds_alternative<bool>(defaut) || !std::get<bool>(defaut)) continue;
    const std::string serveur = TexteDe(t.Get(r, "SERVEUR"));
    // A default row without a server does not end the search; a later default row may still be
    // used.
    if (serveur.empty()) continue;
    p.serveur = serveur;
    p.port = EntierDe(t.Get(r, "PORT"));
    p.login = TexteDe(t.Get(r, "LOGIN"));
    if (!p.login.empty()) {
      const MotDePasse m = MotDePasseProfil(d, Profil::Proxy, r, coffre);
      // A password that would have to be asked for stays empty, since nothing here prompts the
      // user; the login is kept all the same.
      if (!m.aDemander) p.motDePasse = m.valeur;
    }
    break;
  }
  return p;
}

}  // namespace talvo
