#pragma once
// Front page of the match sheet for the general sheet codes: titles, referee, match and team
// blocks, the games grid, the bottom row with signatures and result, notes and footer.
#include "drawing/canevas.h"
#include "drawing/donnees_recto.h"
#include "drawing/etat_dessin.h"

class TDATA;

namespace talvo::dessin {

// Print preview or printer page (landscape, started by the caller); honours the print modes.
void DessinerFeuilleRecto(const DonneesRecto& s, Canevas& c, const EtatDessin& e);
void DessinerFeuilleRecto(TDATA& d, Canevas& c, const EtatDessin& e);
// PDF page: always the filled sheet; MentionRemontee chooses the wording of the last footer line.
void DessinerPDFFeuilleRecto(const DonneesRecto& s, Canevas& c, bool MentionRemontee, const EtatDessin& e);
void DessinerPDFFeuilleRecto(TDATA& d, Canevas& c, bool MentionRemontee, const EtatDessin& e);

// Text rules of the page (code page 1252 bytes).
namespace texte {
// Transfer and nationality marks of a player ("M ", "C.E. ", "E"); never throws.
std::string MarquesJoueur(const typeJoueur& j, const std::string& dateRencontre);
}  // namespace texte

}  // namespace talvo::dessin
