#pragma once
// The renderers of the portrait fronts and of the back, ready for the sheet PDF and the print page.
#include "drawing/canevas.h"
#include "drawing/etat_dessin.h"
#include "drawing/feuille_pdf.h"

class TDATA;

namespace talvo::dessin {

// PDF renderers of codes 6408, 6500-6504, 8006 and 8009 and of the back, drawing with the state.
RendusPDF RendusPDFFeuilles(const EtatDessin& e);

// Print page of the front of codes 6408, 6500-6504, 8006 and 8009; false (nothing drawn) for
// another code.
bool DessinerRectoPortrait(TDATA& d, Canevas& c, const EtatDessin& e);

// Print page of the front of the current sheet, whatever its code.
void DessinerRectoParCode(TDATA& d, Canevas& c, const EtatDessin& e);

}  // namespace talvo::dessin
