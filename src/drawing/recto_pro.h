#pragma once
// Portrait front of the professional league sheets (codes 6500 to 6504) and of code 6408: titles,
// header, referee, line-ups, five game blocks with their set columns, result, back-page check
// boxes and the three signature tables.
#include <optional>
#include <string>
#include <utility>

#include "drawing/canevas.h"
#include "drawing/etat_dessin.h"

class TDATA;

namespace talvo::dessin {

// Print preview or printer page of the current sheet (portrait, started by the caller); honours
// the print modes.
void DessinerFeuilleProABRecto(TDATA& d, Canevas& c, const EtatDessin& e);
// The same page for code 6408: names of every game drawn, games always in black.
void DessinerFeuille6408Recto(TDATA& d, Canevas& c, const EtatDessin& e);
// PDF page of the current sheet, codes 6408 and 6500 to 6504; MentionRemontee chooses the
// wording of the last line.
void DessinerPDFFeuilleProABRecto(TDATA& d, Canevas& c, bool MentionRemontee, const EtatDessin& e);

// Card marks of a team player (sheet x 100 + slot) in game n, side 0 A or 1 X, in the game block
// whose top is T, in the canvas' current font.
void MarquerCartonsPartie(TDATA& d, Canevas& c, int idJoueur, int partie, int cote, double T);
void MarquerCartonsPartiePDF(TDATA& d, Canevas& c, int idJoueur, int partie, int cote, double T);

// Points of A and X of one set code ("9" gives 11 and 9, "-12" gives 12 and 14); nothing for a
// code without digits and for "-1" (set not played).
std::optional<std::pair<long long, long long>> PointsManche(const std::string& code);

}  // namespace talvo::dessin
