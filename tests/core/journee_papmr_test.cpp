#include "core/journee_papmr.h"

#include <gtest/gtest.h>

#include "core/tables_configuration.h"
#include "support/feuille_builder.h"

namespace talvo {
namespace {

// A plan 7 of three teams: match 1 team 1 receives team 2 (sheet 1, server match 501), match 2
// team 3 receives team 1 (sheet 2, 502); team 3's first match has no sheet in the binder.
struct JourneePlan : ::testing::Test {
  test::Classeur c;
  JourneePlan() {
    CreerTablesConfiguration(c.d);
    c.d.IdPAPMRCourant = 7;
    for (int F : {1, 2}) {
      test::FeuilleBuilder(c.d).Feuille(F, 4014).Joueurs(0).Joueurs(1);
      c.d.CDSfeuilles.Set(c.d.CDSfeuilles.FindRow("IDFEUILLE", int32_t{F}), "IDrencontre", int32_t{500 + F});
    }
    // a row of another plan first: it must not be taken
    Ordre(3, 1, 1, 2, 999, 11, 12);
    Ordre(7, 2, 3, 1, 502, 13, 11);
    Ordre(7, 1, 1, 2, 501, 11, 12);
    Ordre(7, 3, 3, 2, 777, 13, 12);
    for (auto [n, id] : {std::pair{1, 11}, {2, 12}, {3, 13}, {4, 0}})
      c.d.CDSpapmrEquipes.AppendRow({int32_t{0}, int32_t{7}, int32_t{n}, int32_t{id}});
  }
  void Ordre(int plan, int n, int r, int dep, int zuno, int idR, int idD) {
    c.d.CDSpapmrOrdre.AppendRow({int32_t{0}, int32_t{plan}, int32_t{n}, int32_t{r}, int32_t{dep},
                                 int32_t{zuno}, int32_t{idR}, int32_t{idD}});
  }
};

TEST_F(JourneePlan, SheetsAndPlayersOfPlanTeams) {
  EXPECT_EQ(FeuilleRencontrePAPMR(c.d, 1), 1);
  EXPECT_EQ(FeuilleRencontrePAPMR(c.d, 2), 2);
  EXPECT_EQ(FeuilleRencontrePAPMR(c.d, 3), 0);  // its sheet is missing
  EXPECT_EQ(FeuilleRencontrePAPMR(c.d, 9), 0);

  struct Cas {
    int equipe, rang;
    std::string nom;
  };
  // team 1 receives in match 1 (side A of sheet 1), team 2 only visits (side X of sheet 1),
  // team 3 receives first in match 2 (sheet 2); team 4 is not taken
  for (const Cas& k :
       {Cas{1, 2, "NOMA2"}, Cas{2, 1, "NOMX1"}, Cas{3, 3, "NOMA3"}, Cas{4, 1, ""}, Cas{9, 1, ""}})
    EXPECT_EQ(LireJoueurEquipePAPMR(c.d, k.equipe, k.rang).NOM, k.nom) << k.equipe;

  EXPECT_EQ(LibelleArbitrePAPMR(c.d, 2, 1, "", ""), "NOMX1 Prenom X1");
  EXPECT_EQ(LibelleArbitrePAPMR(c.d, 4, 2, "", ""), "Eq4 J2");
  EXPECT_EQ(LibelleArbitrePAPMR(c.d, 0, 0, "DUPONT", "Jean"), "DUPONT Jean");
  EXPECT_EQ(LibelleArbitrePAPMR(c.d, 0, 0, "", ""), "");
}

}  // namespace
}  // namespace talvo
