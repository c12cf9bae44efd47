// The block a manual tie-break reads from a sheet's PDF text, over arbitrary text: found only
// before a line "Phase" with nine lines above it, its values trimmed.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "displays/feuille_pdf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string texte(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lignes = talvo::LignesDeTexte(texte);
  for (const std::string& l : lignes)
    if (l.find('\n') != std::string::npos || l.find('\r') != std::string::npos) std::abort();
  const auto b = talvo::LireBlocFeuillePdf(lignes);
  if (!b) return 0;
  if (lignes.size() < 10) std::abort();
  for (const std::string* v : {&b->recevant, &b->visiteur, &b->haut[0], &b->bas[2]})
    if (!v->empty() && (v->front() == ' ' || v->back() == ' ')) std::abort();
  return 0;
}
