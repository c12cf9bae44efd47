/*
 * Builds the https requests to the central server, runs them through libcurl and judges the
 * answers. The four methods that return an answer's text check the settings with Refuser, set
 * Occupe around the transfer, then return the body, or show a message and return an empty string.
 * Executer turns a code page 1252 body into UTF-8 and hands it to ExecuterOctets, which
 * PosterOctets calls directly to send its bytes unchanged. ExecuterOctets makes the connection and
 * the retries, and leaves in delaiDepasse_ whether the last transfer ran out of time.
 */
#include "server/client_zuno.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <system_error>

#include "core/dates.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "server/reponse.h"

namespace fs = std::filesystem;

namespace talvo {
namespace {

// High half of each byte first, in lower case: 0x0A gives "0a". The case counts, because
// ConstruireAuthentification uses such a text as an HMAC key.
std::string Hexa(const unsigned char* p, size_t n) {
  static const char* chiffres = "0123456789abcdef";
  std::string h;
  for (size_t i = 0; i < n; ++i) {
    h += chiffres[p[i] >> 4];
    h += chiffres[p[i] & 15];
  }
  return h;
}

bool NonReserve(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

void PourCent(std::string& out, unsigned char c) {
  static const char* chiffres = "0123456789ABCDEF";
  out += '%';
  out += chiffres[c >> 4];
  out += chiffres[c & 15];
}

// libcurl calls this once per chunk received, so the text is appended. Returning anything but the
// chunk's size would make libcurl abort the transfer.
size_t Ecrire(char* p, size_t taille, size_t n, void* cible) {
  static_cast<std::string*>(cible)->append(p, taille * n);
  return taille * n;
}

// Called by libcurl for each header line, which has no terminating zero. Only status lines are
// kept, and a later one replaces an earlier one, so after "100 Continue" the final status remains.
size_t Entete(char* p, size_t taille, size_t n, void* cible) {
  std::string ligne(p, taille * n);
  if (ligne.rfind("HTTP/", 0) == 0) {
    while (!ligne.empty() && (ligne.back() == '\r' || ligne.back() == '\n' || ligne.back() == ' '))
      ligne.pop_back();
    *static_cast<std::string*>(cible) = ligne;
  }
  return taille * n;
}

bool Contient(const std::string& texte, const char* mot) { return texte.find(mot) != std::string::npos; }

}  // namespace

int AleatoireSur::Suivant(int borne) {
  if (borne <= 0) return 0;
  // rejection keeps every value equally likely
  const uint32_t limite = UINT32_MAX - UINT32_MAX % static_cast<uint32_t>(borne);
  // limite is a multiple of borne: for 10 it is 4294967290, and the six values from there up are
  // drawn again, as they would favour the remainders 0 to 5.
  for (;;) {
    uint32_t v = 0;
    // the system's own source when OpenSSL cannot give bytes
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&v), sizeof v) != 1) v = std::random_device{}();
    if (v < limite) return static_cast<int>(v % static_cast<uint32_t>(borne));
  }
}

std::string TirerSerie(int n, Aleatoire& a) {
  std::string s;
  while (static_cast<int>(s.size()) < n) {
    // An odd draw chooses a letter and an even one a digit, each half of the time. Every character
    // takes two draws from the generator, so changing their order changes the series a given
    // sequence produces.
    if (a.Suivant(100) % 2 == 1)
      s += static_cast<char>('A' + a.Suivant(26));
    else
      s += static_cast<char>('0' + a.Suivant(10));
  }
  return s;
}

std::string Md5Hexa(std::string_view s) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(s.data(), s.size(), md, &n, EVP_md5(), nullptr);
  return Hexa(md, n);
}

std::string HmacSha1Hexa(std::string_view cle, std::string_view message) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  HMAC(EVP_sha1(), cle.data(), static_cast<int>(cle.size()),
       reinterpret_cast<const unsigned char*>(message.data()), message.size(), md, &n);
  return Hexa(md, n);
}

