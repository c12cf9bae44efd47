/*
 * Computes where the teams of a bracket entry go next and where they are drawn, from the kind and
 * the code alone. OrganigrammePartie finds the code in the kind's list, Router derives the next
 * games by arithmetic on the line numbers, and Placer copies the position from the kind's anchor
 * map. A code "a_b" names a game by two bracket lines, smaller first, and "n_0" names the box of
 * place n. The anchor maps are the only shared state: each is built on first use and is constant
 * afterwards. Routing and anchors are separate, so a change to the codes must be made in both.
 */
#include "brackets/organigramme.h"

#include <map>
#include <utility>
#include <vector>

#include "brackets/codes_tableau.h"
#include "core/texte.h"

namespace talvo::tableaux {

namespace {

// Puts the smaller line first, so that both teams of a game arrive at the same code: Code(4, 1)
// and Code(1, 4) are "1_4".
std::string Code(int x, int y) {
  if (x > y) std::swap(x, y);
  return std::to_string(x) + "_" + std::to_string(y);
}

// A destination: the next entry and the side taken there. The default "0" with an empty side means
// the team is out.
struct Suite {
  std::string partie = "0";
  std::string cote;
};

// The game a team on line x plays next inside the block s..e: x against its mirror line.
Suite VersLigne(int x, int s, int e) {
  const int y = s + e - x;
  return {Code(x, y), x < y ? "R" : "D"};
}

// Lines per group: kind 9 plays six 4-line brackets side by side.
int LignesParGroupe(int kind) { return kind == 9 ? 4 : Genre(kind).equipes; }

// Rank (from 1) of a last-round game among the last-round games of its group, in list order.
int RangDernierTour(int kind, int p) {
  const std::vector<std::string>& l = ListeParties(kind);
  // Groups are counted from 0 by the first line of the code: with 4 lines per group, "6_7" is in
  // group (6 - 1) / 4 = 1.
  const int groupe = (ExtraireEntierSur(l[static_cast<size_t>(p) - 1], 1, 0) - 1) / LignesParGroupe(kind);
  const int dernier = Genre(kind).tours;
  int j = 0;
  // The count includes p itself, so the result is at least 1 for a last-round game. It follows the
  // list order, so reordering the list would change the places that are played for.
  for (int q = 1; q <= p; ++q) {
    const std::string& c = l[static_cast<size_t>(q) - 1];
    if (TourPartie(kind, q) == dernier && (ExtraireEntierSur(c, 1, 0) - 1) / LignesParGroupe(kind) == groupe)
      ++j;
  }
  return j;
}

// Fills the four routing fields of o. It expects p to be the position of code in the kind's list,
// since the round is read from p and the lines from code.
void Router(int kind, int p, const std::string& code, typeOrganigrammePartie& o) {
  const GenreTableau g = Genre(kind);
  const int a = ExtraireEntierSur(code, 1, 0), b = ExtraireEntierSur(code, 2, 0);
  const int r = TourPartie(kind, p);
  // A box leads nowhere further: "3_0" gives its place "3" and leaves both sides empty.
  if (EstBoite(code)) {
    o.PARTIE_VAINQUEUR = std::to_string(a);
    o.PARTIE_PERDANT = "0";
    return;
  }
  const int taille = 1 << (r + 1);  // lines of the next round's block
  // Integer division finds the start of the aligned block that contains a: in round 1 blocks have
  // 4 lines, so a = 6 gives s = 5 and e = 8.
  const int s = (a - 1) / taille * taille + 1, e = s + taille - 1;
  Suite v, per;
  if (!g.integral) {
    if (r < g.tours) {
      // In a knockout the winner takes over an outer line of the larger block: "5_6" goes to "5_8"
      // on R, and "7_8" goes there on D.
      v = {Code(s, e), a == s ? "R" : "D"};
    } else {
      v = {"1_0", "R"};
      // Kinds 2 and 4 have a box for the losing finalist; in the other knockouts the loser keeps
      // the default "0".
      if (kind == 2 || kind == 4) per = {"2_0", "R"};
    }
  } else if (r < g.tours) {
    const bool haut = a < s + (1 << r);
    const int impaire = a % 2 ? a : b, paire = a % 2 ? b : a;
    v = VersLigne(haut ? impaire : paire, s, e);
    per = VersLigne(haut ? paire : impaire, s, e);
  } else {
    const int j = RangDernierTour(kind, p);
    const int base = kind == 9 ? (a - 1) / 4 * 4 : 0;
    const char* cote = kind == 1 || kind == 9 ? "" : "R";
    v = {std::to_string(base + 2 * j - 1) + "_0", cote};
    per = {std::to_string(base + 2 * j) + "_0", cote};
  }
  o.PARTIE_VAINQUEUR = v.partie;
  o.COTE_VAINQUEUR = v.cote;
  o.PARTIE_PERDANT = per.partie;
  o.COTE_PERDANT = per.cote;
}

// ---------------------------------------------------------------- anchors

struct Ancre {
  // One x serves both teams; yR and yD are the heights of sides R and D. A box uses yR alone.
  int x = 0;
  double yR = 0, yD = 0;
};
using Ancres = std::map<std::string, Ancre>;

// A box has a single position, so its D fields keep their default 0.
void Placer(typeOrganigrammePartie& o, const Ancre& a, bool boite) {
  o.X_R = a.x;
  o.Y_R = a.yR;
  if (!boite) {
    o.X_D = a.x;
    o.Y_D = a.yD;
  }
}

// Boxes of one column: places premiere.. at X, one Y each.
void Boites(Ancres& m, int x, int premiere, std::initializer_list<double> ys) {
  int n = premiere;
  // Numbers follow the order of ys: with premiere = 1, the second value belongs to "2_0".
  for (double y : ys) m[std::to_string(n++) + "_0"] = {x, y, 0};
}

const Ancres& AncresKind1() {
  // A local static is built once, on the first call, and lives until the program ends, so the
  // returned reference can be kept. The other anchor functions use the same pattern.
  static const Ancres m = [] {
    Ancres a{{"1_2", {11, 44, 74}}, {"3_4", {11, 104, 134}}, {"1_4", {71, 59, 119}}, {"2_3", {71, 169, 185}}};
    Boites(a, 131, 1, {89, 139, 177, 194});
    return a;
  }();
  return m;
}

const Ancres& AncresKind2() {
  static const Ancres m = [] {
    Ancres a{{"1_2", {11, 44, 74}}, {"3_4", {11, 104, 134}}, {"1_4", {71, 59, 119}}};
    Boites(a, 131, 1, {89, 139});
    return a;
  }();
  return m;
}

// Returns a new map by value, so kinds 3 and 4 can each add their own boxes to the games they
// share.
Ancres JeuxKind3() {
  return {{"1_2", {12, 30, 44}},   {"3_4", {12, 56, 70}},    {"5_6", {12, 83, 97}},
          {"7_8", {12, 109, 123}}, {"1_4", {58, 37, 63}},    {"5_8", {58, 90, 116}},
          {"1_8", {104, 50, 103}}, {"4_5", {104, 136, 150}}, {"2_3", {58, 176, 188}},
          {"6_7", {58, 196, 208}}, {"3_6", {104, 182, 202}}, {"2_7", {104, 226, 238}}};
}

const Ancres& AncresKind3() {
  static const Ancres m = [] {
    Ancres a = JeuxKind3();
    Boites(a, 150, 1, {76, 112, 143, 157, 192, 208, 232, 244});
    return a;
  }();
  return m;
}

const Ancres& AncresKind4() {
  static const Ancres m = [] {
    Ancres a;
    // Takes just the winners' side of kind 3. Each code must exist there, because operator[] would
    // silently create an anchor at 0 for a missing one.
    for (const char* c : {"1_2", "3_4", "5_6", "7_8", "1_4", "5_8", "1_8"}) a[c] = JeuxKind3()[c];
    Boites(a, 150, 1, {76, 112});
    return a;
  }();
  return m;
}

// Group 1 of kind 9; group g is 4(g - 1) lines further and 43(g - 1) mm lower.
const Ancres& AncresKind9() {
  static const Ancres m = [] {
    Ancres a;
    // Round 1 stands in the middle at x = 90, the winners' game to its right at 120 and the
    // losers' game to its left at 60. For g = 1, "5_6" is at heights 73 and 83.
    for (int g = 0; g < 6; ++g) {
      const int l = 4 * g;
      const double dy = 43.0 * g;
      a[Code(l + 1, l + 2)] = {90, 30 + dy, 40 + dy};
      a[Code(l + 3, l + 4)] = {90, 45 + dy, 55 + dy};
      a[Code(l + 1, l + 4)] = {120, 35 + dy, 50 + dy};
      a[Code(l + 2, l + 3)] = {60, 35 + dy, 50 + dy};
      // The first two places of a group go to the right edge and the last two to the left, at the
      // same pair of heights.
      const std::pair<int, double> boites[] = {{150, 42.5}, {150, 60}, {30, 42.5}, {30, 60}};
      for (int k = 0; k < 4; ++k)
        a[std::to_string(l + k + 1) + "_0"] = {boites[k].first, boites[k].second + dy, 0};
    }
    return a;
  }();
  return m;
}

// Knockout kinds 6 and 8: round 1 spaced evenly, every later game midway between its feeders.
struct GrilleElimination {
  // Height of the first team, distance between round-1 games, and distance between the two teams
  // of a round-1 game.
  double y1, pas, ecart;
  std::vector<int> x;  // by round
  int xBoite;
};

// Returns the heights of sides R and D for the game of block s..e. The block length must be a
// power of two from 2 up, otherwise halving would not end at a pair of lines.
std::pair<double, double> YElimination(const GrilleElimination& g, int s, int e) {
  if (e - s == 1) {
    const double yR = g.y1 + g.pas * ((s + 1) / 2 - 1);
    return {yR, yR + g.ecart};
  }
  const int h = (e - s + 1) / 2;
  const auto r = YElimination(g, s, s + h - 1), d = YElimination(g, s + h, e);
  // Side R is the middle of the upper feeder and side D that of the lower one. In kind 6, "1_2" is
  // at 35 and 47 and "3_4" at 55 and 67, so "1_4" is at 41 and 61.
  return {(r.first + r.second) / 2, (d.first + d.second) / 2};
}

Ancres AncresElimination(int kind, const GrilleElimination& g) {
  Ancres a;
  const int n = Genre(kind).equipes;
  for (const std::string& c : ListeParties(kind)) {
    // Boxes have no pair of lines to halve; the winner's box is added after the loop, midway
    // between the finalists.
    if (EstBoite(c)) continue;
    const int s = ExtraireEntierSur(c, 1, 0), e = ExtraireEntierSur(c, 2, 0);
    const auto y = YElimination(g, s, e);
    // g.x needs one entry for each round, since the round number minus 1 is its index.
    a[c] = {g.x[static_cast<size_t>(TourPartie(kind, PositionPartie(kind, c))) - 1], y.first, y.second};
  }
  const auto fin = YElimination(g, 1, n);
  a["1_0"] = {g.xBoite, (fin.first + fin.second) / 2, 0};
  return a;
}

const Ancres& AncresKind6() {
  static const Ancres m = AncresElimination(6, {35, 20, 12, {28, 75, 122, 170}, 217});
  return m;
}
const Ancres& AncresKind8() {
  static const Ancres m = AncresElimination(8, {25, 15, 10, {10, 42, 74, 106, 138}, 170});
  return m;
}

// Full-placement kinds 5 and 7: round 1 in the middle, then the games of round-1 winners on the
// right and of round-1 losers on the left, one X per round and side; a row pairs right-hand and
// left-hand games that share their Y values.
struct Rangee {
  // Rounds from 2 up; droite, gauche and y must have equal lengths because one index runs through
  // all three.
  int tour;
  std::vector<const char*> droite, gauche;
  std::vector<std::pair<double, double>> y;
};
struct GrilleIntegrale {
  int xTour1;
  double yTour1, pasTour1, ecartTour1;
  std::vector<int> xDroite, xGauche;  // rounds 2.., then the boxes
  std::vector<double> yBoites;        // k-th box of a side
  std::vector<Rangee> rangees;
};

Ancres AncresIntegrales(int kind, const GrilleIntegrale& g) {
  Ancres a;
  const std::vector<std::string>& l = ListeParties(kind);
  // Stops at the first entry of a later round, so the list must begin with its round-1 games. In
  // kind 5 the first of them is at 12 + 12 = 24, with side D at 28.
  for (size_t i = 0; i < l.size() && TourPartie(kind, static_cast<int>(i) + 1) == 1; ++i) {
    const double yR = g.yTour1 + g.pasTour1 * static_cast<double>(i + 1);
    a[l[i]] = {g.xTour1, yR, yR + g.ecartTour1};
  }
  for (const Rangee& r : g.rangees)
    for (size_t k = 0; k < r.y.size(); ++k) {
      // Round 2 uses the first x of its side, hence the - 2; the last x is kept for the boxes.
      a[r.droite[k]] = {g.xDroite[static_cast<size_t>(r.tour) - 2], r.y[k].first, r.y[k].second};
      a[r.gauche[k]] = {g.xGauche[static_cast<size_t>(r.tour) - 2], r.y[k].first, r.y[k].second};
    }
  const int moitie = Genre(kind).equipes / 2;
  // The better half of the places goes to the right and the other half to the left, sharing the
  // same heights: in kind 5, "1_0" and "9_0" are both at 66. yBoites must hold one value for each
  // place of a half.
  for (int n = 1; n <= 2 * moitie; ++n) {
    const bool droite = n <= moitie;
    const int k = droite ? n : n - moitie;
    a[std::to_string(n) + "_0"] = {droite ? g.xDroite.back() : g.xGauche.back(),
                                   g.yBoites[static_cast<size_t>(k) - 1], 0};
  }
  return a;
}

// The heights are literals that depend on one another: "1_8" at 30 and 54 lies midway in "1_4"
// (24, 36) and "5_8" (48, 60). Moving a game means adjusting the ones it feeds.
const Ancres& AncresKind5() {
  static const Ancres m =
      AncresIntegrales(5, {132,
                           12,
                           12,
                           4,
                           {164, 194, 223, 252},
                           {102, 72, 42, 14},
                           {66, 95, 125, 134, 158, 169, 186, 195},
                           {
                               {2,
                                {"1_4", "5_8", "9_12", "13_16"},
                                {"2_3", "6_7", "10_11", "14_15"},
                                {{24, 36}, {48, 60}, {72, 84}, {96, 108}}},
                               {3, {"1_8", "9_16"}, {"3_6", "11_14"}, {{30, 54}, {78, 102}}},
                               {3, {"4_5", "12_13"}, {"2_7", "10_15"}, {{148, 156}, {160, 168}}},
                               {4, {"1_16"}, {"3_14"}, {{42, 90}}},
                               {4, {"8_9"}, {"6_11"}, {{121, 129}}},
                               {4, {"5_12"}, {"7_10"}, {{152, 164}}},
                               {4, {"4_13"}, {"2_15"}, {{182, 190}}},
                           }});
  return m;
}

const Ancres& AncresKind7() {
  static const Ancres m = [] {
    // The map is still modifiable inside the lambda, which allows one box to be shifted before the
    // map becomes constant.
    Ancres a = AncresIntegrales(
        7, {136,
            3,
            11,
            8,
            {163, 187, 211, 235, 259},
            {112, 88, 64, 40, 16},
            {100.5, 147, 220, 226, 247.5, 255, 270, 276, 305.5, 321, 336, 342, 363.5, 371, 386, 392},
            {
                {2,
                 {"1_4", "5_8", "9_12", "13_16", "17_20", "21_24", "25_28", "29_32"},
                 {"2_3", "6_7", "10_11", "14_15", "18_19", "22_23", "26_27", "30_31"},
                 {{18, 29}, {40, 51}, {62, 73}, {84, 95}, {106, 117}, {128, 139}, {150, 161}, {172, 183}}},
                {3,
                 {"1_8", "9_16", "17_24", "25_32"},
                 {"3_6", "11_14", "19_22", "27_30"},
                 {{23.5, 45.5}, {67.5, 89.5}, {111.5, 133.5}, {155.5, 177.5}}},
                {3,
                 {"4_5", "12_13", "20_21", "28_29"},
                 {"2_7", "10_15", "18_23", "26_31"},
                 {{285, 293}, {296, 304}, {307, 315}, {318, 326}}},
                {4, {"1_16", "17_32"}, {"3_14", "19_30"}, {{34.5, 78.5}, {122.5, 166.5}}},
                {4, {"8_9", "24_25"}, {"6_11", "22_27"}, {{238, 246}, {249, 257}}},
                {4, {"5_12", "21_28"}, {"7_10", "23_26"}, {{289, 300}, {311, 322}}},
                {4, {"4_13", "20_29"}, {"2_15", "18_31"}, {{354, 362}, {365, 373}}},
                {5, {"1_32"}, {"3_30"}, {{56.5, 144.5}}},
                {5, {"16_17"}, {"14_19"}, {{216, 224}}},
                {5, {"9_24"}, {"11_22"}, {{242, 253}}},
                {5, {"8_25"}, {"6_27"}, {{266, 274}}},
                {5, {"5_28"}, {"7_26"}, {{294.5, 316.5}}},
                {5, {"12_21"}, {"10_23"}, {{332, 340}}},
                {5, {"13_20"}, {"15_18"}, {{358, 369}}},
                {5, {"4_29"}, {"2_31"}, {{382, 390}}},
            }});
    a["20_0"].yR = 228;  // beside its right-hand twin, place 4 at 226
    return a;
  }();
  return m;
}

const Ancres& AncresDuGenre(int kind) {
  switch (kind) {
    case 1:
      return AncresKind1();
    case 2:
      return AncresKind2();
    case 3:
      return AncresKind3();
    case 4:
      return AncresKind4();
    case 5:
      return AncresKind5();
    case 6:
      return AncresKind6();
    case 7:
      return AncresKind7();
    case 8:
      return AncresKind8();
    default:
      // Kind 9 arrives here; the caller has already refused numbers outside the valid kinds.
      return AncresKind9();
  }
}

}  // namespace

typeOrganigrammePartie OrganigrammePartie(int kind, const std::string& code) {
  typeOrganigrammePartie o;
  // Position 0 stands for both an invalid kind and a code absent from the list, so Router receives
  // only positions that exist.
  const int p = GenreValide(kind) ? PositionPartie(kind, code) : 0;
  if (p == 0) {
    if (kind >= 1 && kind <= 4) {
      o.CODE_PARTIE = "0_0";
      o.PARTIE_VAINQUEUR = o.PARTIE_PERDANT = "0";
    }
    return o;
  }
  o.CODE_PARTIE = code;
  Router(kind, p, code, o);
  const Ancres& ancres = AncresDuGenre(kind);
  // An entry without an anchor is still routed, and its positions stay 0.
  if (auto it = ancres.find(code); it != ancres.end()) Placer(o, it->second, EstBoite(code));
  // The winner's box of kind 8 is the one box that also gets a D position, equal to its R
  // position.
  if (kind == 8 && code == "1_0") {
    o.X_D = o.X_R;
    o.Y_D = o.Y_R;
  }
  return o;
}

// The named forms only fix the kind: 1, 3, 5 and 7 for Integral with 4 to 32 teams, 2, 4, 6 and 8
// for Elimination, and 9 for the groups.
typeOrganigrammePartie OrganigrammePartie4Integral(const std::string& c) { return OrganigrammePartie(1, c); }
typeOrganigrammePartie OrganigrammePartie4Elimination(const std::string& c) {
  return OrganigrammePartie(2, c);
}
typeOrganigrammePartie OrganigrammePartie8Integral(const std::string& c) { return OrganigrammePartie(3, c); }
typeOrganigrammePartie OrganigrammePartie8Elimination(const std::string& c) {
  return OrganigrammePartie(4, c);
}
typeOrganigrammePartie OrganigrammePartie16Integral(const std::string& c) { return OrganigrammePartie(5, c); }
typeOrganigrammePartie OrganigrammePartie16Elimination(const std::string& c) {
  return OrganigrammePartie(6, c);
}
typeOrganigrammePartie OrganigrammePartie32Integral(const std::string& c) { return OrganigrammePartie(7, c); }
typeOrganigrammePartie OrganigrammePartie32Elimination(const std::string& c) {
  return OrganigrammePartie(8, c);
}
typeOrganigrammePartie OrganigrammePartie24Groupes(const std::string& c) { return OrganigrammePartie(9, c); }

}  // namespace talvo::tableaux
