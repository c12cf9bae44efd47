#pragma once
// A temporary folder of its own (a name no other run takes), removed with everything in it on
// destruction. Used by the tests and the benchmarks.
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace talvo::test {

class DossierTemporaire {
 public:
  explicit DossierTemporaire(std::string_view prefixe = "talvo-serveur") {
    namespace fs = std::filesystem;
    std::random_device rd;
    std::error_code ec;
    for (int i = 0; i < 10; ++i) {
      path_ = fs::temp_directory_path() /
              (std::string(prefixe) + "-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
      if (fs::create_directory(path_, ec)) break;
    }
    fs::permissions(path_, fs::perms::owner_all, ec);
  }
  ~DossierTemporaire() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  DossierTemporaire(const DossierTemporaire&) = delete;
  DossierTemporaire& operator=(const DossierTemporaire&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace talvo::test
