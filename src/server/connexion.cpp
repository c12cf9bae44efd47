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
  static InitialisationCurl init;
}

PoigneeCurl FabriqueConnexions::Nouvelle() const {
  PoigneeCurl h(curl_easy_init());
  if (!h) return h;
  CURL* c = h.get();
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(c, CURLOPT_PROXY_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_PROXY_SSL_VERIFYHOST, 2L);
  if (!reglages_.fichierCA.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, reglages_.fichierCA.c_str());
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, reglages_.delaiConnexionMs);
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
    curl_easy_setopt(c, CURLOPT_PROXY, Cp1252VersUtf8(p.serveur).c_str());
    if (p.port > 0) curl_easy_setopt(c, CURLOPT_PROXYPORT, static_cast<long>(p.port));
    if (!p.login.empty()) {
      curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, Cp1252VersUtf8(p.login).c_str());
      curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, Cp1252VersUtf8(p.motDePasse).c_str());
    }
  }
  return h;
}

ProxyConnexion ProxyParDefaut(TDATA& d, CoffreSecrets& coffre) {
  ProxyConnexion p;
  if (!ChargerProfils(d, Profil::Proxy, coffre)) return p;
  Table& t = d.CDSproxy;
  for (int r = 0; r < t.RowCount(); ++r) {
    const Value defaut = t.Get(r, "DEFAUT");
    if (!std::holds_alternative<bool>(defaut) || !std::get<bool>(defaut)) continue;
    const std::string serveur = TexteDe(t.Get(r, "SERVEUR"));
    if (serveur.empty()) continue;
    p.serveur = serveur;
    p.port = EntierDe(t.Get(r, "PORT"));
    p.login = TexteDe(t.Get(r, "LOGIN"));
    if (!p.login.empty()) {
      const MotDePasse m = MotDePasseProfil(d, Profil::Proxy, r, coffre);
      if (!m.aDemander) p.motDePasse = m.valeur;
    }
    break;
  }
  return p;
}

}  // namespace talvo
