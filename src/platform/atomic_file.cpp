/*
 * Writes, reads and checks whole files, reporting failures as French messages with a reason drawn
 * from errno. A save fills a temporary file beside the target and renames it over the old one, so
 * a reader opening the path finds the old contents or the new, not a part. Reading and checking
 * share FichierLu, which opens the file, notes its size and closes it.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "platform/cp1252.h"

namespace talvo {
namespace {

std::string Raison(int err) {
  // Saving creates the file, so ENOENT there means the folder is missing; EchecLecture words that
  // code differently before calling this.
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return cp("dossier introuvable");
    case EACCES:
    case EPERM:
    case EROFS:
      return cp("accès refusé");
    case ENOSPC:
    case EDQUOT:
      return cp("disque plein");
    case EISDIR:
      return cp("c'est un dossier");
    default:
      return Utf8VersCp1252(std::strerror(err));
  }
}

// The name shown to the user: stored as bytes, shown as code page 1252.
std::string NomAffiche(const std::filesystem::path& p) { return Utf8VersCp1252(p.string()); }

Status EchecEcriture(const std::filesystem::path& p, int err) {
  return Status::Fail(cp("Impossible d'écrire le fichier ") + NomAffiche(p) + " (" + Raison(err) + ").");
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped. On failure
// errno is left for the caller, who must read it before another call.
bool ToutEcrire(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t reste = bytes.size();
  while (reste > 0) {
    const ssize_t n = ::write(fd, p, reste);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    reste -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

Status EcrireFichierAtomique(const std::filesystem::path& path, std::string_view bytes) {
  if (path.empty() || !path.has_filename()) return EchecEcriture(path, EISDIR);
  const std::filesystem::path dossier = path.has_parent_path() ? path.parent_path() : ".";
  // keep the mode of the file being replaced (a settings file may be private)
  mode_t mode = 0644;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return EchecEcriture(path, EISDIR);
    mode = st.st_mode & 07777;
  }
  std::random_device rd;
  std::filesystem::path temp;
  int fd = -1;
  // O_EXCL refuses a name already in use, and another random one is tried, up to 20. Mode 0600
  // keeps the contents private until fchmod sets the final mode.
  for (int essai = 0; essai < 20 && fd < 0; ++essai) {
    temp = dossier / ("." + path.filename().string() + "." + std::to_string(rd()) + ".tmp");
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return EchecEcriture(path, errno);
  }
  if (fd < 0) return EchecEcriture(path, EEXIST);

  // err keeps the first failure and skips the later steps, except close, which runs in every case.
  // The flush must come before the rename, or a crash could leave the name on contents not yet on
  // disk.
  int err = 0;
  if (!ToutEcrire(fd, bytes)) err = errno;
  if (err == 0 && ::fchmod(fd, mode) != 0) err = errno;
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    return EchecEcriture(path, err);
  }
  const int dfd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);  // the rename is done; a folder that cannot be synced is not a failure
    ::close(dfd);
  }
  return Status::Ok();
}

namespace {

Status EchecLecture(const std::filesystem::path& path, int err) {
  return Status::Fail(cp("Impossible de lire le fichier ") + NomAffiche(path) + " (" +
                      (err == ENOENT ? cp("fichier introuvable") : Raison(err)) + ").");
}

// An open regular file, closed when it goes.
struct FichierLu {
  // fd can be open while err is set, as for a directory, so the destructor tests fd and not err.
  int fd = -1;
  off_t taille = 0;
  int err = 0;
  explicit FichierLu(const std::filesystem::path& path) : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat st {};
    if (fd < 0)
      err = errno;
    else if (::fstat(fd, &st) != 0)
      err = errno;
    else if (S_ISDIR(st.st_mode))
      err = EISDIR;
    else
      taille = st.st_size;
  }
  ~FichierLu() {
    if (fd >= 0) ::close(fd);
  }
  FichierLu(const FichierLu&) = delete;
  FichierLu& operator=(const FichierLu&) = delete;
  // up to n bytes at p; -1 with err set on failure, 0 at the end
  ssize_t Lire(char* p, size_t n) {
    for (;;) {
      const ssize_t r = ::read(fd, p, n);
      if (r >= 0 || errno != EINTR) {
        if (r < 0) err = errno;
        return r;
      }
    }
  }
};

}  // namespace

Status LireFichier(const std::filesystem::path& path, std::string& bytes) {
  bytes.clear();
  return AjouterFichier(path, bytes);
}

Status AjouterFichier(const std::filesystem::path& path, std::string& bytes) {
  FichierLu f(path);
  if (f.err != 0) return EchecLecture(path, f.err);
  const size_t debut = bytes.size();
  // read straight into the string, sized by the file; a file that grows meanwhile is read to its end
  size_t fin = debut;
  // The spare byte lets the end be seen without growing the buffer: for a 10-byte file, the first
  // read takes 10 and the second, with room for 1, returns 0.
  bytes.resize(debut + static_cast<size_t>(f.taille) + 1);
  for (;;) {
    // A read with no room would return 0 and pass for the end of the file.
    if (fin == bytes.size()) bytes.resize(bytes.size() + 65536);
    const ssize_t n = f.Lire(bytes.data() + fin, bytes.size() - fin);
    if (n < 0) {
      bytes.resize(debut);
      return EchecLecture(path, f.err);
    }
    if (n == 0) break;
    fin += static_cast<size_t>(n);
  }
  bytes.resize(fin);
  return Status::Ok();
}

Status VerifierFichier(const std::filesystem::path& path, std::string_view bytes) {
  FichierLu f(path);
  if (f.err != 0) return EchecLecture(path, f.err);
  const auto different = [] {
    return Status::Fail(cp("Le fichier relu ne correspond pas à ce qui a été écrit."));
  };
  if (static_cast<size_t>(f.taille) != bytes.size()) return different();
  char buf[65536];
  size_t p = 0;
  for (;;) {
    const ssize_t n = f.Lire(buf, sizeof buf);
    if (n < 0) return EchecLecture(path, f.err);
    if (n == 0) break;
    // The length is checked first so that memcmp stays within bytes if the file has grown since it
    // was opened; p never exceeds bytes.size(), so the subtraction cannot wrap.
    if (static_cast<size_t>(n) > bytes.size() - p ||
        std::memcmp(buf, bytes.data() + p, static_cast<size_t>(n)) != 0)
      return different();
    p += static_cast<size_t>(n);
  }
  return p == bytes.size() ? Status::Ok() : different();
}

}  // namespace talvo
