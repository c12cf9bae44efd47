/*
 * Exercises the functions that link a tournament plan's matches to the sheets of a binder:
 * recognising the day, marking the receiving side, listing and counting refereeing, and copying
 * line-ups onto later sheets. The fixture supplies a ready binder and plan, and the tests place
 * referees in cells with Cadre before reading the resulting grid. Matches are numbered in plan
 * order, which is not sheet order: match 2 is sheet 6. Several tests load a chosen sheet first,
 * because the functions under test must leave that sheet current.
 */
#include <gtest/gtest.h>

#include "core/classeur.h"
#include "platform/cp1252.h"
#include "refereeing/papmr_duplication.h"
#include "refereeing/papmr_impressions.h"
#include "support/journee_plan.h"

namespace talvo {
namespace {

// A zero code means the sheet type could not be set up; the fatal assertion in SetUp then keeps
// the test body from running on an unusable plan.
struct JourneeDuPlan : ::testing::Test, test::JourneePlan {
  void SetUp() override { ASSERT_NE(code, 0); }
  typeFeuille Feuille(int F) {
    typeFeuille f;
    LireFeuille(c.d, F, f);
    return f;
  }
  // Takes a line counted from 1 while the key counts from 0, so Nom(5, 1, 3) reads CleJoueur(5, 1,
  // 2). Side 0 is A and side 1 is X.
  std::string Nom(int F, int cote, int ligne) { return LireJoueur(c.d, CleJoueur(F, cote, ligne - 1)).NOM; }
};

TEST_F(JourneeDuPlan, DayBelongsToTheBinderOnlyWhenEveryMatchHasItsSheet) {
  EXPECT_TRUE(JourneeDuClasseurPAPMR(c.d));
  c.d.IdPAPMRCourant = kPlan + 1;  // a plan without match rows
  EXPECT_FALSE(JourneeDuClasseurPAPMR(c.d));
  c.d.IdPAPMRCourant = kPlan;
  // One match pointing to an id that no sheet carries is enough to reject the whole day, even with
  // the right plan current.
  c.d.CDSpapmrOrdre.Set(3, "ID_RENCONTRE_ZUNO", int32_t{999});
  EXPECT_FALSE(JourneeDuClasseurPAPMR(c.d));
}

TEST_F(JourneeDuPlan, ReceivingSidesAreMarkedAndSaved) {
  c.d.CheminClasseur = c.racine.path() / "jour.zvq";
  ASSERT_TRUE(EnregistrerClasseur(c.d, 3));
  for (int F = 1; F <= 6; ++F) {
    typeFeuille f = Feuille(F);
    f.LETTRECLUBRECEVANT = "";
    EcrireFeuille(c.d, f, F);
  }
  EXPECT_EQ(MarquerCotesRecevantsPAPMR(c.d), 6);
  for (int F = 1; F <= 6; ++F) EXPECT_EQ(Feuille(F).LETTRECLUBRECEVANT, F == 4 ? "X" : "A") << F;
  // The current sheet is a record of its own beside the table rows read by Feuille, so it has to
  // receive the letter too.
  EXPECT_EQ(c.d.FeuilleCourante.LETTRECLUBRECEVANT, "A");
  // the binder file holds them
  TDATA relu(c.racine.path(), c.messages, c.horloge, c.hasard);
  // A second TDATA with its own tables can only get the letter from the file. The tables must
  // exist before the binder is loaded into them.
  CreerTablesClasseur(relu);
  relu.CheminClasseur = c.d.CheminClasseur;
  ASSERT_TRUE(ChargerClasseur(relu));
  typeFeuille f4;
  ASSERT_TRUE(LireFeuille(relu, 4, f4));
  EXPECT_EQ(f4.LETTRECLUBRECEVANT, "X");
}

TEST_F(JourneeDuPlan, RoadSheetListsEveryCellWithItsPlayersAndReferee) {
  Cadre(2, 1, 2, 1, 2);                            // sheet 1, game 2, team 1's second player
  Cadre(1, 2, 1, 0, 0, "123", "DURAND", "Marie");  // sheet 6, outside referee
  Cadre(3, 4, 1, 0, 0);                            // no referee at all
  test::FeuilleBuilder(c.d).Sur(6).Affecter();
  // Makes a sheet current that has no cell in the list, so the last check can tell whether it was
  // restored.
  ChargerFeuille(c.d, 2);
  const editions::GrilleTextes g = FeuilleDeRoutePAPMR(c.d, false);
  ASSERT_EQ(g.size(), 4u);
  EXPECT_EQ(g[0], (std::vector<std::string>{cp("N°"), "Tour", "Table", "heure", "Equipes", "Joueur 1",
                                            "Joueur 2", "Arbitre"}));
  const typePartie p1 = LirePartie(c.d, ClePartie(6, 1));
  EXPECT_EQ(g[1][0], "1");
  EXPECT_EQ(g[1][3], "14h05");
  EXPECT_EQ(g[1][4], "Feuille 6");
  EXPECT_EQ(g[1][7], "DURAND Marie");
  ASSERT_EQ(p1.GENRE, "S");
  EXPECT_EQ(g[1][5], LireJoueur(c.d, p1.IDJOUEURA).NOM + " " + LireJoueur(c.d, p1.IDJOUEURA).PRENOM);
  EXPECT_EQ(g[1][6], LireJoueur(c.d, p1.IDJOUEURX).NOM + " " + LireJoueur(c.d, p1.IDJOUEURX).PRENOM);
  EXPECT_FALSE(g[1][5].empty());
  // The referee was given only as team 1, rank 2; the name is looked up in that team's line-up, on
  // side A of sheet 1.
  EXPECT_EQ(g[2][7], "NOMA2 Prenom A2");
  EXPECT_EQ(g[3][7], "");
  EXPECT_EQ(g[3][1], "2");
  EXPECT_EQ(g[3][2], "1");
  // the full labels name both teams; the current sheet comes back
  const editions::GrilleTextes complets = FeuilleDeRoutePAPMR(c.d, true);
  EXPECT_NE(complets[2][4].find(" / "), std::string::npos);
  EXPECT_EQ(complets[2][4].find("Association : "), std::string::npos);
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 2);
}

TEST_F(JourneeDuPlan, PlayersRecapHasOneRowPerTeamAndRank) {
  Cadre(1, 1, 1, 1, 1);
  Cadre(2, 1, 2, 1, 1);
  Cadre(3, 2, 1, 1, 3);
  Cadre(4, 2, 2, 3, 2);  // team 3's first sheet is sheet 6: side A
  Cadre(5, 3, 1, 9, 1);  // no such team: not counted
  Cadre(6, 3, 2, 0, 0, "55", "EXT", "Paul");
  const editions::GrilleTextes g = RecapArbitragesJoueursPAPMR(c.d);
  // The row of a slot is (team - 1) x 3 + rank, so team 3, rank 2 is row 8.
  ASSERT_EQ(g.size(), 13u);  // header and 4 x 3 slots
  EXPECT_EQ(g[0], (std::vector<std::string>{"Arbitre", "nb arbitrages"}));
  EXPECT_EQ(g[1], (std::vector<std::string>{"NOMA1 Prenom A1", "2"}));  // team 1, rank 1
  // A slot that never refereed keeps its row, with a blank name and a count of 0.
  EXPECT_EQ(g[2], (std::vector<std::string>{"", "0"}));
  EXPECT_EQ(g[3], (std::vector<std::string>{"NOMA3 Prenom A3", "1"}));  // team 1, rank 3
  EXPECT_EQ(g[4], (std::vector<std::string>{"", "0"}));
  EXPECT_EQ(g[8], (std::vector<std::string>{"NOMA2 Prenom A2", "1"}));  // team 3, rank 2
  int total = 0;
  for (size_t i = 1; i < g.size(); ++i) total += std::stoi(g[i][1]);
  // Cells 1 to 4 count. Cell 5 names team 9 and cell 6 an outside referee, so neither adds to a
  // slot.
  EXPECT_EQ(total, 4);
}

TEST_F(JourneeDuPlan, OutsideRefereesRecapCountsEachLicenceOnce) {
  for (int n = 1; n <= 5; ++n) Cadre(n, 1, n, 0, 0, " 300 ", "LEROY", "Anne");
  Cadre(6, 2, 1, 0, 0, "200", "BLANC", "Luc");
  Cadre(7, 2, 2, 1, 1);
  const editions::GrilleTextes g = RecapArbitragesExternesPAPMR(c.d);
  // Header plus two referees: the five LEROY cells share one licence and merge into one row, and
  // cell 7, refereed by a team player, is left out.
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[1], (std::vector<std::string>{"BLANC  Luc", "1"}));
  EXPECT_EQ(g[2], (std::vector<std::string>{"LEROY  Anne", "5"}));
}