std::string Horodatage(double dateHeure) {
  // floor rather than a cast keeps the time part positive for a date below zero as well. A
  // fraction of 0.5 gives 43200000 ms, written "120000000" after the eight digits of the date.
  double jours = std::floor(dateHeure);
  long long ms = std::llround((dateHeure - jours) * 86400000.0);
  // Rounding can reach a full day: 23:59:59.9996 becomes 86400000 ms, which must turn into
  // midnight of the next day and not hour 24.
  if (ms >= 86400000LL) {
    ms -= 86400000LL;
    jours += 1;
  }
  int a = 0, m = 0, j = 0;
  DecoderDate(jours, a, m, j);
  char texte[64];
  std::snprintf(texte, sizeof texte, "%04d%02d%02d%02lld%02lld%02lld%03lld", a, m, j, ms / 3600000,
                ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
  return texte;
}

std::string EncoderValeur(const std::string& cp1252) {
  std::string out;
  // Escaping works on the UTF-8 bytes, so the single byte E9 of "é" goes out as "%C3%A9"; a space
  // becomes "%20", not "+".
  for (unsigned char c : Cp1252VersUtf8(cp1252)) {
    if (NonReserve(c))
      out += static_cast<char>(c);
    else
      PourCent(out, c);
  }
  return out;
}

std::string Parametre(const std::string& nom, const std::string& valeur) {
  return "&" + nom + "=" + EncoderValeur(valeur);
}

// Works on the bytes as they stand, without the UTF-8 step of EncoderValeur: byte E9 gives "%E9".
// "%", "&", "=" and "/" pass unchanged, so a link keeps its structure and its existing escapes.
std::string LienServeur(const std::string& lien) {
  std::string out;
  for (unsigned char c : lien) {
    if (c == ' ')
      out += '_';
    else if (c <= 32 || c >= 127 || c == '#' || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' ||
             c == '`' || c == '{' || c == '|' || c == '}')
      PourCent(out, c);
    else
      out += static_cast<char>(c);
  }
  return out;
}

void BoiteEtapeRouge(TDATA& d, const std::string& legende, const std::string& texte) {
  Message m;
  m.kind = MsgKind::Warning;
  m.caption = legende;
  m.text = texte;
  m.style.background = 0xFF4040;
  m.style.textColour = 0xFFFFFF;
  m.style.bold = true;
  m.style.handCursor = true;
  d.Messages.Show(m);
}

ClientZuno::ClientZuno(TDATA& d, const FabriqueConnexions& fabrique, ReglagesServeur reglages,
                       Aleatoire& serie)
    : d_(d), fabrique_(fabrique), reglages_(std::move(reglages)), serie_(serie) {}

// Reports the first missing setting only. The text is returned, not shown, so that Refuser can
// warn with it and PosterOctets can put it in the exchange.
std::string ClientZuno::Refus() const {
  if (reglages_.adresse.empty()) return ReglageManquant(cp("l'adresse du serveur"));
  if (reglages_.idApplication.empty()) return ReglageManquant(cp("l'identifiant de l'application"));
  if (!reglages_.cleApplication) return ReglageManquant(cp("la clé de l'application"));
  return {};
}

bool ClientZuno::Refuser() {
  const std::string r = Refus();
  if (r.empty()) return false;
  d_.Messages.Avertir(r);
  return true;
}

std::string ClientZuno::Url(const std::string& chemin) const {
  return "https://" + reglages_.adresse + chemin;
}

// The text begins without "&", as callers put it right after "?" or at the head of a form body;
// what they append must therefore begin with "&". The HMAC is computed over the very tm text that
// is sent, with the hexadecimal MD5 of the application key as its key.
std::string ClientZuno::ConstruireAuthentification() {
  const std::string serie = TirerSerie(15, serie_);
  const std::string tm = Horodatage(d_.Horloge.Maintenant());
  const std::string cle = Md5Hexa(reglages_.cleApplication.value_or(""));
  return "serie=" + serie + "&tm=" + tm + "&tmc=" + HmacSha1Hexa(cle, tm) +
         "&id=" + EncoderValeur(reglages_.idApplication);
}

EchangeHttp ClientZuno::Executer(const std::string& url, const std::string* corps,
                                 const std::string& typeContenu) {
  const std::string utf8 = corps ? Cp1252VersUtf8(*corps) : std::string();
  // The null pointer is passed on because it selects a GET; an empty but present body is still a
  // POST.
  return ExecuterOctets(url, corps ? &utf8 : nullptr, typeContenu, {});
}

EchangeHttp ClientZuno::PosterOctets(const std::string& chemin, const std::string& octets,
                                     const std::string& typeContenu, const std::string& accepte) {
  if (!Refus().empty()) {
    EchangeHttp e;
    e.erreur = Refus();
    return e;
  }
  Occupe(true);
  EchangeHttp e = ExecuterOctets(Url(chemin), &octets, typeContenu, accepte);
  Occupe(false);
  return e;
}

EchangeHttp ClientZuno::ExecuterOctets(const std::string& url, const std::string* octets,
                                       const std::string& typeContenu, const std::string& accepte) {
  EchangeHttp e;
  delaiDepasse_ = false;
  const std::string* corps = octets;
  static const std::string vide;
  const std::string& utf8 = octets ? *octets : vide;
  // At least one attempt is made, whatever essais holds. With essais at 3, a third failed
  // connection is returned to the caller.
  for (int essai = 1;; ++essai) {
    // Cleared at each attempt, since the callbacks write into e and nothing of a failed attempt
    // may remain.
    e = {};
    PoigneeCurl h = fabrique_.Nouvelle();
    if (!h) {
      e.erreur = cp("initialisation de la connexion impossible");
      return e;
    }
    CURL* c = h.get();
    char tampon[CURL_ERROR_SIZE] = {};
    curl_slist* entetes = nullptr;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, tampon);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Ecrire);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &e.corps);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, Entete);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &e.ligneStatut);
    if (limiteRequeteMs > 0) curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limiteRequeteMs);
    if (corps) {
      curl_easy_setopt(c, CURLOPT_POST, 1L);
      // libcurl does not copy these bytes, so utf8 must live until the transfer ends. The explicit
      // size lets the body hold zero bytes.
      curl_easy_setopt(c, CURLOPT_POSTFIELDS, utf8.data());
      curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(utf8.size()));
      const std::string type =
          "Content-Type: " +
          (typeContenu.empty() ? std::string("application/x-www-form-urlencoded") : typeContenu);
      entetes = curl_slist_append(entetes, type.c_str());
      // An empty "Expect:" removes the header libcurl may add to a larger POST, and with it the
      // wait for "100 Continue".
      entetes = curl_slist_append(entetes, "Expect:");
      if (!accepte.empty()) entetes = curl_slist_append(entetes, ("Accept: " + accepte).c_str());
      curl_easy_setopt(c, CURLOPT_HTTPHEADER, entetes);
    }
    const CURLcode r = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &e.statut);
    // Freed only after the transfer, which still reads the list; for a GET it is null, which
    // libcurl accepts.
    curl_slist_free_all(entetes);
    if (r == CURLE_OK) {
      // A completed transfer can still be a failure: a 404 gives ok false with a reason, and is
      // not tried again.
      e.ok = e.statut < 400;
      if (!e.ok) e.erreur = RaisonStatutHttp(e.statut, e.ligneStatut);
      return e;
    }
    e.delaiDepasse = r == CURLE_OPERATION_TIMEDOUT;
    delaiDepasse_ = e.delaiDepasse;
    e.erreur = RaisonEchec(r, tampon, Destinataire::ServeurCentral);
    // only a connection that failed before anything was sent is tried again
    if (r != CURLE_COULDNT_CONNECT || essai >= essais) return e;
  }
}

