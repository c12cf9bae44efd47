#pragma once
// Doubles of the current sheet: which players each of the four frames (double 1 and 2 of team A
// and of team X) offers and which are ticked, the ticking rules, and the save that stores the
// pairs in the teams, the double games, the game players and the refereeing rows, then the binder.
#include <array>
#include <string>

class TDATA;

// One row of a frame: the player's letter ("R" for the substitute of a PRO B sheet), the text shown
// (letter, three blanks, name), and the box.
struct LigneDouble {
  bool visible = false;
  std::string lettre;
  std::string nom;    // name part of the text, as shown
  std::string texte;  // lettre + "   " + nom
  bool coche = false;
};

enum CadreDoubles : int { CADRE_A1 = 0, CADRE_A2 = 1, CADRE_X1 = 2, CADRE_X2 = 3 };

struct CadreDouble {
  bool visible = false;
  std::array<LigneDouble, 6> lignes;
};

struct SaisieDoubles {
  int code = 0;
  int joueurs = 0;  // players per team of the code (3 on a PRO B sheet for the ticking rules)
  int doubles = 0;  // NombreDoubles of the code
  int partie1 = 0;  // game numbers of doubles 1 and 2
  int partie2 = 0;
  bool choixDouble = false;  // two doubles far apart: the user picks the one to enter
  std::array<CadreDouble, 4> cadres;
};

// The frames from the current sheet (rows, names, ticks and the frames shown). When choixDouble is
// set, the caller asks which double and calls ChoisirDouble.
SaisieDoubles PreparerSaisieDoubles(TDATA& d);
// "Choix du double": 1 shows A1 and X1 only, 2 shows A2 and X2 only, anything else leaves all four.
void ChoisirDouble(SaisieDoubles& s, int double_);
// Asks "Choix du double" through the message service when the frames need it.
void DemanderChoixDouble(TDATA& d, SaisieDoubles& s);
// Box `ligne` (0..5) of frame `cadre` set to `coche` by the user, with the rules that follow.
void CocherDouble(TDATA& d, SaisieDoubles& s, int cadre, int ligne, bool coche);
// The save: true when written (the binder file saved too); false after a refusal, nothing written.
bool EnregistrerDoubles(TDATA& d, const SaisieDoubles& s);
