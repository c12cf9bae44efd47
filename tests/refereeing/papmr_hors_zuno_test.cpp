/*
 * Builds a whole day of matches from a list of teams typed in locally and checks everything that
 * comes out of it. The teams are validated first, then their pool ranks are put into the plan's
 * match order to fill one sheet per match, starting with the sheet just made. Matches and teams
 * get negative ids that run on from a stored counter and from the ids already in the binder. The
 * results are then read back from the sheets, from the counter, from the day file loaded into
 * fresh tables and from the pool file kept for a following day. The last test checks that a
 * refusal leaves the binder and the disk as they were.
 */
#include "refereeing/papmr_hors_zuno.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/fichiers_annexes.h"
#include "core/fichiers_config.h"
#include "editions/papmr_documents.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "support/journee_plan.h"

namespace talvo {
namespace {

// A plan of three teams in three matches (2nd day of 2), a binder holding an older day's sheet 1
// and the sheet 2 just made for this day.
struct HorsZuno : ::testing::Test {
  test::Classeur c;
  // Each test that builds sheets first asserts that this is not 0, since the plan and the sheets
  // are made with it.
  int code = test::CodeJourneePlan();
  int plan = 0;
  // The teams are listed out of rank order, ranks 2, 1, 3, so a mix-up between list position and
  // pool rank shows in the results.
  std::vector<EquipeHorsZuno> equipes{{"CLUB ALPHA", "01000001", "ALPHA", "1", "2"},
                                      {"CLUB BETA", "01000002", "BETA", "2", "1"},
                                      {"CLUB ALPHA", "01000001", "ALPHA", "2", "3"}};
  HorsZuno() {
    CreerTablesConfiguration(c.d);
    const int rp = c.d.CDSpapmr.AppendRow({int32_t{0}, int32_t{0}, std::string("plan"), int32_t{code},
                                           int32_t{3}, int32_t{0}, int32_t{2}, int32_t{2}, int32_t{1}});
    plan = EntierDe(c.d.CDSpapmr.Get(rp, "ID_PAPMR"));
    c.d.IdPAPMRCourant = plan;
    c.d.CodeFeuillePAPMR = code;
    // Match 2 is appended before match 1, yet the sheets are expected in match number order.
    for (auto [n, r, d] : {std::tuple{2, 2, 3}, {1, 1, 2}, {3, 3, 1}})
      c.d.CDSpapmrOrdre.AppendRow({int32_t{0}, int32_t{plan}, int32_t{n}, int32_t{r}, int32_t{d}});
    test::FeuilleBuilder(c.d).Feuille(1, code);
    typeFeuille ancienne = c.d.FeuilleCourante;
    ancienne.IDrencontre = -2;  // an older day's local id
    // Sheet 1 carries the id -2 while the counter written below says -1. Numbering from the
    // counter alone would hand out -2 a second time.
    EcrireFeuille(c.d, ancienne, 1);
    test::FeuilleBuilder(c.d).Feuille(2, code);
    c.d.FeuilleCourante.DATERENCONTRE = "11/10/2025";
    c.d.FeuilleCourante.TITREGENERAL = "Coupe";
    c.d.FeuilleCourante.IDrencontre = -1;
    // Sheet 2 is saved with its date and title because the sheets added for the other matches take
    // their heading from it.
    EnregistrerFeuille(c.d, 2);
    std::filesystem::create_directories(DossierConfig(c.d));
    EcrireCompteurPAPMR(c.d, -1);
    c.d.CheminClasseur = c.racine.path() / "jour.zvq";
  }
  // Reads the sheet back from the tables, so the checks do not depend on the sheet currently open.
  typeFeuille Feuille(int F) {
    typeFeuille f;
    LireFeuille(c.d, F, f);
    return f;
  }
  std::filesystem::path Journee() const { return c.racine.path() / "TALVOtemporaire" / "j1.kprm"; }
};

TEST_F(HorsZuno, TeamChecks) {
  ASSERT_NE(code, 0);
  struct Cas {
    std::vector<std::pair<std::string, std::string>> equipesRangs;  // team number, rank
    std::vector<std::string> clubs;
    std::string attendu;
  };
  // Ranks must use each of 1 to n once, in whatever order, and "rang 1" is read as 1. Two teams
  // are identical when both club and number agree, so club A with teams 1 and 2 passes. The number
  // must be digits alone and at least 1, which refuses "a", "0" and "2b".
  const std::vector<Cas> cas = {
      {{{"1", "1"}, {"2", "2"}, {"3", "2"}}, {"A", "B", "C"}, "Erreur dans ordre poule\rAbandon"},
      {{{"1", "1"}, {"", "2"}, {"3", "3"}},
       {"A", "B", "C"},
       cp("Les équipes n' ont pas été saisies\rAbandon")},
      {{{"1", "1"}, {"2", "2"}, {"3", "3"}},
       {"A", "", "C"},
       cp("Les équipes n' ont pas été saisies\rAbandon")},
      {{{"1", "1"}, {"1", "2"}, {"3", "3"}}, {"A", "A", "C"}, cp("2 équipes sont identiques\rAbandon")},
      {{{"1", "1"}, {"a", "2"}, {"3", "3"}},
       {"A", "B", "C"},
       cp("Le numéro d'équipe doit être un nombre à partir de 1 : a\rAbandon")},
      {{{"1", "1"}, {"0", "2"}, {"3", "3"}},
       {"A", "B", "C"},
       cp("Le numéro d'équipe doit être un nombre à partir de 1 : 0\rAbandon")},
      {{{"1", "1"}, {"2b", "2"}, {"3", "3"}},
       {"A", "B", "C"},
       cp("Le numéro d'équipe doit être un nombre à partir de 1 : 2b\rAbandon")},
      {{{"1", "1"}, {"2", "2"}, {"3", "3"}}, {"A", "A", "C"}, ""},
      {{{"1", "rang 1"}, {"2", "3"}, {"3", "2"}}, {"A", "B", "C"}, ""},
  };
  for (const Cas& k : cas) {
    std::vector<EquipeHorsZuno> e;
    for (size_t i = 0; i < k.clubs.size(); ++i)
      e.push_back({"nom", k.clubs[i], "court", k.equipesRangs[i].first, k.equipesRangs[i].second});
    EXPECT_EQ(VerifierEquipesHorsZuno(e), k.attendu) << k.attendu;
  }
}

TEST_F(HorsZuno, OneSheetPerMatchWithLocalIdsAndTheDayFile) {
  ASSERT_NE(code, 0);
  const JourneeHorsZuno j = ConstruireJourneeHorsZuno(c.d, equipes, 0x00FF00, Journee());
  ASSERT_TRUE(j.faite);
  // Sheet 2 is reused for match 1 and two sheets are added for the others. Sheet 1, from the older
  // day, is not in the list.
  EXPECT_EQ(j.feuilles, (std::vector<int>{2, 3, 4}));
  // -2 is an older sheet's: the ids run on from -3; teams 100c - 100 - k with c = -2
  struct Attendu {
    int F, idRencontre, id1, id2;
    std::string onglet, clubA, clubX;
  };
  // Team ids follow the pool rank: BETA 2 has rank 1 and gets -301, ALPHA 1 has rank 2 and gets
  // -302. Match 3 sets rank 3 against rank 1, hence -303 and -301.
  for (const Attendu& a : {Attendu{2, -3, -301, -302, "BETA 2 / ALPHA 1", "CLUB BETA", "CLUB ALPHA"},
                           Attendu{3, -4, -302, -303, "ALPHA 1 / ALPHA 2", "CLUB ALPHA", "CLUB ALPHA"},
                           Attendu{4, -5, -303, -301, "ALPHA 2 / BETA 2", "CLUB ALPHA", "CLUB BETA"}}) {
    const typeFeuille f = Feuille(a.F);
    EXPECT_EQ(f.IDrencontre, a.idRencontre) << a.F;
    EXPECT_EQ(f.IDequipe1, a.id1) << a.F;
    EXPECT_EQ(f.IDequipe2, a.id2) << a.F;
    EXPECT_EQ(f.LETTRECLUBRECEVANT, "A");
    EXPECT_EQ(f.COULEURonglet, 0x00FF00);
    EXPECT_EQ(f.DATERENCONTRE, "11/10/2025");
    EXPECT_EQ(f.GENREFEUILLE, code);
    EXPECT_EQ(f.PLACEonglet, a.F);
    EXPECT_EQ(f.ONGLET, a.onglet);
    EXPECT_EQ(LireEquipe(c.d, CleEquipe(a.F, 0)).NOMCLUB, a.clubA);
    EXPECT_EQ(LireEquipe(c.d, CleEquipe(a.F, 1)).NOMCLUB, a.clubX);
    EXPECT_EQ(LireEquipe(c.d, CleEquipe(a.F, 1)).LETTRE, "X");
    EXPECT_FALSE(LirePartie(c.d, ClePartie(a.F, 1)).GENRE.empty()) << a.F;
  }
  // the receiving team of match 1 (rank 1: BETA 2) is side A of the sheet just made
  EXPECT_EQ(LireEquipe(c.d, CleEquipe(2, 0)).NUMEROEQUIPE, 2);
  EXPECT_EQ(LireEquipe(c.d, CleEquipe(2, 0)).CLUBCOURT, "BETA");
  // The counter keeps the last match id handed out, not the next free one.
  EXPECT_EQ(LireCompteurPAPMR(c.d), -5);
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 2);

