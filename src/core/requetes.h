#pragma once
// Questions about a sheet asked by the drawings, the entry dialogs, the exports and the checks:
// cards, reserves, the referee's report, the games played, the team and match labels. They read
// the records (blank when a row is absent) and the current-sheet state; none changes a table.
// Side: 0 team A, any other value team X.
#include <string>

class TDATA;
struct typeEquipe;

// ---- cards, reserves, report; F is a sheet id
bool FeuilleACartons(TDATA& d, int F);
// "J", "J+R1", "J+R2" or "R" for player p (0-based) of the side; empty when none.
std::string CartonJoueur(TDATA& d, int F, int cote, int p);
// Card level of the current sheet's player holding the letter: 0 none, 1 J, 2 J+R1, 3 J+R2, 4 R.
int NiveauCartonLettre(TDATA& d, const std::string& lettre);
bool FeuilleAReserveGenre1(TDATA& d, int F);  // a reserve
bool FeuilleAReserveGenre2(TDATA& d, int F);  // a claim
int NombreReserves(TDATA& d);                 // reserves and claims of the current sheet
bool FeuilleARapportJA(TDATA& d, int F);
bool FeuilleAvecJA(TDATA& d);

// ---- games of the current sheet (g: game number from 1)
bool PartieJouee(TDATA& d, int g);
int DernierePartieJouee(TDATA& d);            // score key of the last game played, 0 none
int NumeroDernierePartieAvecScore(TDATA& d);  // number of the last game with a score, 0 none
// A letter of the text whose player retired in a game entered so far (the last found); empty
// when none. A game where both players retired reports the letters of both.
std::string LettreJoueurEtatPartie(TDATA& d, const std::string& lettres);
// Mark of the side's name in a game of that state (PARTIEJOUEE): "(F)  " when the side forfeits,
// "(A)  " when it retires, else empty.
std::string MarqueEtatPartie(int cote, int etat);

// ---- teams and match of the current sheet
bool PointsMarques(TDATA& d);
// A team's short club and entente names; the whole name where a team (its number above 0) has
// no short one.
std::string NomCourtClub(const typeEquipe& e);
std::string NomCourtEntente(const typeEquipe& e);
std::string LibelleEquipe(TDATA& d, int cote);
std::string LibelleRencontre(TDATA& d);         // receiving team first; empty without one
std::string NumerosEquipe(TDATA& d, int cote);  // "N° " and the club numbers
std::string NumerosClubEntente(TDATA& d, int cote);

// ---- player texts
std::string TextePointsJoueur(const std::string& points, const std::string& echelon,
                              const std::string& place);
std::string TexteClassementJoueur(const std::string& points, const std::string& echelon,
                                  const std::string& place);
