/*
 * Composes one mail and sends it over SMTP with libcurl, either on the calling thread or on a
 * thread owned by EnvoiAsynchrone. EnvoyerCourrier checks recipients and attachments before it
 * asks for a handle, then sets the envelope, the headers and the MIME parts, runs the transfer and
 * turns its result into a BilanEnvoi. A Suivi local to that call links the libcurl callbacks to
 * the caller's progress function. The abandon flag is the way to stop a transfer from another
 * thread. Incoming texts are in code page 1252 and leave as UTF-8.
 */
#include "editions/courrier.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <random>

#include "core/texte.h"
#include "editions/transfert_curl.h"
#include "platform/cp1252.h"
#include "server/connexion.h"

namespace talvo::editions {

namespace {

// Each group of three bytes forms 24 bits, cut into four 6-bit indexes. The tail is padded: "Man"
// gives TWFu, "Ma" gives TWE= and "M" gives TQ==. The casts to unsigned char keep bytes above 127
// from being sign-extended over their neighbours.
std::string Base64(std::string_view s) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string r;
  size_t i = 0;
  // Written as i + 2 < size because size() - 2 would wrap around for a text shorter than two
  // bytes.
  for (; i + 2 < s.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(s[i]) << 16) |
                       (static_cast<unsigned char>(s[i + 1]) << 8) | static_cast<unsigned char>(s[i + 2]);
    for (int k2 = 18; k2 >= 0; k2 -= 6) r += k[(v >> k2) & 63];
  }
  if (i < s.size()) {
    unsigned v = static_cast<unsigned char>(s[i]) << 16;
    if (i + 1 < s.size()) v |= static_cast<unsigned char>(s[i + 1]) << 8;
    r += k[(v >> 18) & 63];
    r += k[(v >> 12) & 63];
    r += i + 1 < s.size() ? k[(v >> 6) & 63] : '=';
    r += '=';
  }
  return r;
}

// Keeps a value on one line, since a line break inside a header would start another header.
std::string SansFinsDeLigne(std::string s) {
  std::erase_if(s, [](char c) { return c == '\r' || c == '\n'; });
  return s;
}

// Accepts codes 32 to 126, so a tab or a line break counts as non-ASCII; an empty text passes.
bool Ascii(std::string_view s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) return false;
  return true;
}

// Content-Disposition of an attachment: a quoted plain name, or the UTF-8 name encoded.
std::string Disposition(const std::filesystem::path& p) {
  const std::string nom = p.filename().string();  // UTF-8, as the system names it
  // A quote or a backslash makes the name non-simple, so neither can end the quoted form early.
  bool simple = true;
  for (const char c : nom)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' || c == ' '))
      simple = false;
  if (simple) return "Content-Disposition: attachment; filename=\"" + nom + "\"";
  std::string enc;
  static const char* hex = "0123456789ABCDEF";
  // Works byte by byte on the UTF-8 name: é becomes %C3%A9. A space, accepted in the quoted form,
  // becomes %20 here.
  for (const char c : nom) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '.' || c == '_' || c == '-') {
      enc += c;
    } else {
      enc += '%';
      enc += hex[u >> 4];
      enc += hex[u & 15];
    }
  }
  return "Content-Disposition: attachment; filename*=UTF-8''" + enc;
}

