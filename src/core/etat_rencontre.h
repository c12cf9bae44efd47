#pragma once
// The state of the current match, asked before scores are entered, a plan is built, a sheet is
// locked or a match is shown: line-ups, match end, doubles, referees listed on the back.
#include <string>

class TDATA;

// 3 both line-ups entered, 1 only team A's, 2 only team X's, 0 neither. The last two lines of a
// team are never required.
int EtatCompositionEquipes(TDATA& d, int F);
// 3 finished, 2 not decided, 1 games still to play.
int EtatRencontre(TDATA& d);
// "c/s1/s2/s3" or "3/s1/s2/s3/": the number of doubles of the code, then the state of each (0 no
// partner set, 1 only A's, 2 only X's, 3 both); the missing doubles read 0.
std::string EtatDoubles(TDATA& d);
// A game of the current sheet already names a player of the side (0 A, any other value X).
bool PartiesAvecJoueurs(TDATA& d, int cote);
int NombreArbitresVerso(TDATA& d);
// Names of lines 5 and 6 of the receiving and the visiting team into NomJoueur5Recevant ...
void NomsJoueurs5et6(TDATA& d);
