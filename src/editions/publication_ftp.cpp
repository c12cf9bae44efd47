/*
 * Sends one local file to an FTP server with libcurl and rebuilds a readable log from libcurl's
 * debug trace. PublierFichier prepares the names, the URL and the handle, then runs the transfer;
 * meanwhile Trace receives each command and reply, pairs them through Dialogue::attendu, and
 * passes the final replies to Etape. Etape writes the step lines and sets the flags from which
 * PublierFichier draws its verdict. The Dialogue lives on PublierFichier's stack, so the handle
 * must be released before that function returns.
 */
#include "editions/publication_ftp.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/texte.h"
#include "editions/transfert_curl.h"
#include "platform/cp1252.h"
#include "server/connexion.h"

namespace talvo::editions {

// Trimming stops at 200 lines before the new one is added, hence at most 201. surLigne receives a
// reference to the stored line, which a listener must copy if it wants to keep it after the line
// is dropped or the log emptied.
void JournalFtp::Ajouter(std::string ligne) {
  while (lignes_.size() > 200) lignes_.pop_front();
  lignes_.push_back(std::move(ligne));
  if (surLigne) surLigne(lignes_.back());
}

// Zero, negative values and anything above 65535 fall back to 21 as well: "2121" gives 2121,
// "70000" gives 21.
int PortFtp(const std::string& port) {
  const auto n = EntierStrict(port);
  return n && *n > 0 && *n < 65536 ? *n : 21;
}

namespace {

// Request kinds of the log, as the exchange numbers its steps.
enum Requete {
  kOuverture = 1,
  kUtilisateur = 2,
  kMotDePasse = 3,
  kDossier = 4,
  kQuitter = 15,
  kStocker = 18,
  kType = 37
};

struct Dialogue {
  JournalFtp* journal = nullptr;
  int attendu = kOuverture;  // the step the next final reply closes; 0: a step that is not logged
  bool ouvert = false;
  bool stocke = false;
  bool quitte = false;
  bool erreurVue = false;
  std::string erreur;    // the last error message
  std::string derniere;  // the last reply line
};

// What a refusal of the FTP server means, by its reply code and the step refused.
std::string PhraseRefus(int k, int code) {
  // The order of the tests matters: 530 means a login problem at whatever step it comes, then the
  // refused step decides, and only the remaining steps are judged by the class of the code. A 421
  // at the opening therefore reads as a temporary outage.
  if (code == 530 || k == kUtilisateur || k == kMotDePasse)
    return cp(
        "Le serveur FTP a refusé l'identification : vérifiez l'identifiant et le mot de passe du profil "
        "FTP.");
  if (k == kDossier) return cp("Le dossier distant n'existe pas sur le serveur FTP : vérifiez son nom.");
  if (k == kStocker)
    return cp("Le serveur FTP a refusé le fichier : vérifiez le dossier distant et vos droits d'écriture.");
  if (code < 500) return cp("Le serveur FTP est momentanément indisponible : réessayez plus tard.");
  return cp("Le serveur FTP a refusé la demande.");
}

void Etape(Dialogue& g, int k, int code, const std::string& texte) {
  // Codes below 400 are logged as 0, including intermediate ones such as 331, which asks for the
  // password after USER.
  const int e = code >= 400 ? code : 0;
  g.journal->Ajouter("OnRequestDone. RqType = " + std::to_string(k) + "    ErrCode = " + std::to_string(e));
  if (e != 0) {
    g.erreurVue = true;
    const std::string phrase = PhraseRefus(k, code);
    g.erreur = phrase + " (" + texte + ")";
    g.journal->Ajouter("*** ERROR " + std::to_string(e) + " ***");
    g.journal->Ajouter("*** " + phrase + " ***");
    g.journal->Ajouter("*** " + texte + " ***");
  }
  if (k == kOuverture) g.ouvert = e == 0;
  // Stricter than the error test above: another code below 400 logs no error but does not count as
  // stored.
  if (k == kStocker) g.stocke = code == 226 || code == 250;
  if (k == kQuitter) g.quitte = true;
}

int Trace(CURL*, curl_infotype type, char* data, size_t taille, void* u) {
  auto& g = *static_cast<Dialogue*>(u);
  // libcurl also reports its own messages and the transferred data here; only the protocol lines
  // matter.
  if (type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT) return 0;
  std::string ligne = Utf8VersCp1252(std::string_view(data, taille));
  while (!ligne.empty() && (ligne.back() == '\n' || ligne.back() == '\r')) ligne.pop_back();
  if (type == CURLINFO_HEADER_OUT) {
    const std::string cmd = Majuscules(ligne.substr(0, ligne.find(' ')));
    g.journal->Ajouter("> " + (cmd == "PASS" ? std::string("PASS ********") : ligne));
    // Remembers which step the coming reply will close. Commands outside this list, such as PASV
    // or AUTH, set 0, so their replies are logged but produce no step line.
    g.attendu = cmd == "USER"   ? kUtilisateur
                : cmd == "PASS" ? kMotDePasse
                : cmd == "CWD"  ? kDossier
                : cmd == "TYPE" ? kType
                : cmd == "STOR" ? kStocker
                : cmd == "QUIT" ? kQuitter
                                : 0;
    return 0;
  }
  g.journal->Ajouter("< " + ligne);
  g.derniere = ligne;
  // a final reply: three digits and a blank; preliminary 1xx replies close no step
  if (ligne.size() < 4 || ligne[3] != ' ' || ligne[0] == '1') return 0;
  const int code = std::atoi(ligne.substr(0, 3).c_str());
  // Text lines inside a multi-line reply may also have a blank in fourth place; without a leading
  // number they must not close the step.
  if (code == 0) return 0;
  // AUTH TLS and the protection replies belong to the opening
  if (g.attendu != 0) Etape(g, g.attendu, code, ligne);
  g.attendu = 0;
  return 0;
}

std::string Echapper(CURL* k, const std::string& s) {
  char* e = curl_easy_escape(k, s.c_str(), static_cast<int>(s.size()));
  std::string r = e != nullptr ? e : "";
  curl_free(e);
  return r;
}

}  // namespace

bool PublierFichier(const FabriqueConnexions& fabrique, const CompteFtp& s,
                    const std::filesystem::path& local, const std::string& dossierDistant,
                    JournalFtp& journal, const std::atomic<bool>& abandon) {
  const std::string nom = local.filename().string();  // UTF-8
  const std::string dossier = Rogner(dossierDistant);
  // the folder and the name joined by one separator
  const std::string distant = dossier.empty() || dossier.back() == '/' ? dossier + Utf8VersCp1252(nom)
                                                                       : dossier + "/" + Utf8VersCp1252(nom);
  if (distant.empty() || distant == "/" || dossier == "/") {
    journal.Ajouter("Veuillez donner le dossier distant !");
    return false;
  }
  const size_t barre = distant.rfind('/');
  journal.Ajouter("FileName = \"" + (barre == std::string::npos ? distant : distant.substr(barre + 1)) +
                  "\"");
  journal.Ajouter("Path     = \"" + (barre == std::string::npos ? std::string() : distant.substr(0, barre)) +
                  "\"");
  if (!s.chiffre)
    journal.Ajouter(cp("Connexion FTP non chiffrée : l'identifiant et le mot de passe circulent en clair."));

  Dialogue g;
  g.journal = &journal;
  PoigneeCurl h = fabrique.Nouvelle();
  std::FILE* f = std::fopen(local.c_str(), "rb");
  if (!h || f == nullptr) {
    if (f != nullptr) std::fclose(f);
    journal.Ajouter("*** " + cp("Fichier illisible : ") + Utf8VersCp1252(local.string()) + " ***");
    journal.Ajouter("Done.");
    return false;
  }
  CURL* k = h.get();
  // the folder as a path of the URL: each part escaped, "/" kept; an absolute folder keeps its root
  std::string chemin = "/";
  if (!dossier.empty()) {
    // In an FTP URL the first slash only separates host and path, so the root has to be written as
    // %2F. "/www/mon site" with "a.pdf" gives "/%2Fwww/mon%20site/a.pdf", while "www" stays
    // relative to the login folder.
    if (dossier.front() == '/') chemin += "%2F";
    std::string part;
    for (const char c : Cp1252VersUtf8(dossier)) {
      if (c == '/') {
        if (!part.empty()) chemin += Echapper(k, part) + "/";
        part.clear();
      } else {
        part += c;
      }
    }
    if (!part.empty()) chemin += Echapper(k, part) + "/";
  }
  chemin += Echapper(k, nom);
  const std::string url =
      "ftp://" + Cp1252VersUtf8(Rogner(s.serveur)) + ":" + std::to_string(PortFtp(s.port)) + chemin;
  curl_easy_setopt(k, CURLOPT_URL, url.c_str());
  const std::string login = Cp1252VersUtf8(s.login);
  const std::string mdp = Cp1252VersUtf8(s.motDePasse);
  curl_easy_setopt(k, CURLOPT_USERNAME, login.c_str());
  curl_easy_setopt(k, CURLOPT_PASSWORD, mdp.c_str());
  // With CURLUSESSL_ALL the transfer fails if the server refuses TLS, instead of going on in
  // clear.
  curl_easy_setopt(k, CURLOPT_USE_SSL, static_cast<long>(s.chiffre ? CURLUSESSL_ALL : CURLUSESSL_NONE));
  if (s.chiffre) curl_easy_setopt(k, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
  // One CWD carries the whole folder, so the log shows a single folder step however deep the path
  // is.
  curl_easy_setopt(k, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
  curl_easy_setopt(k, CURLOPT_FTP_USE_EPSV, 0L);  // passive over IPv4
  curl_easy_setopt(k, CURLOPT_IPRESOLVE, static_cast<long>(CURL_IPRESOLVE_V4));
  curl_easy_setopt(k, CURLOPT_TRANSFERTEXT, 0L);
  curl_easy_setopt(k, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(k, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(k, CURLOPT_READDATA, f);
  std::error_code ec;
  const auto taille = std::filesystem::file_size(local, ec);
  if (!ec) curl_easy_setopt(k, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(taille));
  curl_easy_setopt(k, CURLOPT_DEBUGFUNCTION, &Trace);
  curl_easy_setopt(k, CURLOPT_DEBUGDATA, &g);
  // libcurl calls the debug function only in verbose mode. Without it no reply would be seen, and
  // even a successful transfer would end in the failed connection branch below.
  curl_easy_setopt(k, CURLOPT_VERBOSE, 1L);
  char erreur[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(k, CURLOPT_ERRORBUFFER, erreur);
  const CURLcode r = ExecuterInterruptible(k, abandon);
  h.reset();  // the connection closed (QUIT) before the closing lines
  std::fclose(f);

  if (!g.ouvert && !g.erreurVue) {
    // no greeting: the connection itself failed
    const std::string message = RaisonEchec(r, erreur, Destinataire::Ftp);
    g.journal->Ajouter("OnRequestDone. RqType = 1    ErrCode = " + std::to_string(static_cast<int>(r)));
    g.journal->Ajouter("*** ERROR " + std::to_string(static_cast<int>(r)) + " ***");
    // the French sentence, then the library's text, each on its line
    for (size_t debut = 0; debut <= message.size();) {
      const size_t fin = std::min(message.find('\r', debut), message.size());
      g.journal->Ajouter("*** " + message.substr(debut, fin - debut) + " ***");
      debut = fin + 1;
    }
    journal.Ajouter("Done.");
    return false;
  }
  // Covers failures with no error reply from the server, after the greeting, such as a lost
  // connection. The message goes into one log line, hence the replaced line breaks.
  if (r != CURLE_OK && !g.erreurVue) {
    g.erreur = RaisonEchec(r, erreur, Destinataire::Ftp);
    std::replace(g.erreur.begin(), g.erreur.end(), '\r', ' ');
  }
  // Both are required: the server's confirmation and a transfer that libcurl itself ended without
  // error.
  const bool stocke = g.stocke && r == CURLE_OK;
  journal.Ajouter("");
  if (stocke)
    journal.Ajouter(cp("Fichier exporté \"") + Utf8VersCp1252(local.string()) + "\"");
  else
    journal.Ajouter(g.erreur.empty() ? g.derniere : g.erreur);
  journal.Ajouter("Done.");
  return stocke;
}

}  // namespace talvo::editions
