#pragma once
// Files published on an FTP server through the program's connection factory, one exchange per
// file (connection, login, password, folder change when a folder is given, binary type, store,
// quit), passive, IPv4. The log is rebuilt from the dialogue with the server: the commands sent
// (the password masked), the replies, one "OnRequestDone" line per step, and the closing lines.
// A file counts as published only on the server's 226 or 250 after the store.
#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>

namespace talvo {
class FabriqueConnexions;
}

namespace talvo::editions {

// The log of a publication, keeping its last 201 lines (code page 1252).
class JournalFtp {
 public:
  void Ajouter(std::string ligne);
  void Vider() { lignes_.clear(); }
  const std::deque<std::string>& Lignes() const { return lignes_; }
  // Told of each line as it is added (from the thread that adds it).
  std::function<void(const std::string&)> surLigne;

 private:
  std::deque<std::string> lignes_;
};

struct CompteFtp {
  std::string serveur;  // host name
  std::string port;     // as stored; 21 when empty or not a number
  std::string login;
  std::string motDePasse;  // never logged
  bool chiffre = false;    // explicit FTPS, certificate verified
};

int PortFtp(const std::string& port);

// Publishes one local file into the remote folder (trimmed text; empty: the login folder). The log
// receives every line; true when the server stored the file.
bool PublierFichier(const FabriqueConnexions& fabrique, const CompteFtp& s,
                    const std::filesystem::path& local, const std::string& dossierDistant,
                    JournalFtp& journal, const std::atomic<bool>& abandon);

}  // namespace talvo::editions
