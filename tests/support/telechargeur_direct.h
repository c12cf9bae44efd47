#pragma once
// The file server's downloads straight through a client, each caption kept in order.
#include <string>
#include <vector>

#include "server/sftp.h"
#include "server/telechargeur_sftp.h"

namespace talvo::test {

class TelechargeurDirect : public TelechargeurSftp {
 public:
  explicit TelechargeurDirect(ClientSftp& client) : client_(client) {}
  std::string Telecharger(const std::string& cheminDistant, const std::string& libelle,
                          const std::filesystem::path& local) override {
    libelles.push_back(libelle);
    return client_.TelechargerFichierSFTP(cheminDistant, local);
  }
  std::vector<std::string> libelles;

 private:
  ClientSftp& client_;
};

}  // namespace talvo::test
