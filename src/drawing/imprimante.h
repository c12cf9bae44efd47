#pragma once
// Printer pages for the painter canvas: A4, the orientation of the page, no margins, so that the
// painter's origin is the corner of the paper.
class QPrinter;

namespace talvo::dessin {

void PreparerImprimante(QPrinter& imprimante, bool paysage);

}  // namespace talvo::dessin
