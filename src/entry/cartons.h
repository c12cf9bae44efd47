#pragma once
// The cards of the current sheet, without their windows: the player lines offered, a card read
// into the entry's fields, and the checks and writes of "   ok".
#include <string>
#include <vector>

class TDATA;

constexpr int CARTONS_PAR_FEUILLE = 10;
// A card's reason holds at most this many bytes once sent in UTF-8.
constexpr int LONGUEUR_MOTIF_CARTON = 88;

// The entry's controls. joueur: line of RGjoueurs (-1 none); genre: 0 "Néant", 1 "Jaune",
// 2 "Jaune Rouge 1pt", 3 "Jaune Rouge 2 pts", 4 "Rouge".
struct ChampsCarton {
  int joueur = -1;
  int genre = 0;
  std::string motif;  // code page 1252
  std::string partie;
  std::string manche;
};

// The lines of RGjoueurs: the players of team A, then of team X, NOM + "  " + PRENOM.
std::vector<std::string> LignesJoueursCarton(TDATA& d);
// The game and set fields are shown (the professional league sheets).
bool CartonParPartie(TDATA& d);
// Card k (0..9) of the current sheet in the entry's fields; a new card: "Néant", no player.
ChampsCarton ChargerCarton(TDATA& d, int k);
// "   ok": checks in order (each refusal a warning), then stores or deletes card k and writes the
// binder. true: the window closes.
bool ValiderCarton(TDATA& d, int k, const ChampsCarton& c);
