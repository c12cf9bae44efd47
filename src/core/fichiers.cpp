/*
 * Finds, dates, copies and deletes files named by code page 1252 texts, and takes file names and
 * version numbers apart. Trouves expands a mask in the last part of a path into a sorted list,
 * from which the size and date look-ups, the shell copy and the deletion work. Dates are day
 * counts in local time with the time of day as the fraction; one pair of helpers converts them
 * from and to Unix seconds. Single-file copies end in CopierFichier, which swaps a finished
 * temporary into place.
 */
#include "core/fichiers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <optional>
#include <vector>

#include "core/dates.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/folder_scanner.h"

namespace fs = std::filesystem;

namespace {

// Where the creation date given by FixerDateFichier is kept (seconds since 1/1/1970, universal).
constexpr const char* kAttributCreation = "user.talvo.creation";
constexpr double kJoursUnix = 25569.0;  // 1/1/1970 as a date-time

bool EstMasque(const std::string& nom) { return nom.find_first_of("*?") != std::string::npos; }

std::string NomDe(const std::string& path) {
  const size_t p = path.rfind('/');
  return p == std::string::npos ? path : path.substr(p + 1);
}

// A bare name gives "." and '/x' gives "/", so Trouves has a folder to scan in both cases.
std::string DossierDe(const std::string& path) {
  const size_t p = path.rfind('/');
  if (p == std::string::npos) return ".";
  return p == 0 ? "/" : path.substr(0, p);
}

// Every entry matching the mask of the last part of path, in name order; the path itself otherwise.
std::vector<fs::path> Trouves(const std::string& path) {
  std::vector<fs::path> r;
  std::error_code ec;
  const std::string nom = NomDe(path);
  if (!EstMasque(nom)) {
    const fs::path p = CheminSysteme(path);
    // symlink_status does not follow links, so a link whose target is gone still counts as found
    // and can be deleted.
    if (!path.empty() && fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec) r.push_back(p);
    return r;
  }
  for (fs::directory_iterator it(CheminSysteme(DossierDe(path)), ec), end; !ec && it != end; it.increment(ec))
    if (talvo::CorrespondMasque(TexteChemin(it->path().filename()), nom)) r.push_back(it->path());
  // A directory is read in no set order; sorting makes PremierTrouve pick the same file each time.
  std::sort(r.begin(), r.end());
  return r;
}

std::optional<fs::path> PremierTrouve(const std::string& path) {
  auto r = Trouves(path);
  if (r.empty()) return std::nullopt;
  return r.front();
}

double UnixEnDateLocale(double secondes) {
  // floor rather than a plain cast, so that times before 1970 round down too: -0.5 gives -1, not
  // 0.
  const time_t t = static_cast<time_t>(std::floor(secondes));
  struct tm local {};
  localtime_r(&t, &local);
  // tm_gmtoff is the offset in force at that instant, summer time included. With an offset of
  // 3600, 86400 seconds give 90000 / 86400 + 25569 = 25570.0417, one in the morning on 2/1/1970.
  return (secondes + static_cast<double>(local.tm_gmtoff)) / 86400.0 + kJoursUnix;
}

double DateLocaleEnUnix(double dateHeure) {
  int a = 0, m = 0, j = 0;
  DecoderDate(dateHeure, a, m, j);
  const double jour = std::floor(dateHeure);
  // Rounding absorbs the binary error of the day fraction: 0.75 gives 64800 seconds.
  const long secs = std::lround((dateHeure - jour) * 86400.0);
  struct tm local {};
  local.tm_year = a - 1900;
  local.tm_mon = m - 1;
  local.tm_mday = j;
  // The whole time of day goes into the seconds and mktime spreads it over hours and minutes;
  // tm_isdst at -1 lets it work out whether summer time applies on that day.
  local.tm_sec = static_cast<int>(secs);
  local.tm_isdst = -1;
  return static_cast<double>(mktime(&local));
}

std::string Raison(int err) { return talvo::Utf8VersCp1252(std::strerror(err)); }

// Copy to a temporary name beside the target, then rename over it.
bool CopierFichier(const fs::path& src, const fs::path& dst) {
  std::error_code ec;
  // The temporary sits in the target's own folder so that the rename stays on one file system and
  // replaces the target in one step. The process id keeps two running programs from sharing a
  // name.
  fs::path tmp = dst;
  tmp += ".~copie" + std::to_string(::getpid());
  if (!fs::copy_file(src, tmp, fs::copy_options::overwrite_existing, ec)) return false;
  const auto t = fs::last_write_time(src, ec);
  // Losing the write time does not fail the copy: the rename below puts its own result in ec.
  if (!ec) fs::last_write_time(tmp, t, ec);
  fs::rename(tmp, dst, ec);
  if (ec) fs::remove(tmp, ec);
  return !ec;
}

// Compares the paths as text, so links and ".." must be resolved beforehand. For the folder
// '/a/b', '/a/b/c' gives 'c' and passes, while '/a/b' gives '.' and '/a/x' gives '../x', both
// refused.
bool Dans(const fs::path& p, const fs::path& dossier) {
  const fs::path rel = p.lexically_relative(dossier);
  return !rel.empty() && rel != "." && *rel.begin() != "..";
}

// A free name beside target: 'x - Copie.ext', then 'x - Copie (2).ext' ...
fs::path NomLibre(const fs::path& target) {
  std::error_code ec;
  const std::string base = TexteChemin(target.stem()), ext = TexteChemin(target.extension());
  for (int n = 1;; ++n) {
    const std::string nom = base + " - Copie" + (n > 1 ? " (" + std::to_string(n) + ")" : "") + ext;
    const fs::path p = target.parent_path() / CheminSysteme(nom);
    if (fs::symlink_status(p, ec).type() == fs::file_type::not_found) return p;
  }
}

}  // namespace

