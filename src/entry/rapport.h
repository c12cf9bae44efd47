#pragma once
// The referee's report on the back of the current sheet.
#include <string>

class TDATA;

// RAPPORTJA of the current sheet (lines separated by "\r\n").
std::string ChargerRapportJA(TDATA& d);
// The memo's lines, each followed by "\r\n", into the sheet's back row (added when absent); the
// binder written.
bool EnregistrerRapportJA(TDATA& d, const std::string& lignes);
