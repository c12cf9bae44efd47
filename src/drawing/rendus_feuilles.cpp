/*
 * Ties the current sheet to its drawing routines: one function bundles the PDF renderers as
 * callbacks, the other two pick the print front from the layout traits of GENREFEUILLE. The
 * general front is the fallback, drawn when the portrait function has drawn nothing and returned
 * false.
 */
#include "drawing/rendus_feuilles.h"

#include "core/catalogue.h"
#include "core/tdata.h"
#include "drawing/recto.h"
#include "drawing/recto_pro.h"
#include "drawing/recto_regional.h"
#include "drawing/verso.h"

namespace talvo::dessin {

RendusPDF RendusPDFFeuilles(const EtatDessin& e) {
  RendusPDF r;
  // The lambdas hold their own copy of the state, so they do not depend on how long the caller's e
  // lives.
  r.rectoPro = [e](TDATA& d, Canevas& c, bool mention) { DessinerPDFFeuilleProABRecto(d, c, mention, e); };
  r.recto8006 = [e](TDATA& d, Canevas& c, bool) { DessinerPDFFeuille8006Recto(d, c, e); };
  r.verso = [e](TDATA& d, Canevas& c) { DessinerPDFFeuilleVerso(d, c, e); };
  return r;
}

bool DessinerRectoPortrait(TDATA& d, Canevas& c, const EtatDessin& e) {
  const TraitsFeuille t = Traits(d.FeuilleCourante.GENREFEUILLE);
  switch (t.recto) {
    case DispositionRecto::Pro:
      if (t.rectoVeterans)
        DessinerFeuille6408Recto(d, c, e);
      else
        DessinerFeuilleProABRecto(d, c, e);
      return true;
    case DispositionRecto::TroisBlocs:
      DessinerFeuille8006(d, c, e);
      return true;
    case DispositionRecto::General:
      break;
  }
  return false;
}

void DessinerRectoParCode(TDATA& d, Canevas& c, const EtatDessin& e) {
  if (!DessinerRectoPortrait(d, c, e)) DessinerFeuilleRecto(d, c, e);
}

}  // namespace talvo::dessin
