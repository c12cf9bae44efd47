// The results recovery against the stand-in server, its workbooks read back: the standings
// rewritten, each tour's block at its fixed place, earlier tours kept, every pool done.
#include "server/recuperation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/dates.h"
#include "core/tdata.h"
#include "platform/excel/classeur_excel.h"
#include "support/client_central.h"

namespace fs = std::filesystem;
using talvo::cp;
using talvo::test::ClientCentral;

namespace {

const std::string kService = "/mobile/pxml/xml_result_equ.php";

std::string Classement(int equipes) {
  std::string t = "<classement>";
  for (int i = 1; i <= equipes; ++i) {
    // Two ranks hold no digits: team 1's is empty and team 4's is "ex". The workbook must then
    // show 1 for team 1 and 3 for team 4, the rank carried down from the row above.
    const std::string clt = i == 1 ? "" : i == 4 ? "ex" : std::to_string(i);
    t += "<e><clt>" + clt + "</clt><equipe> Equipe " + std::to_string(i) + " </equipe><joue>3</joue><pts>" +
         std::to_string(10 - i) +
         "</pts><vic>2</vic><def>1</def><nul>0</nul><pf>-1</pf><pg>12</pg><pp>6</pp>" + "<numero>0175000" +
         std::to_string(i) + "</numero></e>";
  }
  return t + "</classement>";
}

// The degree sign is written as the single byte 0xB0, its Latin-1 code, so that the title read
// back can be compared with cp("n°").
std::string Match(int tour, const char* a, const char* scoreA, const char* b, const char* lien) {
  return std::string("<r><libelle> Poule A tour n") + "\xB0" + std::to_string(tour) +
         " du 4/10/2025 </libelle><lien>" + lien + "</lien><equa>" + a + "</equa><equb>" + b +
         "</equb><scorea>" + scoreA + "</scorea><scoreb>4</scoreb></r>";
}

struct Recuperation : ClientCentral {
  fs::path saison;
  std::vector<std::string> journal;
  int tour = 1;
  // The 41 is what the D1=41 answers are keyed on. The names hold a space, brackets and an accent,
  // which the folders cannot keep: "Championnat (Paris)" becomes Championnat__Paris_ and
  // "Régionale 1" becomes Regionale_1.
  talvo::ChoixDivision choix{7, 41, "Championnat (Paris)", cp("Régionale 1")};

  void SetUp() override {
    ClientCentral::SetUp();
    saison = c.racine / "TALVOorganisme" / "saison 2025_2026";
    // The phase=2 in this link is what puts the workbooks under PHASE_2. Its "&" are bare, not
    // written as XML entities, and the recovery has to read them so.
    serveur.Repondre(kService + "#D1=41", "<l><r><lien>x=1&phase=2&res=1</lien></r></l>");
    serveur.Repondre(kService + "#action=poule",
                     "<l><p><libelle>Poule A</libelle><lien>cx_poule=11&D1=41</lien></p>"
                     "<p><libelle>Poule B</libelle><lien>cx_poule=12&D1=41</lien></p></l>");
    serveur.Repondre(kService + "#action=classement", Classement(7));
    // A match of tour 2 sits between two of tour 1, and only the title tells them apart. A run for
    // tour 1 must therefore choose by the title: Equipe 1 and Equipe 4 land on rows 3 and 4.
    serveur.Repondre(kService + "#cx_poule=11", "<l>" + Match(1, "Equipe 1", "10", "Equipe 2", "renc=9001") +
                                                    Match(2, "Equipe 3", "x", "Equipe 1", "sans") +
                                                    Match(1, "Equipe 4", "7", "Equipe 5", "renc=9002") +
                                                    "</l>");
    serveur.Repondre(kService + "#cx_poule=12", "<l>" + Match(1, "B1", "5", "B2", "renc=9101") + "</l>");
  }

  // A recovery that must show nothing.
  talvo::IssueRecuperation Recuperer() {
    const talvo::IssueRecuperation r = Lancer();
    for (const std::string& m : Messages()) ADD_FAILURE() << "message: " << m;
    return r;
  }
  // Runs the recovery without judging its messages, for the cases that expect some. The tour is
  // read through the hook, so a test changes it between two calls; the journal keeps growing from
  // one run to the next.
  talvo::IssueRecuperation Lancer() {
    talvo::HotesRecuperation h;
    h.journal = [this](const std::string& t) { journal.push_back(t); };
    h.tour = [this] { return tour; };
    return talvo::RecupererResultats(c.d, *client, "D75", saison, choix, h);
  }

