// The referee card's rules and the custom refereeing plans file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/fichiers_config.h"
#include "core/tables_configuration.h"
#include "platform/cp1252.h"
#include "refereeing/fiche_arbitre.h"
#include "refereeing/plans_personnalises.h"
#include "support/feuille_builder.h"
#include "support/recherche_hors_ligne.h"

namespace {

using talvo::ChampsFiche;
using talvo::cp;

// The save checks, in their order: the first that applies is the one said.
TEST(FicheArbitre, RefusDansLOrdre) {
  talvo::test::Classeur c;
  struct Cas {
    ChampsFiche champs;
    const char* refus;  // nullptr: accepted
  };
  const Cas cas[] = {
      {{"", "", "", 0, 0, 1}, "Un arbitre du verso doit avoir un grade.\rAbandon"},
      {{"", "", "", 2, 0, 1}, "Un arbitre du verso doit avoir une licence.\rAbandon"},
      {{"", "", "", 3, 0, 0}, "Un arbitre gradé doit avoir une licence.\rAbandon"},
      {{"", "", "12", 3, 0, 0}, "Un arbitre doit avoir un nom.\rAbandon"},
      {{"DUPONT", " ", "12", 3, 0, 0}, "Un arbitre doit avoir un prénom.\rAbandon"},
      {{"DUPONT", "jean", "", 0, 2, 0}, nullptr},
  };
  for (const Cas& k : cas) {
    c.messages.shown.clear();
    EXPECT_EQ(talvo::ControlerFiche(c.d, k.champs), k.refus == nullptr);
    if (k.refus) {
      ASSERT_EQ(c.messages.shown.size(), 1u);
      EXPECT_EQ(c.messages.shown[0].text, cp(k.refus));
    }
  }
}

// A new card starts "sans", "sans", "non"; the grade drives the back; a saved new card appends a
// cleaned entry, an edited one keeps what was typed.
TEST(FicheArbitre, GradesVersoEtEnregistrement) {
  ChampsFiche c = talvo::ChampsNouvelleFiche();
  EXPECT_EQ(c.grade, 0);
  EXPECT_EQ(c.gradeJA, 0);
  EXPECT_EQ(c.verso, 0);
  talvo::ChoisirGrade(c, 2);  // "AR"
  EXPECT_EQ(c.verso, 1);
  talvo::ChoisirGrade(c, 0);
  EXPECT_EQ(c.verso, 0);
  std::vector<typeArbitre> l;
  talvo::EnregistrerFiche(l, -1, {" dupont ", "jean-luc", " 123 ", 3, 5, 1});
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].NOM, "DUPONT");
  EXPECT_EQ(l[0].NUMLICENCE, "123");
  EXPECT_EQ(l[0].GRADE, "AN");
  EXPECT_EQ(l[0].GRADEJA, "JAI");
  EXPECT_EQ(l[0].VERSO, 1);
  EXPECT_EQ(l[0].IDARBITRE, -1);
  talvo::EnregistrerFiche(l, 0, {"durand", "luc", "9", 0, 0, -1});
  EXPECT_EQ(l[0].NOM, "durand");
  EXPECT_EQ(l[0].VERSO, 1);  // a player's card has no back choice
  typeArbitre a;
  a.GRADE = "XX";
  a.GRADEJA = "JA3";
  a.VERSO = -1;
  const ChampsFiche e = talvo::ChampsDeLEntree(a);
  EXPECT_EQ(e.grade, 0);
  EXPECT_EQ(e.gradeJA, 3);
  EXPECT_EQ(e.verso, -1);
}

// A doubled apostrophe of the registered licensees comes back single.
TEST(FicheArbitre, LicenceDesInscrits) {
  talvo::test::Classeur c;
  talvo::Table& t = c.d.CDSinscrits;
  const int r = t.AppendRow();
  t.Set(r, "NUMEROLICENCE", talvo::Value(std::string("345")));
  t.Set(r, "NOM", talvo::Value(std::string("d''arc")));
  t.Set(r, "PRENOM", talvo::Value(std::string("jeanne")));
  t.Set(r, "ARB", talvo::Value(std::string("AC ")));
  t.Set(r, "JA", talvo::Value(std::string("ZZZ")));
  ChampsFiche f;
  f.licence = " 345 ";
  ASSERT_TRUE(talvo::RechercherLicenceFiche(c.d, f, talvo::test::RechercheHorsLigne(c.d)));
  EXPECT_EQ(f.nom, "D'ARC");
  EXPECT_EQ(f.prenom, "Jeanne");
  EXPECT_EQ(f.grade, 1);
  EXPECT_EQ(f.gradeJA, 0);
  f.licence = "999";
  EXPECT_FALSE(talvo::RechercherLicenceFiche(c.d, f, talvo::test::RechercheHorsLigne(c.d)));
  EXPECT_TRUE(c.messages.Contient(cp("Le JA n'a pas été trouvé dans les licenciés du classeur,")));
}

// First use creates the file; a click selects one plan alone; reopening selects the first again.
TEST(PlansPersonnalises, FichierEtSelection) {
  talvo::test::Classeur c;
  CreerTablesConfiguration(c.d);
  std::filesystem::create_directories(talvo::DossierConfig(c.d));
  talvo::OuvrirPlansPersonnalises(c.d);
  EXPECT_TRUE(std::filesystem::exists(talvo::DossierConfig(c.d) / "planArbitrage.kcfg"));
  talvo::CliquerPlan(c.d, 0);
  EXPECT_TRUE(c.messages.Contient("Il n'existe aucune fiche !"));
  talvo::Table& t = c.d.CDSarbitrageCfg;
  for (int k = 0; k < 3; ++k) t.AppendRow();
  ASSERT_TRUE(talvo::EnregistrerPlansPersonnalises(c.d));
  talvo::CliquerPlan(c.d, 1);
  EXPECT_FALSE(talvo::PlanChoisi(c.d, 0));
  EXPECT_TRUE(talvo::PlanChoisi(c.d, 1));
  talvo::OuvrirPlansPersonnalises(c.d);
  EXPECT_TRUE(talvo::PlanChoisi(c.d, 0));
  EXPECT_FALSE(talvo::PlanChoisi(c.d, 1));
  // a damaged file is said and the plans in memory kept
  std::ofstream(talvo::DossierConfig(c.d) / "planArbitrage.kcfg", std::ios::trunc) << "abc";
  c.messages.shown.clear();
  talvo::OuvrirPlansPersonnalises(c.d);
  EXPECT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(t.RowCount(), 3);
}

TEST(PlansPersonnalises, LibellesEtLettres) {
  EXPECT_EQ(talvo::LibellesPartiesPlan(4014).size(), 14u);
  EXPECT_EQ(talvo::LibellesPartiesPlan(4014)[0], "1   A - W");
  EXPECT_EQ(talvo::LibellesPartiesPlan(8009).size(), 20u);
  EXPECT_EQ(talvo::LettresPlan("b1 c"), "BC");
  EXPECT_EQ(talvo::LettresPlan("abcdefg"), "ABCDE");
}

}  // namespace
