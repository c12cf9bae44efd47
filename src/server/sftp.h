#pragma once
// The federation's file server over SFTP: password login, the host key pinned by its SHA-256
// fingerprint (a different or unset key refuses the connection), the download of one file with
// its progress, and the upload or deletion of an organism's composition-rule file, the only
// targets the client accepts. Remote paths are below the account's home.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "server/connexion.h"
#include "server/reglages_serveur.h"

class TDATA;

namespace talvo {

// Outcome tags of an upload or a deletion.
inline constexpr int kTransfertFait = 1;
inline constexpr int kTransfertRefuseServeur = 10;  // the server said no, or the file is missing
inline constexpr int kTransfertErreur = 11;
inline constexpr int kTransfertSansInternet = 20;

// "/reglesCompo/" + code + ".Rcfg" with a code of 1 to 8 upper-case letters or digits.
bool CibleAutorisee(const std::string& cheminDistant);
// The remote path of an upload: the folder named by cible ("param", "reglesCompo",
// "telechargements", the last match wins; else the root) + the file's name.
std::string CheminEnvoi(const std::string& cibleServeur, const std::string& nomFichier);
// The label of the progress window at p bytes of a file of taille bytes (0: unknown); nothing
// when p is beyond the size, which leaves the label as it was.
std::optional<std::string> TexteProgression(int64_t p, int64_t taille);

class ClientSftp {
 public:
  ClientSftp(TDATA& d, const FabriqueConnexions& fabrique, ReglagesServeur reglages);
  void DefinirReglages(ReglagesServeur r) { reglages_ = std::move(r); }

  // (bytes received, size reported; 0 while unknown) at each data event of a download
  std::function<void(int64_t, int64_t)> progression;
  std::function<void(bool)> occupe;

  // Downloads cheminDistant into local through a temporary file renamed on success; the error
  // text, empty on success. No message is shown.
  std::string TelechargerFichierSFTP(const std::string& cheminDistant, const std::filesystem::path& local);
  // Tags above; boxes only when afficherMessages.
  int EnvoyerUpload(const std::filesystem::path& fichierLocal, const std::string& cibleServeur,
                    bool afficherMessages);
  int DetruireFichierServeur(const std::string& cibleServeur, bool afficherMessages);

 private:
  std::string Refus() const;
  PoigneeCurl Poignee(const std::string& cheminDistant, char* tampon) const;
  // The tag of a finished transfer, its box when asked.
  int Issue(CURLcode r, const char* tampon, const std::string& nom, bool afficherMessages);

  TDATA& d_;
  const FabriqueConnexions& fabrique_;
  ReglagesServeur reglages_;
};

// What TFupload_download does at its first tick: no Internet gives 20 without a connection;
// tag 2 uploads, 3 deletes.
int TransfertServeur(ClientSftp& c, const EtatReseau& reseau, int tag,
                     const std::filesystem::path& fichierLocal, const std::string& cibleServeur,
                     bool afficherMessages);

}  // namespace talvo
