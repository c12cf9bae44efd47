/*
 * Downloads, uploads and deletes files on the SFTP server through libcurl. Refus stops an
 * operation whose settings are incomplete, and uploads and deletions must also pass
 * CibleAutorisee, both before Poignee prepares a connection. A download answers with a text, empty
 * on success, while uploads and deletions answer with a code and show a box only when asked.
 * Transfers block the caller, with occupe(true) before and occupe(false) after.
 */
#include "server/sftp.h"

#include <cstdio>
#include <random>
#include <regex>
#include <system_error>

#include "core/tdata.h"
#include "platform/cp1252.h"
#include "platform/messages.h"

namespace fs = std::filesystem;

namespace talvo {
namespace {

// Percent-encodes the UTF-8 bytes, leaving '/' so that folders stay folders: "é" becomes "%C3%A9".
std::string CheminUrl(const std::string& chemin) {
  static const char* chiffres = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : Cp1252VersUtf8(chemin)) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~' || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += chiffres[c >> 4];
      out += chiffres[c & 15];
    }
  }
  return out;
}

struct Fichier {
  std::FILE* f = nullptr;
  ~Fichier() {
    if (f) std::fclose(f);
  }
};

size_t EcrireFichier(char* p, size_t taille, size_t n, void* cible) {
  // curl takes a count other than the one it gave as a failed write, and ends the transfer with
  // CURLE_WRITE_ERROR.
  return std::fwrite(p, taille, n, static_cast<std::FILE*>(cible)) * taille;
}

struct Suivi {
  const std::function<void(int64_t, int64_t)>* progression;
  curl_off_t dernier = 0;
};

// called at each data event, and between them: only a new count is told
int Progres(void* suivi, curl_off_t total, curl_off_t recu, curl_off_t, curl_off_t) {
  auto* s = static_cast<Suivi*>(suivi);
  if (*s->progression && recu != s->dernier) {
    s->dernier = recu;
    (*s->progression)(recu, total);
  }
  return 0;
}

std::string Texte(CURLcode r, const char* tampon) {
  return RaisonEchec(r, tampon, Destinataire::ServeurFichiers);
}

bool RefusServeur(CURLcode r) {
  return r == CURLE_REMOTE_ACCESS_DENIED || r == CURLE_UPLOAD_FAILED || r == CURLE_REMOTE_FILE_NOT_FOUND ||
         r == CURLE_QUOTE_ERROR || r == CURLE_REMOTE_DISK_FULL || r == CURLE_WRITE_ERROR;
}

}  // namespace

bool CibleAutorisee(const std::string& cheminDistant) {
  // The whole path has to match: one to eight capitals or digits directly in /reglesCompo/, as
  // "/reglesCompo/AB12.Rcfg". With no quote or blank in it, the path can go as it is into the rm
  // command of DetruireFichierServeur.
  static const std::regex forme("/reglesCompo/[A-Z0-9]{1,8}\\.Rcfg");
  return std::regex_match(cheminDistant, forme);
}

std::string CheminEnvoi(const std::string& cibleServeur, const std::string& nomFichier) {
  std::string dossier = "/";
  // The tests run in turn and the last match wins: a target naming both "param" and "reglesCompo"
  // goes to /reglesCompo/. Without a match the path stays at the root, which CibleAutorisee
  // refuses in EnvoyerUpload.
  if (cibleServeur.find("param") != std::string::npos) dossier = "/param/";
  if (cibleServeur.find("reglesCompo") != std::string::npos) dossier = "/reglesCompo/";
  if (cibleServeur.find("telechargements") != std::string::npos) dossier = "/telechargements/";
  return dossier + nomFichier;
}

std::optional<std::string> TexteProgression(int64_t p, int64_t taille) {
  // A total smaller than the count is of no use: 500 of 0 gives nothing, 0 of 0 gives "0", 500 of
  // 2000 gives "500 / 2000".
  if (taille < p) return std::nullopt;
  std::string t = std::to_string(p);
  if (taille > 0) t += " / " + std::to_string(taille);
  return t;
}

ClientSftp::ClientSftp(TDATA& d, const FabriqueConnexions& fabrique, ReglagesServeur reglages)
    : d_(d), fabrique_(fabrique), reglages_(std::move(reglages)) {}

