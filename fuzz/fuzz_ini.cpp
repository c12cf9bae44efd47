// INI reader over arbitrary bytes: every read must be safe, and adding one key must keep the others.
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/atomic_file.h"
#include "platform/ini.h"

namespace {

// Writes the input to a settings file, reads every section and key into a map, adds one key to the
// first section and checks that the rest of the map is unchanged. The path is fixed for the
// process and holds its id, so each run overwrites the last one's file and parallel processes stay
// apart.
const std::filesystem::path& Fichier() {
  static const std::filesystem::path p =
      std::filesystem::temp_directory_path() / ("talvo-fuzz-ini-" + std::to_string(::getpid()) + ".kcfg");
  return p;
}

std::map<std::pair<std::string, std::string>, std::string> Tout(const talvo::IniFile& ini) {
  std::map<std::pair<std::string, std::string>, std::string> v;
  for (const auto& s : ini.ReadSections())
    for (const auto& k : ini.ReadSection(s)) {
      v[{s, k}] = ini.ReadString(s, k, "\x01");
      (void)ini.ReadInteger(s, k, 0);
      (void)ini.ReadBool(s, k, false);
    }
  return v;
}

// Ignores case, so "ZZ_Fuzz" in the input also counts as the added key. The cast matters because
// tolower is undefined for negative char values.
bool Ajoutee(std::string k) {
  for (auto& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return k == "zz_fuzz";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  if (!talvo::EcrireFichierAtomique(Fichier(), std::string(reinterpret_cast<const char*>(data), size)))
    return 0;
  talvo::IniFile ini(Fichier());
  const auto avant = Tout(ini);
  const auto sections = ini.ReadSections();
  if (!sections.empty() && ini.WriteString(sections.front(), "zz_fuzz", "v")) {
    if (ini.ReadString(sections.front(), "zz_fuzz", "") != "v") std::abort();
    // The input may already hold the added key, whose value the write can change, so it is dropped
    // from both maps before they are compared. Since erase returns the next iterator, the loop
    // header does not advance.
    auto apres = Tout(ini);
    for (auto it = apres.begin(); it != apres.end();)
      it = Ajoutee(it->first.second) ? apres.erase(it) : std::next(it);
    auto attendu = avant;
    for (auto it = attendu.begin(); it != attendu.end();)
      it = Ajoutee(it->first.second) ? attendu.erase(it) : std::next(it);
    if (apres != attendu) std::abort();
  }
  return 0;
}
