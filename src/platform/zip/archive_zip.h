#pragma once
// Reading zip archives that come from outside (workbooks, downloaded packages). Every limit is
// checked before a byte is unpacked: the number of entries, each entry's unpacked size, the sum of
// them and the compression ratio; entry names that climb out of the archive ("..", an absolute
// path, a drive letter, a backslash) refuse the whole archive. Failures carry a French reason.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace talvo::zip {

struct Limites {
  size_t entreesMax = 20000;
  uint64_t tailleEntreeMax = 256ull << 20;  // unpacked bytes of one entry
  uint64_t tailleTotaleMax = 1ull << 30;    // unpacked bytes of every entry
  uint64_t rapportMax = 200;                // unpacked / packed, beyond 1 MiB unpacked
};

// True when the name stays inside the archive: relative, forward slashes, no "..", no NUL.
bool NomEntreeSur(std::string_view nom);

class Archive {
 public:
  Archive();
  ~Archive();
  Archive(Archive&&) noexcept;
  Archive& operator=(Archive&&) noexcept;

  // The archive held in bytes (copied); the reason when it is not a sound archive.
  Status Ouvrir(std::string_view octets, const Limites& l = {});
  Status OuvrirFichier(const std::filesystem::path& chemin, const Limites& l = {});

  // Entry names in archive order (folders included, with their trailing "/").
  const std::vector<std::string>& Noms() const { return noms_; }
  bool Contient(std::string_view nom) const;
  // The unpacked bytes of one entry; fails for a missing entry or damaged data.
  Status Lire(std::string_view nom, std::string& octets) const;
  // Every entry written below the folder (sub-folders made as named), each file atomically; stops
  // at the first entry that cannot be read or written, saying which.
  Status ExtraireTout(const std::filesystem::path& dossier) const;

 private:
  struct Etat;
  std::unique_ptr<Etat> e_;
  std::vector<std::string> noms_;
};

}  // namespace talvo::zip
