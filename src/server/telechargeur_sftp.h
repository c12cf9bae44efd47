#pragma once
// One download from the file server as the program runs it: the window shows its progress under
// a caption, tests record it. The program's own is made on the run's SFTP client by the windows.
#include <filesystem>
#include <string>

namespace talvo {

class TelechargeurSftp {
 public:
  virtual ~TelechargeurSftp() = default;
  // cheminDistant into local; libelle is the caption of the progress (code page 1252). The error
  // text, empty on success.
  virtual std::string Telecharger(const std::string& cheminDistant, const std::string& libelle,
                                  const std::filesystem::path& local) = 0;
};

}  // namespace talvo
