#pragma once
// Look-ups of a multi-match day, over the plan tables of the plan in use (IdPAPMRCourant) and the
// open binder: the sheet of a plan match, the player of a plan team and the referee of a game cell.
#include <string>

#include "core/types.h"

class TDATA;

namespace talvo {

// IDFEUILLE of the binder sheet of plan match `nroRencontre` (through ID_RENCONTRE_ZUNO and the
// sheets' IDrencontre, whatever the filters); 0 when the match row or its sheet is missing.
int FeuilleRencontrePAPMR(TDATA& d, int nroRencontre);

// The player of rank `rang` (1..10) of plan team `equipe`: its server id, the first match of the
// plan where it receives (side A) or else visits (side X), that match's sheet. The empty player
// of key 0 when the team, its match or its sheet is missing.
typeJoueur LireJoueurEquipePAPMR(TDATA& d, int equipe, int rang);

// The referee of a game cell: with `arbEquipe` above 0, that team's player "NOM Prénom", or
// "Eq<n> J<r>" when he has no name; else the outside referee "NOM Prénom" (empty when none). The
// names as NomPrenomAffiches shows them.
std::string LibelleArbitrePAPMR(TDATA& d, int arbEquipe, int arbRang, const std::string& extNom,
                                const std::string& extPrenom);

}  // namespace talvo
