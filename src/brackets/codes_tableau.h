#pragma once
// The nine kinds of tournament table: their sizes, their ordered lists of game codes and place
// boxes, the round of each entry, the seeding of ranked teams onto places, and the reader of one
// team of the open table.
//
// A game code "a_b" is a game between lines a and b of the bracket; "n_0" is the box of final
// place n. An entry's position p (from 1) in its kind's list is its ID_PARTIE.
#include <string>
#include <vector>

class TDATA;

namespace talvo::tableaux {

// What a kind (NRO_TABLEAU 1 to 9) is made of; every count 0 for any other number.
struct GenreTableau {
  int equipes = 0;        // N: teams, absent ones included
  int tours = 0;          // R: rounds of games (the place boxes carry round R + 1)
  int parties = 0;        // games
  int boites = 0;         // final-place boxes
  int minEntree = 0;      // fewest teams accepted while entering
  bool integral = false;  // every place is played out
};
GenreTableau Genre(int kind);
bool GenreValide(int kind);
// NRO_TABLEAU from the two radio groups (RGtypeTableau 0 "4" .. 4 "24 (6 gr)", RGclassementIntegral
// 0 "oui", 1 "non"); the 24-team kind is always 9. 0 for items outside the groups.
int NumeroTableau(int rgType, int rgIntegral);
// The team count lies in the range a kind accepts while entering (1-4, 5-8, 9-16, 17-32, 4-24).
bool NombreEquipesCoherent(int kind, int nbEquipes);

void ListeParties4Integral(std::vector<std::string>& liste);
void ListeParties4Elimination(std::vector<std::string>& liste);
void ListeParties8Integral(std::vector<std::string>& liste);
void ListeParties8Elimination(std::vector<std::string>& liste);
void ListeParties16Integral(std::vector<std::string>& liste);
void ListeParties16Elimination(std::vector<std::string>& liste);
void ListeParties32Integral(std::vector<std::string>& liste);
void ListeParties32Elimination(std::vector<std::string>& liste);
void ListeParties24Groupes(std::vector<std::string>& liste);
// The list of a kind; empty for a number outside 1..9.
const std::vector<std::string>& ListeParties(int kind);
// Position (from 1) of a code in its kind's list by exact match; 0 when absent.
int PositionPartie(int kind, const std::string& code);
// The round of the entry at position p: 1..R for games, R + 1 for boxes; 0 outside the list.
int TourPartie(int kind, int p);
// A place box code "n_0".
bool EstBoite(const std::string& code);

// Place given to the team ranked `rang` (from 1) by points; 0 outside the kind's table.
int PlaceParRang(int kind, int rang);

// One team of the open table, one field per column of CDStableauEquipes. ID_EQUIPE 0: no such team.
struct typeFicheEquipeTableau {
  int ID_EQUIPE = 0;
  std::string NUMERO_CLUB;
  std::string NOM_CLUB;
  std::string NUMERO_ENTENTE;
  std::string NOM_ENTENTE;
  int NUMERO_EQUIPE = 0;
  std::string CAPITAINE;
  std::string JOUEUR[10];
  int POINTS = 0;
  int PLACE = 0;
};

}  // namespace talvo::tableaux

// The team of that id in CDStableauEquipes (its filter cleared); the empty record when none.
talvo::tableaux::typeFicheEquipeTableau LireFicheEquipeTableau(TDATA& d, int idEquipe);
