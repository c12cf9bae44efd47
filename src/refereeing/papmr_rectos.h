#pragma once
// The fronts of the sheets of a multi-match day, one job per match of the day file in match order:
// without scores (mode 1), blank (2) or as entered (3), with the copies asked once.
#include "editions/impression.h"

namespace talvo {

// Asks "Nombre d'exemplaires ? (de 1 à 8)" until the answer is 0 to 8 (a cancelled box counts
// as 1).
int DemanderExemplairesRectosPAPMR(TDATA& d, int defaut);

// The day file asked, the copies asked, then each match's sheet printed; the pages sent.
int ImprimerRectosPAPMR(editions::Impression& job, int mode);

}  // namespace talvo