  fs::path Classeur(const char* poule) const {
    return saison / "D75" / "Championnat__Paris_" / "PHASE_2" / "Regionale_1" /
           (std::string("Poule_") + poule) /
           (std::string("resultats_PHASE_2_Regionale_1_Poule_") + poule + ".xlsx");
  }

  // An ASSERT cannot sit in a function that returns a value, hence the EXPECT. After a failed
  // reading the caller still gets a workbook, so the tests assert the number of sheets before they
  // index them.
  talvo::excel::Classeur Relire(const char* poule) const {
    talvo::excel::Classeur x;
    const talvo::Status s = talvo::excel::LireClasseur(Classeur(poule), x);
    EXPECT_TRUE(s) << s.message << " " << Classeur(poule);
    return x;
  }
};

}  // namespace

TEST(Saison, TrenteJuinEtPremierJuillet) {
  EXPECT_EQ(talvo::NomSaison(EncoderDate(2025, 6, 30)), "saison 2024_2025");
  EXPECT_EQ(talvo::NomSaison(EncoderDate(2025, 7, 1)), "saison 2025_2026");
  // With 7 teams a block takes 7 rows: title, headings, 4 match rows (7 / 2 rounded up) and a
  // blank one. Tour 3 starts at 1 + 2 x 7 = 15.
  EXPECT_EQ(talvo::LigneTour(7, 3), 15);
  EXPECT_EQ(talvo::LigneTour(8, 1), 1);
}

TEST(CheminClasseurPoule, DeuxCentDixSeptCaracteresAuPlus) {
  const std::string fin = "resultats_PHASE_1_D_P.xlsx";
  for (const size_t total : {217u, 218u}) {
    // The 26 characters of the name and one separator are taken off. For 217 the folder has 190
    // characters, its leading slash included, and the full name is kept; one more and the short
    // name is expected.
    const size_t dossier = total - fin.size() - 1;
    const fs::path d = "/" + std::string(dossier - 1, 'a');
    const fs::path p = talvo::CheminClasseurPoule(d, 1, "D", "P");
    EXPECT_EQ(p.filename(), total == 217 ? fin : "resultats.xlsx") << total;
  }
}

