// Grid text reader over arbitrary bytes: a damaged text is refused and leaves the grid alone; a
// text that reads is written back and read again to the same cells.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/fichiers.h"
#include "core/grille.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string octets(reinterpret_cast<const char*>(data), size);
  GrilleMemoire g(1, 1);
  g.FixerCellule(0, 0, "garde");
  try {
    LireTexteGrille(g, octets, "fuzz");
  } catch (const ErreurEntreeSortie&) {
    if (g.NombreColonnes() != 1 || g.NombreLignes() != 1 || g.Cellule(0, 0) != "garde") std::abort();
    return 0;
  }
  GrilleMemoire relue;
  LireTexteGrille(relue, TexteGrille(g), "fuzz");
  if (relue.NombreColonnes() != g.NombreColonnes() || relue.NombreLignes() != g.NombreLignes()) std::abort();
  for (int c = 0; c < g.NombreColonnes(); ++c)
    for (int l = 0; l < g.NombreLignes(); ++l)
      if (relue.Cellule(c, l) != g.Cellule(c, l)) std::abort();
  return 0;
}
