// Checks of the sheet codes, notices of the division's rule and the rule text.
#include <gtest/gtest.h>

#include "entry/compo_fixture.h"

using talvo::cp;
using talvo::test::CompoFixture;

namespace {

using Reglage = std::function<void(talvo::Table&, int)>;
using Saisie = std::function<void(SaisieEquipe&)>;

// Writes the same value to the current and the phase-1 ranking, so a case gives the same result
// whichever one the rule reads. Boxes beyond the list keep the points from Equipe, and the list
// must not be longer than Cadres.
void Pts(SaisieEquipe& s, std::initializer_list<const char*> points) {
  int k = 0;
  for (const char* p : points) {
    s.Cadres[k].Points = p;
    s.Cadres[k].PointsPhase1 = p;
    ++k;
  }
}

// One rule row tried against one line-up. n is both the number of players Equipe fills in and the
// number passed to the check; regle switches on the fields under test, saisie changes the line-up,
// and attendu is the single notice expected.
struct CasDivision {
  const char* nom;
  int n;
  Reglage regle;
  Saisie saisie;
  const char* attendu;  // nullptr: no notice
  std::string phase = "1";
};

class RegleDivision : public CompoFixture {};

// Each case stores a fresh rule row for division 77, types a team and shows the texts returned by
// VerifierRegleDivision as warnings. Many cases come in pairs on either side of a limit.
TEST_F(RegleDivision, EachRuleAtItsEdges) {
  auto sw = [](std::initializer_list<std::pair<const char*, int32_t>> champs) -> Reglage {
    // The values are copied to a vector because the array behind an initializer_list ends with the
    // call, while the returned function runs later in the loop.
    std::vector<std::pair<const char*, int32_t>> v(champs);
    return [v](talvo::Table& t, int row) {
      for (const auto& [nom, val] : v) t.Set(row, nom, val);
    };
  };
  // Allows every category column in the list, then sets the one for minime girls as asked.
  auto categories = [](bool minimesF) -> Reglage {
    return [minimesF](talvo::Table& t, int row) {
      t.Set(row, "RGCATEGORIES", int32_t{1});
      for (const char* c : kChampsCategories) t.Set(row, c, true);
      // Has to come after the loop, which could otherwise set the column back to true.
      t.Set(row, "MINF", minimesF);
    };
  };
  // Turns on the best-ranked rule for the prefix PMCS and the lowest-ranked rule for any other
  // prefix, then permits the given positions, counted from 1. places("PMCS", {2, 3}) sets PMCS2
  // and PMCS3 and leaves the other positions unset.
  auto places = [](const char* prefixe, std::initializer_list<int> permis) -> Reglage {
    std::vector<int> p(permis);
    std::string pre = prefixe;
    return [p, pre](talvo::Table& t, int row) {
      t.Set(row, pre == "PMCS" ? "RGPOSITIONMEILLEURCLASSESIMPLE" : "RGPOSITIONMOINSBONCLASSESIMPLE",
            int32_t{1});
      for (int k : p) t.Set(row, pre + std::to_string(k), true);
    };
  };
  // The limits are part of the text: cases expecting kMin need a minimum of 1000, and those
  // expecting kMax a maximum of 1200.
  const char* kMin = "Le nombre de joueurs ayant au minimum 1000 points n'est pas atteint\rVérifiez.";
  const char* kMax = "Le nombre de joueurs ayant au maximum 1200 points n'est pas atteint.\rVérifiez.";
  // Cases without their own points use Equipe's 1500, 1400, 1300, 1200. Two players then reach a
  // minimum of 1400 exactly, one is within a maximum of 1200, and two are within the opposite
  // national limit of 1300 where one is allowed. In the national case, 1460 in the phase-1 box
  // joins the 1500 to make the two players needed at 1450.
  const std::vector<CasDivision> cas = {
      {"minimum reached",
       4,
       sw({{"RGCLASSEMENTMINIMUM", 1}, {"NBJOUEURSCLASSEMENTMINIMUM", 2}, {"CLASSEMENTMINIMUM", 1400}}),
       {},
       nullptr},
      {"minimum missed", 4,
       sw({{"RGCLASSEMENTMINIMUM", 1}, {"NBJOUEURSCLASSEMENTMINIMUM", 2}, {"CLASSEMENTMINIMUM", 1000}}),
       [](SaisieEquipe& s) {
         // Only 1200 reaches 1000 while two players are needed; "x" is not a number and does not
         // help.
         Pts(s, {"1200", "900", "800", "x"});
       },
       kMin},
      {"minimum need capped by n", 2,
       sw({{"RGCLASSEMENTMINIMUM", 1}, {"NBJOUEURSCLASSEMENTMINIMUM", 5}, {"CLASSEMENTMINIMUM", 1400}}),
       [](SaisieEquipe& s) {
         // Five players are asked for but the team has two, so the need drops to 2 and both meet
         // 1400.
         Pts(s, {"1500", "1400"});
       },
       nullptr},
      {"phase 2 reads phase-1 points", 4,
       sw({{"RGCLASSEMENTMINIMUM", 1},
           {"NBJOUEURSCLASSEMENTMINIMUM", 1},
           {"CLASSEMENTMINIMUM", 1000},
           {"RGPHASE1", 1}}),
       [](SaisieEquipe& s) {
         // The current points stay between 1200 and 1500, so the notice can only come from reading
         // the phase-1 boxes.
         for (int k = 0; k < 4; ++k) s.Cadres[k].PointsPhase1 = "900";
       },
       kMin, "2"},
      {"maximum: team 2 not above limit 2",
       4,
       sw({{"RGCLASSEMENTMAXIMUM", 1},
           {"NBJOUEURSCLASSEMENTMAXIMUM", 4},
           {"CLASSEMENTMAXIMUM", 1200},
           {"LIMEQUIPEMAX", 2}}),
       {},
       nullptr},
      {"maximum: team 3 checked", 4,
       sw({{"RGCLASSEMENTMAXIMUM", 1},
           {"NBJOUEURSCLASSEMENTMAXIMUM", 3},
           {"CLASSEMENTMAXIMUM", 1200},
           {"LIMEQUIPEMAX", 2}}),
       [](SaisieEquipe& s) { s.NumeroEquipe = "3"; }, kMax},
      {"maximum: an absent counts", 4,
       sw({{"RGCLASSEMENTMAXIMUM", 1},
           {"NBJOUEURSCLASSEMENTMAXIMUM", 2},
           {"CLASSEMENTMAXIMUM", 1200},
           {"LIMEQUIPEMAX", 2}}),
       [](SaisieEquipe& s) {
         // The rule applies only above team 2, so the number is raised to 3 to have it checked.
         s.NumeroEquipe = "3";
         // Only the 1100 of position 4 is within 1200; the absent player makes the second one
         // required.
         s.Cadres[0].Nom = "ABSENT";
         s.Cadres[3].Points = "1100";
       },
       nullptr},
      {"women at limit", 4, sw({{"RGNOMBREFEMININES", 1}, {"NOMBREFEMININES", 1}}),
       [](SaisieEquipe& s) { s.Cadres[1].Sexe = "F"; }, nullptr},
      {"women over", 4, sw({{"RGNOMBREFEMININES", 1}, {"NOMBREFEMININES", 1}}),
       [](SaisieEquipe& s) { s.Cadres[1].Sexe = s.Cadres[2].Sexe = "F"; },
       "Le nombre maximum de féminines est dépassé.\rVérifiez."},
      {"transfers within a year counted", 4, sw({{"RGNOMBREMUTES", 1}, {"NOMBREMUTES", 1}}),
       [](SaisieEquipe& s) {
         // Counted back from the match of 10/12/2025: 20/12/2024 is 355 days away and still
         // counts, so the first two dates already exceed the limit of 1.
         s.Cadres[0].Mutation = "01/07/2025";
         s.Cadres[1].Mutation = "20/12/2024";
         s.Cadres[2].Mutation = "09/12/2024";  // 366 days: not transferred
         s.Cadres[3].Mutation = "pas une date";
       },
       "Le nombre maximum de mutés est dépassé.\rVérifiez."},
      {"second phase silent at the first-phase limit", 4,
       sw({{"RGNOMBREMUTES", 1}, {"NOMBREMUTES", 1}, {"RGNOMBREMUTESPHASE2", 1}, {"NOMBREMUTESPHASE2", 0}}),
       [](SaisieEquipe& s) { s.Cadres[0].Mutation = "01/07/2025"; }, nullptr, "2"},
      {"second phase: transfer after 15 September", 4,
       sw({{"RGNOMBREMUTES", 1}, {"NOMBREMUTES", 1}, {"RGNOMBREMUTESPHASE2", 1}, {"NOMBREMUTESPHASE2", 2}}),
       [](SaisieEquipe& s) {
         // Two transfers exceed the first-phase limit of 1 but not the second-phase limit of 2.
         // The notice comes from the second date, one day after 15 September.
         s.Cadres[0].Mutation = "01/07/2025";
         s.Cadres[1].Mutation = "16/09/2025";
       },
       "Le nombre maximum de mutés est dépassé, (seconde phase).\rVérifiez.", "2"},
      {"second phase: two transfers before 15 September pass", 4,
       sw({{"RGNOMBREMUTES", 1}, {"NOMBREMUTES", 1}, {"RGNOMBREMUTESPHASE2", 1}, {"NOMBREMUTESPHASE2", 2}}),
       [](SaisieEquipe& s) {
         s.Cadres[0].Mutation = "01/07/2025";
         // Same limits and same count as the case before, with the date one day earlier: nothing
         // is shown.
         s.Cadres[1].Mutation = "15/09/2025";
       },
       nullptr, "2"},
      {"foreigners: F and C... do not count", 4, sw({{"RGNOMBREETRANGERS", 1}, {"NOMBREETRANGERS", 1}}),
       [](SaisieEquipe& s) {
         // Blanks and letter case are ignored for F, and "CEE" is left out by its initial C. Only
         // "E" counts, which is exactly the limit of 1; the untouched fourth box does not count
         // either.
         s.Cadres[0].Nationalite = " f ";
         s.Cadres[1].Nationalite = "CEE";
         s.Cadres[2].Nationalite = "E";
       },
       nullptr},
      {"foreigners over", 4, sw({{"RGNOMBREETRANGERS", 1}, {"NOMBREETRANGERS", 1}}),
       [](SaisieEquipe& s) { s.Cadres[2].Nationalite = s.Cadres[3].Nationalite = "BEL"; },
       "Le nombre maximum d'étrangers est dépassé.\rVérifiez."},
      {"minimum players with absents", 4, sw({{"RGNOMBREMINIMUMJOUEURS", 1}, {"NOMBREMINIMUMJOUEURS", 3}}),
       [](SaisieEquipe& s) {
         // Both spellings mean absent, whatever the case or blanks, leaving 4 - 2 = 2 players for
         // a minimum of 3.
         s.Cadres[0].Nom = "abs";
         s.Cadres[1].Nom = " Absente ";
       },
       "Le nombre minimum de joueurs n'est pas atteint.\rVérifiez."},
      {"two best in group A with a tie", 6, sw({{"DEUXMEILLEURSJOUEURSENA", 1}}),
       [](SaisieEquipe& s) {
         // Group A is the first three positions. The second-best value, 1200, stands at positions
         // 2 and 4, and the one inside the group is enough.
         Pts(s, {"1500", "1200", "800", "1200", "600", "700"});
       },
       nullptr},
      {"two best not in group A", 6, sw({{"DEUXMEILLEURSJOUEURSENA", 1}}),
       [](SaisieEquipe& s) {
         // 1300 at position 4 beats the 900 of position 2, so the second-best player is outside
         // group A.
         Pts(s, {"1500", "900", "800", "1300", "600", "700"});
       },
       "Les 2 joueurs les mieux classés ne sont pas dans le groupe A.\rVérifiez."},
      {"group A rule: a box that is no number counts 0, never throws", 6,
       sw({{"DEUXMEILLEURSJOUEURSENA", 1}}),
       [](SaisieEquipe& s) {
         // With "abc" taken as 0, the best two are 1500 and 1400 at positions 1 and 3, both in
         // group A.
         Pts(s, {"1500", "abc", "1400", "600", "600", "500"});
       },
       nullptr},
      {"lowest in group B past the absents", 6, sw({{"MOINSBONENB", 1}}),
       [](SaisieEquipe& s) {
         // The empty box at position 1 would be the lowest of all, but it belongs to an absent
         // player and is passed over. The lowest is then 500 at position 5, inside group B.
         Pts(s, {"", "900", "800", "1200", "500", "700"});
         s.Cadres[0].Nom = "ABSENT";
       },
       nullptr},
      {"lowest not in group B", 6, sw({{"MOINSBONENB", 1}}),
       [](SaisieEquipe& s) {
         // 400 at position 2 is lower than the 500 of group B.
         Pts(s, {"1500", "400", "800", "1200", "500", "700"});
       },
       "Le joueur le moins bien classé n'est pas dans le groupe B.\rVérifiez."},
      {"forbidden minime girl", 4, categories(false),
       [](SaisieEquipe& s) {
         // Typed with a blank and in lower case to check that the category is still recognised;
         // the sex then selects the girls' column, the only one switched off.
         s.Cadres[1].CategAdm = " m2";
         s.Cadres[1].Sexe = "F";
       },
       "Les minimes F ne sont pas autorisées à jouer.\rVérifiez."},
      {"minime boy allowed when only girls are forbidden", 4, categories(false),
       [](SaisieEquipe& s) { s.Cadres[1].CategAdm = "M1"; }, nullptr},
      {"best ranked tie, one place allowed", 4, places("PMCS", {1}),
       [](SaisieEquipe& s) {
         // Both players share the best ranking, so one of them standing at the permitted position
         // 1 satisfies the rule.
         Pts(s, {"1500", "1500", "800", "700"});
       },
       nullptr},
      {"best ranked out of place",
       4,
       places("PMCS", {2, 3}),
       {},
       "Le meilleur classé n'est pas à sa place.\rVérifiez."},
      {"lowest ranked out of place",
       4,
       places("PMBCS", {1}),
       {},
       "Le moins bien classé n'est pas à sa place.\rVérifiez."},
      {"national: empty boxes count 500", 4,
       sw({{"RGNATIONALE", 1}, {"NBJOUEURSNATIONALE", 4}, {"NBJOUEURSNATIONALEPHASE", 500}}),
       [](SaisieEquipe& s) {
         // Both rankings are emptied, so the four players can reach the minimum of 500 only
         // through the value given to empty boxes.
         Pts(s, {"", "", "", ""});
       },
       nullptr},
      {"national: either ranking", 4,
       sw({{"RGNATIONALE", 1}, {"NBJOUEURSNATIONALE", 2}, {"NBJOUEURSNATIONALEPHASE", 1450}}),
       [](SaisieEquipe& s) { s.Cadres[3].PointsPhase1 = "1460"; }, nullptr},
      {"national missed",
       4,
       sw({{"RGNATIONALE", 1}, {"NBJOUEURSNATIONALE", 2}, {"NBJOUEURSNATIONALEPHASE", 1450}}),
       {},
       "Le nombre de joueurs ayant au minimum 1450 points sur l'un des deux classements officiels n'est pas "
       "atteint.\rVérifiez."},
      {"opposite national over",
       4,
       sw({{"RGOPPOSENATIONALE", 1},
           {"OPPOSENBJOUEURSNATIONALE", 1},
           {"OPPOSENBJOUEURSNATIONALEPHASE", 1300}}),
       {},
       "Le nombre de joueurs ayant au maximum 1300 points sur l'un des deux classements officiels est "
       "dépassé.\rVérifiez."},
  };
  for (const CasDivision& k : cas) {
    SCOPED_TRACE(k.nom);
    c.messages.shown.clear();
    // Regle appends a row each time; without this the rows of earlier cases, with the same ids,
    // would remain.
    d.CDSregleCompo.EmptyDataSet();
    Feuille(4014);
    // Feuille sets the phase to "1", so the case's own phase has to be written after it.
    d.FeuilleCourante.PHASE = k.phase;
    Regle(k.regle);
    SaisieEquipe s = Equipe(0, k.n);
    // Some cases give no function, and calling an empty std::function throws.
    if (k.saisie) k.saisie(s);
    // The check only returns its texts; showing them here lets the test verify the message kind as
    // well.
    for (const std::string& t : VerifierRegleDivision(d, s, k.n, options)) d.Messages.Avertir(t);
    if (k.attendu) {
      // The size is asserted before the first message is read, and it also catches a second,
      // unexpected notice.
      ASSERT_EQ(c.messages.shown.size(), 1u) << Textes();
      EXPECT_EQ(c.messages.shown[0].text, cp(k.attendu));
      EXPECT_EQ(c.messages.shown[0].kind, talvo::MsgKind::Warning);
    } else {
      EXPECT_TRUE(c.messages.shown.empty()) << Textes();
    }
  }
}

// The rule row asks for six players where four are typed, so it would give a notice if it were
// applied.
TEST_F(RegleDivision, NoRuleForProSheetsOrWithoutRuleId) {
  for (auto [code, id] : {std::pair{6500, 77}, std::pair{4014, 0}}) {
    d.CDSregleCompo.EmptyDataSet();
    Feuille(code, id);
    Regle([](talvo::Table& t, int row) {
      // Replaces the default id 77 so that a row matching rule id 0 does exist; a sheet with id 0
      // must still be left unchecked.
      t.Set(row, "IDREGLECOMPO", int32_t{0});
      t.Set(row, "RGNOMBREMINIMUMJOUEURS", int32_t{1});
      t.Set(row, "NOMBREMINIMUMJOUEURS", int32_t{6});
    });
    SaisieEquipe s = Equipe(0, 4);
    EXPECT_TRUE(VerifierRegleDivision(d, s, 4, options).empty());
    EXPECT_TRUE(c.messages.shown.empty());
  }
}

// The check changes the line-up it receives: empty boxes of the first n players become "0" in both
// rankings, and boxes after them are left alone.
TEST_F(RegleDivision, EmptyPointBoxesBecomeZero) {
  Feuille(4014);
  Regle([](talvo::Table& t, int row) { t.Set(row, "RGNATIONALE", int32_t{1}); });
  SaisieEquipe s = Equipe(0, 4);
  s.Cadres[2].Points.clear();
  s.Cadres[3].PointsPhase1.clear();
  VerifierRegleDivision(d, s, 4, options);
  EXPECT_EQ(s.Cadres[2].Points, "0");
  EXPECT_EQ(s.Cadres[3].PointsPhase1, "0");
  EXPECT_TRUE(s.Cadres[4].Points.empty());  // beyond n
}

// ---------------------------------------------------------------- sheet codes

struct CasCode {
  const char* nom;
  int code;
  // 0 is team A and 1 is team X; the position required of the best-ranked player can depend on it.
  int cote;
  Saisie saisie;
  // The complete list in order of appearance; an empty list means that nothing may be shown.
  std::vector<const char*> messages;
  // Whether the save may go on. It can be true with messages, since some findings are notices and
  // only others stop the save.
  bool suite;
};

class ReglesCode : public CompoFixture {};

// Runs the checks tied to a sheet code, which return findings instead of showing them; the test
// then shows these and compares texts and verdict.
TEST_F(ReglesCode, ChecksOfEachCode) {
  const std::vector<CasCode> cas = {
      {"41 duo 1 at limit",
       41,
       0,
       [](SaisieEquipe& s) {
         // Positions are paired in order. 1600 + 1600 = 3200 and 900 + 800 = 1700 sit exactly on
         // the limits of duos 1 and 3, which is allowed.
         Pts(s, {"1600", "1600", "1300", "1300", "900", "800"});
       },
       {},
       true},
      {"41 duo 1 over",
       41,
       0,
       [](SaisieEquipe& s) {
         // 1600 + 1601 = 3201 is one point too many; the other boxes hold 1 so that no other duo
         // can be the cause.
         Pts(s, {"1600", "1601", "1", "1", "1", "1"});
       },
       {"Le nombre de points dépasse 3200 (duo 1)\rRecommencez."},
       false},
      {"41 empty points of position 3 named before duo 2",
       41,
       0,
       [](SaisieEquipe& s) {
         // Duo 1 passes with 2000, then the empty box at position 3 is reported by player name
         // before any duo 2 total.
         Pts(s, {"1000", "1000", "", "2000", "1", "1"});
         s.Cadres[2].Nom = "Durand";
       },
       {"Le nombre de points du joueur Durand n'est pas correct\rRecommencez."},
       false},
      {"41 duo 3 over",
       41,
       0,
       [](SaisieEquipe& s) {
         // 900 + 801 = 1701, one point above the limit.
         Pts(s, {"1", "1", "1", "1", "900", "801"});
       },
       {"Le nombre de points dépasse 1700 (duo 3)\rRecommencez."},
       false},
      {"4020 team X equal points at 1 and 3",
       4020,
       1,
       [](SaisieEquipe& s) {
         // The two best players are level, so the team is accepted whether position 1 or position
         // 3 is examined.
         Pts(s, {"1200", "900", "1200", "800"});
       },
       {},
       true},
      {"4020 team A best not first",
       4020,
       0,
       [](SaisieEquipe& s) {
         // 1300 at position 4 is higher than the 1200 at position 1.
         Pts(s, {"1200", "900", "800", "1300"});
       },
       {"Le meilleur classé doit être en position 1"},
       false},
      {"449 team X best not third",
       449,
       1,
       [](SaisieEquipe& s) {
         // For team X on this code the best player belongs at position 3, but 1300 stands at
         // position 1.
         Pts(s, {"1300", "900", "1200", "800"});
       },
       {"Le meilleur classé doit être en position 3"},
       false},
      {"8009 one absent at 8", 8009, 0, [](SaisieEquipe& s) { s.JoueursAbsents[7] = 1; }, {}, true},
      {"8009 one absent at 2",
       8009,
       0,
       [](SaisieEquipe& s) { s.JoueursAbsents[1] = 1; },
       {"attention, aucun absent n'est pas accepté dans les 2 premières équipes."},
       true},
      {"8009 sub-team 3 stronger, two absents, three transfers",
       8009,
       0,
       [](SaisieEquipe& s) {
         // Index 8 is position 9, in the third sub-team of three; 2000 exceeds all the points
         // Equipe gives to the second.
         s.Cadres[8].Points = "2000";
         // Absence is read from these marks here. Positions 7 and 8 lie outside the first two
         // sub-teams, so only the limit of one absent is reported.
         s.JoueursAbsents[6] = s.JoueursAbsents[7] = 1;
         // One transfer falls in each sub-team, so the limit of 2 is counted over the whole team.
         for (int k : {0, 4, 8}) s.Cadres[k].Mutation = "01/10/2025";
       },
       {"attention, un des joueurs de l'équipe 3 a plus de points qu'un joueur de l'équipe 2",
        "attention, un seul absent est toléré.", "attention, il ne peut y avoir que 2 mutés par équipe."},
       true},
      {"8006 sub-team 2 stronger",
       8006,
       0,
       [](SaisieEquipe& s) { s.Cadres[3].Points = "2000"; },
       {"attention, un des joueurs de l'équipe 2 a plus de points qu'un joueur de l'équipe 1"},
       true},
      {"8003 two absents",
       8003,
       0,
       [](SaisieEquipe& s) { s.JoueursAbsents[0] = s.JoueursAbsents[2] = 1; },
       {"attention, un seul absent est toléré."},
       true},
      {"59 untouched position skipped, wrong sex noticed",
       59,
       0,
       [](SaisieEquipe& s) {
         // Equipe gives everybody a sex. Clearing it with the category makes the positions
         // untouched, and those are skipped; only position B is then filled in, with a girl where
         // a boy is expected.
         for (auto& j : s.Cadres) j.Sexe = j.CategAdm = "";
         s.Cadres[1].CategAdm = "P";
         s.Cadres[1].Sexe = "F";
       },
       {"Le joueur B devrait être  un Poussin"},
       true},
      {"406 birth date",
       406,
       0,
       [](SaisieEquipe& s) { s.Cadres[0].DateNaissance = "31/02/2010"; },
       {"Erreur saisie année de naissance.\rRecommencez."},
       false},
  };
  for (const CasCode& k : cas) {
    SCOPED_TRACE(k.nom);
    c.messages.shown.clear();
    Feuille(k.code);
    // Always ten players, whatever the code; the count passed to the check decides how many
    // matter.
    SaisieEquipe s = Equipe(k.cote, 10);
    // Gives every box a valid birth date, so that only a case changing it can fail on that check.
    // It has to come before saisie, which may overwrite it.
    for (auto& j : s.Cadres) j.DateNaissance = "01/01/2000";
    if (k.saisie) k.saisie(s);
    const Constats constats = VerifierReglesCodeFeuille(d, s, JoueursParEquipe(k.code), options);
    MontrerConstats(d.Messages, constats);
    EXPECT_EQ(constats.Accepte(), k.suite);
    // Equal sizes are required before the texts are compared by index.
    ASSERT_EQ(c.messages.shown.size(), k.messages.size()) << Textes();
    for (size_t i = 0; i < k.messages.size(); ++i) EXPECT_EQ(c.messages.shown[i].text, cp(k.messages[i]));
  }
}

// ---------------------------------------------------------------- rule text

class TexteRegle : public CompoFixture {};

// Pins down the full text of a rule with no switch on: eight lines, each ended by a carriage
// return. Hour 9 and minute 5 are padded to 09H05, and the codes for points and sex are turned
// into words.
TEST_F(TexteRegle, EightLinesWhenEverySwitchIsOff) {
  Feuille(4014);
  Regle();
  EXPECT_EQ(TexteRegleCompoJoueurs(d),
            cp("Championnat - Régionale 1\rrègle écrite par DUPONT J\rrencontre au score acquis : non\r"
               "libellé court de la division : R1\rheure théorique de la rencontre : 09H05\r"
               "type de décompte des points : Vict = 2, Déf = 1, Forfait = 0\rgenre : masculin\r"
               "manches gagnantes : 3\r"));
}

TEST_F(TexteRegle, SwitchedLines) {
  Feuille(4014);
  Regle([](talvo::Table& t, int row) {
    t.Set(row, "RGPHASE1", int32_t{1});
    // The switch is on but no category is permitted, so both category lines appear with nothing
    // after the colon.
    t.Set(row, "RGCATEGORIES", int32_t{1});
    t.Set(row, "RGPOSITIONMEILLEURCLASSESIMPLE", int32_t{1});
    // Permitted positions are listed in order, each followed by "; ", which gives "2; 4; ".
    t.Set(row, "PMCS2", true);
    t.Set(row, "PMCS4", true);
    t.Set(row, "RGCLASSEMENTMAXIMUM", int32_t{1});
    t.Set(row, "NBJOUEURSCLASSEMENTMAXIMUM", int32_t{2});
    t.Set(row, "CLASSEMENTMAXIMUM", int32_t{1200});
    t.Set(row, "LIMEQUIPEMAX", int32_t{3});
  });
  const std::string t = TexteRegleCompoJoueurs(d);
  // The carriage return at the start of each expected text makes it match from the beginning of a
  // line. The phase-1 switch alone accounts for two of the lines.
  for (const char* ligne :
       {"\rutiliser les points de la phase 1\r", "\rcatégories autorisées M : \rcatégories autorisées F : \r",
        "\rau moins 2 joueur(s) ayant un nombre maximum de 1200 points si le n° d'équipe est supérieur à 3\r",
        "\rUtiliser les points de la phase 1 pour les vérifications.\r",
        "\rLe meilleur classé en simple en position n° 2; 4; \r"})
    EXPECT_NE(t.find(cp(ligne)), std::string::npos) << ligne;
  // The same text goes out as one information message, not as a warning.
  AfficherRegleCompoJoueurs(d);
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].kind, talvo::MsgKind::Information);
}

// A rule row is present in both halves, so the empty result comes from the sheet code first and
// from the division afterwards.
TEST_F(TexteRegle, NothingForProSheetOrOtherDivision) {
  Feuille(6500);
  Regle();
  EXPECT_EQ(TexteRegleCompoJoueurs(d), "");
  Feuille(4014);
  // The rule id still matches at 77; the differing division alone is enough to show nothing.
  d.FeuilleCourante.IDdivision = 78;
  AfficherRegleCompoJoueurs(d);
  EXPECT_TRUE(c.messages.shown.empty());
}

}  // namespace
