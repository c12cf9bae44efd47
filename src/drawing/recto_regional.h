#pragma once
// Portrait front of the nine-player regional sheets (codes 8006 and 8009): header with match and
// team blocks, then one section per trio against trio with its nine games and totals.
#include "drawing/canevas.h"
#include "drawing/canevas_pdf.h"
#include "drawing/etat_dessin.h"

class TDATA;

namespace talvo::dessin {

// Top of each section on the page: two for code 8006, three for 8009, none for another code.
std::vector<double> SectionsRegionales(int code);

// Print preview or printer page of the current sheet; honours the print modes.
void DessinerFeuille8006(TDATA& d, Canevas& c, const EtatDessin& e);
// PDF page of the current sheet: always filled in.
void DessinerPDFFeuille8006Recto(TDATA& d, Canevas& c, const EtatDessin& e);
// Both PDF pages of the sheet: the portrait front, then the landscape back.
void DessinerPDFFeuille8006(TDATA& d, DocumentPDF& doc, const EtatDessin& e);

}  // namespace talvo::dessin
