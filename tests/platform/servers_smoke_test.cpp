// The local test servers answer real clients.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <fstream>
#include <memory>

#include "support/servers.h"

namespace fs = std::filesystem;
using namespace talvo::test;

namespace {

// code tells only whether the transfer worked; an HTTP status such as 503 has to be read
// separately with Info.
struct Reponse {
  CURLcode code = CURLE_OK;
  std::string corps;
};

// libcurl calls this once per block received, and the block has no terminating NUL. Returning any
// other count than the one given would make it abort the transfer.
size_t Ajouter(char* p, size_t taille, size_t n, void* s) {
  static_cast<std::string*>(s)->append(p, taille * n);
  return taille * n;
}

struct Source {
  std::string texte;
  size_t pos = 0;
};

// Hands out the text in pieces no larger than libcurl's buffer, with pos remembering the place
// between calls. Once all is sent, k is 0, which libcurl takes as the end of the data.
size_t Fournir(char* p, size_t taille, size_t n, void* s) {
  auto* src = static_cast<Source*>(s);
  const size_t k = std::min(taille * n, src->texte.size() - src->pos);
  std::copy_n(src->texte.data() + src->pos, k, p);
  src->pos += k;
  return k;
}

// Wraps one libcurl handle: options are chained, then Executer runs the transfer and returns a
// copy of the result, so the client may be a temporary. The handle is freed with the object, which
// can be moved but not copied.
class Client {
 public:
  explicit Client(const std::string& url) : h_(curl_easy_init(), curl_easy_cleanup) {
    curl_easy_setopt(h_.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(h_.get(), CURLOPT_WRITEFUNCTION, Ajouter);
    // A server that hangs makes the test fail after 20 seconds instead of blocking the run.
    curl_easy_setopt(h_.get(), CURLOPT_TIMEOUT, 20L);
    curl_easy_setopt(h_.get(), CURLOPT_NOSIGNAL, 1L);
  }
  // libcurl reads the value as a variadic argument, so its type must be exactly the one the option
  // expects: numbers are passed as long, hence 1L and the casts in the callers. String options are
  // copied by libcurl, except for the POST body; lists are not.
  template <class T>
  Client& Option(CURLoption o, T v) {
    curl_easy_setopt(h_.get(), o, v);
    return *this;
  }
  // The text is stored in the client because it must last until the transfer ends. Its size is
  // announced beforehand, and the upload option then selects sending for FTP, SFTP and mail alike.
  Client& Envoyer(std::string texte) {
    source_.texte = std::move(texte);
    Option(CURLOPT_READFUNCTION, Fournir);
    Option(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(source_.texte.size()));
    return Option(CURLOPT_UPLOAD, 1L);
  }
  // Meaningful only after Executer. v must point to the type libcurl documents for that item, a
  // long for the response code.
  template <class T>
  void Info(CURLINFO i, T* v) {
    curl_easy_getinfo(h_.get(), i, v);
  }
  Reponse Executer() {
    // pointers into this object are set here: a client may have been moved since its options
    curl_easy_setopt(h_.get(), CURLOPT_WRITEDATA, &rep_.corps);
    curl_easy_setopt(h_.get(), CURLOPT_READDATA, &source_);
    rep_.code = curl_easy_perform(h_.get());
    return rep_;
  }

 private:
  std::unique_ptr<CURL, void (*)(CURL*)> h_;
  Reponse rep_;
  Source source_;
};

void Fichier(const fs::path& p, std::string_view texte) { std::ofstream(p, std::ios::binary) << texte; }

std::string Lire(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// The process id is read before the stop, as it is needed to look for the process afterwards.
// Signal 0 sends nothing and only tests whether the process exists. A child that has ended but was
// not waited for would still be found, so ESRCH also shows that it was reaped.
void VerifierArret(Serveur& s) {
  const pid_t pid = s.Pid();
  ASSERT_GT(pid, 0);
  s.Arreter();
  errno = 0;
  EXPECT_EQ(::kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
}

}  // namespace

TEST(ServeursLocaux, Https) {
  ServeurHttps s;
  ASSERT_TRUE(s.Pret()) << s.Erreur();
  Fichier(s.Fichiers() / "param.ini", "[MAJ]\nversion=1\n");
  // The content of this file is the answer expected from a POST to /depot.
  Fichier(s.Fichiers() / "depot.post", "reçu");

  const auto ca = s.CertificatCA().string();
  auto get = Client(s.Url("/param.ini")).Option(CURLOPT_CAINFO, ca.c_str()).Executer();
  ASSERT_EQ(get.code, CURLE_OK) << curl_easy_strerror(get.code);
  EXPECT_EQ(get.corps, "[MAJ]\nversion=1\n");

  // the certificate is checked: without the test authority the connection is refused
  auto sansCa = Client(s.Url("/param.ini")).Option(CURLOPT_CAINFO, "/dev/null").Executer();
  // An empty authority file leaves nothing to verify the certificate with, so the handshake has to
  // fail.
  EXPECT_NE(sansCa.code, CURLE_OK);

  // Setting the fields turns the request into a POST with the form content type, which is checked
  // in the recorded headers below. libcurl does not copy this body; a literal lasts long enough.
  auto post = Client(s.Url("/depot"))
                  .Option(CURLOPT_CAINFO, ca.c_str())
                  .Option(CURLOPT_POSTFIELDS, "a=1&b=%C3%A9")
                  .Executer();
  ASSERT_EQ(post.code, CURLE_OK) << curl_easy_strerror(post.code);
  EXPECT_EQ(post.corps, "reçu");

  // a set status and a slow answer
  Fichier(s.Fichiers() / "occupe.status", "503");
  // The file names steer the server: "occupe.status" sets the status for /occupe and "lent.delay"
  // holds back the answer for /lent.
  Fichier(s.Fichiers() / "lent.delay", "3");
  Fichier(s.Fichiers() / "lent", "tard");
  long statut = 0;
  Client c(s.Url("/occupe"));
  c.Option(CURLOPT_CAINFO, ca.c_str());
  // An error status is still a completed transfer for libcurl, so the code is CURLE_OK and the 503
  // is read from the handle.
  ASSERT_EQ(c.Executer().code, CURLE_OK);
  c.Info(CURLINFO_RESPONSE_CODE, &statut);
  EXPECT_EQ(statut, 503);
  // The limit of 300 ms replaces the 20 seconds set in the constructor, so the delayed answer
  // comes too late.
  EXPECT_EQ(Client(s.Url("/lent"))
                .Option(CURLOPT_CAINFO, ca.c_str())
                .Option(CURLOPT_TIMEOUT_MS, 300L)
                .Executer()
                .code,
            CURLE_OPERATION_TIMEDOUT);

  const auto requetes = s.Requetes();
  // The four are param.ini, depot, occupe and lent; the last had been sent before the client gave
  // up.
  ASSERT_EQ(requetes.size(), 4u);  // the refused handshake never made a request
  EXPECT_EQ(requetes[0].ligne, "GET /param.ini HTTP/1.1");
  EXPECT_EQ(requetes[1].ligne, "POST /depot HTTP/1.1");
  EXPECT_EQ(requetes[1].corps, "a=1&b=%C3%A9");
  EXPECT_NE(requetes[1].entetes.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
  VerifierArret(s);
}

TEST(ServeursLocaux, Ftp) {
  ServeurFtp s;
  ASSERT_TRUE(s.Pret()) << s.Erreur();
  // Written straight to the server's folder, so the listing below must show both a file put there
  // on disk and one sent by FTP.
  Fichier(s.Fichiers() / "ancien.pdf", "%PDF");
  const std::string login = s.Utilisateur() + ":" + s.MotDePasse();

  auto envoi =
      Client(s.Url("/nouveau.txt")).Option(CURLOPT_USERPWD, login.c_str()).Envoyer("contenu").Executer();
  ASSERT_EQ(envoi.code, CURLE_OK) << curl_easy_strerror(envoi.code);
  // Read from the disk and not through the server, so a wrong upload cannot be hidden by an
  // equally wrong download.
  EXPECT_EQ(Lire(s.Fichiers() / "nouveau.txt"), "contenu");

  // This option asks for names alone, without the details of a full listing.
  auto liste =
      Client(s.Url("/")).Option(CURLOPT_USERPWD, login.c_str()).Option(CURLOPT_DIRLISTONLY, 1L).Executer();
  ASSERT_EQ(liste.code, CURLE_OK) << curl_easy_strerror(liste.code);
  EXPECT_NE(liste.corps.find("ancien.pdf"), std::string::npos) << liste.corps;
  EXPECT_NE(liste.corps.find("nouveau.txt"), std::string::npos) << liste.corps;

  const std::string faux = s.Utilisateur() + ":faux";
  // The exact code matters: it tells a refused password from a connection that failed for another
  // reason.
  EXPECT_EQ(Client(s.Url("/")).Option(CURLOPT_USERPWD, faux.c_str()).Executer().code, CURLE_LOGIN_DENIED);
  VerifierArret(s);
}

TEST(ServeursLocaux, Smtp) {
  using S = ServeurSmtp::Securite;
  struct Cas {
    bool authentification;
    S securite;
  };
  // Each combination of login and encryption gets a server of its own, so the mail counts below
  // start from zero.
  for (const Cas& cas :
       {Cas{false, S::Aucune}, Cas{true, S::Aucune}, Cas{true, S::StartTls}, Cas{false, S::TlsImplicite}}) {
    SCOPED_TRACE(testing::Message() << cas.authentification << " " << static_cast<int>(cas.securite));
    ServeurSmtp s(cas.authentification, cas.securite);
    ASSERT_TRUE(s.Pret()) << s.Erreur();
    const std::string mail =
        "From: ja@club.test\r\nTo: ligue@club.test\r\nSubject: Feuille de match\r\n\r\nFeuille jointe.\r\n";
    const std::string ca = s.CertificatCA().string();
    // Sends the same mail over a new connection each time; only the password and the use of TLS
    // change.
    auto envoi = [&](const std::string& motDePasse, bool tls) {
      curl_slist* rcpt = curl_slist_append(nullptr, "<ligue@club.test>");
      rcpt = curl_slist_append(rcpt, "<copie@club.test>");
      Client c(s.Url());
      c.Option(CURLOPT_MAIL_FROM, "<ja@club.test>").Option(CURLOPT_MAIL_RCPT, rcpt).Envoyer(mail);
      const std::string user = s.Utilisateur(), pass = motDePasse;
      if (cas.authentification)
        c.Option(CURLOPT_USERNAME, user.c_str()).Option(CURLOPT_PASSWORD, pass.c_str());
      // CURLUSESSL_ALL makes the transfer fail if the connection cannot be encrypted, so success
      // proves that TLS was used.
      if (tls)
        c.Option(CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL)).Option(CURLOPT_CAINFO, ca.c_str());
      const auto code = c.Executer().code;
      // libcurl keeps only a pointer to the recipient list, so it can be freed only once the
      // transfer is over.
      curl_slist_free_all(rcpt);
      return code;
    };
    const bool tls = cas.securite != S::Aucune;
    if (cas.securite == S::StartTls) {
      EXPECT_NE(envoi(s.MotDePasse(), false), CURLE_OK);  // TLS is required
    }
    ASSERT_EQ(envoi(s.MotDePasse(), tls), CURLE_OK);
    const auto recus = s.Recus();
    // In the StartTls case this also shows that the attempt without TLS left no mail behind.
    ASSERT_EQ(recus.size(), 1u);
    EXPECT_EQ(recus[0].expediteur, "ja@club.test");
    EXPECT_EQ(recus[0].destinataires, (std::vector<std::string>{"ligue@club.test", "copie@club.test"}));
    EXPECT_EQ(recus[0].login, cas.authentification ? s.Utilisateur() : "");
    EXPECT_NE(recus[0].donnees.find("Subject: Feuille de match"), std::string::npos);
    if (cas.authentification) {
      EXPECT_EQ(envoi("faux", tls), CURLE_LOGIN_DENIED);
      // The attempt with the wrong password must not add a mail.
      EXPECT_EQ(s.Recus().size(), 1u);
    }
    VerifierArret(s);
  }
}

TEST(ServeursLocaux, Sftp) {
  ServeurSftp s;
  ASSERT_TRUE(s.Pret()) << s.Erreur();
  Fichier(s.Fichiers() / "nouveautes.rtf", "{\\rtf1 nouveau}");
  // Kept in named strings because the lambda refers to them each time it prepares a client.
  const auto cle = s.ClePrivee().string(), publique = s.ClePublique().string();
  const auto connus = s.HotesConnus().string();
  // Prepares a client that may log in only by key and that checks the server against the known
  // hosts file. It is returned by value, which is why Executer sets the pointers into the object
  // as late as it does.
  auto client = [&](const std::string& url) {
    Client c(url);
    c.Option(CURLOPT_USERNAME, s.Utilisateur().c_str())
        .Option(CURLOPT_SSH_AUTH_TYPES, static_cast<long>(CURLSSH_AUTH_PUBLICKEY))
        .Option(CURLOPT_SSH_PRIVATE_KEYFILE, cle.c_str())
        .Option(CURLOPT_SSH_PUBLIC_KEYFILE, publique.c_str())
        .Option(CURLOPT_SSH_KNOWNHOSTS, connus.c_str());
    return c;
  };

  auto liste = client(s.Url("/")).Option(CURLOPT_DIRLISTONLY, 1L).Executer();
  ASSERT_EQ(liste.code, CURLE_OK) << curl_easy_strerror(liste.code);
  EXPECT_NE(liste.corps.find("nouveautes.rtf"), std::string::npos) << liste.corps;

  // Here the host must also match the given SHA-256 fingerprint.
  auto get = client(s.Url("nouveautes.rtf"))
                 .Option(CURLOPT_SSH_HOST_PUBLIC_KEY_SHA256, s.EmpreinteHote().c_str())
                 .Executer();
  ASSERT_EQ(get.code, CURLE_OK) << curl_easy_strerror(get.code);
  EXPECT_EQ(get.corps, "{\\rtf1 nouveau}");

  auto put = client(s.Url("envoi.zvq")).Envoyer("classeur").Executer();
  ASSERT_EQ(put.code, CURLE_OK) << curl_easy_strerror(put.code);
  EXPECT_EQ(Lire(s.Fichiers() / "envoi.zvq"), "classeur");

  // The password login is tested only when the server has a password to offer; the key tests run
  // in both cases.
  if (!s.MotDePasse().empty()) {
    const std::string login = s.Utilisateur() + ":" + s.MotDePasse(), faux = s.Utilisateur() + ":faux";
    auto motDePasse = [&](const std::string& l) {
      // A plain Client is used, without the key options of the lambda above, so that success can
      // come only from the password.
      return Client(s.Url("nouveautes.rtf"))
          .Option(CURLOPT_USERPWD, l.c_str())
          .Option(CURLOPT_SSH_AUTH_TYPES, static_cast<long>(CURLSSH_AUTH_PASSWORD))
          .Option(CURLOPT_SSH_KNOWNHOSTS, connus.c_str())
          .Executer();
    };
    const auto ok = motDePasse(login);
    ASSERT_EQ(ok.code, CURLE_OK) << curl_easy_strerror(ok.code);
    EXPECT_EQ(ok.corps, "{\\rtf1 nouveau}");
    EXPECT_EQ(motDePasse(faux).code, CURLE_LOGIN_DENIED);
  }

  // another host key is refused
  const std::string autre(s.EmpreinteHote().size(), 'A');
  EXPECT_NE(client(s.Url("nouveautes.rtf"))
                .Option(CURLOPT_SSH_HOST_PUBLIC_KEY_SHA256, autre.c_str())
                .Executer()
                .code,
            CURLE_OK);
  VerifierArret(s);
}