struct LibererMime {
  void operator()(curl_mime* m) const { curl_mime_free(m); }
};
struct LibererListe {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using Liste = std::unique_ptr<curl_slist, LibererListe>;

// curl_slist_append copies the text and returns the head of the list, or null on failure. The old
// pointer is released before reset because the head is usually the same one, and reset alone would
// free the list just extended. On null the existing list is kept.
void Ajouter(Liste& l, const std::string& s) {
  curl_slist* n = curl_slist_append(l.get(), s.c_str());
  if (n != nullptr) {
    (void)l.release();
    l.reset(n);
  }
}

// State of one sending, shared by Dialogue, the progress callback and the error path.
struct Suivi {
  const RapportEnvoi* rapport = nullptr;
  bool connecte = false;
  std::string derniereReponse;  // the server's last reply line
  // Starts at -1 so that a first count of 0 is still reported.
  long long envoye = -1;
};

// rapport must be set before the first call, as the pointer is not tested; an empty function is
// simply skipped.
void Signaler(Suivi& s, EvenementEnvoi e) {
  if (*s.rapport) (*s.rapport)(e);
}

// Reads the server's replies only (what the program sends, the login included, is not looked at).
int Dialogue(CURL*, curl_infotype type, char* data, size_t taille, void* u) {
  // data is not null-terminated, hence the length given to the string below. libcurl requires a
  // debug callback to return 0.
  auto& s = *static_cast<Suivi*>(u);
  if (type != CURLINFO_HEADER_IN || taille < 3) return 0;
  std::string ligne(data, taille);
  while (!ligne.empty() && (ligne.back() == '\n' || ligne.back() == '\r')) ligne.pop_back();
  s.derniereReponse = ligne;
  // 220 is the greeting, but also the server's answer to STARTTLS; the flag keeps that second 220
  // from reporting the connection twice. 235 confirms the login.
  if (!s.connecte && ligne.starts_with("220")) {
    s.connecte = true;
    Signaler(s, {EtapeEnvoi::Connecte});
  } else if (ligne.starts_with("235")) {
    Signaler(s, {EtapeEnvoi::Authentifie});
  }
  return 0;
}

// The event gets a copy of the description before the original is moved into the result.
BilanEnvoi Echec(Suivi& s, std::string description) {
  Signaler(s, {EtapeEnvoi::Erreur, 0, 0, description});
  return {FinEnvoi::Echec, std::move(description)};
}

}  // namespace

