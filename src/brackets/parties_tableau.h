#pragma once
// Creation of the games of a table: one CDStableauParties row per entry of the kind's list, the
// round-1 games with their two teams from the places. Times, tables and couplings of rows that
// already exist are kept; rows that are no entry of the list (a damaged file) are dropped.
class TDATA;

namespace talvo::tableaux {

// The NUMERO_TABLEAU constant a kind writes into its games.
int ConstanteTableau(int kind);
// Nothing for a number outside 1..9.
void InitialiserParties(TDATA& d, int kind);

void InitialiserParties4Integral(TDATA& d);
void InitialiserParties4Elimination(TDATA& d);
void InitialiserParties8Integral(TDATA& d);
void InitialiserParties8Elimination(TDATA& d);
void InitialiserParties16Integral(TDATA& d);
void InitialiserParties16Elimination(TDATA& d);
void InitialiserParties32Integral(TDATA& d);
void InitialiserParties32Elimination(TDATA& d);
void InitialiserParties24Groupes(TDATA& d);

}  // namespace talvo::tableaux
