#pragma once
// Drawing of a tournament table on the millimetre canvas: one routine per kind, chosen by the
// table's NRO_TABLEAU. The same call serves the window's preview, the printer, PDF files, images
// and the recording canvas of the tests.
#include "drawing/canevas.h"

class TDATA;

namespace talvo::tableaux {

class Tableau;

// Paper of a drawing, in millimetres.
struct PageTableau {
  double largeurMm = 210, hauteurMm = 297;
  bool paysage = false;
};

// The page a kind is drawn on in the window (and on an image).
PageTableau PageEcranTableau(int kind);
// Printed pages of a kind (kind 7 prints on two A4 landscape pages, the others on one).
int NombrePagesImpression(int kind);
PageTableau PageImpressionTableau(int kind, int page);

// Draws the open table on `c`: page 0 is the whole drawing (window, image), pages 1.. the printed
// pages of NombrePagesImpression. What it shows follows the step flags of `t.p`; it changes no
// stored value.
void DessinerTableau(dessin::Canevas& c, TDATA& d, const Tableau& t, int page = 0);

}  // namespace talvo::tableaux
