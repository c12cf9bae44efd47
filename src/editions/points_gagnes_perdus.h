#pragma once
// Ranking points won and lost in the singles games of a sheet: the federation's grid of one game
// times the event's coefficient, the table of a sheet (2n + 6 columns, 2n + 1 rows: name, licence,
// licence points, monthly points, letter, one column per player of each team, total), and its
// computation over whatever the table holds (the user may correct it).
#include <optional>
#include <string>
#include <vector>

#include "core/grille.h"

class TDATA;

namespace talvo {

// The grid value of one game (won 1 / lost 0) from the players' points, times the coefficient;
// any other result gives 0.
double PointsPartie(int resultat, double adversaire, double propre, double coefficient);
// A match dated (dd/mm/yyyy) strictly between 1 August and 11 October of the year of today
// (a date-time): the licence points are used instead of the monthly points.
bool DebutSaison(const std::string& dateRencontre, double aujourdhui);
// "5.5", "5,5", " 2 " read as numbers; nothing for anything else.
std::optional<double> LireNombre(const std::string& texte);

struct PartiePoints {
  std::string LA, LX;  // letters of the two players
  int POINTSA = -1, POINTSX = -1, PARTIEJOUEE = -1;
};
// The singles games of the current sheet (doubles left out), in game order.
std::vector<PartiePoints> PartiesSimples(TDATA& d);

struct EnTetePoints {
  std::string onglet;  // ONGLET of the sheet
  std::string dates;   // "mise à jour des points mensuels" and each club's base date
  bool debutSaison = false;
  int n = 0;          // players a team
  int largeur = 760;  // of the window
};
// The table of the current sheet, cells of the points and totals not computed yet.
EnTetePoints RemplirGrillePoints(TDATA& d, Grille& g);

// Computes every points cell and the totals. Empty when done; else the French warning naming the
// coefficient or the first cell that is no number (cells written before stay).
std::string CalculerPoints(Grille& g, int n, const std::vector<PartiePoints>& parties,
                           const std::string& coefficient, bool debutSaison);

// "Feuille" text of the current sheet: club and team number of A, "  vs  ", the same of X.
std::string LibelleRencontre(TDATA& d);

// A row of the sheet choice of the points tables.
struct LignePoints {
  bool selection = false;
  std::string feuille;  // LibelleRencontre of the sheet
  int IDFEUILLE = 0;
  std::string coefficient = "1";
};
// The rows of every sheet of the binder, in stored order (each sheet made current in turn).
std::vector<LignePoints> LignesPoints(TDATA& d);
// Empty when an action may go on; else the error text: no row selected, or a coefficient of any
// row (selected or not) that is no number or below 0.5, naming the last such row.
std::string VerifierLignesPoints(const std::vector<LignePoints>& lignes);

}  // namespace talvo