fs::path CheminSysteme(const std::string& path) { return fs::path(talvo::Cp1252VersUtf8(path)); }

std::string TexteChemin(const fs::path& p) { return talvo::Utf8VersCp1252(talvo::Utf8Lisible(p.string())); }

bool FichierEnLectureSeule(const std::string& path) {
  std::error_code ec;
  // Only the owner's write bit is looked at, and a missing file gives false.
  const auto st = fs::status(CheminSysteme(path), ec);
  if (ec || !fs::exists(st)) return false;
  return (st.permissions() & fs::perms::owner_write) == fs::perms::none;
}

int64_t TailleFichier(const std::string& path) {
  const auto p = PremierTrouve(path);
  if (!p) return -1;
  std::error_code ec;
  // A folder is found but has no byte count, so it gives 0, as distinct from -1 for nothing found.
  if (!fs::is_regular_file(*p, ec)) return 0;
  const auto n = fs::file_size(*p, ec);
  return ec ? -1 : static_cast<int64_t>(n);
}

double DateModificationFichier(const std::string& path) {
  const auto p = PremierTrouve(path);
  struct stat st {};
  if (!p || ::stat(p->c_str(), &st) != 0) return 0;
  const double locale = UnixEnDateLocale(static_cast<double>(st.st_mtim.tv_sec));
  // Rounds to whole seconds to undo the error of the division, then drops to the even second
  // below: 12:00:05 becomes 12:00:04.
  const double secondes = std::floor(locale * 86400.0 + 0.5);
  return (secondes - std::fmod(secondes, 2.0)) / 86400.0;
}

double DateCreationFichier(const std::string& path) {
  const auto p = PremierTrouve(path);
  if (!p) return 0;
  char buf[32] = {};
  // One byte of buf is held back so that the text stays zero-terminated for strtod. A value that
  // is not a number to its last byte is ignored, and the file system's own date is used.
  const ssize_t n = ::getxattr(p->c_str(), kAttributCreation, buf, sizeof buf - 1);
  if (n > 0) {
    char* fin = nullptr;
    const double s = std::strtod(buf, &fin);
    if (fin == buf + n && std::isfinite(s)) return UnixEnDateLocale(s);
  }
  struct statx sx {};
  if (::statx(AT_FDCWD, p->c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) != 0) return 0;
  // Not every file system records a birth time; the returned mask tells, and the last write stands
  // in for it.
  const auto& t = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime;
  return UnixEnDateLocale(static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9);
}

double FileTimeEnDateLocale(int64_t fileTime) {
  // 11644473600 seconds separate 1/1/1601 from 1/1/1970, so 116444736000000000 gives day 25569
  // plus the local offset.
  return UnixEnDateLocale(static_cast<double>(fileTime) / 1e7 - 11644473600.0);
}

void FixerDateFichier(const std::string& file, double dateHeure) {
  std::error_code ec;
  const fs::path p = CheminSysteme(file);
  if (!fs::exists(p, ec))
    throw ErreurEntreeSortie(talvo::cp("Le fichier \"") + file + talvo::cp("\" n'existe pas !"));
  const int fd = ::open(p.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) throw ErreurEntreeSortie(Raison(errno));
  const std::string valeur = std::to_string(static_cast<long long>(DateLocaleEnUnix(dateHeure)));
  const int r = ::fsetxattr(fd, kAttributCreation, valeur.data(), valeur.size(), 0);
  // errno is kept here because close may overwrite it.
  const int err = errno;
  ::close(fd);
  // a file system without extended attributes cannot keep the date: nothing else is lost
  if (r != 0 && err != ENOTSUP && err != EOPNOTSUPP) throw ErreurEntreeSortie(Raison(err));
}

std::string NomFichierSansExtension(const std::string& path) { return SansExtension(NomDe(path)); }

std::string SansExtension(const std::string& name) {
  const size_t barre = name.rfind('/');
  const size_t point = name.rfind('.');
  if (point == std::string::npos || (barre != std::string::npos && point < barre)) return name;
  // A name whose only "." comes first gives an empty text: '.cfg' becomes ''.
  return name.substr(0, point);
}

std::string SansDernierPoint(const std::string& s) {
  const size_t p = s.rfind('.');
  if (p == std::string::npos || p + 1 == s.size()) return s;
  return s.substr(0, p);
}

