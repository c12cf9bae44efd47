#pragma once
// The current sheet: reset, load from the binder tables, save its header; counts and look-ups of
// the sheets of the binder.
class TDATA;

// Header, teams, player lines and scores of the current sheet back to their reset values
// (team ids and letters and score ids are kept).
void InitialiserFeuilleCourante(TDATA& d);
// Makes sheet F current; an absent sheet leaves the state reset.
void ChargerFeuille(TDATA& d, int F);
// Writes d.FeuilleCourante into the CDSfeuilles row of F (added when absent); the table is left in
// tab order.
void EnregistrerFeuille(TDATA& d, int F);
void ChargerEquipesCourantes(TDATA& d, int F);
void ChargerScoresCourants(TDATA& d, int F);
int NombreFeuilles(TDATA& d);
int IdFeuilleMax(TDATA& d);
int IdFeuilleOnglet(TDATA& d, int place);  // 0 when no sheet has that tab place