// Shifts the time by the offset and then formats it as UTC, which gives the local clock. With t =
// 0, an offset of 3600 gives "Thu, 01 Jan 1970 01:00:00 +0100". Day and month names are fixed in
// English because mail headers require them whatever the locale.
std::string DateEntete(std::time_t t, long decalageSecondes) {
  static const char* jours[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* mois[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t local = t + decalageSecondes;
  std::tm tm{};
  gmtime_r(&local, &tm);
  // The sign is printed apart, so the division works on the absolute value: -12600 seconds is 210
  // minutes, written -0330.
  const long minutes = (decalageSecondes < 0 ? -decalageSecondes : decalageSecondes) / 60;
  char texte[64];
  std::snprintf(texte, sizeof texte, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", jours[tm.tm_wday % 7],
                tm.tm_mday, mois[tm.tm_mon % 12], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec,
                decalageSecondes < 0 ? '-' : '+', minutes / 60, minutes % 60);
  return texte;
}

// Joins 32 random hexadecimal digits (four draws of 32 bits, eight digits each), the time in
// seconds and the sender's domain. The domain is what follows the last @; without one, or if
// filtering leaves nothing, a fixed domain is used.
std::string IdentifiantMessage(const std::string& expediteur) {
  static const char* hex = "0123456789abcdef";
  std::random_device source;
  std::string aleatoire;
  for (int i = 0; i < 4; ++i) {
    const unsigned v = source();
    for (int k = 28; k >= 0; k -= 4) aleatoire += hex[(v >> k) & 15];
  }
  const std::string adresse = Cp1252VersUtf8(Rogner(expediteur));
  const size_t arobase = adresse.rfind('@');
  std::string domaine = arobase == std::string::npos ? std::string() : adresse.substr(arobase + 1);
  // a domain of plain characters only, as a message id wants it
  std::erase_if(
      domaine, [](char c) { return !(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'); });
  if (domaine.empty()) domaine = "talvo.invalid";
  return "<" + aleatoire + "." + std::to_string(std::time(nullptr)) + "@" + domaine + ">";
}

// Returns the reason for refusal, or nothing when the address is accepted. Angle brackets are
// refused because the envelope adds its own, and commas because they separate addresses in the To
// header.
std::optional<std::string> RefusDestinataire(const std::string& adresse) {
  const std::string a = Rogner(adresse);
  if (a.empty()) return cp("Adresse vide");
  if (a.find_first_of("\r\n,;<>") != std::string::npos)
    return cp("L'adresse \"") + SansFinsDeLigne(a) +
           cp("\" contient un caractère interdit (retour à la ligne, virgule, point-virgule, < ou >).\r"
              "Une seule adresse par ligne.");
  return std::nullopt;
}

ComposantMail ComposantMessagerie() {
  const curl_version_info_data* v = curl_version_info(CURLVERSION_NOW);
  ComposantMail c;
  c.nom = std::string("libcurl ") + v->version;
  // The protocol list ends with a null pointer and reflects how this libcurl was built.
  for (const char* const* p = v->protocols; p != nullptr && *p != nullptr; ++p)
    if (std::string_view(*p) == "smtp") c.smtp = true;
  return c;
}

// Line breaks go first, so they neither split the header nor force the encoding by themselves.
// Plain ASCII is returned readable; "Résultat" becomes =?UTF-8?B?UsOpc3VsdGF0?=.
std::string MotEntete(const std::string& texte) {
  const std::string t = SansFinsDeLigne(texte);
  if (Ascii(t)) return t;
  return "=?UTF-8?B?" + Base64(Cp1252VersUtf8(t)) + "?=";
}

// Blocks until the transfer ends. libcurl does not copy the recipient list, the header list or the
// MIME tree, so these locals must live until ExecuterInterruptible returns. The attachments are
// read during the transfer and must stay in place as long.
BilanEnvoi EnvoyerCourrier(const FabriqueConnexions& fabrique, const Courrier& c,
                           const std::atomic<bool>& abandon, const RapportEnvoi& rapport) {
  Suivi s;
  s.rapport = &rapport;
  for (const std::string& a : c.destinataires)
    if (auto refus = RefusDestinataire(a)) return Echec(s, *refus);
  for (const auto& p : c.pieces) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec))
      return Echec(s, cp("Pièce jointe illisible : ") + Utf8VersCp1252(p.string()));
  }
  PoigneeCurl h = fabrique.Nouvelle();
  if (!h) return Echec(s, cp("La connexion au serveur de messagerie n'a pas pu être préparée."));
  CURL* k = h.get();
  const std::string serveur = Cp1252VersUtf8(Rogner(c.serveur));
  // TLS from the first byte needs both ssl and the implicit port. With ssl on another port the
  // session starts in clear and CURLUSESSL_ALL makes the transfer fail unless STARTTLS succeeds.
  const bool implicite = c.ssl && c.port == c.portTlsImplicite;
  const std::string url = (implicite ? "smtps://" : "smtp://") + serveur + ":" + std::to_string(c.port);
  curl_easy_setopt(k, CURLOPT_URL, url.c_str());
  curl_easy_setopt(k, CURLOPT_USE_SSL, static_cast<long>(c.ssl ? CURLUSESSL_ALL : CURLUSESSL_NONE));
  const std::string login = Cp1252VersUtf8(Rogner(c.login));
  // Not trimmed, unlike the login: spaces can belong to a password.
  const std::string motDePasse = Cp1252VersUtf8(c.motDePasse);
  if (c.authentification) {
    curl_easy_setopt(k, CURLOPT_USERNAME, login.c_str());
    curl_easy_setopt(k, CURLOPT_PASSWORD, motDePasse.c_str());
  }
  const std::string de = Cp1252VersUtf8(Rogner(c.expediteur));
  const std::string mailFrom = "<" + de + ">";
  curl_easy_setopt(k, CURLOPT_MAIL_FROM, mailFrom.c_str());
  // The server delivers to this envelope list; the To header built alongside is only what the
  // reader sees. Both come from the same loop so that they agree.
  Liste rcpt;
  std::string to;
  for (const std::string& a : c.destinataires) {
    const std::string u = Cp1252VersUtf8(Rogner(a));
    Ajouter(rcpt, "<" + u + ">");
    to += (to.empty() ? "" : ", ") + u;
  }
  curl_easy_setopt(k, CURLOPT_MAIL_RCPT, rcpt.get());

  Liste entetes;
  const std::time_t maintenant = std::time(nullptr);
  std::tm local{};
  localtime_r(&maintenant, &local);
  // tm_gmtoff is the offset in force at that moment, daylight saving included.
  Ajouter(entetes, "Date: " + DateEntete(maintenant, local.tm_gmtoff));
  Ajouter(entetes, "Message-ID: " + IdentifiantMessage(c.expediteur));
  Ajouter(entetes, "From: " + de);
  Ajouter(entetes, "To: " + to);
  if (!de.empty()) Ajouter(entetes, "Reply-To: " + de);
  Ajouter(entetes, "Subject: " + MotEntete(c.objet));
  Ajouter(entetes, "MIME-Version: 1.0");
  curl_easy_setopt(k, CURLOPT_HTTPHEADER, entetes.get());

  std::unique_ptr<curl_mime, LibererMime> mime(curl_mime_init(k));
  curl_mimepart* texte = curl_mime_addpart(mime.get());
  const std::string corps = Cp1252VersUtf8(c.corps);
  curl_mime_data(texte, corps.data(), corps.size());
  curl_mime_type(texte, "text/plain; charset=utf-8");
  curl_mime_encoder(texte, "quoted-printable");
  std::vector<Liste> entetesPieces;
  for (const auto& p : c.pieces) {
    curl_mimepart* part = curl_mime_addpart(mime.get());
    curl_mime_filedata(part, p.c_str());
    // curl_mime_filedata also sets a file name taken from the path. Clearing it leaves the name to
    // the Disposition header alone.
    curl_mime_filename(part, nullptr);
    curl_mime_type(part, "application/octet-stream");
    curl_mime_encoder(part, "base64");
    Liste l;
    Ajouter(l, Disposition(p));
    // The final 1 hands the list over to the MIME part, hence release: keeping ownership here
    // would free it twice.
    curl_mime_headers(part, l.release(), 1);
  }
  curl_easy_setopt(k, CURLOPT_MIMEPOST, mime.get());
  // Tells libcurl's SMTP code that a message is to be sent.
  curl_easy_setopt(k, CURLOPT_UPLOAD, 1L);

  curl_easy_setopt(k, CURLOPT_DEBUGFUNCTION, &Dialogue);
  curl_easy_setopt(k, CURLOPT_DEBUGDATA, &s);
  // The debug callback is called only in verbose mode.
  curl_easy_setopt(k, CURLOPT_VERBOSE, 1L);
  // Zero-filled so that the first character tells later whether libcurl wrote a detail.
  char erreur[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(k, CURLOPT_ERRORBUFFER, erreur);

  const CURLcode r = ExecuterInterruptible(k, abandon, [&s](curl_off_t envoye, curl_off_t total) {
    // The progress callback comes back often with the same count: 0, 0, 4096, 4096 with a known
    // total gives two events.
    if (total <= 0 || envoye == s.envoye) return;
    s.envoye = envoye;
    EvenementEnvoi e{EtapeEnvoi::Envoi};
    e.envoye = envoye;
    e.total = total;
    Signaler(s, e);
  });
  // The flag is tested beside the code so that an error met while stopping is not shown as a
  // failure. An abandon sends no event; the caller learns it from the result.
  if (r == CURLE_ABORTED_BY_CALLBACK || abandon) return {FinEnvoi::Abandon, {}};
  if (r != CURLE_OK) {
    std::string detail = erreur[0] != 0 ? erreur : curl_easy_strerror(r);
    while (!detail.empty() && detail.back() == '\n') detail.pop_back();
    const std::string& rep = s.derniereReponse;
    // SMTP replies starting with 4 or 5 are temporary or permanent refusals: a last reply of 550
    // is added to the detail, a 250 is not.
    const bool refus = rep.size() >= 3 && (rep[0] == '4' || rep[0] == '5');
    if (refus) detail += " : " + rep;
    // a sender or a recipient refused by the server reads as such, not as a cut connection
    if (refus && (r == CURLE_SEND_ERROR || r == CURLE_RECV_ERROR))
      return Echec(s, cp("Le serveur de messagerie a refusé le message : vérifiez l'adresse de l'expéditeur, "
                         "celles des destinataires et le profil de messagerie.\r(") +
                          Utf8VersCp1252(detail) + ")");
    return Echec(s, RaisonEchec(r, detail, Destinataire::Messagerie));
  }
  Signaler(s, {EtapeEnvoi::Ferme});
  return {FinEnvoi::Transmis, {}};
}

// The thread starts inside the initialiser and uses the other members, so they must be declared
// before fil_. fabrique is held by reference and must outlive the thread. rapport and fin run on
// that thread, and bilan_ is stored before termine_ is set. fin must neither call Attendre nor
// destroy the object, since a thread cannot join itself.
EnvoiAsynchrone::EnvoiAsynchrone(const FabriqueConnexions& fabrique, Courrier c, RapportEnvoi rapport,
                                 std::function<void()> fin)
    : fil_([this, &fabrique, c = std::move(c), rapport = std::move(rapport), fin = std::move(fin)] {
        bilan_ = EnvoyerCourrier(fabrique, c, abandon_, rapport);
        termine_ = true;
        if (fin) fin();
      }) {}

EnvoiAsynchrone::~EnvoiAsynchrone() {
  // Set before the join so that destruction does not wait for the whole mail to go out.
  abandon_ = true;
  if (fil_.joinable()) fil_.join();
}

// Waits without asking for a stop. The join guarantees that bilan_ is complete; a later call finds
// nothing to join and returns the same result.
BilanEnvoi EnvoiAsynchrone::Attendre() {
  if (fil_.joinable()) fil_.join();
  return bilan_;
}

}  // namespace talvo::editions
