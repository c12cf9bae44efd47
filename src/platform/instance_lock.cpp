#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/paths.h"

namespace talvo {
namespace {

std::filesystem::path DossierVerrous() {
  const char* run = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  if (run != nullptr && *run == '/' && std::filesystem::is_directory(run, ec)) return run;
  return "/tmp";
}

}  // namespace

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& name) {
  // under /tmp the name carries the user id, so that users do not block each other
  std::string fichier = NomFichierSur(name);
  const auto dossier = DossierVerrous();
  if (dossier == "/tmp") fichier += "-" + std::to_string(::getuid());
  const auto chemin = dossier / (fichier + ".lock");
  const int fd = ::open(chemin.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return nullptr;
  int r;
  do {
    r = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  if (r != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace talvo
