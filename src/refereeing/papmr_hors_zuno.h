#pragma once
// A multi-match day prepared without the server: the teams named by hand (club, team number, rank
// in the pool), one binder sheet per match of the plan with local match and team ids, the plan
// tied to those sheets, the day file and the pool file kept for the next days.
#include <filesystem>
#include <string>
#include <vector>

class TDATA;

namespace talvo {

// One team frame as typed.
struct EquipeHorsZuno {
  std::string nomClub, numeroClub, clubCourt;
  std::string numeroEquipe, rangPoule;
};

// Matches of the plan in use (its match-order rows).
int RencontresPlanHorsZuno(TDATA& d);
// False, said, when the binder cannot take the day's sheets (the largest sheet id stays at most 50).
bool PlaceHorsZuno(TDATA& d, int sheetsToAdd);

// The checks of the frames: "Erreur dans ordre poule\rAbandon", "Les équipes n' ont pas été
// saisies\rAbandon", a team number that is not a number from 1, "2 équipes sont identiques\rAbandon";
// empty when the teams are sound.
std::string VerifierEquipesHorsZuno(const std::vector<EquipeHorsZuno>& equipes);

// The counter value from which the day's ids run, moved on past ids already used by another sheet
// of the binder or another plan's match (matches c - 1 ... c - m, teams 100c - 100 - k).
int CompteurLibreHorsZuno(TDATA& d, int compteur, int rencontres, int equipes, int feuilleExclue);

struct JourneeHorsZuno {
  bool faite = false;
  std::vector<int> feuilles;  // the day's sheets, the current one first
  bool pouleEcrite = false;   // the pool file was written (a later day of the pool follows)
};

// Builds the day on the current sheet (just created by the caller) and new sheets after it, with
// the tab colour; writes the day file at `fichierJournee` (asked before). Nothing is written when
// the teams fail their checks (said) or the binder lacks room.
JourneeHorsZuno ConstruireJourneeHorsZuno(TDATA& d, const std::vector<EquipeHorsZuno>& equipes, int couleur,
                                          const std::filesystem::path& fichierJournee);

// The pool file TALVOtemporaire/poulePAPMR.btmp of the day.
bool EcrirePouleHorsZuno(TDATA& d, const std::vector<EquipeHorsZuno>& equipes,
                         const std::filesystem::path& fichierJournee);

}  // namespace talvo