bool ClientZuno::EstXMLvalide(const std::string& texte) {
  std::string raison;
  // The talvo:: prefix is needed, as the member of the same name hides the free function. The
  // reason is shown here, before the caller's own warning.
  if (talvo::EstXMLvalide(texte, &raison)) return true;
  Message m;
  m.kind = MsgKind::Information;
  m.text = raison;
  d_.Messages.Show(m);
  return false;
}

std::string ClientZuno::RequeteAPI(const std::string& mode, const std::string& service,
                                   const std::string& parametres) {
  if (Refuser()) return {};
  const std::string dossier = mode == "M" ? "/mobile/pxml/" : "/sportif/apirencontre/";
  Occupe(true);
  const EchangeHttp e =
      Executer(Url(dossier + service + ".php?" + ConstruireAuthentification() + parametres), nullptr);
  Occupe(false);
  if (!e.ok) {
    // a login whose own time limit ran out tells it itself
    if (!(e.delaiDepasse && limiteRequeteMs > 0)) d_.Messages.Avertir("Attention erreur : " + e.erreur);
    return {};
  }
  // Looked for before the XML check, so that the server's own error text is shown rather than a
  // remark on the format.
  if (Contient(Minuscules(e.corps), "attention erreur")) {
    d_.Messages.Avertir(ReponseLisible(e.corps));
    return {};
  }
  if (EstXMLvalide(e.corps)) return e.corps;
  d_.Messages.Avertir(cp("La réponse du serveur n'est pas au format XML\r") + RaisonReponse(e.corps));
  return {};
}

