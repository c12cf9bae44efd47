#pragma once
// Back of the match sheet, the same for every sheet code (landscape A4): cards, back-of-sheet
// referees, the referee's report, reserves and claims with the captains' signatures under each,
// and the signatures of the two captains and of the referee.
#include <string>

#include "core/types.h"
#include "drawing/canevas.h"
#include "drawing/etat_dessin.h"

class TDATA;

namespace talvo::dessin {

// Web address printed in the bottom-right note when the installation sets none.
inline constexpr const char* kAdresseWebParDefaut = "www.vork-tt.fr";

// Print preview or printer page; nothing of the sheet's own data on a blank print.
void DessinerFeuilleVerso(TDATA& d, Canevas& c, const EtatDessin& e,
                          const std::string& adresseWeb = kAdresseWebParDefaut);
// PDF page: always filled in.
void DessinerPDFFeuilleVerso(TDATA& d, Canevas& c, const EtatDessin& e,
                             const std::string& adresseWeb = kAdresseWebParDefaut);

// Text of reserve entry: kind, time, score, who lodged it, the note and the captains' remarks.
std::string TexteReserve(const typeReserve& r);
// Height in whole millimetres of a reserve note laid out 120 mm wide in the sheet font at 8 pt.
int HauteurNoteReserve(const std::string& note, const std::string& police);

}  // namespace talvo::dessin
