/*
 * Runs real server processes on the loopback address for the tests and reads back what they
 * received. Each server's constructor prepares its folders, certificates or keys first, because
 * the command line names them, then hands Demarrer a function that builds the command for a given
 * port. Demarrer launches it through Processus and polls until that very process listens; on
 * failure Echec keeps the reason and stops the process. Later exchanges with the script servers go
 * through files in the work folder: the test writes replies there, and the request and mail
 * readers parse the numbered files found there.
 */
#include "support/servers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

// Passed to execve, so that a child keeps the environment of the test process.
extern char** environ;

namespace fs = std::filesystem;

namespace talvo::test {
namespace {

// Limit for one try. Demarrer makes up to three, so a server that stays alive without listening
// costs about 30 seconds before the failure is reported.
constexpr auto kAttentePort = std::chrono::seconds(10);
// Time left between TERM and KILL when a process is stopped.
constexpr auto kAttenteArret = std::chrono::seconds(3);

// A file that cannot be opened reads as an empty string, so callers need no separate case for a
// part that was not recorded.
std::string Lire(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Replaces any earlier content, so a second reply or setting under the same name takes over from
// the first.
bool Ecrire(const fs::path& p, std::string_view texte) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(texte.data(), static_cast<std::streamsize>(texte.size()));
  return static_cast<bool>(f);
}

// The child leads its own process group when asked, and is sent TERM when the test process dies
// (a crashed test leaves no server behind).
pid_t Lancer(const std::vector<std::string>& argv, const fs::path& journal, bool groupe) {
  // Without this, execve would be given a null program path.
  if (argv.empty()) return -1;
  // Built before the fork, since allocating memory is not async-signal-safe in the child. The
  // pointers borrow the strings of argv, which the child has in its own copy of memory.
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const std::string sortie = journal.string();
  // Taken before the fork, for the child to compare with its parent later.
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid != 0) {
    if (pid > 0 && groupe) ::setpgid(pid, pid);  // also here, so that the group exists on return
    // Also the way out when fork fails: the caller gets -1. A positive pid says only that the fork
    // worked, since a failed exec shows later as exit code 127.
    return pid;
  }
  // child: only async-signal-safe calls until exec
  if (groupe) ::setpgid(0, 0);
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  // The death signal covers only a parent that dies after prctl. If it died between fork and
  // prctl, the child already has another parent and must leave by itself.
  if (::getppid() != parent) ::_exit(127);
  // A blocked signal mask survives exec: a server inheriting a blocked TERM would not react to
  // Arreter before the KILL.
  sigset_t vide;
  sigemptyset(&vide);
  ::sigprocmask(SIG_SETMASK, &vide, nullptr);
  // Exec resets handlers by itself but keeps ignored signals ignored, hence the explicit return to
  // the default.
  for (int sig : {SIGTERM, SIGINT, SIGPIPE, SIGCHLD}) ::signal(sig, SIG_DFL);
  // A server that reads its standard input gets end of file at once instead of the terminal of the
  // test run.
  const int entree = ::open("/dev/null", O_RDONLY);
  // Append mode lets standard output and error share the file, and keeps the output of earlier
  // tries when Demarrer starts again on another port.
  const int out = ::open(sortie.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  // _exit rather than exit: the child must not run the exit handlers of the test process nor flush
  // its copied output buffers.
  if (entree < 0 || out < 0) ::_exit(127);
  ::dup2(entree, 0);
  ::dup2(out, 1);
  ::dup2(out, 2);
  ::execve(args[0], args.data(), environ);
  // Reached only when execve fails. Descriptor 2 is the journal by now, so the message ends up in
  // the text that Echec shows; the -1 leaves out the terminating null.
  constexpr char kEchec[] = "exec impossible\n";
  [[maybe_unused]] auto n = ::write(2, kEchec, sizeof kEchec - 1);
  ::_exit(127);
}

// Only completes a TCP connection and closes it without sending anything, so the server may see
// one or more empty connections before the first real client.
bool PortRepond(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

// Whether the socket listening on the port is one the process holds: another test's server may
// have taken a port we were told was free, and would answer in its place.
bool EcouteePar(pid_t pid, int port) {
  // Works in two steps: collect the inodes of the sockets listening on the port, then look for one
  // of them among the descriptors of the process. Only this pid is examined, not its children, so
  // a command run through a shell must end with exec.
  std::vector<std::string> inodes;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream f(table);
    std::string ligne;
    std::getline(f, ligne);  // titles
    while (std::getline(f, ligne)) {
      std::istringstream champs(ligne);
      std::string n, local, distant, etat, files, minuteur, reemissions, uid, delai, inode;
      // The inode is the tenth blank-separated field; the two queue sizes, joined by a colon,
      // count as one field, and so do the timer's two values.
      champs >> n >> local >> distant >> etat >> files >> minuteur >> reemissions >> uid >> delai >> inode;
      const auto deuxPoints = local.rfind(':');
      if (etat != "0A" || deuxPoints == std::string::npos) continue;  // listening sockets only
      // The port is in hexadecimal after the last colon: "0100007F:1F90" gives 1F90, that is 8080.
      if (std::stoi(local.substr(deuxPoints + 1), nullptr, 16) == port)
        inodes.push_back("socket:[" + inode + "]");
    }
  }
  // With an error code, a folder that cannot be opened, for instance because the process has just
  // ended, gives an empty loop and the answer false.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    std::error_code ec2;
    // A descriptor closed since the listing gives an empty target, which matches no inode.
    const std::string cible = fs::read_symlink(e.path(), ec2).string();
    for (const auto& i : inodes)
      if (cible == i) return true;
  }
  return false;
}

// Goes by the effective user id. Empty when that id has no account entry, which the SFTP
// constructor treats as a failure.
std::string UtilisateurCourant() {
  const passwd* pw = ::getpwuid(::geteuid());
  return pw != nullptr ? pw->pw_name : "";
}

std::string Texte(const fs::path& p) { return p.string(); }

}  // namespace