bool CopierFichierAvecDossier(const std::string& source, const std::string& destination, bool failIfExists) {
  std::error_code ec;
  const fs::path src = CheminSysteme(source), dst = CheminSysteme(destination);
  if (!fs::is_regular_file(src, ec) || destination.empty()) return false;
  if (dst.has_parent_path()) fs::create_directories(dst.parent_path(), ec);
  if (ec) return false;
  if (fs::exists(dst, ec)) {
    // equivalent compares the files themselves and not their names, so a source reached by another
    // path or a link is not copied over itself.
    if (failIfExists || fs::equivalent(src, dst, ec) || fs::is_directory(dst, ec)) return false;
  }
  return CopierFichier(src, dst);
}

bool SupprimerSansConfirmation(const std::string& path, const fs::path& racine) {
  std::error_code ec;
  const fs::path r = fs::canonical(racine, ec);
  if (ec) return false;
  const auto cibles = Trouves(path);
  // Finding nothing to delete is a failure, not a success.
  if (cibles.empty()) return false;
  bool ok = true;
  for (const fs::path& c : cibles) {
    const fs::path nom = c.filename();
    // The parent is resolved, so a path through links or ".." is judged by where it really leads.
    // The entry itself is not, otherwise a link would be followed and its target deleted in its
    // place.
    const fs::path parent = fs::weakly_canonical(fs::absolute(c, ec).parent_path(), ec);
    if (ec || nom.empty() || nom == "." || nom == ".." || !Dans(parent / nom, r)) {
      // One refusal turns the result false, but the remaining matches are still handled.
      ok = false;
      continue;
    }
    fs::remove_all(parent / nom, ec);
    if (ec) ok = false;
  }
  return ok;
}

bool CopierShell(const std::string& source, const std::string& destination, uint16_t flags) {
  std::error_code ec;
  const bool masque = EstMasque(NomDe(source));
  const auto sources = Trouves(source);
  if (sources.empty() || destination.empty()) return false;
  const fs::path dst = CheminSysteme(destination);
  const bool dansDossier = masque || sources.size() > 1 || fs::is_directory(dst, ec);
  bool fait = true;
  for (const fs::path& src : sources) {
    const bool dossier = fs::is_directory(src, ec);
    // A folder left out by this flag does not turn the result false.
    if (masque && dossier && (flags & FOF_FILESONLY)) continue;
    fs::path cible = dansDossier ? dst / src.filename() : dst;
    // The target may not exist yet, hence weakly_canonical, which resolves the part that does.
    // Without the test below, a folder copied under itself would meet its own copy while being
    // walked.
    const fs::path s = fs::weakly_canonical(src, ec), c = fs::weakly_canonical(cible, ec);
    if (dossier && (c == s || Dans(c, s))) {  // never into itself
      fait = false;
      continue;
    }
    fs::create_directories(cible.parent_path(), ec);
    if (fs::symlink_status(cible, ec).type() != fs::file_type::not_found) {
      // Renaming is tested before replacing: with both flags, as CopierShellSilencieux passes
      // them, an existing target is kept.
      if (flags & FOF_RENAMEONCOLLISION) {
        cible = NomLibre(cible);
      } else if (!(flags & FOF_NOCONFIRMATION) || fs::equivalent(src, cible, ec)) {
        fait = false;
        continue;
      }
    }
    if (dossier) {
      ec.clear();
      fs::copy(src, cible,
               fs::copy_options::recursive | fs::copy_options::overwrite_existing |
                   fs::copy_options::copy_symlinks,
               ec);
      fait = fait && !ec;
    } else {
      // The copy stands first in the expression so that an earlier failure does not skip it.
      fait = CopierFichier(src, cible) && fait;
    }
  }
  return fait;
}

bool CopierShellSilencieux(const std::string& source, const std::string& destination) {
  return CopierShell(source, destination, FOF_SILENT | FOF_RENAMEONCOLLISION | FOF_NOCONFIRMATION);
}

bool CopierShellBis(const std::string& source, const std::string& destination, uint16_t flags) {
  return CopierShell(source, destination, flags);
}

bool CopierShellSilencieuxBis(const std::string& source, const std::string& destination) {
  return CopierShellSilencieux(source, destination);
}

std::string VersionProgramme() {
#ifdef TALVO_VERSION_PROGRAMME
  std::string v = TALVO_VERSION_PROGRAMME, r;
  for (int i = 0; i < 4; ++i)
    r += (i ? "." : "") + std::to_string(ExtraireEntierSur(ChampNumero(".", v, i), 1, 0));
  return r;
#else
  return "Version Inconnue";
#endif
}

int VersionEnNombre(const std::string& v) {
  int64_t n = 0;
  const int poids[] = {10000, 100, 1};
  // '3.12.7' gives 30000 + 1200 + 7 = 31207. The order of versions holds only while the second and
  // third parts stay below 100.
  for (int i = 0; i < 3; ++i) n += int64_t{ExtraireEntierSur(ChampNumero(".", v, i), 1, 0)} * poids[i];
  // The sum is made in 64 bits and then clamped, so a huge part stops at the int limit.
  return static_cast<int>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}
