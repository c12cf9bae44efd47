/*
 * Sets a printer to full-page A4 with zero margins in the requested orientation; call it before
 * painting starts, since the page layout governs the coordinates.
 */
#include "drawing/imprimante.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace talvo::dessin {

void PreparerImprimante(QPrinter& imprimante, bool paysage) {
  imprimante.setFullPage(true);
  imprimante.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                       paysage ? QPageLayout::Landscape : QPageLayout::Portrait,
                                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

}  // namespace talvo::dessin