  // the day file holds the teams and the matches tied to the sheets
  TDATA relu(c.racine.path(), c.messages, c.horloge, c.hasard);
  CreerTablesConfiguration(relu);
  std::filesystem::path nom;
  ASSERT_TRUE(ChargerFichierPAPMR(relu, Journee(), nom));
  EXPECT_EQ(relu.IdPAPMRCourant, plan);
  EXPECT_EQ(relu.CDSpapmrEquipes.RowCount(), 3);
  EXPECT_EQ(EntierDe(relu.CDSpapmrEquipes.Get(0, "ID_EQUIPE")), -301);
  int liees = 0;
  // Match n must be tied to id -2 - n, so match 1 to -3 and match 3 to -5. Counting the ties
  // avoids relying on the row order.
  for (int r = 0; r < relu.CDSpapmrOrdre.RowCount(); ++r)
    liees += EntierDe(relu.CDSpapmrOrdre.Get(r, "ID_RENCONTRE_ZUNO")) ==
             -2 - EntierDe(relu.CDSpapmrOrdre.Get(r, "NRO_RENCONTRE"));
  EXPECT_EQ(liees, 3);
  // a first day of two: the pool file for the next one
  EXPECT_TRUE(j.pouleEcrite);
  const IniFile poule(editions::FichierPoulePAPMR(c.d));
  EXPECT_EQ(poule.ReadInteger("PAPMR", "nbEquipes", 0), 3);
  // The numbered sections follow the order in which the teams were given: BETA is second in the
  // list though its rank is 1. The rank is stored apart, in rang_poule.
  EXPECT_EQ(poule.ReadString("EQUIPE2", "nom", ""), "CLUB BETA");
  EXPECT_EQ(poule.ReadString("EQUIPE3", "rang_poule", ""), "3");