// The first missing setting, as text for the user, or empty when the connection can be tried. An
// absent password is refused here, an empty one is not.
std::string ClientSftp::Refus() const {
  if (reglages_.sftpHote.empty()) return cp("serveur de fichiers non configuré");
  if (reglages_.sftpUtilisateur.empty()) return cp("utilisateur du serveur de fichiers non configuré");
  if (!reglages_.sftpMotDePasse) return cp("mot de passe du serveur de fichiers non configuré");
  if (reglages_.sftpEmpreinte.empty()) return cp("clé du serveur de fichiers non configurée");
  return {};
}

// tampon must stay alive while the handle is used: curl writes its error text there, whereas it
// copies the strings given as options.
PoigneeCurl ClientSftp::Poignee(const std::string& cheminDistant, char* tampon) const {
  PoigneeCurl h = fabrique_.Nouvelle();
  if (!h) return h;
  CURL* c = h.get();
  // In an sftp URL "/~/" stands for the account's home. A cheminDistant that begins with '/'
  // completes it, as in "/~/reglesCompo/AB12.Rcfg".
  const std::string url = "sftp://" + reglages_.sftpHote + ":" + std::to_string(reglages_.sftpPort) + "/~" +
                          CheminUrl(cheminDistant);
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "sftp");
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, tampon);
  curl_easy_setopt(c, CURLOPT_USERNAME, Cp1252VersUtf8(reglages_.sftpUtilisateur).c_str());
  curl_easy_setopt(c, CURLOPT_PASSWORD, Cp1252VersUtf8(reglages_.sftpMotDePasse.value_or("")).c_str());
  curl_easy_setopt(c, CURLOPT_SSH_AUTH_TYPES, static_cast<long>(CURLSSH_AUTH_PASSWORD));
  // curl refuses a server whose key has another SHA-256 digest, before the password is sent.
  curl_easy_setopt(c, CURLOPT_SSH_HOST_PUBLIC_KEY_SHA256, reglages_.sftpEmpreinte.c_str());
  return h;
}

std::string ClientSftp::TelechargerFichierSFTP(const std::string& cheminDistant, const fs::path& local) {
  // the whole remote path: without its extension it reads as a cut one
  const std::string echec = cp("impossible de télécharger le fichier ") + cheminDistant;
  if (const std::string r = Refus(); !r.empty()) return echec + "\r" + r;
  if (occupe) occupe(true);
  std::random_device rd;
  // The data go to a temporary file in the target's own folder, so that the rename stays on one
  // volume and a failed transfer leaves an existing local file as it was.
  const fs::path temp =
      local.parent_path() / ("." + local.filename().string() + "." + std::to_string(rd()) + ".tmp");
  CURLcode r = CURLE_OK;
  char tampon[CURL_ERROR_SIZE] = {};
  {
    Fichier f;
    f.f = std::fopen(temp.c_str(), "wb");
    if (f.f == nullptr) {
      if (occupe) occupe(false);
      return echec + "\r" + cp("le fichier local ne peut pas être écrit");
    }
    PoigneeCurl h = Poignee(cheminDistant, tampon);
    curl_easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, EcrireFichier);
    curl_easy_setopt(h.get(), CURLOPT_WRITEDATA, f.f);
    curl_easy_setopt(h.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h.get(), CURLOPT_XFERINFOFUNCTION, Progres);
    Suivi suivi{&progression};
    curl_easy_setopt(h.get(), CURLOPT_XFERINFODATA, &suivi);
    r = curl_easy_perform(h.get());
    // Bytes may still sit in the stdio buffer, and a full disk can show up only at this flush.
    if (std::fflush(f.f) != 0 && r == CURLE_OK) r = CURLE_WRITE_ERROR;
  }
  // The end of the block above has closed the file and released the handle, ahead of the rename.
  std::error_code ec;
  if (r == CURLE_OK) fs::rename(temp, local, ec);
  if (r != CURLE_OK || ec) fs::remove(temp, ec);
  if (occupe) occupe(false);
  if (r != CURLE_OK) return echec + "\r" + Texte(r, tampon);
  if (!fs::exists(local)) return echec + "\r" + cp("le fichier local ne peut pas être écrit");
  return {};
}

int ClientSftp::Issue(CURLcode r, const char* tampon, const std::string& nom, bool afficherMessages) {
  if (r == CURLE_OK) return kTransfertFait;
  const bool serveur = RefusServeur(r);
  if (afficherMessages)
    d_.Messages.Avertir(
        (serveur ? cp("Il semblerait qu'il y ait une erreur côté serveur\r") + nom + "\r" : "") +
        Texte(r, tampon));
  return serveur ? kTransfertRefuseServeur : kTransfertErreur;
}

