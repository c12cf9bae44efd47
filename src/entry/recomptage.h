#pragma once
// Recount of the current sheet after a change of a game score: the decisive game of a match played
// to the acquired score, and both teams' totals (game points, sets won, points won). None of these
// writes the binder file; their callers do.
class TDATA;

// Won games that decide a match of n games: n / 2 + 1.
constexpr int SeuilScoreAcquis(int nbParties) { return nbParties / 2 + 1; }
// Number of games of the current sheet's code (0 to 50).
int NombrePartiesFeuille(TDATA& d);

// Sets PARTIESCOREACQUIS (the decisive game, or the number of games + 1 when every game counts),
// writes the sheet record, then the totals. Nothing without a current sheet.
void CalculerScoreRencontre(TDATA& d);
// TOTALPOINTS, SETS and DETAILPOINTS of both current teams, written into their records.
void CalculerTotauxRencontre(TDATA& d);
// Game points of side `cote` (0 A, 1 X) over game indexes 0 to dernierIndex.
int TotalPointsParties(TDATA& d, int cote, int dernierIndex);
// quoi 1: sets won by A, 2: sets won by X, 3: points won by A, 4: points won by X; else 0.
int CompterSetsEtPoints(TDATA& d, int quoi, int dernierIndex);
// The sheet of tab index `index` made current (ChargerFeuille); the stop-at-acquired-score sheets
// (6408, 6500 to 6504) get SCOREACQUIS set from their code and are recounted. Its id, 0 when none.
int ActiverFeuilleOnglet(TDATA& d, int index);
// Number of the last game with a result; 0 when none; -1 when an earlier game has none.
int NumeroDernierePartieSaisie(TDATA& d);