std::string ClientZuno::ListerRencontres(const std::string& parametres) {
  if (Refuser()) return {};
  Occupe(true);
  // Unlike RequeteAPI, only parametres follows the "?", without the authentication text.
  const EchangeHttp e = Executer(Url("/sportif/apirencontre/info_rencontres.php?" + parametres), nullptr);
  Occupe(false);
  if (!e.ok) {
    d_.Messages.Avertir("Attention erreur : " + e.erreur);
    return {};
  }
  const std::string bas = Minuscules(e.corps);
  if (Contient(bas, "attention erreur") || Contient(bas, "bad request")) {
    d_.Messages.Avertir(ReponseLisible(e.corps));
    return {};
  }
  if (EstXMLvalide(e.corps)) return e.corps;
  d_.Messages.Avertir(cp("La réponse du serveur n'est pas au format XML\r") + RaisonReponse(e.corps));
  return {};
}

std::string ClientZuno::RequeteCertificat(const std::string& parametres, const std::string& onglet) {
  if (Refuser()) return {};
  Occupe(true);
  const std::string corps = ConstruireAuthentification() + parametres;
  const EchangeHttp e = Executer(Url("/sportif/apirencontre/info_rencontre.php"), &corps);
  Occupe(false);
  // A failed transfer is given the server's own error wording, so one chain of tests serves both
  // cases. As that wording always matches "attention erreur", the more precise tests must come
  // before it.
  const std::string texte = e.ok ? e.corps : "Attention erreur : " + e.erreur;
  const std::string bas = Minuscules(texte);
  std::string message;
  std::string raison;
  if (Contient(texte, "Unauthorized"))
    message = cp("Le certificat n'a pas pu être récupéré\rMauvaise identification?");
  else if (Contient(bas, "bad request"))
    message =
        cp("Le certificat n'a pas pu être récupéré\rAvez-vous les droits pour remonter cette "
           "rencontre?\rDate de "
           "traitement dépassée?");
  else if (Contient(bas, "attention erreur"))
    message = "Erreur lors de la recherche du certificat\r" + ReponseLisible(texte);
  else if (!talvo::EstXMLvalide(texte, &raison))
    message =
        cp("Erreur lors de la recherche du certificat\rLa réponse du serveur n'est pas au format XML\r") +
        RaisonReponse(texte);
  else if (Rogner(texte).empty())
    message = cp("Erreur lors de la recherche du certificat\r") + RaisonReponse(texte);
  if (message.empty()) return texte;
  BoiteEtapeRouge(d_, "Recherche du certificat", "feuille : " + onglet + "\r\r" + message + "\r");
  return {};
}

std::string ClientZuno::EnvoyerTraitementRencontre(const std::string& corps, const std::string& onglet) {
  if (Refuser()) return {};
  Occupe(true);
  const EchangeHttp e = Executer(Url("/sportif/apirencontre/traitement_rencontre.php"), &corps);
  Occupe(false);
  if (!e.ok) {
    d_.Messages.Avertir("Erreur : " + e.erreur);
    return {};
  }
  ReponseServeur r;
  if (r.Lire(e.corps)) {
    // an XML answer is judged by its traitement, whatever words it holds
    const bool accepte =
        r.NomRacine() == "rencontre" && ExtraireEntierSur(r.ChampRacine("traitement"), 1, 0) != 0;
    if (accepte) return e.corps;
    d_.Messages.Avertir(onglet + "\r" +
                        (r.NomRacine() == "rencontre" ? r.ChampRacine("erreur") : std::string()));
    return {};
  }
  const std::string bas = Minuscules(e.corps);
  // Reached only when the answer could not be read as XML. A text that names an error is shown
  // alone, without the sentence about the format.
  if (Contient(bas, "error") || Contient(bas, "erreur"))
    d_.Messages.Avertir(RaisonReponse(e.corps));
  else
    d_.Messages.Avertir(cp("La réponse du serveur n'est pas au format XML\r") + RaisonReponse(e.corps));
  return {};
}

// adresse is a complete address, so the server settings are not checked, but ExecuterOctets still
// accepts https only. A failed transfer returns before the write and leaves the local file as it
// was; the reason goes into the Status, with no message shown here.
Status ClientZuno::TelechargerFichierHTTPS(const std::string& adresse, const fs::path& local) {
  Occupe(true);
  const EchangeHttp e = Executer(adresse, nullptr);
  Occupe(false);
  if (!e.ok) return Status::Fail(e.erreur);
  // the whole answer is in memory: written at once, in place of an older file
  return EcrireFichierAtomique(local, e.corps);
}

}  // namespace talvo
