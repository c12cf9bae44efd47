/*
 * Draws the documents of a day plan and checks what lands on their pages. Each test starts from a
 * fresh plan built by its fixture, changes the tables, the current sheet or an ini file, then
 * calls the drawing functions on a DocumentApercu. Results are checked on the document itself
 * (page count, orientation, copies, header, recorded texts) or, where placement matters, on the
 * PDF it prints, read back page by page. Input has to be in place before the drawing call that
 * reads it.
 */
#include "editions/papmr_documents.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/feuille_courante.h"
#include "core/tables_configuration.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "support/journee_plan.h"
#include "support/pages_pdf.h"

using namespace talvo;
using namespace talvo::editions;

namespace {

// Counts the operations whose whole text equals t, each match adding 1; a text that merely
// contains t adds nothing. Expecting 1 therefore also catches a text drawn twice.
int Textes(const DocumentApercu& doc, int page, const std::string& t) {
  int n = 0;
  for (const dessin::Operation& o : doc.OperationsPage(page)) n += o.texte == t;
  return n;
}

struct DocumentsPlan : ::testing::Test, test::JourneePlan {};

TEST_F(DocumentsPlan, RoadSheetIsALandscapeGridUnderTheMatchHeader) {
  typeFeuille& f = c.d.FeuilleCourante;
  f.TITREGENERAL = "Coupe";
  f.DIVISIONRENCONTRE = "R1";
  f.POULERENCONTRE = "P2";
  f.DATERENCONTRE = "05/10/2025";
  const GrilleTextes g{
      {cp("N°"), "Tour", "Table", "heure", "Equipes", "Joueur 1", "Joueur 2", "Arbitre"},
      {"1", "1", "2", "14h05", "ALPHA 1 / BETA 2", "DUPONT Jean", "MARTIN Paul", "LEROY Anne"}};
  DocumentApercu doc;
  EditerFeuilleDeRoutePAPMR(c.d, doc, g);
  ASSERT_EQ(doc.NombrePages(), 1);
  EXPECT_TRUE(doc.Paysage());
  EXPECT_EQ(doc.copies, 1);
  const auto pages = test::PagesDocument(doc);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_GT(pages[0].largeur, pages[0].hauteur);
  EXPECT_TRUE(pages[0].Contient("Coupe / R1 / P2 / 05/10/2025"));
  const auto arbitre = pages[0].Phrase("LEROY Anne");
  ASSERT_TRUE(arbitre);
  EXPECT_GT(arbitre->y1, 22);
  EXPECT_TRUE(pages[0].Contient("ALPHA 1 / BETA 2"));
}

TEST_F(DocumentsPlan, RecapCopiesOnePerTeamAndOneMore) {
  c.d.CDSpapmr.Set(0, "NB_EQUIPES", int32_t{6});
  Cadre(1, 1, 1, 1, 1);
  c.d.CheminClasseur = c.racine.path() / "journee.zvq";
  DocumentApercu doc;
  EditerRecapitulatifArbitragesPAPMR(c.d, doc, {{"Arbitre", "nb arbitrages"}, {"X", "1"}},
                                     c.racine.path() / "TALVOtemporaire" / "jour.kprm");
  EXPECT_EQ(doc.copies, 7);
  EXPECT_EQ(doc.entete.gauche, "journee.zvq");
  EXPECT_EQ(doc.entete.droite, "jour.kprm");
  c.d.CDSpapmrElem.Set(0, "ID_PAPMR", int32_t{kPlan + 5});  // a plan that is not in the base
  c.d.IdPAPMRCourant = kPlan + 5;
  // The id now matches no plan, so there is no team count to add to and the copies fall from 7 (6
  // teams + 1) to 1 in the same document.
  EditerRecapitulatifArbitragesPAPMR(c.d, doc, {{"Arbitre", "nb arbitrages"}}, {});
  EXPECT_EQ(doc.copies, 1);
}

TEST_F(DocumentsPlan, CompositionSheetsFollowTheTeamIdsAsTexts) {
  // teams 9, 10 and 11 on sheets 1 and 2 only; the plan says five teams
  c.d.CDSpapmr.Set(0, "NB_EQUIPES", int32_t{5});
  // Indexed by F - 1: sheet 1 gets teams 9 and 10, sheet 2 gets teams 10 and 11, so team 10 is in
  // two matches.
  const std::pair<int, int> ids[] = {{9, 10}, {10, 11}};
  for (int F = 1; F <= 2; ++F) {
    typeFeuille f;
    LireFeuille(c.d, F, f);
    f.IDequipe1 = ids[F - 1].first;
    f.IDequipe2 = ids[F - 1].second;
    EcrireFeuille(c.d, f, F);
  }
  for (int F = 3; F <= 6; ++F) c.d.CDSpapmrOrdre.Set(F - 1, "ID_RENCONTRE_ZUNO", int32_t{900 + F});
  c.d.CDSpapmrOrdre.Set(1, "ID_RENCONTRE_ZUNO", int32_t{506});  // match 2 on sheet 2
  // team 10 is side A of sheet 2 (found first), team 11 side X of sheet 2, team 9 side A of sheet 1
  for (auto [F, cote, libelle] : {std::tuple{1, 0, "EQUIPE NEUF 1"},
                                  {1, 1, "EQUIPE DIX 1"},
                                  {2, 0, "EQUIPE DIX 1"},
                                  {2, 1, "EQUIPE ONZE 1"}}) {
    typeEquipe e = LireEquipe(c.d, CleEquipe(F, cote));
    e.LIBELLE = libelle;
    EcrireEquipe(c.d, e, CleEquipe(F, cote));
  }
  // A sheet other than 1 and 2 is made current, so the check on IDFEUILLE below shows that drawing
  // the slips leaves the current sheet in place.
  ChargerFeuille(c.d, 4);
  TcompoJoueurs compo(c.d);
  DocumentApercu doc;
  EditerFichesCompoPAPMR(c.d, compo, doc);
  // Compared as texts, "10" and "11" come before "9": teams 10 and 11 share the first page, one in
  // each half, and team 9 goes to the second.
  ASSERT_EQ(doc.NombrePages(), 2);
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 4);
  const auto pages = test::PagesDocument(doc);
  ASSERT_EQ(pages.size(), 2u);
  const auto dix = pages[0].Phrase("EQUIPE DIX 1"), onze = pages[0].Phrase("EQUIPE ONZE 1");
  ASSERT_TRUE(dix && onze);
  EXPECT_LT(dix->y1, 150);
  EXPECT_GT(onze->y1, 150);
  EXPECT_TRUE(pages[1].Contient("EQUIPE NEUF 1"));
  EXPECT_FALSE(pages[0].Contient("Lettre"));
  EXPECT_TRUE(pages[0].Contient("double 1 (*)"));
}

