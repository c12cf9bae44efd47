#pragma once
// Player letters of each sheet code, the letters that play each game, and the players who hold them.
// A side is 0 for team A; any other value counts as team X. Letter lists end every element with "-".
#include <string>

#include "core/types.h"

class TDATA;

std::string LettresEquipe(int code, int cote);        // team letters, one character per player
std::string LettreJoueur(int cote, int n, int code);  // letter of player line n (1-based)
int RangJoueurLettre(int cote, int code, const std::string& lettre);  // last line holding it; 0 none
std::string LettresPartie(int cote, int n, int code);  // what the side plays in game n (1-based)
// The whole lists, as stored.
std::string ListeLettresJoueurs(int cote, int code);
std::string ListeLettresParties(int cote, int code);

// Player-line key of the sheet's player holding the letter; 0 when none or the line is empty.
int CleJoueurLettre(TDATA& d, int idFeuille, int code, const std::string& lettre);
// NOM in capitals (accented letters too), two blanks, PRENOM capitalised, of the line holding the
// letter ("  " when none): the name as windows and prints show it.
std::string NomJoueurLettre(TDATA& d, int idFeuille, int code, const std::string& lettre);
typeJoueur LireJoueurLettre(TDATA& d, int idFeuille, int code, const std::string& lettre);

// Names of the side's player or pair in game n of the current sheet.
std::string JoueursPartieTexte(TDATA& d, int n, int cote);
// The same with the names in capitals, accented letters too, as a page draws them.
std::string JoueursPartieAffiches(TDATA& d, int n, int cote);
// Label of the side's player or pair in game n of the current sheet, with monthly points, the
// names in capitals as screens show them.
std::string LibelleJoueursPartie(TDATA& d, int n, int cote);
