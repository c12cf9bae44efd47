#include <gtest/gtest.h>

#include <set>

#include "core/accesseurs.h"
#include "core/arbitrage.h"
#include "core/catalogue.h"
#include "core/lettres.h"
#include "core/parties.h"
#include "core/tdata.h"
#include "support/feuille_builder.h"

namespace {

using talvo::test::Classeur;
using talvo::test::FeuilleBuilder;

TEST(FeuilleParties, CreerPartiesPourChaqueCode) {
  for (int code : CodesFormats()) {
    SCOPED_TRACE(code);
    Classeur c;
    FeuilleBuilder(c.d).Feuille(2, code);
    const int nb = NombreParties(code);
    ASSERT_EQ(c.d.CDSpartie.RowCount(), nb);
    std::set<int> doubles;
    for (int k = 1; k <= 3; ++k) doubles.insert(PartieDouble(code, k));
    for (int n = 1; n <= nb; ++n) {
      const typePartie p = LirePartie(c.d, ClePartie(2, n));
      EXPECT_EQ(p.IDPARTIE, 200 + n - 1);
      EXPECT_EQ(p.GENRE, doubles.count(n) ? "D" : "S") << "game " << n;
      EXPECT_EQ(p.LETTREA, LettresPartie(0, n, code));
      EXPECT_EQ(p.LETTREX, LettresPartie(1, n, code));
    }
  }
}

TEST(FeuilleParties, CreerPartiesRemetAZeroSansDoublon) {
  Classeur c;
  TDATA& d = c.d;
  FeuilleBuilder(d)
      .Feuille(1, 4018)
      .Joueurs(0)
      .Joueurs(1)
      .Doubles(0, "AB", "CD")
      .Doubles(1, "WX", "YZ")
      .Affecter();
  typePartie p = LirePartie(d, ClePartie(1, 9));
  ASSERT_EQ(p.IDJOUEURDBLA, 101);
  p.TMA = 3;
  p.TABLE = 2;
  p.LETTREREMPLACANTX = "Z";
  EcrirePartie(d, p, ClePartie(1, 9));

  // a filter left on by a window hides the games
  d.CDSpartie.SetFilter({{"GENRE", talvo::FilterOp::Eq, talvo::Value(std::string("?"))}});
  d.CDSpartie.SetFiltered(true);
  d.FeuilleCourante.GENREFEUILLE = 205;
  CreerParties(d, 205);
  EXPECT_EQ(d.CDSpartie.RowCount(), 18);  // games 6-18 of the former code stay
  const typePartie reprise = LirePartie(d, ClePartie(1, 3));
  EXPECT_EQ(reprise.GENRE, "D");
  EXPECT_EQ(reprise.LETTREA, "AB");
  EXPECT_EQ(reprise.IDJOUEURA, 0);
  EXPECT_EQ(reprise.IDJOUEURDBLA, 0);
  EXPECT_EQ(LirePartie(d, ClePartie(1, 9)).TMA, 3);
  CreerParties(d, 4018);
  EXPECT_EQ(d.CDSpartie.RowCount(), 18);
  const typePartie neuve = LirePartie(d, ClePartie(1, 9));
  EXPECT_EQ(neuve.TMA, 0);
  EXPECT_EQ(neuve.TABLE, 0);
  EXPECT_EQ(neuve.LETTREREMPLACANTX, "");
  EXPECT_EQ(neuve.IDJOUEURDBLA, 0);
  EXPECT_EQ(neuve.LETTREA, "Double 1");

  Classeur vide;
  CreerParties(vide.d, 0);
  EXPECT_EQ(vide.d.CDSpartie.RowCount(), 0);
}

TEST(FeuilleParties, AffecterJoueursParLettresEtPaires) {
  Classeur c;
  TDATA& d = c.d;
  // 4010: double 1 (game 5) is "AB" for side A but chosen on the sheet for side X; double 2 (game 10)
  // is "CD" for A and "Double 2" for X
  FeuilleBuilder(d)
      .Feuille(1, 4010)
      .Joueurs(0)
      .Joueurs(1)
      .Doubles(0, "CD", "AB")
      .Doubles(1, "XZ", "")
      .Affecter();
  const typePartie simple = LirePartie(d, ClePartie(1, 2));  // C - Y
  EXPECT_EQ(simple.IDJOUEURA, 102);
  EXPECT_EQ(simple.IDJOUEURX, 112);
  const typePartie d1 = LirePartie(d, ClePartie(1, 5));
  EXPECT_EQ(d1.LETTREA, "AB");  // the fixed pair wins over the team's DOUBLE1
  EXPECT_EQ(d1.IDJOUEURA, 100);
  EXPECT_EQ(d1.IDJOUEURDBLA, 101);
  EXPECT_EQ(d1.LETTREX, "XZ");
  EXPECT_EQ(d1.IDJOUEURX, 111);
  EXPECT_EQ(d1.IDJOUEURDBLX, 113);
  const typePartie d2 = LirePartie(d, ClePartie(1, 10));
  EXPECT_EQ(d2.LETTREA, "CD");
  EXPECT_EQ(d2.IDJOUEURA, 102);
  EXPECT_EQ(d2.LETTREX, "Double 2");  // no pair chosen: letters kept, no players
  EXPECT_EQ(d2.IDJOUEURX, 0);
  EXPECT_EQ(d2.IDJOUEURDBLX, 0);

  // a letter without a licensee gives key 0
  typeJoueur sansLicence;
  sansLicence.NOM = "VIDE";
  FeuilleBuilder(d).Sur(1).Joueur(1, 4, sansLicence).Affecter();
  EXPECT_EQ(LirePartie(d, ClePartie(1, 4)).IDJOUEURX, 0);  // D - Z
  EXPECT_EQ(LirePartie(d, ClePartie(1, 5)).IDJOUEURDBLX, 0);
}

TEST(FeuilleParties, PlanDArbitrageDeChaqueType) {
  struct Cas {
    int type;
    bool noms;  // referee names of the singles
    int ordre;  // refereeing order applied (receiving side A); 0: letters left as they were
  } cas[] = {{0, true, 1},   {1, true, 2},   {2, false, 1}, {3, false, 2},
             {4, false, -1}, {5, false, -1}, {6, false, 0}};
  for (const auto& k : cas) {
    SCOPED_TRACE(k.type);
    Classeur c;
    TDATA& d = c.d;
    // 41: doubles at games 7, 8 and 9; the third is planned as a single
    typeJoueur national = talvo::test::JoueurExemple(1, 0, 1);
    national.ECHELON = "N";
    national.PLACE = "45";
    FeuilleBuilder(d).Feuille(1, 41).Joueurs(0).Joueurs(1).Joueur(0, 1, national);
    FeuilleBuilder(d).Sur(1).Doubles(0, "AB", "CD", "EF").Doubles(1, "XY", "ZR", "ST").Affecter();
    d.LettresArbitrage.fill("?");
    ConstruirePlanArbitrage(d, k.type);

    EXPECT_EQ(d.CDSpap.RowCount(), 15);
    const typePAP p1 = LirePAP(d, 100);  // A - X, refereed by B in orders 1 and 2
    EXPECT_EQ(p1.lettre1, "A");
    EXPECT_EQ(p1.Joueur1, "NOMA1  PA");
    EXPECT_EQ(p1.points1, "510 pts");
    EXPECT_EQ(p1.place1, "N45");
    EXPECT_EQ(p1.Joueur2, "NOMX1  PX");
    EXPECT_EQ(p1.points2, "511 pts");
    EXPECT_EQ(p1.double1, "");
    EXPECT_EQ(p1.Arbitre, k.noms ? "NOMA2  PA" : "");
    EXPECT_EQ(p1.NUMLICENCE, k.noms ? "9001002" : "");
    EXPECT_EQ(p1.GRADE, k.noms ? "AR" : "");
    EXPECT_EQ(p1.VERSO, 0);

    for (int n : {7, 8}) {
      const typePAP dbl = LirePAP(d, ClePartie(1, n));
      EXPECT_EQ(dbl.double1, n == 7 ? "NOMA2  PA" : "NOMA4  PA");
      EXPECT_EQ(dbl.points1, "");
      EXPECT_EQ(dbl.place2, "");
      EXPECT_EQ(dbl.Arbitre, "");
    }
    const typePAP troisieme = LirePAP(d, ClePartie(1, 9));
    EXPECT_EQ(troisieme.lettre1, "EF");
    EXPECT_EQ(troisieme.double1, "");
    EXPECT_EQ(troisieme.Joueur1, "NOMA5  PA");  // E, first player of the pair
    EXPECT_EQ(troisieme.points1, "550 pts");
    EXPECT_EQ(troisieme.Arbitre, k.noms ? "  " : "");  // no referee letter for game 9: nobody
    if (k.ordre > 0) {
      EXPECT_EQ(d.LettresArbitrage[0], "B");
      EXPECT_EQ(d.LettresArbitrage[9], k.ordre == 1 ? "X" : "B");
      EXPECT_EQ(d.LettresArbitrage[20], "");
    }
    if (k.ordre < 0) {
      for (const auto& l : d.LettresArbitrage) EXPECT_EQ(l, "");
    }
    if (k.ordre == 0) {
      EXPECT_EQ(d.LettresArbitrage[0], "?");
    }
  }
}

TEST(FeuilleParties, PlanAvecRemplacantEtLettresVides) {
  Classeur c;
  TDATA& d = c.d;
  // 2234 has no player referee: an empty referee letter names nobody, not the lines without letter
  FeuilleBuilder(d).Feuille(1, 2234, "X").Joueurs(0).Joueurs(1).Affecter();
  typePartie p = LirePartie(d, ClePartie(1, 2));
  p.IDREMPLACANTA = CleJoueur(1, 0, 3);
  EcrirePartie(d, p, ClePartie(1, 2));
  ConstruirePlanArbitrage(d, PLAN_NON_PARTAGE_NOMS);
  EXPECT_EQ(d.CDSpap.RowCount(), 3);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(LirePAP(d, ClePartie(1, n)).Arbitre, n == 3 ? "" : "  ") << n;  // game 3: the double
    EXPECT_EQ(LirePAP(d, ClePartie(1, n)).NUMLICENCE, "") << n;
  }
  const typePAP r = LirePAP(d, ClePartie(1, 2));
  EXPECT_EQ(r.Joueur1, "NOMA4  PA");
  EXPECT_EQ(r.points1, "540 pts");