int ClientSftp::EnvoyerUpload(const fs::path& fichierLocal, const std::string& cibleServeur,
                              bool afficherMessages) {
  const std::string nom = Utf8VersCp1252(fichierLocal.filename().string());
  const std::string distant = CheminEnvoi(cibleServeur, nom);
  auto erreur = [&](const std::string& texte) {
    if (afficherMessages) d_.Messages.Avertir(texte);
    return kTransfertErreur;
  };
  if (!CibleAutorisee(distant))
    return erreur(
        cp("Envoi refusé : seuls les fichiers de règles de composition d'un organisme (/reglesCompo/) "
           "peuvent être envoyés.\r") +
        nom);
  if (const std::string r = Refus(); !r.empty()) return erreur(r);
  Fichier f;
  f.f = std::fopen(fichierLocal.c_str(), "rb");
  if (f.f == nullptr) return erreur(cp("Le fichier local ne peut pas être lu\r") + nom);
  std::error_code ec;
  const auto taille = fs::file_size(fichierLocal, ec);
  if (occupe) occupe(true);
  char tampon[CURL_ERROR_SIZE] = {};
  PoigneeCurl h = Poignee(distant, tampon);
  curl_easy_setopt(h.get(), CURLOPT_UPLOAD, 1L);
  // No read callback is set here, so curl's default one reads this FILE* with fread.
  curl_easy_setopt(h.get(), CURLOPT_READDATA, f.f);
  if (!ec) curl_easy_setopt(h.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(taille));
  const CURLcode r = curl_easy_perform(h.get());
  if (occupe) occupe(false);
  return Issue(r, tampon, nom, afficherMessages);
}

int ClientSftp::DetruireFichierServeur(const std::string& cibleServeur, bool afficherMessages) {
  const std::string distant = "/" + cibleServeur;
  auto erreur = [&](const std::string& texte) {
    if (afficherMessages) d_.Messages.Avertir(texte);
    return kTransfertErreur;
  };
  if (!CibleAutorisee(distant))
    return erreur(cp("Destruction refusée : seuls les fichiers de règles de composition d'un organisme "
                     "(/reglesCompo/) peuvent être détruits.\r") +
                  cibleServeur);
  if (const std::string r = Refus(); !r.empty()) return erreur(r);
  if (occupe) occupe(true);
  char tampon[CURL_ERROR_SIZE] = {};
  // A request without body first asks whether the file is there, so that a missing file gets its
  // own message and not the general one for a failed rm.
  PoigneeCurl existe = Poignee(distant, tampon);
  curl_easy_setopt(existe.get(), CURLOPT_NOBODY, 1L);
  CURLcode r = curl_easy_perform(existe.get());
  if (r == CURLE_REMOTE_FILE_NOT_FOUND) {
    if (occupe) occupe(false);
    if (afficherMessages) d_.Messages.Avertir("Le fichier n'existe pas sur le serveur");
    return kTransfertRefuseServeur;
  }
  if (r != CURLE_OK) {
    if (occupe) occupe(false);
    return erreur(Texte(r, tampon));
  }
  tampon[0] = 0;
  // The URL names only the folder, "/reglesCompo/"; the removal itself is the quote command, run
  // once the session is open.
  PoigneeCurl retrait = Poignee(distant.substr(0, distant.rfind('/') + 1), tampon);
  // relative to the account's home, as the URLs are
  const std::string commande = "rm \"" + distant.substr(1) + "\"";
  curl_slist* quote = curl_slist_append(nullptr, commande.c_str());
  curl_easy_setopt(retrait.get(), CURLOPT_NOBODY, 1L);
  curl_easy_setopt(retrait.get(), CURLOPT_QUOTE, quote);
  r = curl_easy_perform(retrait.get());
  // curl does not copy the list, so it is freed only after the request has run.
  curl_slist_free_all(quote);
  if (occupe) occupe(false);
  return Issue(r, tampon, cibleServeur, afficherMessages);
}

// tag 2 sends and tag 3 deletes; any other gives kTransfertErreur with no message. A missing
// Internet connection has its own code and shows no box here, whatever afficherMessages says.
int TransfertServeur(ClientSftp& c, const EtatReseau& reseau, int tag, const fs::path& fichierLocal,
                     const std::string& cibleServeur, bool afficherMessages) {
  if (!reseau.ConnexionInternet()) return kTransfertSansInternet;
  if (tag == 2) return c.EnvoyerUpload(fichierLocal, cibleServeur, afficherMessages);
  if (tag == 3) return c.DetruireFichierServeur(cibleServeur, afficherMessages);
  return kTransfertErreur;
}

}  // namespace talvo
