#pragma once
// Game rows and refereeing-plan rows of the current sheet, derived from its sheet code.
#include <string>

class TDATA;

// Plan types of the refereeing window, in the order of its choice list.
enum TypePlanArbitrage : int {
  PLAN_PARTAGE_NOMS = 0,
  PLAN_NON_PARTAGE_NOMS = 1,
  PLAN_PARTAGE_LETTRES = 2,
  PLAN_NON_PARTAGE_LETTRES = 3,
  PLAN_SANS_ARBITRE = 4,
  PLAN_ARBITRES_VERSO = 5,
  PLAN_PERSONNALISE = 6,
};

// Creates or resets game rows 1..n of the current sheet for the code (rows above n are kept).
void CreerParties(TDATA& d, int code);
// Player references of every game of the current sheet from its letters and doubles pairs.
void AffecterJoueursParties(TDATA& d);
// Refereeing order of a plan type for the receiving side ("A" or other); -1 when none applies.
int OrdrePlanArbitrage(int type, const std::string& lettreClubRecevant);
// Rewrites plan rows 1..n of the current sheet from its games and players.
void ConstruirePlanArbitrage(TDATA& d, int type);
