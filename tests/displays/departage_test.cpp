// The tie-break of level teams on the encounters among them: a table of cases, each read as the
// final ranking (names and ranks) a committee would see.
#include "displays/departage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using talvo::RencontreDepartage;

// an encounter A-X with games, and sets and points given or derived from the games
RencontreDepartage R(const std::string& a, const std::string& x, int pa, int px, int sa = -1, int sx = -1,
                     int qa = -1, int qx = -1) {
  RencontreDepartage r;
  r.equipeA = a;
  r.equipeX = x;
  r.gagneA = {pa, sa < 0 ? 3 * pa : sa, qa < 0 ? 33 * pa : qa};
  r.gagneX = {px, sx < 0 ? 3 * px : sx, qx < 0 ? 33 * px : qx};
  return r;
}

std::string Classement(const talvo::ResultatDepartage& r) {
  std::string s;
  for (const talvo::LigneDepartage& l : r.classement)
    s += (s.empty() ? "" : " ") + std::to_string(l.classement) + ":" + l.equipe;
  return s;
}

struct Cas {
  const char* nom;
  std::vector<std::string> equipes;
  std::vector<int> points;  // empty: a manual sheet
  std::vector<RencontreDepartage> rencontres;
  std::string attendu;
  bool egaliteParfaite = false;
  std::vector<int> ignorees = {};
};

class Departage : public ::testing::TestWithParam<Cas> {};

TEST_P(Departage, Classement) {
  const Cas& c = GetParam();
  const talvo::ResultatDepartage r = talvo::Departager(c.equipes, c.points, c.rencontres);
  EXPECT_EQ(Classement(r), c.attendu);
  EXPECT_EQ(r.egaliteParfaite, c.egaliteParfaite);
  EXPECT_EQ(r.rencontresIgnorees, c.ignorees);
}

const std::vector<RencontreDepartage> kExemple = {R("A", "B", 8, 6), R("A", "C", 10, 4), R("A", "D", 8, 6),
                                                  R("B", "C", 8, 6), R("C", "D", 9, 5),  R("D", "B", 8, 6)};
const std::string kLongue(60, 'L');

INSTANTIATE_TEST_SUITE_P(
    Cas, Departage,
    ::testing::Values(
        // A leads on match points among the four; B, C, D start again without A
        Cas{"exemple", {"A", "B", "C", "D"}, {}, kExemple, "1:A 2:C 3:B 4:D"},
        Cas{"exemple_classeur", {"A", "B", "C", "D"}, {9, 9, 9, 9}, kExemple, "1:A 2:C 3:B 4:D"},
        // every encounter drawn, every total equal: one shared rank
        Cas{"egalite_parfaite",
            {"A", "B", "C"},
            {},
            {R("A", "B", 7, 7), R("A", "C", 7, 7), R("B", "C", 7, 7)},
            "1:A 1:B 1:C",
            true},
        // a perfect tie of two, the others ranked around it: 1, 2, 2, 4
        Cas{"egalite_partagee",
            {"A", "B", "C", "D"},
            {},
            {R("A", "B", 9, 5), R("A", "C", 9, 5), R("A", "D", 9, 5), R("B", "C", 7, 7), R("B", "D", 9, 5),
             R("C", "D", 9, 5)},
            "1:A 2:B 2:C 4:D",
            true},
        // nothing lost (0 / 0 after two 0-0 draws): 999 leads
        Cas{"quotient_999",
            {"A", "B", "C"},
            {},
            {R("A", "B", 0, 0), R("A", "C", 0, 0), R("B", "C", 7, 7)},
            "1:A 2:B 2:C",
            true},
        // points quotients 1.000001 and 1.000001000001 are level: A and B then tie on their encounter
        Cas{"six_decimales",
            {"A", "B", "C"},
            {},
            {R("A", "B", 7, 7, 21, 21, 500000, 500000), R("A", "C", 7, 7, 21, 21, 500001, 500000),
             R("B", "C", 7, 7, 21, 21, 500000, 499999)},
            "1:A 1:B 3:C",
            true},
        // two sets level on the binder's match points, each resolved on its own encounters
        Cas{"deux_ensembles",
            {"A", "B", "C", "D"},
            {12, 12, 15, 15},
            {R("A", "B", 6, 8), R("C", "D", 9, 5), R("A", "C", 2, 12), R("B", "D", 3, 11)},
            "1:C 2:D 3:B 4:A"},
        // a key of 60 characters, found again whatever its case
        Cas{"cle_longue", {kLongue, "B"}, {}, {R(std::string(60, 'l'), "B", 5, 9)}, "1:B 2:" + kLongue},
        // a return match is left out of a pair's mini-table: only the first encounter counts
        Cas{"match_retour", {"A", "B"}, {}, {R("A", "B", 6, 8), R("B", "A", 2, 12)}, "1:B 2:A", false, {1}}),
    [](const ::testing::TestParamInfo<Cas>& i) { return std::string(i.param.nom); });

TEST(DepartageEtapes, LExempleRejoueEtapeParEtape) {
  const talvo::ResultatDepartage r = talvo::Departager({"A", "B", "C", "D"}, {}, kExemple);
  ASSERT_EQ(r.etapes.size(), 3u);
  // the four: match points among them put A alone ahead (9 against 5)
  EXPECT_EQ(r.etapes[0].critere, talvo::Critere::PointsRencontre);
  EXPECT_EQ(r.etapes[0].table.pointsRencontre, (std::vector<int>{9, 5, 5, 5}));
  EXPECT_EQ(r.etapes[0].classes, (std::vector<std::vector<std::string>>{{"A"}, {"B", "C", "D"}}));
  // B, C, D without A: 4 points each, then the games: C 15/13, B 14/14, D 13/15
  EXPECT_EQ(r.etapes[1].critere, talvo::Critere::PointsRencontre);
  EXPECT_EQ(r.etapes[1].table.rencontres, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(r.etapes[2].critere, talvo::Critere::Parties);
  EXPECT_EQ(r.etapes[2].table.gagnes, (std::vector<int>{14, 15, 13}));
  EXPECT_EQ(talvo::TexteQuotient(r.etapes[2].table.quotients[1]), "1.153846");
  EXPECT_EQ(talvo::IssueEtape(r.etapes[2]), "pas de doublons dans les quotients des Parties");
  // each team shows the values of the last mini-table that held it
  EXPECT_EQ(r.classement[0].gagnes[talvo::kParties], 26);
  EXPECT_EQ(r.classement[1].gagnes[talvo::kParties], 15);
  EXPECT_EQ(r.classement[1].perdus[talvo::kParties], 13);
}

TEST(DepartageQuotients, NeufCentQuatreVingtDixNeufEtSixDecimales) {
  EXPECT_EQ(talvo::Quotient(5, 0), 999);
  EXPECT_EQ(talvo::Quotient(0, 0), 999);
  EXPECT_DOUBLE_EQ(talvo::Quotient(3, 2), 1.5);
  EXPECT_TRUE(talvo::QuotientsEgaux(1.0000001, 1.0000004));
  EXPECT_FALSE(talvo::QuotientsEgaux(1.000001, 1.000002));
  EXPECT_EQ(talvo::TexteQuotient(999), "999.000000");
}

}  // namespace
