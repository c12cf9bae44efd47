/*
 * Saves a binder with two sheets of different formats and reloads it into a second Classeur that
 * has its own tables, so what is compared can only come from the file. Loading sheet 2 and then
 * sheet 1 covers header, teams, players, games, refereeing plan and scores.
 */
#include <gtest/gtest.h>

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/lettres.h"
#include "core/parties.h"
#include "core/tdata.h"
#include "support/feuille_builder.h"

namespace {

using talvo::test::Classeur;
using talvo::test::FeuilleBuilder;

// A sheet built and saved, then read back from the binder file into fresh tables, is the same sheet.
TEST(FeuilleClasseur, UneFeuilleSurvitAuFichierDuClasseur) {
  Classeur c;
  TDATA& d = c.d;
  FeuilleBuilder(d).Feuille(1, 205).Joueurs(0).Joueurs(1).Affecter().Score(3, {"5", "-9", "11"}, 1, 0);
  FeuilleBuilder(d)
      .Feuille(2, 4014, "X")
      .Joueurs(0)
      .Joueurs(1)
      .Doubles(0, "AB", "CD")
      .Doubles(1, "WX", "YZ")
      .Affecter();
  // These values exist only in FeuilleCourante until EnregistrerFeuille copies them into the
  // tables, which must happen before EnregistrerClasseur writes the file.
  d.FeuilleCourante.DATELIVE = std::string(40, 'd');
  d.FeuilleCourante.PASSLIVE = std::string(50, 'p');
  EnregistrerFeuille(d, 2);
  ConstruirePlanArbitrage(d, PLAN_PARTAGE_NOMS);
  d.CheminClasseur = (c.racine / "essai.zvq").string();
  ASSERT_TRUE(EnregistrerClasseur(d));

  Classeur relu;
  relu.d.CheminClasseur = d.CheminClasseur;
  ASSERT_TRUE(ChargerClasseur(relu.d));
  ChargerFeuille(relu.d, 2);
  EXPECT_EQ(relu.d.FeuilleCourante.GENREFEUILLE, 4014);
  EXPECT_EQ(relu.d.FeuilleCourante.LETTRECLUBRECEVANT, "X");
  EXPECT_EQ(relu.d.FeuilleCourante.DATELIVE, std::string(40, 'd'));
  EXPECT_EQ(relu.d.FeuilleCourante.PASSLIVE, std::string(50, 'p'));
  EXPECT_EQ(relu.d.EquipesCourantes[1].DOUBLE2, "YZ");
  // Slot 13 is side 1 * 10 + rank 4 - 1, the same player that letter "Z" finds below.
  EXPECT_EQ(relu.d.JoueursCourants[13].NOM, "NOMX4");
  EXPECT_EQ(NomJoueurLettre(relu.d, 2, 4014, "Z"), "NOMX4  Prenom X4");
  // The pair "AB" makes B the partner: 200 + 1.
  EXPECT_EQ(LirePartie(relu.d, ClePartie(2, 9)).IDJOUEURDBLA, 201);
  EXPECT_EQ(LirePAP(relu.d, ClePartie(2, 1)).Arbitre, LirePAP(d, ClePartie(2, 1)).Arbitre);
  ChargerFeuille(relu.d, 1);
  EXPECT_EQ(relu.d.ScoresCourants[2].SCORE1, "-9");
  EXPECT_EQ(relu.d.ScoresCourants[2].POINTSA, 1);
  EXPECT_EQ(LireScore(relu.d, ClePartie(1, 3)).SCORE2, "11");
  EXPECT_EQ(IdFeuilleOnglet(relu.d, 2), 2);
}

}  // namespace
