// The hyper-binder container reader over arbitrary bytes: it refuses or gives members whose names
// are bare binder file names and whose bytes lie within the input; what it gives writes back to
// bytes that read the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/hyperclasseur.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view octets(reinterpret_cast<const char*>(data), size);
  std::vector<talvo::MembreHyperClasseur> membres;
  if (!talvo::LireOctetsHyperClasseur(octets, membres)) {
    if (!membres.empty()) std::abort();
    return 0;
  }
  size_t total = 0;
  for (const auto& m : membres) {
    if (!talvo::NomMembreSur(m.onglet.fichier)) std::abort();
    total += m.octets.size();
  }
  if (membres.empty() || total > size) std::abort();
  std::vector<talvo::MembreHyperClasseur> relus;
  if (!talvo::LireOctetsHyperClasseur(talvo::OctetsHyperClasseur(membres), relus) ||
      relus.size() != membres.size())
    std::abort();
  for (size_t i = 0; i < membres.size(); ++i)
    if (relus[i].octets != membres[i].octets || relus[i].onglet.fichier != membres[i].onglet.fichier)
      std::abort();
  return 0;
}
