#pragma once
// Substitutes of the current sheet: the drag-and-drop choice of the PRO A and PRO B sheets (which
// place each team's substitute takes) and the general case (one substitute per side in one
// singles game chosen by number).
#include <array>
#include <string>
#include <vector>

#include "entry/doubles.h"

class TDATA;

// One place a substitute can take: its letter and the name of the player who holds it.
struct PlaceRemplacant {
  std::string lettre;
  std::string nom;
};

struct SaisieRemplacantsPro {
  std::array<std::vector<PlaceRemplacant>, 2> places;  // per side (0 A, 1 X): places 1, 2 (3)
  std::array<std::string, 2> remplacant;               // name of each side's substitute
  std::array<int, 2> placeInitiale{};  // place where a side's substitute stands at first (0: home)
  std::array<int, 2> choix{};          // place chosen by a drop, 0 none (home)
};

// Player name as the windows show it: NOM, a blank, PRENOM; empty when it reads "absent".
std::string NomRemplacable(TDATA& d, int idJoueur);

// PRO A (6500): places 1 and 2 are games 4 and 5; a substitute already in one stands on it.
SaisieRemplacantsPro PreparerRemplacantsProA(TDATA& d);
// The chosen game gets the side's substitute (games 4 and 5 lose it first); a side left at 0 keeps
// its games. Both teams are written.
void EnregistrerRemplacantsProA(TDATA& d, const SaisieRemplacantsPro& s);
// PRO B (6501): places 1 to 3 are the starters A, B, C (X, Y, Z).
SaisieRemplacantsPro PreparerRemplacantsProB(TDATA& d);
// Games 1 to 5 back in the standard order without substitutes, then each side's choice.
void EnregistrerRemplacantsProB(TDATA& d, const SaisieRemplacantsPro& s);

// The general case.
struct SaisieRemplacantsGeneral {
  int partie = 0;  // the game validated with Enter, 0 none
  int joueurs = 0;
  std::string titreA, titreX;
  std::array<CadreDouble, 2> cadres;  // players of A, of X
};
// Enter in the game number: the titles and the players of both sides for that game. False (with
// its warning, or silently for no number) when no game is taken.
bool ValiderPartieRemplacants(TDATA& d, SaisieRemplacantsGeneral& s, const std::string& numero);
// The save: one box at most per side. False after "Erreur de saisie" (nothing written). Before a
// game was validated nothing is written. The binder file is saved with the game.
bool EnregistrerRemplacantsGeneral(TDATA& d, const SaisieRemplacantsGeneral& s);
