// Binder reader over arbitrary bytes: a refused file leaves the tables as they were; an accepted
// one writes back to bytes that read again the same, and survives a renumbering.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/classeur.h"
#include "core/tdata.h"

namespace {

struct Etat {
  talvo::RecordingMessageService messages;
  TDATA d{std::filesystem::temp_directory_path(), messages};
  std::string avant;
  Etat() { Recreer(); }
  void Recreer() {
    CreerTablesClasseur(d);
    avant = talvo::OctetsClasseur(d);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Etat e;
  const std::string_view octets(reinterpret_cast<const char*>(data), size);
  if (!talvo::LireOctetsClasseur(e.d, octets).ok) {
    if (talvo::OctetsClasseur(e.d) != e.avant) std::abort();
    return 0;
  }
  const std::string ecrit = talvo::OctetsClasseur(e.d);
  if (!talvo::LireOctetsClasseur(e.d, ecrit, true).ok) std::abort();
  if (talvo::OctetsClasseur(e.d, true) != ecrit) std::abort();
  RenumeroterClasseur(e.d);
  (void)talvo::OctetsClasseur(e.d);
  e.Recreer();
  return 0;
}