TEST_F(JourneeDuPlan, LineUpsGoToLaterSheetsOnTheirSide) {
  typeEquipe a = LireEquipe(c.d, CleEquipe(1, 0));
  // Non-zero results on the source sheet, so the zeros expected on sheet 5 show that a line-up is
  // copied without its scores.
  a.TOTALPOINTS = 5;
  a.SETS = 7;
  EcrireEquipe(c.d, a, CleEquipe(1, 0));
  typeFeuille r = Feuille(1);
  r.DATERENCONTRE = "05/10/2025";
  r.NOMJA = "ARBITRE";
  EcrireFeuille(c.d, r, 1);
  const int ligne = c.d.CDSarbitres.AppendRow();
  c.d.CDSarbitres.Set(ligne, "IDARBITRE", int32_t{CleArbitre(1, 3)});
  // Entered in lower case on purpose: the copy is expected as "MARTIN" and "Paul".
  c.d.CDSarbitres.Set(ligne, "NOM", "martin");
  c.d.CDSarbitres.Set(ligne, "PRENOM", "paul");
  c.d.CDSarbitres.Set(ligne, "VERSO", int32_t{1});
  typeFeuille verrouillee = Feuille(4);
  verrouillee.VERROU = 1;
  EcrireFeuille(c.d, verrouillee, 4);
  ChargerFeuille(c.d, 3);

  const DuplicationPAPMR res = DupliquerEquipesPAPMR(c.d);
  ASSERT_TRUE(res.faite);
  // The sheets come back in match order. Locked sheet 4 is still listed here and is named again
  // among those left out.
  EXPECT_EQ(res.feuilles, (std::vector<int>{1, 6, 3, 4, 5, 2}));
  EXPECT_EQ(res.laissees, std::vector<std::string>{"Feuille 4"});
  // team 1: side A of sheet 3, side X of sheet 5 with its double turned into the X letters
  EXPECT_EQ(Nom(3, 0, 1), "NOMA1");
  EXPECT_EQ(Nom(5, 1, 3), "NOMA3");
  const typeEquipe x5 = LireEquipe(c.d, CleEquipe(5, 1));
  EXPECT_EQ(x5.DOUBLE1, "XY");
  EXPECT_EQ(x5.TOTALPOINTS, 0);
  EXPECT_EQ(x5.SETS, 0);
  // team 2 receives on sheet 2; sheet 4 is locked
  EXPECT_EQ(Nom(2, 0, 2), "NOMX2");
  EXPECT_EQ(Nom(4, 1, 1), "");
  // team 3 first plays on sheet 6: sheets 2 and 3, of smaller ids, are left alone
  EXPECT_EQ(Nom(3, 1, 1), "");
  EXPECT_EQ(Nom(2, 1, 1), "");
  // the header of the first sheet everywhere but on the locked sheet, the first sheet unchanged
  EXPECT_EQ(Feuille(5).DATERENCONTRE, "05/10/2025");
  EXPECT_EQ(Feuille(6).NOMJA, "ARBITRE");
  EXPECT_EQ(Feuille(4).DATERENCONTRE, "");
  const int copie = c.d.CDSarbitres.FindRow("IDARBITRE", Value(CleArbitre(5, 3)));
  ASSERT_GE(copie, 0);
  EXPECT_EQ(TexteDe(c.d.CDSarbitres.Get(copie, "NOM")), "MARTIN");
  EXPECT_EQ(TexteDe(c.d.CDSarbitres.Get(copie, "PRENOM")), "Paul");
  // The lock covers the referees as well as the players and the header.
  EXPECT_LT(c.d.CDSarbitres.FindRow("IDARBITRE", Value(CleArbitre(4, 3))), 0);
  EXPECT_EQ(LireEquipe(c.d, CleEquipe(1, 0)).TOTALPOINTS, 5);
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 3);
}

