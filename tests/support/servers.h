#pragma once
// Real servers on 127.0.0.1 for the tests: HTTPS, SFTP (sshd), FTP and SMTP. Each one runs in
// its own temporary folder on a free port, is ready (its port answers) when the constructor
// returns, and is stopped by its pid in the destructor. Check Pret() first; Erreur() says why not.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/dossier_temporaire.h"

namespace talvo::test {

// Runs a program to its end (output appended to journal); its exit status, -1 when it cannot start.
int Executer(const std::vector<std::string>& argv, const std::filesystem::path& journal);

// A port of 127.0.0.1 that nothing listens on at the time of the call.
int PortLibre();

// A child process in its own process group, ended by its pid.
class Processus {
 public:
  Processus() = default;
  ~Processus() { Arreter(); }
  Processus(const Processus&) = delete;
  Processus& operator=(const Processus&) = delete;

  bool Lancer(const std::vector<std::string>& argv, const std::filesystem::path& journal);
  bool EnVie();
  // TERM to the process and its group, then KILL after a bounded wait.
  void Arreter();
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

class Serveur {
 public:
  virtual ~Serveur() = default;
  bool Pret() const { return pret_; }
  const std::string& Erreur() const { return erreur_; }
  int Port() const { return port_; }
  pid_t Pid() const { return processus_.pid(); }
  const std::filesystem::path& Travail() const { return travail_.path(); }
  // Stops the server now (the destructor does it otherwise).
  void Arreter() { processus_.Arreter(); }

 protected:
  Serveur() = default;
  // Starts the command made for a free port and waits for that port; a few ports are tried.
  void Demarrer(const std::string& nom, const std::function<std::vector<std::string>(int port)>& commande);
  void Echec(std::string pourquoi);
  std::string Journal() const;

  DossierTemporaire travail_;
  Processus processus_;
  int port_ = 0;
  bool pret_ = false;
  std::string erreur_;
};

// The program of a helper script of tests/support, run by the system's python.
std::string ScriptSupport(std::string_view nom);

// Self-signed certificate of 127.0.0.1 and localhost (cert.pem, key.pem in dossier); it is its
// own certificate authority, so clients trust it with cert.pem as CA file.
bool CreerCertificat(const std::filesystem::path& dossier, std::string& erreur);

class ServeurHttps : public Serveur {
 public:
  ServeurHttps();
  std::filesystem::path Fichiers() const { return Travail() / "www"; }  // what is served
  std::filesystem::path CertificatCA() const { return Travail() / "cert.pem"; }
  std::string Url(std::string_view chemin = "/") const;
  struct Requete {
    std::string ligne;    // "POST /x HTTP/1.1"
    std::string entetes;  // header lines as received
    std::string corps;    // body (POST)
  };
  // Requests received so far, in order.
  std::vector<Requete> Requetes() const;
};

// The federation's central server stand-in (serveur_central.py): answers are files of
// Reponses() at the request's path (Latin-1 bytes as written), "<path>#name=value" for a request
// that carries that pair; switches beside an answer: Regler(path, "delay" | "status" | "close", v).
// Requests that carry tmc are checked against Cle().
class ServeurCentral : public Serveur {
 public:
  explicit ServeurCentral(std::string cle = "cle-essai-talvo");
  std::filesystem::path Reponses() const { return Travail() / "www"; }
  std::filesystem::path CertificatCA() const { return Travail() / "cert.pem"; }
  const std::string& Cle() const { return cle_; }
  std::string Adresse() const { return "127.0.0.1:" + std::to_string(Port()); }
  // The answer to a path ("/mobile/pxml/xml_equipe.php", or with "#numclu=..." after it).
  void Repondre(const std::string& chemin, std::string_view octets) const;
  void Regler(const std::string& chemin, const std::string& interrupteur,
              const std::string& valeur = "1") const;
  struct Requete {
    std::string methode;           // "GET", "POST"
    std::string chemin;            // "/mobile/pxml/xml_equipe.php"
    std::string parametres;        // the query (GET) or the body (POST), as received
    std::string authentification;  // "ok", "absente", "refusee"
    std::string entetes;
    // a multipart body as the standard parser read it: "name=value" lines, the file's bytes
    std::string champs, fichier;
  };
  std::vector<Requete> Requetes() const;
  // What the server kept of a match's accepted results, by team id.
  struct EquipeGardee {
    std::string score, capitaine;
    std::vector<std::string> compo;  // licences in line-up order
  };
  std::map<int, EquipeGardee> Gardees(int idRencontre) const;
  // The same as text, one line per team id: "id: score captain [licence licence ...]".
  std::string GardeesEnTexte(int idRencontre) const;