  Classeur inconnu;
  FeuilleBuilder(inconnu.d).Feuille(1, 0);
  ConstruirePlanArbitrage(inconnu.d, 0);
  EXPECT_EQ(inconnu.d.CDSpap.RowCount(), 0);
}

TEST(FeuilleParties, OrdreDuTypeDePlan) {
  struct Cas {
    int type;
    const char* recevant;
    int ordre;
  } cas[] = {{0, "A", 1}, {0, "X", 3}, {0, "", 3},   {1, "A", 2},  {1, "X", 4},  {2, "A", 1},   {2, "X", 3},
             {3, "A", 2}, {3, "X", 4}, {4, "A", -1}, {5, "X", -1}, {6, "A", -1}, {-1, "A", -1}, {7, "A", -1}};
  for (const auto& k : cas)
    EXPECT_EQ(OrdrePlanArbitrage(k.type, k.recevant), k.ordre) << k.type << k.recevant;

  // receiving side X, shared refereeing: order 3 of code 72 gives Y X B A
  Classeur c;
  FeuilleBuilder(c.d).Feuille(1, 72, "X").Joueurs(0).Joueurs(1).Affecter();
  ConstruirePlanArbitrage(c.d, PLAN_PARTAGE_NOMS);
  EXPECT_EQ(LirePAP(c.d, ClePartie(1, 1)).Arbitre, "NOMX2  PX");
  EXPECT_EQ(LirePAP(c.d, ClePartie(1, 3)).Arbitre, "NOMA2  PA");
  EXPECT_EQ(LirePAP(c.d, ClePartie(1, 4)).NUMLICENCE, "9001001");
}

}  // namespace
