#pragma once
// Refereeing orders: for each sheet code, four lists of the referee letter of each game.
//   1 shared, receiving side A   2 receiving club only, side A
//   3 shared, receiving side X   4 receiving club only, side X
#include <string>

class TDATA;

// The list of the order for the code ("" for another order or an unlisted code).
std::string ListeOrdreArbitrage(int code, int ordre);
// Fills the 50 entries of d.LettresArbitrage from the order of the current sheet's code.
void OrdreArbitrage(TDATA& d, int ordre);