TEST_F(DocumentsPlan, PoolSheetIsShownOnceThenItsFileIsGone) {
  // FichierPoulePAPMR gives the place the drawing function reads, so the test writes its ini file
  // there after making the folder.
  const std::filesystem::path chemin = FichierPoulePAPMR(c.d);
  std::filesystem::create_directories(chemin.parent_path());
  IniFile ini(chemin);
  ini.WriteString("PAPMR", "date", "05/10/2025");
  ini.WriteString("PAPMR", "fichier", "jour.kprm");
  ini.WriteInteger("PAPMR", "id", 12);
  ini.WriteInteger("PAPMR", "nbEquipes", 2);
  ini.WriteString("EQUIPE1", "nom", "CLUB ALPHA");
  ini.WriteString("EQUIPE2", "nom", "CLUB BETA");
  ini.WriteString("EQUIPE2", "rang_poule", "1");
  DocumentApercu doc;
  EditerPoulePAPMR(c.d, doc, 2);
  EXPECT_EQ(doc.copies, 2);
  EXPECT_EQ(Textes(doc, 1, cp("POULE PAPMR à conserver")), 1);
  EXPECT_EQ(Textes(doc, 1, "ID PAPMR : 12"), 1);
  EXPECT_EQ(Textes(doc, 1, "Equipe : CLUB BETA"), 1);
  EXPECT_EQ(Textes(doc, 1, "Rang poule : 1"), 1);
  EXPECT_FALSE(std::filesystem::exists(chemin));
  // The first call removed the file, so this one draws a page with a single operation; the texts
  // of the first call are not left in the document.
  EditerPoulePAPMR(c.d, doc, 1);
  EXPECT_EQ(doc.OperationsPage(1).size(), 1u);
}

TEST_F(DocumentsPlan, PlanTablesAsDataGrids) {
  Cadre(1, 1, 1, 1, 1);
  Cadre(2, 1, 2, 0, 0);
  DocumentApercu doc;
  EditerOrdresEtCadresPAPMR(c.d, doc);
  ASSERT_EQ(doc.NombrePages(), 2);
  EXPECT_FALSE(doc.Paysage());
  EXPECT_EQ(Textes(doc, 1, "ID_RECOIT_ZUNO"), 1);
  EXPECT_EQ(Textes(doc, 2, "ARBEXT_NOM"), 1);
  EXPECT_EQ(Textes(doc, 1, "506"), 1);
  const GrilleTextes g = GrilleDeTablePAPMR(c.d.CDSpapmrOrdre, "NRO_RENCONTRE");
  // One row of column titles and six matches make 7 rows; column 2 goes from 1 in the first data
  // row to 6 in the last, in the order of NRO_RENCONTRE.
  ASSERT_EQ(g.size(), 7u);
  EXPECT_EQ(g[1][2], "1");
  EXPECT_EQ(g[6][2], "6");
  EditerConstructionPAPMR(c.d, doc);
  EXPECT_EQ(Textes(doc, 1, "ARBITRETAG"), 1);
  EditerListePAPMR(c.d, doc, {{"Code", "Equipes"}, {"4014", "4"}});
  EXPECT_TRUE(doc.Paysage());
  EXPECT_EQ(doc.entete.centre, "Liste des PAPMR");
}

}  // namespace
