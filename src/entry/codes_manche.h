#pragma once
// Set codes of a game score and the game points of each counting mode.
//
// A set code is read from side A: a positive number n means A won the set and X scored n; -n means
// X won and A scored n; "0", "00", "+0" and "+00" are 11-0 sets of A, "-0" and "-00" of X; "-1" is
// a set not played. Codes typed in the game dialog are stored with at least two digits and their
// sign (05, -05, "00", "-00"), so -01 (X won 11-1) never collides with "-1".
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/types.h"

constexpr int NB_SETS = 7;
using SetsPartie = std::array<std::string, NB_SETS>;  // the seven set fields or codes of a game

// The number of a code: its first run of digits, negative when a "-" stands right before it.
// None when the code has no digits or lies beyond the 32-bit range.
std::optional<int> NombreCodeSet(const std::string& code);
// Winner of one set: 1 side A, -1 side X, 0 none ("-1", empty, no digits, other zero texts).
int SensSet(const std::string& code);
// Points of a set's winner when its loser scored `perdant`: 11 up to 9, else perdant + 2.
int64_t PointsGagnant(int64_t perdant);

SetsPartie SetsDuScore(const typeScore& s);
void EcrireSets(typeScore& s, const SetsPartie& sets);

// Number of sets whose SensSet is `sens` (1: won by A, -1: won by X).
int SetsGagnes(const SetsPartie& sets, int sens);
// SensSet of the last non-empty set, 0 when all are empty.
int SensDernierSet(const SetsPartie& sets);

// Sets and points won by each side over the codes of games.
struct DecompteSets {
  int64_t setsA = 0, setsX = 0, pointsA = 0, pointsX = 0;
  void Ajouter(const SetsPartie& sets);
};

// A set field as typed, once checked: spaces removed, "-0" made "-00", an integer written with at
// least two digits and its sign.
struct SetSaisi {
  enum Etat { Vide, Nombre, Refuse } etat = Vide;
  std::string texte;   // the field's new text (Nombre), or the text without spaces
  bool eleve = false;  // |value| above 21: the user confirms it
};
SetSaisi NormaliserSet(const std::string& saisie);

// Whole-number reading of a typed text (optional sign, decimal digits, at most 2147483647 either
// way); none otherwise.
std::optional<int> LireEntierSaisi(const std::string& texte);

// Counting mode of game `partie` (1-based) of a sheet code: the sheet-code modes 3 to 6, else
// `comptage` (the sheet's COMPTAGE).
int ModeComptage(int code, int partie, int comptage);
// The game with its own rule: the double of a sheet whose doubles count 2 points (winner 2, loser 0).
bool PartieDeuxZero(int code, int partie);

struct PointsPartie {
  int a = 0, x = 0;
  bool operator==(const PointsPartie&) const = default;
};
// Game points of the present side when the other forfeits (-1 in mode 2: none).
int PointsForfait(int mode);
// Automatic game points from the sets won; sansA / sansX: that side has no player. None when the
// fields keep what they hold (mode 2, mode 6 without a side at 3 sets).
std::optional<PointsPartie> PointsAutomatiques(int mode, int code, int partie, int setsA, int setsX,
                                               bool sansA, bool sansX);
// The refusal message of the game-point check (code page 1252), none when the points pass.
std::optional<std::string> RefusPointsParties(int mode, int code, int partie, int pointsA, int pointsX);

// Choices of the forfeit and retirement lists, in their order.
enum ChoixCote : int { CHOIX_NEANT = 0, CHOIX_JOUEUR_A = 1, CHOIX_JOUEUR_X = 2, CHOIX_LES_DEUX = 3 };
// The retirement check: the game points a retirement of one side must give in the mode.
bool AbandonCoherent(int mode, int abandon, int pointsA, int pointsX);
// Played state of a validated game.
int EtatPartieChoisie(int forfait, int abandon);
// Choices shown for a stored played state.
void ChoixDeLEtat(int etat, int& forfait, int& abandon);

// The score written when a forfeit is chosen; `manchesGagnantes` sets (at most 4) are filled.
typeScore ScoreForfait(int forfait, int manchesGagnantes, int mode);

// The set check of a validated game, before the questions on the winning side.
struct ControleSets {
  enum Issue { Passe, Refus, QuestionA, QuestionX } issue = Passe;
  std::string message;  // code page 1252
};
ControleSets ControlerSets(const SetsPartie& sets, int nbChampsSets, int pointsA, int pointsX);

// Number of visible set fields for MANCHESGAGNANTES (1 to 7).
int NombreChampsSets(int manchesGagnantes);