  // the next day runs on from the counter
  c.d.FeuilleCourante.IDFEUILLE = 0;
  test::FeuilleBuilder(c.d).Feuille(5, code);
  c.d.CDSpapmr.Set(0, "NRO_JOURNEE", int32_t{2});
  // The file left by the first build is removed, otherwise its absence after the second build
  // would prove nothing.
  std::filesystem::remove(editions::FichierPoulePAPMR(c.d));
  const JourneeHorsZuno j2 = ConstruireJourneeHorsZuno(c.d, equipes, 0xFFFFFF, Journee());
  ASSERT_TRUE(j2.faite);
  EXPECT_EQ(Feuille(5).IDrencontre, -6);
  EXPECT_FALSE(j2.pouleEcrite);  // the last day keeps no pool file
  EXPECT_FALSE(std::filesystem::exists(editions::FichierPoulePAPMR(c.d)));
}

TEST_F(HorsZuno, NothingIsWrittenWithoutRoomOrWithWrongTeams) {
  ASSERT_NE(code, 0);
  // The ranks become 2, 2, 3, so the day is refused before any sheet or file is touched.
  equipes[1].rangPoule = "2";
  EXPECT_FALSE(ConstruireJourneeHorsZuno(c.d, equipes, 0, Journee()).faite);
  EXPECT_EQ(c.messages.shown.at(0).text, "Erreur dans ordre poule\rAbandon");
  equipes[1].rangPoule = "1";
  // Room is counted from the highest sheet number, not from the number of sheets. The binder holds
  // three sheets, but after number 49 there is place for one more and not for two.
  test::FeuilleBuilder(c.d).Feuille(49, code);
  c.messages.shown.clear();
  EXPECT_FALSE(ConstruireJourneeHorsZuno(c.d, equipes, 0, Journee()).faite);
  EXPECT_NE(c.messages.shown.at(0).text.find("50 feuilles"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Journee()));
  EXPECT_EQ(c.d.CDSfeuilles.RowCount(), 3);
  EXPECT_TRUE(PlaceHorsZuno(c.d, 1));
  EXPECT_FALSE(PlaceHorsZuno(c.d, 2));
}

}  // namespace
}  // namespace talvo
