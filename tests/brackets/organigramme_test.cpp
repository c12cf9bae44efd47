// Routing of every kind: next games and sides, the bracket's invariants, and the anchors.
#include "brackets/organigramme.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "brackets/codes_tableau.h"
#include "core/texte.h"

namespace {

using namespace talvo::tableaux;

// Checks the routing and drawing data that OrganigrammePartie returns for a bracket kind and a
// game code. Example tables of routes and anchors are compared field by field through Verifier and
// VerifierPositions, so a failure names the kind and code. A second approach needs no expected
// table: for kinds 1 to 9 it walks ListeParties, tallies what arrives at each destination, then
// checks those tallies against the rounds and place boxes. The tests share no state; they rely on
// list positions counted from 1, with 0 for a code absent from the kind.
struct Route {
  const char *code, *v, *cv, *p, *cp;
};

// The loser's side is compared only when the loser has somewhere to go. With "0" as the next code
// the side has no meaning, so whatever the record holds there is accepted and the table's "" is
// just a filler.
void Verifier(int kind, const std::vector<Route>& routes) {
  for (const Route& r : routes) {
    SCOPED_TRACE(std::to_string(kind) + " " + r.code);
    const typeOrganigrammePartie o = OrganigrammePartie(kind, r.code);
    EXPECT_EQ(o.CODE_PARTIE, r.code);
    EXPECT_EQ(o.PARTIE_VAINQUEUR, r.v);
    EXPECT_EQ(o.COTE_VAINQUEUR, r.cv);
    EXPECT_EQ(o.PARTIE_PERDANT, r.p);
    if (std::string(r.p) != "0") {
      EXPECT_EQ(o.COTE_PERDANT, r.cp);
    }
  }
}

// The samples cover the branches that differ between kinds: losers who go on or stop at "0", and
// boxes entered with a side or without one. A box is itself an entry, so 3_0 of kind 1 routes its
// winner to the bare place "3" and its loser to "0".
TEST(Organigramme, RoutesDonneesEnExemple) {
  Verifier(1, {{"1_2", "1_4", "R", "2_3", "R"},
               {"3_4", "1_4", "D", "2_3", "D"},
               {"1_4", "1_0", "", "2_0", ""},
               {"2_3", "3_0", "", "4_0", ""},
               {"3_0", "3", "", "0", ""}});
  // Losers of 1_2 and 3_4 stop here, but the loser of 1_4 still gets box 2_0. Unlike kind 1, the
  // boxes are entered on side R.
  Verifier(2, {{"1_2", "1_4", "R", "0", ""}, {"3_4", "1_4", "D", "0", ""}, {"1_4", "1_0", "R", "2_0", "R"}});
  Verifier(3, {{"1_2", "1_4", "R", "2_3", "R"},
               {"3_4", "1_4", "D", "2_3", "D"},
               {"5_6", "5_8", "R", "6_7", "R"},
               {"7_8", "5_8", "D", "6_7", "D"},
               {"1_4", "1_8", "R", "4_5", "R"},
               {"5_8", "1_8", "D", "4_5", "D"},
               {"1_8", "1_0", "R", "2_0", "R"},
               {"4_5", "3_0", "R", "4_0", "R"},
               {"2_3", "3_6", "R", "2_7", "R"},
               {"6_7", "3_6", "D", "2_7", "D"},
               {"3_6", "5_0", "R", "6_0", "R"},
               {"2_7", "7_0", "R", "8_0", "R"}});
  Verifier(4, {{"5_6", "5_8", "R", "0", ""}, {"1_8", "1_0", "R", "2_0", "R"}});
  // The numbers in a code are not the places at stake: 3_14 leads to boxes 9_0 and 10_0, and 2_15
  // to 15_0 and 16_0. Deriving a destination from the code's text would therefore break these
  // routes.
  Verifier(5, {{"1_2", "1_4", "R", "2_3", "R"},
               {"3_4", "1_4", "D", "2_3", "D"},
               {"2_3", "3_6", "R", "2_7", "R"},
               {"6_7", "3_6", "D", "2_7", "D"},
               {"4_5", "5_12", "R", "4_13", "R"},
               {"12_13", "5_12", "D", "4_13", "D"},
               {"3_6", "3_14", "R", "6_11", "R"},
               {"2_7", "7_10", "R", "2_15", "R"},
               {"10_15", "7_10", "D", "2_15", "D"},
               {"1_16", "1_0", "R", "2_0", "R"},
               {"8_9", "3_0", "R", "4_0", "R"},
               {"5_12", "5_0", "R", "6_0", "R"},
               {"4_13", "7_0", "R", "8_0", "R"},
               {"3_14", "9_0", "R", "10_0", "R"},
               {"6_11", "11_0", "R", "12_0", "R"},
               {"7_10", "13_0", "R", "14_0", "R"},
               {"2_15", "15_0", "R", "16_0", "R"}});
  // Even the loser of the last game, 1_16, goes to "0", whereas kind 4 sends that loser to 2_0.
  Verifier(6, {{"9_10", "9_12", "R", "0", ""},
               {"11_12", "9_12", "D", "0", ""},
               {"1_8", "1_16", "R", "0", ""},
               {"9_16", "1_16", "D", "0", ""},
               {"1_16", "1_0", "R", "0", ""}});
  Verifier(7, {{"3_14", "3_30", "R", "14_19", "R"},
               {"19_30", "3_30", "D", "14_19", "D"},
               {"2_15", "15_18", "R", "2_31", "R"},
               {"18_31", "15_18", "D", "2_31", "D"},
               {"3_30", "17_0", "R", "18_0", "R"},
               {"14_19", "19_0", "R", "20_0", "R"},
               {"2_31", "31_0", "R", "32_0", "R"},
               {"1_32", "1_0", "R", "2_0", "R"}});
  Verifier(8, {{"1_32", "1_0", "R", "0", ""}, {"17_32", "1_32", "D", "0", ""}});
  // Like kind 1, this kind enters its boxes with an empty side, while its games still use R and D.
  Verifier(9, {{"1_2", "1_4", "R", "2_3", "R"},
               {"3_4", "1_4", "D", "2_3", "D"},
               {"1_4", "1_0", "", "2_0", ""},
               {"2_3", "3_0", "", "4_0", ""},
               {"14_15", "15_0", "", "16_0", ""},
               {"21_22", "21_24", "R", "22_23", "R"},
               {"7_0", "7", "", "0", ""}});
  // Since the last loser has no destination in these kinds, box 2_0 must not be listed either;
  // position 0 means not found.
  for (int kind : {6, 8}) EXPECT_EQ(PositionPartie(kind, "2_0"), 0);
}

// An unknown code yields a neutral record instead of a failure, but its form depends on the kind:
// "0_0" and "0" for kinds 1 to 4, empty strings for 5 to 9. Callers testing for "no next game"
// must accept both forms. The anchors checked are 0 in either case.
TEST(Organigramme, CodeInconnu) {
  for (int kind = 1; kind <= 9; ++kind) {
    const typeOrganigrammePartie o = OrganigrammePartie(kind, "99_99");
    EXPECT_EQ(o.CODE_PARTIE, kind <= 4 ? "0_0" : "");
    EXPECT_EQ(o.PARTIE_VAINQUEUR, kind <= 4 ? "0" : "");
    EXPECT_EQ(o.PARTIE_PERDANT, kind <= 4 ? "0" : "");
    EXPECT_EQ(o.X_R, 0);
    EXPECT_EQ(o.Y_D, 0);
  }
  EXPECT_EQ(OrganigrammePartie(0, "1_2").PARTIE_VAINQUEUR, "");
}

// Places a team may still reach from an entry, following winners and losers.
std::set<int> PlacesAtteintes(int kind, const std::string& code, int profondeur = 0) {
  // The depth limit ends the recursion if a wrong route loops back on itself; the truncated set
  // then shows up in the caller's comparisons.
  if (code == "0" || code.empty() || profondeur > 10) return {};
  // A box is a leaf whose leading number is the place, so 4_0 gives {4}. It must be tested before
  // asking for a route, because a box also has one.
  if (EstBoite(code)) return {ExtraireEntierSur(code, 1, 0)};
  const typeOrganigrammePartie o = OrganigrammePartie(kind, code);
  // Union of both branches. For 1_2 of kind 1, the winner's path through 1_4 gives {1, 2} and the
  // loser's through 2_3 gives {3, 4}, so the entry reaches {1, 2, 3, 4}.
  std::set<int> s = PlacesAtteintes(kind, o.PARTIE_VAINQUEUR, profondeur + 1);
  for (int p : PlacesAtteintes(kind, o.PARTIE_PERDANT, profondeur + 1)) s.insert(p);
  return s;
}

// Works in two passes per kind: the first follows each game's two exits and records arrivals by
// destination, the second compares each listed entry with its tally. The second pass needs the
// complete map, so the loops can't be merged.
TEST(Organigramme, InvariantsDeChaqueGenre) {
  for (int kind = 1; kind <= 9; ++kind) {
    SCOPED_TRACE(kind);
    const auto& l = ListeParties(kind);
    // Tally for one destination: arrivals on side R, on side D and without a side, the distinct
    // games they come from, and how many would set each of the two OK flags.
    struct Arrivees {
      int r = 0, d = 0, boite = 0;
      std::set<std::string> de;
      int okv = 0, okp = 0;
    };
    std::map<std::string, Arrivees> arrivees;
    for (size_t i = 0; i < l.size(); ++i) {
      const std::string& c = l[i];
      if (EstBoite(c)) continue;
      const typeOrganigrammePartie o = OrganigrammePartie(kind, c);
      // TourPartie takes a position counted from 1, hence the shift from the index i.
      const int tour = TourPartie(kind, static_cast<int>(i) + 1);
      for (int perdant = 0; perdant < 2; ++perdant) {
        const std::string& suite = perdant ? o.PARTIE_PERDANT : o.PARTIE_VAINQUEUR;
        const std::string& cote = perdant ? o.COTE_PERDANT : o.COTE_VAINQUEUR;
        // A team that is out arrives nowhere. Recording "0" would add a false destination to the
        // map.
        if (suite == "0") continue;
        const int p = PositionPartie(kind, suite);
        // Fatal on purpose: with position 0 the round lookup that follows would have no entry to
        // work on. It ends the whole test, including the kinds not yet visited.
        ASSERT_GT(p, 0) << c << " -> " << suite;
        EXPECT_EQ(TourPartie(kind, p), tour + 1) << c << " -> " << suite;  // never back, never skipping
        Arrivees& a = arrivees[suite];
        a.de.insert(c);
        if (cote == "R") ++a.r;
        if (cote == "D") ++a.d;
        if (cote.empty()) ++a.boite;
        // a winner on R sets OKV, on D OKP; a loser on R sets OKP, on D OKV
        const bool okv = (cote == "R") != (perdant == 1);
        (okv ? a.okv : a.okp) += cote.empty() ? 0 : 1;
      }
      if (Genre(kind).integral) {  // winners go on towards better places
        // Restricted to full-placement kinds because elsewhere a beaten team may have no place
        // left, and its empty set would fail the assertions below.
        const std::set<int> v = PlacesAtteintes(kind, o.PARTIE_VAINQUEUR),
                            p = PlacesAtteintes(kind, o.PARTIE_PERDANT);
        ASSERT_FALSE(v.empty());
        ASSERT_FALSE(p.empty());
        // The winner's worst place must beat the loser's best. For 1_2 of kind 1 that compares 2
        // with 3; for 1_4 it compares 1 with 2.
        EXPECT_LT(*v.rbegin(), *p.begin()) << c;
      }
    }
    for (size_t i = 0; i < l.size(); ++i) {
      const std::string& c = l[i];
      const int tour = TourPartie(kind, static_cast<int>(i) + 1);
      if (tour == 1) {
        // Opening games are filled by the draw, so no game may lead to them. Using count rather
        // than the subscript avoids creating an entry for them.
        EXPECT_EQ(arrivees.count(c), 0u) << c;
        continue;
      }
      // The subscript creates a zero tally for an entry nobody reaches, so an orphan game or box
      // fails the counts below.
      const Arrivees& a = arrivees[c];
      if (EstBoite(c)) {
        // A box receives a single team, never on side D. Only kinds 1 and 9 leave the side empty;
        // a new kind must follow one of these two conventions.
        EXPECT_EQ(a.r + a.d + a.boite, 1) << c;
        EXPECT_EQ(a.d, 0) << c;
        EXPECT_EQ(a.boite > 0, kind == 1 || kind == 9) << c;
      } else {
        EXPECT_EQ(a.r, 1) << c;
        EXPECT_EQ(a.d, 1) << c;
        // Two distinct sources are required, so a game can't send both its winner and its loser
        // into the same next game.
        EXPECT_EQ(a.de.size(), 2u) << c;
        // One of each flag also forces both feeders to be of the same sort. A winner on R with a
        // loser on D would give okv 2 and okp 0, although the R and D counts would still look
        // right.
        EXPECT_EQ(a.okv, 1) << c;
        EXPECT_EQ(a.okp, 1) << c;
      }
    }
    // a full-placement kind fills every place box, a knockout only the places it decides
    int boites = 0;
    // Counts destinations that are boxes; adding the result of EstBoite contributes 1 for a box
    // and 0 for a game.
    for (const auto& [c, a] : arrivees) boites += EstBoite(c);
    EXPECT_EQ(boites, Genre(kind).boites);
  }
}

// Expected anchor of each side. A box usually has just the R point, with zeros for D.
struct Position {
  const char* code;
  int x;
  double yR, yD;
  int xD;
};

// Y is compared as a double because midpoints can fall on halves, such as 56.5; X is a whole
// number.
void VerifierPositions(int kind, const std::vector<Position>& positions) {
  for (const Position& p : positions) {
    SCOPED_TRACE(std::to_string(kind) + " " + p.code);
    const typeOrganigrammePartie o = OrganigrammePartie(kind, p.code);
    EXPECT_EQ(o.X_R, p.x);
    EXPECT_DOUBLE_EQ(o.Y_R, p.yR);
    EXPECT_DOUBLE_EQ(o.Y_D, p.yD);
    EXPECT_EQ(o.X_D, p.xD);
  }
}

// Samples pin the columns as well as the heights. In kinds 5 and 7 the first round stands in the
// middle and the drawing spreads both ways: kind 5 starts at x 132 and ends with 1_0 at 252 and
// 16_0 at 14.
TEST(Organigramme, Ancres) {
  VerifierPositions(1, {{"1_2", 11, 44, 74, 11},
                        {"3_4", 11, 104, 134, 11},
                        {"1_4", 71, 59, 119, 71},
                        {"2_3", 71, 169, 185, 71},
                        {"1_0", 131, 89, 0, 0},
                        {"2_0", 131, 139, 0, 0},
                        {"3_0", 131, 177, 0, 0},
                        {"4_0", 131, 194, 0, 0}});
  VerifierPositions(2, {{"1_4", 71, 59, 119, 71}, {"1_0", 131, 89, 0, 0}, {"2_0", 131, 139, 0, 0}});
  VerifierPositions(3, {{"1_2", 12, 30, 44, 12},
                        {"7_8", 12, 109, 123, 12},
                        {"5_8", 58, 90, 116, 58},
                        {"1_8", 104, 50, 103, 104},
                        {"2_3", 58, 176, 188, 58},
                        {"2_7", 104, 226, 238, 104},
                        {"1_0", 150, 76, 0, 0},
                        {"5_0", 150, 192, 0, 0},
                        {"8_0", 150, 244, 0, 0}});
  VerifierPositions(4, {{"1_8", 104, 50, 103, 104}, {"1_0", 150, 76, 0, 0}, {"2_0", 150, 112, 0, 0}});
  VerifierPositions(5, {{"1_2", 132, 24, 28, 132},
                        {"15_16", 132, 108, 112, 132},
                        {"1_4", 164, 24, 36, 164},
                        {"2_3", 102, 24, 36, 102},
                        {"14_15", 102, 96, 108, 102},
                        {"12_13", 194, 160, 168, 194},
                        {"2_7", 72, 148, 156, 72},
                        {"1_16", 223, 42, 90, 223},
                        {"2_15", 42, 182, 190, 42},
                        {"1_0", 252, 66, 0, 0},
                        {"8_0", 252, 195, 0, 0},
                        {"9_0", 14, 66, 0, 0},
                        {"16_0", 14, 195, 0, 0}});
  // computed: round 1 evenly spaced, later games midway between their feeders
  VerifierPositions(6, {{"1_2", 28, 35, 47, 28},
                        {"1_4", 75, 41, 61, 75},
                        {"13_16", 75, 161, 181, 75},
                        {"1_8", 122, 51, 91, 122},
                        {"9_16", 122, 131, 171, 122},
                        {"1_16", 170, 71, 151, 170},
                        {"1_0", 217, 111, 0, 0}});
  VerifierPositions(7, {{"1_2", 136, 14, 22, 136},
                        {"31_32", 136, 179, 187, 136},
                        {"30_31", 112, 172, 183, 112},
                        {"2_31", 40, 382, 390, 40},
                        {"1_32", 235, 56.5, 144.5, 235},
                        {"3_30", 40, 56.5, 144.5, 40},
                        {"28_29", 187, 318, 326, 187},
                        {"1_0", 259, 100.5, 0, 0},
                        {"4_0", 259, 226, 0, 0},
                        {"20_0", 16, 228, 0, 0},
                        {"17_0", 16, 100.5, 0, 0},
                        {"32_0", 16, 392, 0, 0}});
  // Box 1_0 of this kind repeats its R point as its D point, unlike the boxes sampled elsewhere,
  // whose D anchor is zero. The height 142.5 is midway between 82.5 and 202.5.
  VerifierPositions(8, {{"1_2", 10, 25, 35, 10},
                        {"21_24", 42, 180, 195, 42},
                        {"1_8", 74, 37.5, 67.5, 74},
                        {"25_32", 74, 217.5, 247.5, 74},
                        {"17_32", 106, 172.5, 232.5, 106},
                        {"1_32", 138, 82.5, 202.5, 138},
                        {"1_0", 170, 142.5, 142.5, 170}});
  VerifierPositions(9, {{"1_2", 90, 30, 40, 90},
                        {"2_3", 60, 35, 50, 60},
                        {"1_0", 150, 42.5, 0, 0},
                        {"4_0", 30, 60, 0, 0},
                        {"14_15", 60, 164, 179, 60},
                        {"21_22", 90, 245, 255, 90},
                        {"24_0", 30, 275, 0, 0}});
  // every computed knockout position, round by round in list order
  using Tours = std::vector<std::pair<int, std::vector<std::pair<double, double>>>>;
  // Expected R and D heights by kind and round, starting at round 2. Each pair is the midpoints of
  // the two feeders: in kind 8, games at 30/45 and 60/75 give 37.5/67.5 in round 3.
  const std::pair<int, Tours> elimination[] = {
      {6,
       {{2, {{41, 61}, {81, 101}, {121, 141}, {161, 181}}}, {3, {{51, 91}, {131, 171}}}, {4, {{71, 151}}}}},
      {8,
       {{2, {{30, 45}, {60, 75}, {90, 105}, {120, 135}, {150, 165}, {180, 195}, {210, 225}, {240, 255}}},
        {3, {{37.5, 67.5}, {97.5, 127.5}, {157.5, 187.5}, {217.5, 247.5}}},
        {4, {{52.5, 112.5}, {172.5, 232.5}}},
        {5, {{82.5, 202.5}}}}},
  };
  // Games are matched to the pairs by their order within the round, so reordering ListeParties
  // breaks this check even if the drawing stays the same.
  for (const auto& [kind, tours] : elimination) {
    for (const auto& [tour, ys] : tours) {
      size_t i = 0;
      for (size_t p = 0; p < ListeParties(kind).size(); ++p) {
        if (TourPartie(kind, static_cast<int>(p) + 1) != tour) continue;
        const typeOrganigrammePartie o = OrganigrammePartie(kind, ListeParties(kind)[p]);
        // Stops before reading past the expected pairs when a round has too many games; the count
        // after the loop catches a round with too few.
        ASSERT_LT(i, ys.size());
        EXPECT_DOUBLE_EQ(o.Y_R, ys[i].first) << kind << " " << o.CODE_PARTIE;
        EXPECT_DOUBLE_EQ(o.Y_D, ys[i].second) << kind << " " << o.CODE_PARTIE;
        ++i;
      }
      EXPECT_EQ(i, ys.size());
    }
  }
  // The box belongs to the round after the last one tabled for kind 6, so it is checked apart: (71
  // + 151) / 2 = 111.
  EXPECT_DOUBLE_EQ(OrganigrammePartie(6, "1_0").Y_R, 111);
  // every entry has its place on the drawing
  for (int kind = 1; kind <= 9; ++kind)
    for (const std::string& c : ListeParties(kind))
      EXPECT_GT(OrganigrammePartie(kind, c).X_R, 0) << kind << c;
}

}  // namespace
