/*
 * Renders the printed lists into a preview document and checks the result by text and by position
 * in millimetres. A test fills the tables or the current sheet, calls an Editer function on the
 * shared doc, then reads the pages back with Pages(). Positions are part of the expected result,
 * so a shifted column or a line in the margin fails even when the text is right. The recap grid
 * and the rule lines are also checked as plain data before they are drawn.
 */
#include "editions/listes_imprimees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "core/catalogue.h"
#include "core/feuille_courante.h"
#include "core/tdata.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"
#include "support/pages_pdf.h"

using namespace talvo;
using namespace talvo::editions;

namespace {

struct Listes : ::testing::Test {
  test::Classeur c;
  DocumentApercu doc;
  // Reads doc afresh at each call, so it must come after the Editer call under test.
  std::vector<test::PagePDF> Pages() const { return test::PagesDocument(doc); }
};

}  // namespace

TEST_F(Listes, SheetCodesEachOnceAndEveryLineInsideTheMargin) {
  EditerListeCodesFeuilles(c.d, doc);
  const auto pages = Pages();
  // 62 entries fill 30 lines, then 27, and leave 5 for a third page.
  ASSERT_EQ(c.d.CatalogueFeuilles.size(), 62u);
  // 30 lines from 16 mm on the first page, 27 from 30 mm on the next ones
  ASSERT_EQ(pages.size(), 3u);
  std::map<std::string, int> codes;  // the right-aligned column
  for (const auto& p : pages) {
    EXPECT_TRUE(test::Paysage(p));
    for (const test::MotPDF& m : p.mots) {
      EXPECT_LE(m.y2, p.hauteur - kMargePageMm) << m.texte;
      // A word whose right edge is within 1.5 mm of 270 belongs to the code column. Counting by
      // text makes a code printed twice show up as 2.
      if (std::abs(m.x2 - 270) < 1.5) ++codes[m.texte];
    }
  }
  int avecCode = 0;
  for (const typeFeuilleRencontre& e : c.d.CatalogueFeuilles) {
    // Entries with code 0 are not expected in the code column.
    if (e.code == 0) continue;
    ++avecCode;
    EXPECT_EQ(codes[std::to_string(e.code)], 1) << e.code;
  }
  // Equal sizes prove that the column holds nothing but the catalogue's codes.
  EXPECT_EQ(static_cast<int>(codes.size()), avecCode);
  EXPECT_GE(avecCode, 50);
  EXPECT_TRUE(pages[0].Contient("Liste des codes TALVO"));
  // the 31st line begins the next page at 30 mm
  const auto premier = pages[0].Mot(std::to_string(c.d.CatalogueFeuilles[0].code));
  ASSERT_TRUE(premier);
  EXPECT_NEAR(premier->x2, 270, 1.5);
  // Index 30 is the 31st entry. A line starting at 30 mm has its middle near 32.5 mm.
  const auto suite = pages[1].Mot(std::to_string(c.d.CatalogueFeuilles[30].code));
  ASSERT_TRUE(suite);
  EXPECT_NEAR((suite->y1 + suite->y2) / 2, 32.5, 1.5);
}

TEST_F(Listes, NonPlayingRefereesListShowsTheReceivingTeamFirst) {
  test::FeuilleBuilder(c.d).Feuille(1, 4014, "X");
  ChargerFeuille(c.d, 1);
  c.d.EquipesCourantes[0].CLUBCOURT = "RECEVANT";
  c.d.EquipesCourantes[1].CLUBCOURT = "VISITEUR";
  EditerListeArbitresNonJoueurs(c.d, doc);
  const auto pages = Pages();
  ASSERT_EQ(pages.size(), 1u);
  // The sheet is built with "X", so team 1 is the one expected on the left, whatever its VISITEUR
  // text says.
  const auto visiteur = pages[0].Phrase("VISITEUR"), recevant = pages[0].Phrase("RECEVANT");
  ASSERT_TRUE(visiteur && recevant);
  EXPECT_LT(visiteur->x1, recevant->x1);
  EXPECT_TRUE(pages[0].Contient("LISTE DES ARBITRES NON JOUEURS"));
  EXPECT_TRUE(pages[0].Contient("NOM et Prénom"));
}

