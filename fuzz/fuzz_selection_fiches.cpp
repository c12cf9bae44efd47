// The game-sheet selection text over arbitrary bytes: cleaning is stable, the numbers come sorted,
// and the pages planned from them hold only games of the sheet in slots 1 to 4.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editions/fiches_parties.h"

using namespace talvo::editions;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string s(reinterpret_cast<const char*>(data), std::min<size_t>(size, 4096));
  const std::string propre = NettoyerSelection(s);
  if (NettoyerSelection(propre) != propre) std::abort();
  const Selection sel = AnalyserSelection(s);
  if (!std::is_sorted(sel.numeros.begin(), sel.numeros.end())) std::abort();
  if (sel.erreur != ErreurSelection::Aucune && !sel.numeros.empty()) std::abort();
  const int parties = size > 0 ? data[0] % 51 : 0;
  for (bool a6 : {false, true})
    for (bool inverse : {false, true})
      for (const auto& page : PlanFichesSelection(sel.numeros, parties, inverse, a6)) {
        if (page.size() > (a6 ? 1u : 4u)) std::abort();
        for (const FicheAPlacer& f : page)
          if (f.emplacement < 1 || f.emplacement > 4 || f.numero < 1 || f.numero > parties) std::abort();
      }
  return 0;
}
