#pragma once
// The registrations of a tournament table read from a worksheet, one team per row: columns A to R
// as text through the workbook layer into a 20-column team grid, then the checks of the
// confirmation (clubs, team numbers and licences against the bases, the team count against the
// kind, duplicate teams).
#include <filesystem>
#include <string>

#include "brackets/tableau.h"

class TDATA;

namespace talvo::tableaux {

struct ParametresInscriptions {
  std::filesystem::path fichier;
  std::string feuille;  // compared without regard to case
  int debut = 0, fin = 0;
};

// The grid before any import: headings and one empty row.
GrilleEquipes GrilleInscriptionsVide();

// Reads rows debut..fin of the sheet until column A is empty; each row takes the next team id of
// the counter. False (told, grid unchanged) for a bad range, a missing or unreadable workbook or a
// missing sheet; otherwise the grid is rewritten from row 1.
bool ImporterInscriptionsExcel(TDATA& d, const ParametresInscriptions& p, GrilleEquipes& g);

// The checks of the confirmation; true when the grid may go into the table. licencies: 1 the
// licensed bases, 0 the base of players without a licence.
bool ValiderInscriptions(TDATA& d, const GrilleEquipes& g, int kind, int licencies);

}  // namespace talvo::tableaux
