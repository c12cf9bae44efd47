// Values and drawing rules of the detailed and simplified match frames, and their placing.
#include "displays/cadres_rencontre.h"

#include <gtest/gtest.h>

#include "core/accesseurs.h"
#include "core/feuille_courante.h"
#include "displays/ecrans_fixture.h"

namespace talvo {
namespace {

using test::ClasseurEcrans;
using test::FeuilleBuilder;

// A frame for the sheet at that place, with 14 games and on the left side (RGes 0). The number of
// sets is the number needed to win: 3 gives five set columns, 4 gives seven.
CadreEcran Cadre(int place, int sets = 3, int couleur = 0x445566) {
  CadreEcran c;
  c.IDfeuille = place;
  c.NBparties = 14;
  c.NBsets = sets;
  c.CouleurCadre = couleur;
  c.RGes = 0;
  return c;
}

TEST(CadreDetaille, AvantLesCompositionsSeulsCouleurEtNumerosDeSets) {
  ClasseurEcrans c;
  c.Feuilles(1, false);
  // The score is stored before the line-ups exist, so the empty cell checked below comes from the
  // missing names and not from a missing score.
  FeuilleBuilder(c.d).Sur(1).Score(1, {"5", "7", "9"}, 1, 0);
  ValeursCadreDetaille v;
  RemplirCadreDetaille(c.d, ConfigEcran{}, Cadre(1), v);
  EXPECT_EQ(v.couleur, 0x445566u);
  EXPECT_TRUE(v.libelleA.empty());
  // Row 0 is the header and row n is game n; columns start at 0 with the first set.
  EXPECT_EQ(TexteCellule(v, 1, 0), "");
  EXPECT_EQ(TexteCellule(v, 0, 0), "1");
  // Three winning sets need five columns at most, so the sixth has no number.
  EXPECT_EQ(TexteCellule(v, 0, 5), "");
  // once both line-ups are named, the tab colour replaces the frame's
  FeuilleBuilder(c.d).Sur(1).Joueurs(0).Joueurs(1).Affecter();
  c.d.FeuilleCourante.COULEURonglet = 0x00AA00;
  RemplirCadreDetaille(c.d, ConfigEcran{}, Cadre(1), v);
  EXPECT_EQ(v.couleur, 0x00AA00u);
  EXPECT_EQ(TexteCellule(v, 1, 0), "5");
}

TEST(CadreDetaille, ValeursDesParties) {
  ClasseurEcrans c;
  c.Feuilles(1);
  // game 1: A (610 monthly points) beats W (611), a perf; game 3: Y (631) beats C (630), none
  FeuilleBuilder(c.d).Sur(1).Score(1, {"5", "7", "9", "-1", "-1", "-1", "-1"}, 1, 0);
  FeuilleBuilder(c.d).Sur(1).Score(3, {"-5", "-7", "-9"}, 0, 1);
  FeuilleBuilder(c.d).Sur(1).Score(9, {"5", "0", "9"}, 1, 0);  // a double
  ChargerFeuille(c.d, 1);
  ConfigEcran cfg;
  cfg.vainqueurEnGras = 0;
  cfg.entete = 0;
  cfg.victoire = 1;
  ValeursCadreDetaille v;
  RemplirCadreDetaille(c.d, cfg, Cadre(1, 4), v);
  EXPECT_EQ(v.libelleA, "CLUB RECEVANT 1 ()");
  // Games 1 and 9 go to A and game 3 to X, which makes 2 to 1.
  EXPECT_EQ(v.scoreA, "2");
  EXPECT_EQ(v.scoreX, "1");
  EXPECT_EQ(TexteCellule(v, 0, 6), "7");
  EXPECT_EQ(TexteCellule(v, 1, 2), "9");
  EXPECT_EQ(TexteCellule(v, 1, 3), "");
  // A set of 0 points is a real score and must show as "0", not as an empty cell.
  EXPECT_EQ(TexteCellule(v, 9, 1), "0");
  EXPECT_EQ(TexteCellule(v, 2, 8), "");
  EXPECT_EQ(TexteCellule(v, 1, 7).substr(0, 3), "   ");
  EXPECT_EQ(v.lignes[0].perf, 1);
  EXPECT_EQ(v.lignes[2].perf, 0);
  // Game 9 is a double, and a double counts no perf.
  EXPECT_EQ(v.lignes[8].perf, 0);
  // drawing: winner's points shaded, loser's white, perf yellow, winner's label bold
  const uint32_t fond = 0xF0F0F0;
  // After the set columns, 7 and 8 hold A's label and points, 9 and 10 hold X's points and label.
  // A wins game 1, so column 8 is shaded; X wins game 3, so column 9 is.
  EXPECT_EQ(StyleCelluleCadre(v, 1, 8, fond).fond, kBleuGris);
  EXPECT_EQ(StyleCelluleCadre(v, 1, 9, fond).fond, 0xFFFFFFu);
  EXPECT_EQ(StyleCelluleCadre(v, 3, 9, fond).fond, kBleuGris);
  // Colours keep blue in the high byte and red in the low one: 0x80FFFF is the yellow named above,
  // and 0x0000FF is red.
  EXPECT_EQ(StyleCelluleCadre(v, 1, 7, fond).fond, 0x80FFFFu);
  EXPECT_TRUE(StyleCelluleCadre(v, 1, 7, fond).gras);
  EXPECT_FALSE(StyleCelluleCadre(v, 1, 10, fond).gras);
  EXPECT_TRUE(StyleCelluleCadre(v, 3, 10, fond).gras);
  // Game 2 has no score, so its cells keep the background passed in.
  EXPECT_EQ(StyleCelluleCadre(v, 2, 8, fond).fond, fond);
  EXPECT_EQ(StyleCelluleCadre(v, 0, 8, fond).texte, 0x0000FFu);
  EXPECT_EQ(StyleCelluleCadre(v, 0, 7, fond).texte, 0x663300u);
  EXPECT_FALSE(StyleCelluleCadre(v, 0, 3, fond).gras);
  // The setting works the other way round from its name: 0 puts the winner in bold, 1 does not.
  cfg.vainqueurEnGras = 1;
  RemplirCadreDetaille(c.d, cfg, Cadre(1, 4), v);
  EXPECT_FALSE(StyleCelluleCadre(v, 1, 7, fond).gras);
  // an erased game empties its row
  EcrireScore(c.d, typeScore{}, ClePartie(1, 1));
  // v holds copies of the values, so it has to be filled again before a change in the sheet shows.
  RemplirCadreDetaille(c.d, cfg, Cadre(1, 4), v);
  EXPECT_EQ(TexteCellule(v, 1, 0), "");
  EXPECT_EQ(v.lignes[0].perf, 0);
}

TEST(CadreDetaille, LargeursDesColonnes) {
  // With three winning sets the sixth set column is kept at width 0, so the column numbers stay
  // the same for both formats. The label columns checked are 138 wide in both frames.
  const auto cinq = LargeursColonnes(400, 3);
  EXPECT_EQ(cinq[0], 18);
  EXPECT_EQ(cinq[5], 0);
  EXPECT_EQ(cinq[7], 138);
  const auto sept = LargeursColonnes(440, 4);
  EXPECT_EQ(sept[6], 18);
  EXPECT_EQ(sept[10], 138);
}

TEST(CadreSimplifie, Boites) {
  // The same three games, 2 to 1, are shown under different settings. victoire 0 gives 0 to 0 and
  // victoire 1 gives 2 to 1; AScouleur 1 takes the frame's colour and 0 takes kBleuGris.
  struct Cas {
    int entete, victoire, AScouleur;
    const char* lettre;
    const char *nomA, *nroA, *scoreA, *nomX, *scoreX;
    uint32_t couleur;
  };
  const Cas cas[] = {
      {0, 0, 1, "A", "CLUB RECEVANT", "1", "0", "CLUB VISITEUR", "0", 0x445566},
      // the short names: the sheet's teams have none, their club names then
      {1, 1, 0, "A", "CLUB RECEVANT", "1", "2", "CLUB VISITEUR", "1", kBleuGris},
      // with the tab caption the number label takes no height
      {2, 1, 1, "A", "Paris", "1", "2", "Lyon", "1", 0x445566},
      {2, 1, 1, "X", "Lyon", "1", "2", "Paris", "1", 0x445566},
  };
  for (const Cas& x : cas) {
    ClasseurEcrans c;
    FeuilleBuilder(c.d).Feuille(1, 4014, x.lettre);
    // The caption "Paris / Lyon" supplies the names when entete is 2. Its first half goes to the
    // side given by the sheet's letter: with "X" the names change sides, but the scores do not.
    c.d.FeuilleCourante.ONGLET = "Paris / Lyon";
    // The caption is set on the current sheet only, so it must be saved before the sheet is loaded
    // again below.
    EnregistrerFeuille(c.d, 1);
    FeuilleBuilder(c.d).Sur(1).Score(1, {"5", "5", "5"}, 1, 0).Score(2, {"5", "5", "5"}, 1, 0);
    FeuilleBuilder(c.d).Sur(1).Score(3, {"-5", "-5", "-5"}, 0, 1);
    ChargerFeuille(c.d, 1);
    ConfigEcran cfg;
    cfg.entete = x.entete;
    cfg.victoire = x.victoire;
    cfg.AScouleur = x.AScouleur;
    const ValeursCadreSimplifie v = RemplirCadreSimplifie(c.d, cfg, Cadre(1));
    EXPECT_EQ(v.nomA, x.nomA) << x.entete << x.lettre;
    EXPECT_EQ(v.nroA, x.nroA) << x.entete;
    EXPECT_EQ(v.scoreA, x.scoreA) << x.entete;
    EXPECT_EQ(v.nomX, x.nomX) << x.entete << x.lettre;
    EXPECT_EQ(v.scoreX, x.scoreX) << x.entete;
    EXPECT_EQ(v.couleurScores, x.couleur) << x.entete;
    EXPECT_EQ(v.sansNumero, x.entete == 2);
  }
}

TEST(PlacementCadres, DetaillesEnColonnesEtSimplifiesEnGrille) {
  ConfigEcran cfg;
  cfg.nbColonnes = 2;
  cfg.hauteurLigneEquipe = 30;
  cfg.hauteurLigneScore = 24;
  std::vector<CadreEcran> v{Cadre(1), Cadre(2), Cadre(3)};
  v[1].RGes = 1;
  // Two columns of 1000 / 2 = 500 lose 5 pixels each at the gap: the left one is 495 wide and the
  // right one starts at 505. The height is 25 for each of 14 games plus 32, so 382.
  const auto r = PlacerCadresDetailles(cfg, v, 1000, 1010);
  EXPECT_EQ(r[0].largeur, 495);
  EXPECT_EQ(r[0].hauteur, 25 * 14 + 32);
  EXPECT_EQ(r[0].haut, 1);
  EXPECT_EQ(r[1].gauche, 505);
  EXPECT_EQ(r[1].haut, 1);
  // The third frame is the second one on the left, so it starts one frame height down; the first
  // row starts at 1.
  EXPECT_EQ(r[2].haut, 382);
  // With one column the side in RGes no longer counts: the frames stand one under the other, 1000
  // - 5 wide.
  cfg.nbColonnes = 1;
  const auto une = PlacerCadresDetailles(cfg, v, 1000, 1010);
  EXPECT_EQ(une[1].gauche, 0);
  EXPECT_EQ(une[1].largeur, 995);
  EXPECT_EQ(une[2].haut, 382 + 382);

  cfg.ASnbRencontresLargeur = 3;
  cfg.ASnbRencontresHauteur = 2;
  // Three by two in 900 x 600 gives cells of 300 x 300, filled row by row: frame 2 ends the first
  // row and frame 3 starts the second.
  const auto s = PlacerCadresSimplifies(cfg, 4, 900, 600);
  EXPECT_EQ(s[2].gauche, 600);
  EXPECT_EQ(s[3].gauche, 0);
  EXPECT_EQ(s[3].haut, 300);
  EXPECT_EQ(s[3].largeur, 300);
}

}  // namespace
}  // namespace talvo
