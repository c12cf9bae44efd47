#pragma once
// The tie-break of teams level on points, from the encounters among them only. A level set is
// compared, in order, on the match points won in its encounters (3 a win, 2 a draw, 1 a loss),
// then the games, sets and points quotients (won / lost, 999 when nothing is lost, equal at six
// decimals). As soon as a criterion separates the set, a team alone in its class is placed and
// each class of two or more starts again from the first criterion with only its own teams and
// encounters. A set that no criterion separates is a perfect tie: one shared rank. The result
// comes with the trace of every step, which the windows replay.
#include <array>
#include <string>
#include <vector>

namespace talvo {

inline constexpr double kQuotientSansPerte = 999;

// Won / lost, 999 when nothing is lost.
double Quotient(int gagnes, int perdus);
// Whether two quotients are equal once written with six decimals.
bool QuotientsEgaux(double a, double b);
// "0.000000" (the point as separator); 999 as "999.000000".
std::string TexteQuotient(double q);

enum Niveau { kParties = 0, kSets = 1, kPoints = 2 };

// One encounter: the team in the "Equipe A" place and the one in the "Equipe X" place, and what
// each won, by level (games, sets, points).
struct RencontreDepartage {
  std::string equipeA, equipeX;
  std::array<int, 3> gagneA{}, gagneX{};
};

// A team's line of the ranking: its match points over the listed sheets (0 on a manual sheet),
// its won, lost and quotient of each level as the last mini-table that held it gave them, its
// rank, and whether it shares it after a perfect tie.
struct LigneDepartage {
  std::string equipe;
  int pointsRencontre = 0;
  std::array<int, 3> gagnes{}, perdus{};
  std::array<double, 3> quotients{};
  int classement = 0;
  bool tirageAuSort = false;
};

// The mini-table of a level for a set of teams: the encounters counted (indexes into the list
// given), each team's totals and quotient, and, for the games level, the match points each team
// won in them.
struct MiniTable {
  int niveau = kParties;
  std::vector<std::string> equipes;
  std::vector<int> rencontres;
  std::vector<int> gagnes, perdus;
  std::vector<double> quotients;
  std::vector<int> pointsRencontre;  // games level only
};

enum class Critere { PointsClasseur, PointsRencontre, Parties, Sets, Points };

// One step: the set compared, the criterion, its mini-table (none for the binder's match points),
// and the classes it made, best first (one class: not separated; the last criterion then means a
// perfect tie).
struct EtapeDepartage {
  std::vector<std::string> ensemble;
  Critere critere = Critere::Parties;
  MiniTable table;
  std::vector<std::vector<std::string>> classes;
  bool egaliteParfaite = false;
};

struct ResultatDepartage {
  std::vector<LigneDepartage> classement;  // in rank order
  std::vector<EtapeDepartage> etapes;
  bool egaliteParfaite = false;
  // encounters of a set beyond its first M x (M - 1) / 2, left out of its mini-tables
  std::vector<int> rencontresIgnorees;
};

// The teams (keys compared without regard to case), their match points over the listed sheets
// (empty: a manual sheet, where every team starts in one level set) and the encounters in order.
ResultatDepartage Departager(const std::vector<std::string>& equipes, const std::vector<int>& pointsClasseur,
                             const std::vector<RencontreDepartage>& rencontres);

// The match points of one encounter from the games won: 3 to the winner, 1 to the loser, 2 each
// on a draw.
std::array<int, 2> PointsDeRencontre(int partiesA, int partiesX);

// The text of a step for the pause box, as the manual sheet says it.
std::string IssueEtape(const EtapeDepartage& e);

// The lines of the ranking before any step: the teams in the order given, their match points.
std::vector<LigneDepartage> LignesDeDepart(const std::vector<std::string>& equipes,
                                           const std::vector<int>& points);
// A step replayed on the lines: the teams of its mini-table take that level's values.
void AppliquerEtape(std::vector<LigneDepartage>& lignes, const EtapeDepartage& e);

// Grids of texts as the windows show them, row 0 the headings.
using GrilleDepartage = std::vector<std::vector<std::string>>;
// "Equipes", "Clt", ("Pts Renc"), then won, lost and quotient of games, sets and points.
GrilleDepartage GrilleClassement(const std::vector<LigneDepartage>& lignes, bool avecPoints);
// A mini-table: "Equipe A", "Equipe X", two columns per team (G, P); one row per encounter
// counted; "Totaux"; "Quotients" (999 when nothing is lost); for the games level, one more row
// "Points rencontre" with each team's match points in them.
GrilleDepartage GrilleMiniTable(const MiniTable& t, const std::vector<RencontreDepartage>& rencontres);

}  // namespace talvo
