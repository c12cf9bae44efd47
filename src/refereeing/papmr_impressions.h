#pragma once
// What the prints of a multi-match day prepare over the plan in use (IdPAPMRCourant) and the open
// binder: the check that the day belongs to the binder, the receiving side of each sheet, the road
// sheet and the two refereeing recaps. Every routine puts the former current sheet back.
#include <vector>

#include "editions/document.h"

class TDATA;

namespace talvo {

// Rows of CDSpapmrOrdre of the plan in use, by NRO_RENCONTRE; rows of CDSpapmrElem, by NRO_CADRE
// (whatever the filters).
std::vector<int> RencontresJourneePAPMR(TDATA& d);
std::vector<int> CadresJourneePAPMR(TDATA& d);

// True when the day has match rows and every one names a sheet of the open binder.
bool JourneeDuClasseurPAPMR(TDATA& d);

// LETTRECLUBRECEVANT of each sheet of the day: "A" when its IDequipe1 is the row's ID_RECOIT_ZUNO,
// else "X"; the binder is saved when one changed. Returns the number of sheets marked.
int MarquerCotesRecevantsPAPMR(TDATA& d);

// "N°", "Tour", "Table", "heure", "Equipes", "Joueur 1", "Joueur 2", "Arbitre", one row per cell;
// the teams as both labels (libellesComplets) or the tab name.
editions::GrilleTextes FeuilleDeRoutePAPMR(TDATA& d, bool libellesComplets);
// "Arbitre", "nb arbitrages": one row per (team, rank) of the plan of the first cell.
editions::GrilleTextes RecapArbitragesJoueursPAPMR(TDATA& d);
// "Arbitre", "nb arbitrages": one row per outside referee, sorted as text: one per licence, and
// each person without one ("NL" or none) by name and first name.
editions::GrilleTextes RecapArbitragesExternesPAPMR(TDATA& d);

}  // namespace talvo
