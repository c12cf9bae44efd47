#pragma once
// Scores written without the game dialog: a player absent, both players absent, a player who
// retired in an earlier game, and the forfeit of a whole team. Each writes the score row of the
// game, recounts the match and saves the binder file.
#include <string>

class TDATA;

// Value of a won game for game n of the current sheet: COMPTAGE 0 gives 1, 1 gives 2; sheet codes
// counted by blocks (8003, 8006, 8009) give 6 for games 1-9, 5 for 10-18, 4 for 19-27; anything else 0.
int ValeurVictoire(int code, int comptage, int partie);
// MANCHESGAGNANTES of the current sheet, 1 to 4; another stored value gives 3 after a warning.
int ManchesGagnantesFeuille(TDATA& d);

// The outcome of an automatic score.
enum class IssueAuto {
  Ecrit,          // written, recounted and saved
  NonEnregistre,  // written in the tables, the binder file was not saved (reported by the save)
  Refuse,         // the user refused: nothing written
  Manuelle,       // the user chose the game dialog
};

// Player of side `cote` (0 A, 1 X) of game n absent; lettreA / lettreX name the players.
IssueAuto ScoresJoueurAbsent(TDATA& d, int n, int cote, const std::string& lettreA,
                             const std::string& lettreX);
// Both players absent; `demander`: a confirmation first.
IssueAuto ScoresDeuxAbsents(TDATA& d, int n, bool demander, const std::string& lettreA,
                            const std::string& lettreX);
// The player of side `cote` retired in an earlier game: present or absent opponent, or manual entry
// (Manuelle: the caller opens the game dialog).
IssueAuto ScoresAbandon(TDATA& d, int n, int cote, const std::string& lettreA, const std::string& lettreX);

// The team of side `cote` forfeits the match: every game is written as won by the other team and
// both teams' totals are set. COMPTAGE 2 asks the value of a win (the default when cancelled). The binder is
// not saved here: the caller runs the match-cartouche check, which saves it.
void ScoresForfait(TDATA& d, int cote);