TEST_F(JourneeDuPlan, TeamsNotEnteredStopTheCopyBeforeAnyChange) {
  // Empties both sides of sheet 6, the first sheet of two teams, while sheet 1 stays complete.
  for (int s = 0; s < 2; ++s)
    for (int l = 0; l < 3; ++l) EcrireJoueur(c.d, JoueurVide(), CleJoueur(6, s, l));
  const DuplicationPAPMR res = DupliquerEquipesPAPMR(c.d);
  EXPECT_FALSE(res.faite);
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].text, cp("Feuille 6 : équipe CLUB RECEVANT 1 non saisie.\rFeuille 6 : équipe "
                                         "CLUB VISITEUR 1 non saisie.\r\rAbandon"));
  // Team 1 is complete and could have been copied to sheet 3. Its absence shows that all teams are
  // checked before anything is written.
  EXPECT_EQ(Nom(3, 0, 1), "");
  c.d.IdPAPMRCourant = 99;
  c.messages.shown.clear();
  EXPECT_FALSE(DupliquerEquipesPAPMR(c.d).faite);
  EXPECT_EQ(c.messages.shown.at(0).text, cp("Les renseignements nécessaires n'ont pas été trouvés"));
}

TEST(TraductionDoublesPAPMR, LettersOfTheSameRanks) {
  const int code = test::CodeJourneePlan();
  ASSERT_NE(code, 0);
  // A letter is replaced by the one of the same rank on the other side, order kept: "YX" is ranks
  // 2 then 1, giving "BA". A letter without a rank becomes a space, so "AQ" gives "X ", and a
  // value that is not two letters long comes back unchanged.
  struct Cas {
    std::string valeur;
    int de, vers;
    std::string attendu;
  };
  for (const Cas& k : {Cas{"AB", 0, 1, "XY"}, Cas{"YX", 1, 0, "BA"}, Cas{"AQ", 0, 1, "X "},
                       Cas{"ABC", 0, 1, "ABC"}, Cas{"", 0, 1, ""}})
    EXPECT_EQ(TraduireDoublePAPMR(k.valeur, k.de, k.vers, 3, code), k.attendu) << k.valeur;
}

}  // namespace
}  // namespace talvo