 private:
  std::string cle_;
};

// sshd with a generated host key; the session starts in Fichiers() (SFTP only). Utilisateur()
// logs in with the generated ed25519 key, and with MotDePasse() when it is not empty (a test
// account, available when the tests run as root; otherwise the current user, key only).
class ServeurSftp : public Serveur {
 public:
  ServeurSftp();
  std::filesystem::path Fichiers() const { return Travail() / "sftp"; }
  const std::string& Utilisateur() const { return utilisateur_; }
  const std::string& MotDePasse() const { return motDePasse_; }
  std::filesystem::path ClePrivee() const { return Travail() / "client_ed25519"; }
  std::filesystem::path ClePublique() const { return Travail() / "client_ed25519.pub"; }
  std::filesystem::path HotesConnus() const { return Travail() / "known_hosts"; }
  // Base64 SHA-256 of the host key without padding (as ssh-keygen prints it after "SHA256:").
  const std::string& EmpreinteHote() const { return empreinte_; }
  // sftp://127.0.0.1:port/<absolute path of Fichiers()/chemin>
  std::string Url(std::string_view chemin = "") const;

 private:
  bool PreparerCompteTest();
  void DemarrerSshd();

  std::string utilisateur_;
  std::string motDePasse_;
  std::string empreinte_;
};

// chiffre: explicit FTPS required (AUTH TLS, protected data); clients trust CertificatCA().
class ServeurFtp : public Serveur {
 public:
  explicit ServeurFtp(bool chiffre = false);
  std::filesystem::path CertificatCA() const { return Travail() / "cert.pem"; }
  std::filesystem::path Fichiers() const { return Travail() / "ftp"; }  // the user's root
  std::string Utilisateur() const { return "talvo"; }
  std::string MotDePasse() const { return "essai-ftp"; }
  std::string Url(std::string_view chemin = "/") const;
};

// With authentification, AUTH PLAIN / LOGIN with Utilisateur() / MotDePasse() is required.
// StartTls: STARTTLS is required first; TlsImplicite: TLS from the connection on (smtps).
// Clients trust CertificatCA(). bloquerDonnees: the server never answers the end of DATA, and
// MarqueBlocage() exists once a message has reached that point.
class ServeurSmtp : public Serveur {
 public:
  enum class Securite { Aucune, StartTls, TlsImplicite };
  explicit ServeurSmtp(bool authentification = false, Securite securite = Securite::Aucune,
                       bool bloquerDonnees = false);
  std::filesystem::path MarqueBlocage() const { return Travail() / "bloque"; }
  std::filesystem::path Courriers() const { return Travail() / "mails"; }
  std::filesystem::path CertificatCA() const { return Travail() / "cert.pem"; }
  std::string Utilisateur() const { return "talvo"; }
  std::string MotDePasse() const { return "essai-smtp"; }
  std::string Url() const;
  struct Courrier {
    std::string expediteur;
    std::vector<std::string> destinataires;
    std::string login;    // empty without AUTH
    std::string donnees;  // message as received
  };
  std::vector<Courrier> Recus() const;

 private:
  Securite securite_;
};

}  // namespace talvo::test