TEST_F(Listes, CompositionRecapListsEachKeyAndCountsItsPagesOnEveryPage) {
  for (int F = 1; F <= 5; ++F) test::FeuilleBuilder(c.d).Feuille(F, 59).Joueurs(0).Joueurs(1);
  // The name without its extension is printed in the page heading; the file itself is not written
  // here.
  c.d.CheminClasseur = c.d.Racine / "TALVOclasseur" / "saison.zvq";
  std::vector<std::string> cles;
  // Keys are pushed sheet by sheet with the clubs alternating, so grouping by club has to come
  // from the grid.
  for (int F = 1; F <= 5; ++F)
    for (const char* club : {"01750001", "01750002"})
      cles.push_back(std::string(club) + " " + std::to_string(F));
  const GrilleTextes g = GrilleRecapitulatifCompositions(c.d, cles);
  // One heading row, then ten rows for each of the 5 x 2 keys: 101. Rows 1 to 50 are the first
  // club and row 51 begins the second.
  ASSERT_EQ(g.size(), 1u + 5 * 2 * 10);
  EXPECT_EQ(g[0][1], "NOM_CLUB");
  // club order first: every row of club 01750001 comes before club 01750002
  EXPECT_EQ(g[1][2], "01750001");
  EXPECT_EQ(g[51][2], "01750002");
  EXPECT_EQ(g[51][6], "CLUB RECEVANT");
  EditerRecapitulatifCompositions(c.d, doc, cles);
  const auto pages = Pages();
  ASSERT_EQ(pages.size(), 3u);
  for (const auto& p : pages) {
    EXPECT_TRUE(test::Paysage(p));
    EXPECT_TRUE(p.Contient("(3 pages)"));
    EXPECT_TRUE(p.Contient("Récapitulatif des compositions des équipes"));
    EXPECT_TRUE(p.Contient("saison 09/12/2025"));
    // The page count sits at the top right of each page.
    const auto droite = p.Phrase("(3 pages)");
    EXPECT_GT(droite->x1, 200);
    EXPECT_LT(droite->y1, 13);
  }
}

TEST_F(Listes, CompositionRulesOfAnOrganism) {
  Table& t = c.d.CDSregleCompo;
  // Rules differ only by organism and description. Of the category flags only SENM and VETM are
  // set, so the M line names SEN and VET while the F line is still there with nothing after its
  // colon.
  const auto regle = [&t](const std::string& orga, const std::string& description) {
    const int r = t.AppendRow();
    t.Set(r, "CODEORGA", orga);
    t.Set(r, "DESCRIPTIONREGLE", description);
    t.Set(r, "EMETTEUR", "Ligue");
    t.Set(r, "HEURERENCONTRE", int32_t{20});
    t.Set(r, "MINUTESRENCONTRE", int32_t{5});
    t.Set(r, "RGCATEGORIES", int32_t{1});
    t.Set(r, "SENM", true);
    t.Set(r, "VETM", true);
    return r;
  };
  regle("L08", "Regionale 1");
  regle("L09", "Autre");
  const std::vector<LigneRegle> l = LignesReglesComposition(c.d, "L08");
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0].texte, "Regionale 1 par Ligue");
  EXPECT_TRUE(l[0].gras);
  const auto contient = [&l](const std::string& t) {
    return std::any_of(l.begin(), l.end(), [&](const LigneRegle& x) { return x.texte == t; });
  };
  EXPECT_TRUE(contient(cp("catégories autorisées M : SEN; VET; ")));
  EXPECT_TRUE(contient(cp("catégories autorisées F : ")));
  EditerReglesComposition(c.d, doc, "L08");
  const auto pages = Pages();
  ASSERT_EQ(pages.size(), 1u);
  // Hour 20 and minute 5 are joined with the minutes padded to two digits.
  EXPECT_TRUE(pages[0].Contient("heure théorique de la rencontre : 20H05"));
  EXPECT_FALSE(pages[0].Contient("Autre par Ligue"));
  // An organism that no rule names raises no error, and doc still holds one page afterwards.
  EditerReglesComposition(c.d, doc, "Z99");
  EXPECT_EQ(Pages().size(), 1u);
}

TEST_F(Listes, ExpenseSheetGivesTheUpperCopyToTheReceivingTeam) {
  test::FeuilleBuilder(c.d).Feuille(1, 4014, "X");
  ChargerFeuille(c.d, 1);
  c.d.FeuilleCourante.NIVEAURENCONTRE = cp("Régional");
  c.d.FeuilleCourante.DATERENCONTRE = "05/10/2025 20:00";
  dessin::TextesFrais t;
  t.Evacation = "30";
  t.Etotal = "42,50";
  t.EtotalL = "21,25";
  t.EtotalV = "21,25";
  EditerFeuilleDeFrais(c.d, doc, t);
  const auto pages = Pages();
  ASSERT_EQ(pages.size(), 1u);
  const test::PagePDF& p = pages[0];
  const auto haut = p.Phrase("Rencontre : CLUB VISITEUR 1 / CLUB RECEVANT 1");
  ASSERT_TRUE(haut);
  // 148 is about half the 297 mm of an A4 page, so this text belongs to the upper copy.
  EXPECT_LT(haut->y1, 148);
  // Once in each of the two copies. The level "Régional" is printed in its plural form.
  EXPECT_EQ(p.Compte("FRAIS"), 2);
  EXPECT_EQ(p.Compte("Régionales"), 2);
  EXPECT_TRUE(p.Contient("Date: 05/10/2025"));
  EXPECT_FALSE(p.Contient("20:00"));
  const auto associations = p.Phrase("Association : CLUB VISITEUR 1");
  ASSERT_TRUE(associations);
  EXPECT_LT(associations->y1, 148);
  // An empty level falls back on the title; one without a wording of its own is put after
  // "Division".
  EXPECT_EQ(NiveauFeuilleDeFrais("", "TITRE"), "TITRE");
  EXPECT_EQ(NiveauFeuilleDeFrais("Zone", "T"), "Division Zone");
}