TEST_F(Recuperation, ToursSuccessifsEtToutesLesPoules) {
  ASSERT_EQ(Recuperer(), talvo::IssueRecuperation::Faite);
  tour = 2;
  ASSERT_EQ(Recuperer(), talvo::IssueRecuperation::Faite);
  tour = 3;
  // The new answer lists tour 3 alone, so the blocks of tours 1 and 2 checked below can only come
  // from the workbook already on disk.
  serveur.Repondre(kService + "#cx_poule=11",
                   "<l>" + Match(3, "Equipe 6", "9", "Equipe 7", "renc=9003") + "</l>");
  ASSERT_EQ(Recuperer(), talvo::IssueRecuperation::Faite);
  const talvo::excel::Classeur x = Relire("A");
  ASSERT_EQ(x.NombreFeuilles(), 2);
  const talvo::excel::Feuille& clt = x.feuilles[0];
  EXPECT_EQ(clt.nom, "Clt");
  EXPECT_EQ(clt.Cellule(1, 12), "Parties perdues");
  // the rank carried when clt holds no digits; numbers as numbers, the club number as text
  EXPECT_EQ(clt.Cellule(2, 1), "1");
  EXPECT_EQ(clt.Cellule(4, 1), "3");
  EXPECT_EQ(clt.Cellule(5, 1), "3");
  EXPECT_EQ(clt.Cellule(2, 2), "01750001");
  EXPECT_EQ(clt.Cellule(2, 3), "Equipe 1");
  EXPECT_EQ(clt.Cellule(2, 9), "");
  EXPECT_EQ(clt.Cellule(2, 10), "-1");
  EXPECT_EQ(clt.Cellule(8, 3), "Equipe 7");
  const talvo::excel::Feuille& res = x.feuilles[1];
  EXPECT_EQ(res.nom, cp("Résultats"));
  // tour 1 at row 1, tour 2 at row 8 (7 teams: 4 match rows + 3), tour 3 at row 15
  EXPECT_EQ(res.Cellule(1, 1), cp("Poule A tour n°1 du 4/10/2025"));
  EXPECT_EQ(res.Cellule(2, 2), cp("Score équipe 1"));
  EXPECT_EQ(res.Cellule(3, 1), "Equipe 1");
  EXPECT_EQ(res.Cellule(3, 2), "10");
  EXPECT_EQ(res.Cellule(3, 5), "9001");
  EXPECT_EQ(res.Cellule(4, 4), "Equipe 5");
  EXPECT_EQ(res.Cellule(8, 1), cp("Poule A tour n°2 du 4/10/2025"));
  EXPECT_EQ(res.Cellule(10, 2), "");   // a score without digits
  EXPECT_EQ(res.Cellule(10, 5), "0");  // a link without digits
  EXPECT_EQ(res.Cellule(15, 1), cp("Poule A tour n°3 du 4/10/2025"));
  EXPECT_EQ(res.Cellule(17, 4), "Equipe 7");
  EXPECT_EQ(res.fusions, (std::vector<talvo::excel::Plage>{{1, 1, 1, 6}, {8, 1, 8, 6}, {15, 1, 15, 6}}));
  // the last pool of the list is done too
  const talvo::excel::Classeur b = Relire("B");
  ASSERT_EQ(b.NombreFeuilles(), 2);
  EXPECT_EQ(b.feuilles[1].Cellule(3, 1), "B1");
  EXPECT_NE(std::find(journal.begin(), journal.end(), cp("Equipe 6 vs Equipe 7 : récupération résultats")),
            journal.end());
  EXPECT_EQ(journal.back(), "");
  EXPECT_EQ(journal[journal.size() - 2], "Fermeture de la connexion au serveur");
}

TEST_F(Recuperation, TourRefaitEnPlace) {
  ASSERT_EQ(Recuperer(), talvo::IssueRecuperation::Faite);
  serveur.Repondre(kService + "#cx_poule=11",
                   "<l>" + Match(1, "Nouvelle", "3", "Autre", "renc=9009") + "</l>");
  ASSERT_EQ(Recuperer(), talvo::IssueRecuperation::Faite);
  const talvo::excel::Classeur x = Relire("A");
  ASSERT_EQ(x.NombreFeuilles(), 2);
  const talvo::excel::Feuille& res = x.feuilles[1];
  EXPECT_EQ(res.Cellule(3, 1), "Nouvelle");
  // Tour 1 had two matches and now has one. The second row of the old block must be blanked, or
  // Equipe 4 would remain under the new match.
  EXPECT_EQ(res.Cellule(4, 1), "");
  EXPECT_EQ(res.fusions.size(), 1u);
}

TEST_F(Recuperation, AbandonEtEchecs) {
  serveur.Repondre(kService + "#D1=41", "<l></l>");
  EXPECT_EQ(Lancer(), talvo::IssueRecuperation::Echec);
  EXPECT_FALSE(fs::exists(saison / "D75"));
  EXPECT_EQ(Messages(), (std::vector<std::string>{cp("Aucune phase trouvée pour cette division.\rAbandon")}));
  // The code becomes a folder name under the season, so "../x" would climb out of it. The list
  // checked next holds this refusal alone, because Messages() empties what it hands over.
  EXPECT_EQ(talvo::RecupererResultats(c.d, *client, "../x", saison, choix, {}),
            talvo::IssueRecuperation::Echec);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Code d'organisme invalide : ../x"}));
  serveur.Repondre(kService + "#D1=41", "<l><r><lien>x=1</lien></r></l>");
  // A tour of 0 gives the recovery up without a message: the folders are already made, but no
  // workbook is written. The link above has no phase number, which leads to PHASE_1.
  tour = 0;
  EXPECT_EQ(Recuperer(), talvo::IssueRecuperation::Abandonnee);
  EXPECT_TRUE(fs::is_directory(saison / "D75" / "Championnat__Paris_" / "PHASE_1" / "Regionale_1"));
  EXPECT_FALSE(fs::exists(Classeur("A")));
}
