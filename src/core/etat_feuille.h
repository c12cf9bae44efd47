#pragma once
// State of the current sheet: the sheet, its two teams, up to 20 players and 50 scores.
struct EtatFeuilleCourante {
  int FeuilleCourante = 0;  // id of the current sheet, 0 when none
};
