// The checked extraction of a downloaded archive over arbitrary bytes: whatever it accepts is
// written below the staging folder and nowhere else.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/zip/archive_zip.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path base = fs::temp_directory_path() / ("fuzz-maj-" + std::to_string(::getpid()));
  const fs::path staging = base / "staging";
  std::error_code ec;
  fs::remove_all(base, ec);
  fs::create_directories(staging, ec);
  talvo::zip::Limites l;
  l.entreesMax = 64;
  l.tailleEntreeMax = 1 << 20;
  l.tailleTotaleMax = 4 << 20;
  talvo::zip::Archive a;
  if (a.Ouvrir(std::string_view(reinterpret_cast<const char*>(data), size), l)) a.ExtraireTout(staging);
  // nothing beside the staging folder, no link inside it
  for (const auto& e : fs::directory_iterator(base, ec))
    if (e.path() != staging) std::abort();
  for (const auto& e : fs::recursive_directory_iterator(staging, ec))
    if (e.is_symlink()) std::abort();
  fs::remove_all(base, ec);
  return 0;
}
