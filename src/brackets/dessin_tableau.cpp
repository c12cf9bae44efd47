#include "brackets/dessin_tableau.h"

#include "brackets/tableau.h"

namespace talvo::tableaux {

PageTableau PageEcranTableau(int kind) {
  if (kind == 5 || kind == 6 || kind == 8 || kind == 9) return {297, 210, true};
  if (kind == 7) return {420, 297, true};
  return {};
}

int NombrePagesImpression(int kind) { return kind == 7 ? 2 : 1; }

PageTableau PageImpressionTableau(int kind, int page) {
  if (kind == 7 && page >= 1) return {297, 210, true};
  return PageEcranTableau(kind);
}

void DessinerTableau(dessin::Canevas&, TDATA&, const Tableau&, int) {}

}  // namespace talvo::tableaux
