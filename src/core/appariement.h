#pragma once
// Single round-robin tables of the multi-match plans: who meets whom on a day, in a slot.
#include <utility>

// Teams (receiving, visiting) of the pool of n teams on day jour (from 1) in slot creneau (from 1);
// (0, 0) for a pool without a table (only 4, 5, 6, 8, 10 and 12 teams have one) or a cell outside it.
std::pair<int, int> RencontrePAPMR(int n, int jour, int creneau);