// Runs a command to its end and returns its exit code, or -1 when the fork fails or a signal ends
// it. Both output streams go to the journal, which some callers then read as the command's result.
int Executer(const std::vector<std::string>& argv, const fs::path& journal) {
  const pid_t pid = Lancer(argv, journal, false);
  if (pid < 0) return -1;
  int status = 0;
  // A signal handled by the test process can interrupt the wait; going on waiting avoids leaving
  // the child unreaped.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Binds to port 0 so that the system picks a port, reads it back, then releases it. The port is
// therefore free only at that moment and may be taken before the server binds it, which is why
// Demarrer checks the owner and retries. Returns 0 on failure.
int PortLibre() {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return 0;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = 0;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
    port = ntohs(a.sin_port);
  ::close(s);
  return port;
}

// Stops the previous child first, so the object holds at most one. The child gets its own group,
// which Arreter needs in order to signal the negative pid.
bool Processus::Lancer(const std::vector<std::string>& argv, const fs::path& journal) {
  Arreter();
  pid_ = test::Lancer(argv, journal, true);
  return pid_ > 0;
}

// Asking also reaps: once the child has ended, waitpid returns its pid and its exit status is
// dropped.
bool Processus::EnVie() {
  if (pid_ <= 0) return false;
  int status = 0;
  const pid_t r = ::waitpid(pid_, &status, WNOHANG);
  if (r == 0) return true;
  // A reaped pid may be given to another process, so it is forgotten here and Arreter will not
  // signal it.
  if (r == pid_) pid_ = -1;
  return false;
}

// May be called repeatedly: with no child it does nothing. On return the child has been reaped and
// the pid forgotten.
void Processus::Arreter() {
  if (pid_ <= 0) return;
  // the group is the process's own (it leads it): its helpers end with it
  ::kill(-pid_, SIGTERM);
  ::kill(pid_, SIGTERM);
  const auto limite = std::chrono::steady_clock::now() + kAttenteArret;
  int status = 0;
  // Zero means still running; the pid, once reaped, or an error ends the loop.
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    // KILL cannot be caught or ignored, so the blocking wait that follows comes back.
    if (std::chrono::steady_clock::now() > limite) {
      ::kill(-pid_, SIGKILL);
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  pid_ = -1;
}

void Serveur::Echec(std::string pourquoi) {
  pret_ = false;
  erreur_ = std::move(pourquoi);
  processus_.Arreter();
}

// Holds the output of every try, since the children append to the same file.
std::string Serveur::Journal() const { return Lire(Travail() / "serveur.log"); }

// The command is built again for each try because the port is part of it, and a builder may also
// write files that depend on it, as the SFTP one does. The name serves only in error messages.
void Serveur::Demarrer(const std::string& nom,
                       const std::function<std::vector<std::string>(int port)>& commande) {
  for (int essai = 0; essai < 3; ++essai) {
    const int port = PortLibre();
    if (port == 0) return Echec(nom + " : aucun port libre");
    if (!processus_.Lancer(commande(port), Travail() / "serveur.log"))
      return Echec(nom + " : lancement impossible");
    const auto limite = std::chrono::steady_clock::now() + kAttentePort;
    while (processus_.EnVie() && std::chrono::steady_clock::now() < limite) {
      // Both tests are needed: the first tells that something answers on the port, the second that
      // it is our child and not another run's server.
      if (PortRepond(port) && EcouteePar(processus_.pid(), port)) {
        port_ = port;
        pret_ = true;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    processus_.Arreter();  // ended early (port taken meanwhile) or too slow: another port
  }
  Echec(nom + " ne répond pas :\n" + Journal());
}

std::string ScriptSupport(std::string_view nom) {
  return (fs::path(TALVO_SOURCE_DIR) / "tests" / "support" / nom).string();
}

// Makes a self-signed pair, key.pem and cert.pem, in the folder. The key has no passphrase, so a
// server can start unattended, and the address is listed as an alternative name because clients
// match an IP address there.
bool CreerCertificat(const fs::path& dossier, std::string& erreur) {
  const auto journal = dossier / "openssl.log";
  const int r = Executer({"/usr/bin/openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                          "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                          "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout",
                          Texte(dossier / "key.pem"), "-out", Texte(dossier / "cert.pem")},
                         journal);
  if (r == 0 && fs::exists(dossier / "cert.pem")) return true;
  erreur = "certificat : openssl req a échoué\n" + Lire(journal);
  return false;
}

// --- HTTPS

ServeurHttps::ServeurHttps() {
  fs::create_directories(Fichiers());
  fs::create_directories(Travail() / "requests");
  std::string e;
  if (!CreerCertificat(Travail(), e)) {
    Echec(e);
    return;
  }
  Demarrer("HTTPS", [this](int port) {
    return std::vector<std::string>{"/usr/bin/python3",
                                    ScriptSupport("https_server.py"),
                                    "--port",
                                    std::to_string(port),
                                    "--dir",
                                    Texte(Fichiers()),
                                    "--requests",
                                    Texte(Travail() / "requests"),
                                    "--cert",
                                    Texte(Travail() / "cert.pem"),
                                    "--key",
                                    Texte(Travail() / "key.pem")};
  });
}

// "a.txt" and "/a.txt" give the same URL.
std::string ServeurHttps::Url(std::string_view chemin) const {
  std::string url = "https://127.0.0.1:" + std::to_string(Port());
  if (chemin.empty() || chemin.front() != '/') url += '/';
  return url + std::string(chemin);
}

// Reads the files anew at each call, in number order from 0001, and stops at the first missing
// number, so the numbering must have no gap.
std::vector<ServeurHttps::Requete> ServeurHttps::Requetes() const {
  std::vector<Requete> out;
  for (int n = 1;; ++n) {
    char stem[16];
    std::snprintf(stem, sizeof stem, "%04d", n);
    const auto head = Travail() / "requests" / (std::string(stem) + ".head");
    if (!fs::exists(head)) break;
    Requete r;
    const std::string tete = Lire(head);
    // "GET /a HTTP/1.1" followed by CRLF and "Host: x" gives the first part as the request line
    // and the rest as headers. With no CRLF the whole text is the request line.
    const auto fin = tete.find("\r\n");
    r.ligne = tete.substr(0, fin);
    r.entetes = fin == std::string::npos ? "" : tete.substr(fin + 2);
    r.corps = Lire(Travail() / "requests" / (std::string(stem) + ".body"));
    out.push_back(std::move(r));
  }
  return out;
}

// --- central server

ServeurCentral::ServeurCentral(std::string cle) : cle_(std::move(cle)) {
  fs::create_directories(Reponses());
  fs::create_directories(Travail() / "requests");
  std::string e;
  if (!CreerCertificat(Travail(), e)) {
    Echec(e);
    return;
  }
  Demarrer("serveur central", [this](int port) {
    return std::vector<std::string>{"/usr/bin/python3",
                                    ScriptSupport("serveur_central.py"),
                                    "--port",
                                    std::to_string(port),
                                    "--dir",
                                    Texte(Reponses()),
                                    "--requests",
                                    Texte(Travail() / "requests"),
                                    "--cert",
                                    Texte(Travail() / "cert.pem"),
                                    "--key",
                                    Texte(Travail() / "key.pem"),
                                    "--cle",
                                    cle_};
  });
}

// relative_path drops the leading slash: "/a/b" is written as a/b under the replies folder. Joined
// as it stands, an absolute path would replace that folder.
void ServeurCentral::Repondre(const std::string& chemin, std::string_view octets) const {
  const fs::path p = Reponses() / fs::path(chemin).relative_path();
  fs::create_directories(p.parent_path());
  Ecrire(p, octets);
}

// A switch is a file beside the reply, named after it: path "/a/b" with switch "x" writes a/b.x.
// Its effect is up to the server script.
void ServeurCentral::Regler(const std::string& chemin, const std::string& interrupteur,
                            const std::string& valeur) const {
  const fs::path p = Reponses() / fs::path(chemin + "." + interrupteur).relative_path();
  fs::create_directories(p.parent_path());
  Ecrire(p, valeur);
}

std::vector<ServeurCentral::Requete> ServeurCentral::Requetes() const {
  std::vector<Requete> out;
  for (int n = 1;; ++n) {
    char stem[16];
    std::snprintf(stem, sizeof stem, "%04d", n);
    const auto base = Travail() / "requests" / stem;
    if (!fs::exists(base.string() + ".head")) break;
    Requete r;
    const std::string tete = Lire(base.string() + ".head");
    const auto fin = tete.find("\r\n");
    const std::string ligne = tete.substr(0, fin);
    r.entetes = fin == std::string::npos ? "" : tete.substr(fin + 2);
    const auto blanc = ligne.find(' ');
    r.methode = ligne.substr(0, blanc);
    // Takes what lies between the first and last spaces. In "GET /p?x=1 HTTP/1.1" these are at 3
    // and 10, so 6 characters are kept, "/p?x=1", then split into path "/p" and parameters "x=1".
    std::string cible = ligne.substr(blanc + 1, ligne.rfind(' ') - blanc - 1);
    const auto q = cible.find('?');
    r.chemin = cible.substr(0, q);
    // For a POST the parameters are the body, even if the target also has a query.
    r.parametres = r.methode == "POST"      ? Lire(base.string() + ".body")
                   : q == std::string::npos ? ""
                                            : cible.substr(q + 1);
    r.authentification = Lire(base.string() + ".auth");
    if (fs::exists(base.string() + ".fields")) {
      r.champs = Lire(base.string() + ".fields");
      r.fichier = Lire(base.string() + ".file");
    }
    out.push_back(std::move(r));
  }
  return out;
}

// Reads one file per team from the folder of that match, the file name being the team id. A folder
// that does not exist gives an empty map.
std::map<int, ServeurCentral::EquipeGardee> ServeurCentral::Gardees(int idRencontre) const {
  std::map<int, EquipeGardee> out;
  std::error_code ec;
  const fs::path dossier = Travail() / "gardees" / std::to_string(idRencontre);
  for (const auto& f : fs::directory_iterator(dossier, ec)) {
    EquipeGardee e;
    std::istringstream lignes(Lire(f.path()));
    for (std::string l; std::getline(lignes, l);) {
      // Split at the first equals sign, so a value may contain others; a line without one is
      // skipped.
      const auto egal = l.find('=');
      if (egal == std::string::npos) continue;
      const std::string nom = l.substr(0, egal), valeur = l.substr(egal + 1);
      if (nom == "score") e.score = valeur;
      if (nom == "capitaine") e.capitaine = valeur;
      if (nom == "compo") {
        std::istringstream v(valeur);
        // "12,34" gives two entries, and an empty value gives none.
        for (std::string licence; std::getline(v, licence, ',');) e.compo.push_back(licence);
      }
    }
    // The file name must begin with a number, otherwise stoi throws.
    out[std::stoi(f.path().filename().string())] = std::move(e);
  }
  return out;
}

// One line per team in increasing id order, fit for comparing with a literal: id 11, score "3",
// captain "7" and licences 1 and 2 read "11: 3 7 [1 2]".
std::string ServeurCentral::GardeesEnTexte(int idRencontre) const {
  std::string t;
  for (const auto& [id, e] : Gardees(idRencontre)) {
    t += std::to_string(id) + ": " + e.score + " " + e.capitaine + " [";
    for (size_t i = 0; i < e.compo.size(); ++i) t += (i > 0 ? " " : "") + e.compo[i];
    t += "]\n";
  }
  return t;
}

// --- SFTP

ServeurSftp::ServeurSftp() {
  utilisateur_ = UtilisateurCourant();
  if (utilisateur_.empty()) {
    Echec("SFTP : utilisateur courant inconnu");
    return;
  }
  fs::create_directories(Fichiers());
  const auto journal = Travail() / "ssh-keygen.log";
  // Two key pairs without passphrase: one identifies the server, the other logs the client in.
  for (const char* cle : {"host_ed25519", "client_ed25519"}) {
    if (Executer({"/usr/bin/ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", "talvo-test", "-f",
                  Texte(Travail() / cle)},
                 journal) != 0) {
      Echec("SFTP : ssh-keygen a échoué\n" + Lire(journal));
      return;
    }
  }
  fs::copy_file(ClePublique(), Travail() / "authorized_keys");
  // Not a log this time: the output of ssh-keygen is captured here to be parsed below.
  const auto empreinte = Travail() / "empreinte";
  Executer({"/usr/bin/ssh-keygen", "-l", "-E", "sha256", "-f", Texte(Travail() / "host_ed25519.pub")},
           empreinte);
  const std::string ligne = Lire(empreinte);
  const auto debut = ligne.find("SHA256:");
  if (debut == std::string::npos) {
    Echec("SFTP : empreinte de la clé d'hôte illisible\n" + ligne);
    return;
  }
  // Keeps what stands between "SHA256:" and the next space. In "256 SHA256:AbC name" the marker is
  // at 4 and the space at 14, so 14 - 4 - 7 = 3 characters remain, "AbC".
  empreinte_ = ligne.substr(debut + 7, ligne.find(' ', debut) - debut - 7);

  // sshd started by root wants its privilege separation folder
  std::error_code ec;
  if (::geteuid() == 0 && !fs::is_directory("/run/sshd", ec)) {
    fs::create_directories("/run/sshd", ec);
    fs::permissions("/run/sshd",
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    ec);
  }

  // As root, a private mount namespace lends sshd a test account "talvo" with a password (its own
  // copies of /etc/passwd and /etc/shadow, seen by nobody else); otherwise key login only.
  if (::geteuid() == 0 && fs::exists("/usr/bin/unshare") && PreparerCompteTest()) {
    DemarrerSshd();
    if (Pret()) return;
    // The account could not be used, for instance where mounts are refused. The empty password
    // switches DemarrerSshd back to key login, the user must again be a real one, and the first
    // error must not outlive a successful second start.
    motDePasse_.clear();
    utilisateur_ = UtilisateurCourant();
    erreur_.clear();
  }
  DemarrerSshd();
}

// The user name and password are set only at the very end, so a failure on the way leaves the key
// login settings as they were.
bool ServeurSftp::PreparerCompteTest() {
  const auto hache = Travail() / "hache";
  if (Executer({"/usr/bin/openssl", "passwd", "-6", "essai-sftp"}, hache) != 0) return false;
  std::string h = Lire(hache);
  while (!h.empty() && (h.back() == '\n' || h.back() == '\r')) h.pop_back();
  // Error messages land in the same file as the hash, so only text with the SHA-512 crypt prefix
  // is accepted.
  if (h.rfind("$6$", 0) != 0) return false;
  const std::string uid = std::to_string(::geteuid()), gid = std::to_string(::getegid());
  std::string passwd = Lire("/etc/passwd");
  // Without a final newline the new entry would be glued to the last account.
  if (!passwd.empty() && passwd.back() != '\n') passwd += '\n';
  passwd += "talvo:x:" + uid + ":" + gid + ":test:" + Texte(Fichiers()) + ":/bin/sh\n";
  if (!Ecrire(Travail() / "passwd", passwd) ||
      !Ecrire(Travail() / "shadow", "talvo:" + h + ":19000:0:99999:7:::\n"))
    return false;
  std::error_code ec;
  fs::permissions(Travail() / "shadow", fs::perms::owner_read | fs::perms::owner_write, ec);
  utilisateur_ = "talvo";
  motDePasse_ = "essai-sftp";
  return true;
}

// A password that is not empty selects the test account. The configuration and the known hosts
// file are written inside the builder because both contain the port, which changes with each try.
void ServeurSftp::DemarrerSshd() {
  Demarrer("SFTP", [this](int port) {
    const bool compteTest = !motDePasse_.empty();
    std::ostringstream c;
    // The test account has the uid of the current user, root in that case, so sshd counts it as a
    // root login and PermitRootLogin must allow passwords. ForceCommand limits a session to SFTP,
    // starting in the served folder.
    c << "Port " << port << "\n"
      << "ListenAddress 127.0.0.1\n"
      << "HostKey " << Texte(Travail() / "host_ed25519") << "\n"
      << "PidFile none\n"
      << "AuthorizedKeysFile " << Texte(Travail() / "authorized_keys") << "\n"
      << "StrictModes no\nUsePAM no\nPubkeyAuthentication yes\n"
      << "PasswordAuthentication " << (compteTest ? "yes" : "no") << "\n"
      << "KbdInteractiveAuthentication no\n"
      << "PermitRootLogin " << (compteTest ? "yes" : "prohibit-password") << "\n"
      << "AllowUsers " << utilisateur_ << "\n"
      << "Subsystem sftp internal-sftp\n"
      << "ForceCommand internal-sftp -d " << Texte(Fichiers()) << "\n"
      << "AllowTcpForwarding no\nX11Forwarding no\nPermitTTY no\nPrintMotd no\nLogLevel VERBOSE\n";
    Ecrire(Travail() / "sshd_config", c.str());
    const std::string hote = Lire(Travail() / "host_ed25519.pub");
    std::istringstream h(hote);
    std::string type, cle;
    h >> type >> cle;
    // For a port other than 22, known hosts entries take the form [address]:port. Only the key
    // type and the key are copied, without the comment.
    Ecrire(HotesConnus(), "[127.0.0.1]:" + std::to_string(port) + " " + type + " " + cle + "\n");
    if (!compteTest)
      return std::vector<std::string>{"/usr/sbin/sshd", "-D", "-e", "-f", Texte(Travail() / "sshd_config")};
    // exec makes sshd replace the shell and keep its pid, the one that EcouteePar inspects and
    // Arreter signals. With -D and -e it stays in the foreground and logs to the journal.
    const std::string sshd = "exec /usr/sbin/sshd -D -e -f '" + Texte(Travail() / "sshd_config") + "'";
    const std::string montages = "mount --bind '" + Texte(Travail() / "passwd") +
                                 "' /etc/passwd && mount --bind '" + Texte(Travail() / "shadow") +
                                 "' /etc/shadow && ";
    return std::vector<std::string>{"/usr/bin/unshare", "-m", "--propagation", "private",
                                    "/bin/sh",          "-c", montages + sshd};
  });
}

// SFTP paths start at the root of the file system here, so the served folder is part of the URL:
// with folder /tmp/f, "a.txt" ends in /tmp/f/a.txt.
std::string ServeurSftp::Url(std::string_view chemin) const {
  std::string p = Texte(Fichiers());
  if (!chemin.empty() && chemin.front() != '/') p += '/';
  return "sftp://127.0.0.1:" + std::to_string(Port()) + p + std::string(chemin);
}

// --- FTP

ServeurFtp::ServeurFtp(bool chiffre) {
  fs::create_directories(Fichiers());
  std::string e;
  if (chiffre && !CreerCertificat(Travail(), e)) {
    Echec(e);
    return;
  }
  Demarrer("FTP", [this, chiffre](int port) {
    // The encrypted variant is a script of the test support; the plain one is the command line of
    // pyftpdlib, where -w grants writing.
    if (chiffre)
      return std::vector<std::string>{"/usr/bin/python3",
                                      ScriptSupport("ftps_server.py"),
                                      "--port",
                                      std::to_string(port),
                                      "--dir",
                                      Texte(Fichiers()),
                                      "--user",
                                      Utilisateur(),
                                      "--password",
                                      MotDePasse(),
                                      "--cert",
                                      Texte(Travail() / "cert.pem"),
                                      "--key",
                                      Texte(Travail() / "key.pem")};
    return std::vector<std::string>{
        "/usr/bin/python3", "-m", "pyftpdlib",   "-i", "127.0.0.1", "-p", std::to_string(port), "-w", "-d",
        Texte(Fichiers()),  "-u", Utilisateur(), "-P", MotDePasse()};
  });
}

// Paths are relative to the served folder, and the scheme stays ftp for the encrypted server too.
std::string ServeurFtp::Url(std::string_view chemin) const {
  std::string url = "ftp://127.0.0.1:" + std::to_string(Port());
  if (chemin.empty() || chemin.front() != '/') url += '/';
  return url + std::string(chemin);
}

// --- SMTP

ServeurSmtp::ServeurSmtp(bool authentification, Securite securite, bool bloquerDonnees)
    : securite_(securite) {
  fs::create_directories(Courriers());
  std::string e;
  // The certificate is made only for the two TLS modes, the same condition under which the command
  // names its files.
  if (securite != Securite::Aucune && !CreerCertificat(Travail(), e)) {
    Echec(e);
    return;
  }
  Demarrer("SMTP", [this, authentification, bloquerDonnees](int port) {
    std::vector<std::string> argv{
        "/usr/bin/python3", ScriptSupport("smtp_server.py"), "--port", std::to_string(port), "--dir",
        Texte(Courriers())};
    if (bloquerDonnees) argv.insert(argv.end(), {"--stall", Texte(MarqueBlocage())});
    if (authentification) argv.insert(argv.end(), {"--user", Utilisateur(), "--password", MotDePasse()});
    if (securite_ != Securite::Aucune)
      argv.insert(argv.end(), {"--tls", securite_ == Securite::StartTls ? "starttls" : "implicit", "--cert",
                               Texte(Travail() / "cert.pem"), "--key", Texte(Travail() / "key.pem")});
    return argv;
  });
}

// With STARTTLS the connection begins in plain text, so it keeps the smtp scheme; only implicit
// TLS takes smtps.
std::string ServeurSmtp::Url() const {
  return (securite_ == Securite::TlsImplicite ? "smtps://127.0.0.1:" : "smtp://127.0.0.1:") +
         std::to_string(Port());
}

// Each mail is a pair of files: .env for the envelope, .eml for the message as received. Reading
// stops at the first missing number.
std::vector<ServeurSmtp::Courrier> ServeurSmtp::Recus() const {
  std::vector<Courrier> out;
  for (int n = 1;; ++n) {
    char stem[16];
    std::snprintf(stem, sizeof stem, "%04d", n);
    const auto env = Courriers() / (std::string(stem) + ".env");
    if (!fs::exists(env)) break;
    Courrier c;
    std::istringstream lignes(Lire(env));
    std::string ligne;
    while (std::getline(lignes, ligne)) {
      // A recipient line may occur several times and each one is added in order; for FROM and AUTH
      // the last line wins. "TO a@b" gives "a@b".
      if (ligne.rfind("FROM ", 0) == 0) c.expediteur = ligne.substr(5);
      if (ligne.rfind("TO ", 0) == 0) c.destinataires.push_back(ligne.substr(3));
      if (ligne.rfind("AUTH ", 0) == 0) c.login = ligne.substr(5);
    }
    c.donnees = Lire(Courriers() / (std::string(stem) + ".eml"));
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace talvo::test
