// Construction of a multi-match plan: limits, the pool's matches, the board, placement by hand and
// automatic, doubles, referees, and the plan written and read back.
#include "refereeing/papmr_construction.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/tables_configuration.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"

using talvo::ConstructionPAPMR;
using talvo::cp;
using talvo::ParametresPlan;

namespace {

// 3 players, 10 games, game 5 an open double.
constexpr int kOuvert = 3010;
// 3 players, 5 games, game 3 the fixed double BC / XZ.
constexpr int kFixe = 300;

ParametresPlan Parametres(int n, int code, int tables, int arbitrage = 0) {
  ParametresPlan p;
  p.n = n;
  p.code = code;
  p.journees = 1;
  p.journee = 1;
  p.tables = tables;
  p.arbitrage = arbitrage;
  return p;
}

ConstructionPAPMR Plateau(int n, int code, int tables, std::vector<int> selection, int arbitrage = 0) {
  ConstructionPAPMR c;
  c.Fixer(Parametres(n, code, tables, arbitrage));
  c.selection = std::move(selection);
  c.ConstruirePlateau();
  return c;
}

std::vector<std::string> Textes(const std::vector<std::pair<int, int>>& l) {
  std::vector<std::string> t;
  for (const auto& r : l) t.push_back(talvo::TexteRencontre(r));
  return t;
}

// No player plays twice in a tour, and no referee plays or referees twice in it.
void VerifierTours(const ConstructionPAPMR& c) {
  for (int t = 1; t <= c.Tours(); ++t)
    for (int j = 1; j <= c.Joueurs(); ++j) {
      int fois = 0;
      for (const auto& l : c.Lignes())
        if (l.tour == t) {
          for (const std::string* s : {&l.joueurA, &l.joueurX})
            for (const auto& mot : DecouperEnListe(*s, " ")) fois += mot == c.CodeJoueur(j);
          fois += l.arbitreTag == j;
        }
      EXPECT_LE(fois, 1) << c.CodeJoueur(j) << " tour " << t;
    }
}

struct PlanStocke : ::testing::Test {
  talvo::test::Classeur c;
  void SetUp() override { CreerTablesConfiguration(c.d); }
};

}  // namespace

TEST(ConstructionPAPMR, RencontresDeLaPoule) {
  EXPECT_EQ(Textes(talvo::RencontresPoule(3)), (std::vector<std::string>{"1 - 3", "2 - 3", "1 - 2"}));
  EXPECT_EQ(Textes(talvo::RencontresPoule(4)),
            (std::vector<std::string>{"1 - 4", "2 - 3", "3 - 1", "4 - 2", "1 - 2", "3 - 4"}));
  EXPECT_EQ(Textes(talvo::RencontresPoule(5)),
            (std::vector<std::string>{"2 - 5", "3 - 4", "1 - 5", "2 - 3", "1 - 4", "3 - 5", "1 - 3", "2 - 4",
                                      "1 - 2", "4 - 5"}));
  for (int n = 3; n <= 12; ++n) {
    const auto l = talvo::RencontresPoule(n);
    ASSERT_EQ(l.size(), static_cast<size_t>(n * (n - 1) / 2)) << n;
    std::set<std::pair<int, int>> vues;
    for (auto [h, v] : l) {
      EXPECT_TRUE(h >= 1 && h <= n && v >= 1 && v <= n && h != v) << n;
      EXPECT_TRUE(vues.insert({std::min(h, v), std::max(h, v)}).second) << n << ": " << h << "-" << v;
    }
  }
}

TEST(ConstructionPAPMR, ParametresRefusesDansLeurOrdre) {
  struct Cas {
    const char *equipes, *journees, *journee, *tables;
    int code, arbitrage;
    const char* message;  // "" accepted
  };
  const Cas cas[] = {
      {"2", "1", "1", "1", kOuvert, 0, "Le nombre d'équipes est hors limites.\rAbandon\r"},
      {"13", "x", "x", "x", 0, -1, "Le nombre d'équipes est hors limites.\rAbandon\r"},
      {"4", "1", "1", "1", 0, 0, "La feuille n'a pas été choisie\rAbandon"},
      {"4", "3", "1", "1", kOuvert, 0, "Le nombre de journées doit être compris entre 1 et 2\rAbandon\r"},
      {"9", "8", "9", "1", kOuvert, 0, "Le numéro de journée doit être compris entre 1 et 8\rAbandon\r"},
      {"9", "8", "8", "4", kOuvert, 0, ""},
      {"4", "2", "1", "2", kOuvert, -1, "L'arbitrage n'a pas été choisi"},
      {"12", "1", "1", "19", kOuvert, 1, "Le nombre de tables doit être compris entre 1 et 18\rAbandon\r"},
      {"12", "1", "1", "18", kOuvert, 1, ""},
      {"5", "1", "1", "9", kOuvert, 0, "Le nombre de tables doit être compris entre 1 et 8\rAbandon\r"},
      {"5", "1", "1", "0", kOuvert, 0, "Le nombre de tables doit être compris entre 1 et 8\rAbandon\r"},
      {"4", "1", "1", "2", 8009, 0, "Ce format de feuille n'est pas pris en charge"},  // nine players
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.message);
    talvo::SaisieParametresPlan s{k.equipes,  k.journees, k.journee,   k.tables,
                                  "  aide  ", k.code,     k.arbitrage, -1};
    std::string message;
    const auto p = talvo::ValiderParametres(s, message);
    if (*k.message == 0) {
      ASSERT_TRUE(p) << message;
      EXPECT_EQ(p->aide, "  aide  ");
    } else {
      EXPECT_FALSE(p);
      EXPECT_EQ(message.rfind(cp(k.message), 0), 0u) << message;
    }
  }
  EXPECT_EQ(talvo::LibelleEquipePlan(1, 3), "Equipe 1 : A1 - A2 - A3");
}

TEST(ConstructionPAPMR, PlateauEtCartes) {
  // 3 matches of 10 games with one double on 4 tables: 30 div 4 + 3 = 10 tours of 4 slots.
  ConstructionPAPMR c = Plateau(4, kOuvert, 4, {0, 1, 4});
  EXPECT_EQ(c.Tours(), 10);
  EXPECT_EQ(c.Emplacements(), 40);
  ASSERT_EQ(c.Cartes().size(), 30u);
  EXPECT_EQ(c.Cartes()[0].texte, "A1 D1");      // 1 - 4, game 1: A against X
  EXPECT_EQ(c.Cartes()[4].texte, "Adbl Ddbl");  // its open double
  EXPECT_EQ(c.Cartes()[10].texte, "B1 C1");     // 2 - 3
  EXPECT_EQ(c.Case(6).tour, 2);
  EXPECT_EQ(c.Case(6).table, 2);

  ConstructionPAPMR f = Plateau(4, kFixe, 2, {2});
  EXPECT_EQ(f.Cartes()[2].texte, "C2C3 A1A3");  // 3 - 1, the double BC / XZ
  EXPECT_EQ(f.CodeJoueur(3), "A3");
  EXPECT_EQ(f.CodeJoueur(4), "B1");
}

TEST(ConstructionPAPMR, PlacementALaMainEtSesRefus) {
  ConstructionPAPMR c = Plateau(4, kOuvert, 4, {0, 1});  // 1 - 4 and 2 - 3
  EXPECT_FALSE(c.PlacerPartieSurTable(1, 1));            // A1 D1 on tour 1 table 1
  EXPECT_EQ(c.PlacerPartieSurTable(11, 1), cp("Une partie existe déjà sur cette table\rAbandon"));
  EXPECT_EQ(c.PlacerPartieSurTable(10, 2), cp("le joueur A1 existe déjà dans ce tour\rabandon"));  // A1 D2
  EXPECT_EQ(c.PlacerPartieSurTable(5, 3),
            cp("Un joueur existe déjà dans ce tour\rabandon"));  // the open double
  EXPECT_FALSE(c.PlacerPartieSurTable(11, 2));                   // B1 C1
  ASSERT_EQ(c.Lignes().size(), 2u);
  EXPECT_EQ(c.Lignes()[0].joueurA, "A1");
  EXPECT_EQ(c.Lignes()[0].joueurX, "D1");
  EXPECT_EQ(c.CompterPartiesNonPlacees(), 18);
  // The open double in an empty tour busies both teams whole.
  EXPECT_FALSE(c.PlacerPartieSurTable(5, 5));
  EXPECT_EQ(c.Lignes().back().joueurA, "A1 A2 A3");
  for (int j : {1, 2, 3, 10, 11, 12}) EXPECT_TRUE(c.JoueurDansTour(j, 2)) << j;
  EXPECT_FALSE(c.JoueurDansTour(4, 2));
  // Taken back: the card returns, the row goes, the referee place keeps its referee.
  EXPECT_TRUE(c.PlacerArbitreSurTable(4, 5));
  c.RetirerPartie(5);
  EXPECT_EQ(c.Case(5).partie, 0);
  EXPECT_EQ(c.Case(5).arbitre, "B1");
  EXPECT_FALSE(c.Cartes()[4].placee);
  EXPECT_EQ(c.Lignes().size(), 2u);
}

TEST(ConstructionPAPMR, PlacementAutomatique) {
  // More or fewer matches than teams: every game of the chosen matches, and only those.
  for (auto selection : {std::vector<int>{0, 1, 4}, std::vector<int>{0, 1, 2, 3, 4, 5}}) {
    ConstructionPAPMR c = Plateau(4, kFixe, 4, selection);
    int redessins = 0;
    c.PlacementAutomatique([&] { ++redessins; });
    EXPECT_EQ(c.CompterPartiesNonPlacees(), 0) << selection.size();
    EXPECT_EQ(redessins, static_cast<int>(selection.size()) * 5);
    EXPECT_EQ(c.Lignes().size(), selection.size() * 5);
    VerifierTours(c);
  }
  // Games that fit nowhere stay, and a second run places nothing more: one match of ten games on
  // 4 tables gives 3 tours; the open double takes a tour alone, and two tours hold 6 of the 9 singles.
  ConstructionPAPMR c = Plateau(4, kOuvert, 4, {0});
  ASSERT_EQ(c.Tours(), 3);
  int redessins = 0;
  c.PlacementAutomatique([&] { ++redessins; });
  EXPECT_EQ(c.CompterPartiesNonPlacees(), 3);
  EXPECT_EQ(redessins, 7);
  EXPECT_TRUE(c.Cartes()[4].placee);
  c.PlacementAutomatique([&] { ++redessins; });
  EXPECT_EQ(c.CompterPartiesNonPlacees(), 3);
  EXPECT_EQ(redessins, 7);
  for (const auto& l : c.Lignes()) EXPECT_LE(l.partie, 10);
  VerifierTours(c);
}

TEST(ConstructionPAPMR, DoublesFixesAvantLePlacement) {
  ConstructionPAPMR c = Plateau(4, kOuvert, 4, {0});
  ASSERT_FALSE(c.PlacerPartieSurTable(5, 1));  // placed open: its slot keeps "Adbl Ddbl"
  c.FixerDoubles(1, 3, 2, 3);
  EXPECT_EQ(c.Cartes()[4].texte, "A1A3 D2D3");
  EXPECT_EQ(c.Case(1).texte, "Adbl Ddbl");
  EXPECT_EQ(c.Lignes()[0].joueurA, "A1 A2 A3");
  c.RetirerPartie(1);
  ASSERT_FALSE(c.PlacerPartieSurTable(5, 1));
  EXPECT_EQ(c.Lignes()[0].joueurA, "A1 A3");
  EXPECT_FALSE(c.JoueurDansTour(2, 1));  // A2 is free beside the fixed double
  EXPECT_EQ(c.PlacerPartieSurTable(2, 2), cp("le joueur D2 existe déjà dans ce tour\rabandon"));  // A2 D2
}

TEST(ConstructionPAPMR, ArbitresAutomatiques) {
  ConstructionPAPMR sans = Plateau(4, kOuvert, 4, {0, 1}, 1);
  EXPECT_EQ(sans.PlacerArbitres(), cp("Les parties ne sont pas toutes placées"));
  sans.PlacementAutomatique();
  EXPECT_EQ(sans.PlacerArbitres(), cp("Sans arbitre a été sélectionné"));

  // 4 teams, one match of 1 - 4 only: referees come from teams 1 and 4, fewest duties first.
  ConstructionPAPMR c = Plateau(4, kOuvert, 2, {0});
  c.PlacementAutomatique();
  ASSERT_EQ(c.PlacerArbitres(), std::nullopt);
  VerifierTours(c);
  std::map<int, int> duties;
  for (const auto& l : c.Lignes()) {
    if (l.joueurA == "A1 A2 A3") {  // the open double busies both teams whole: nobody is left
      EXPECT_EQ(l.arbitreTag, 0);
      continue;
    }
    ASSERT_GT(l.arbitreTag, 0);
    const int equipe = (l.arbitreTag - 1) / 3 + 1;
    EXPECT_TRUE(equipe == 1 || equipe == 4) << l.arbitre;
    EXPECT_EQ(c.Case(l.table).arbitre, l.arbitre);
    ++duties[l.arbitreTag];
  }
  int plus = 0, moins = 100;
  for (auto [j, n] : duties) plus = std::max(plus, n), moins = std::min(moins, n);
  EXPECT_LE(plus - moins, 2);
  const auto bilan = c.Bilan();
  ASSERT_EQ(bilan.size(), 12u);
  EXPECT_EQ(bilan[3], "B1   0");

  // Fewer free players than games: tour 1 holds the double A2A3 D1D3, B1 C1, B2 C2 and A1 D2, which
  // leaves B3 and C3 free; the last two games placed in it have no referee.
  ConstructionPAPMR t = Plateau(4, kFixe, 4, {0, 1});
  for (auto [partie, s] : {std::pair{3, 1}, {6, 2}, {7, 3}, {4, 4}})
    ASSERT_FALSE(t.PlacerPartieSurTable(partie, s));
  t.PlacementAutomatique();
  ASSERT_EQ(t.CompterPartiesNonPlacees(), 0);
  ASSERT_EQ(t.PlacerArbitres(), std::nullopt);
  std::vector<std::string> tour1;
  for (const auto& l : t.Lignes())
    if (l.tour == 1) tour1.push_back(l.joueurs + "/" + l.arbitre);
  EXPECT_EQ(tour1, (std::vector<std::string>{"A2A3 D1D3/B3", "B1 C1/C3", "B2 C2/", "A1 D2/"}));
  VerifierTours(t);
}

TEST(ConstructionPAPMR, ArbitreALaMain) {
  ConstructionPAPMR c = Plateau(4, kOuvert, 4, {0});
  ASSERT_FALSE(c.PlacerPartieSurTable(1, 1));   // A1 D1
  EXPECT_FALSE(c.PlacerArbitreSurTable(1, 1));  // A1 plays in that tour
  EXPECT_TRUE(c.PlacerArbitreSurTable(2, 1));
  EXPECT_FALSE(c.PlacerArbitreSurTable(2, 2));  // A2 already referees in tour 1
  EXPECT_EQ(c.Lignes()[0].arbitre, "A2");
  EXPECT_TRUE(c.PlacerArbitreSurTable(5, 2));  // an empty slot shows it, nothing is recorded
  EXPECT_EQ(c.Case(2).arbitre, "B2");
  c.RetirerArbitre(1);
  EXPECT_EQ(c.Lignes()[0].arbitreTag, 0);
  EXPECT_EQ(c.Case(1).arbitre, "");
}

TEST_F(PlanStocke, FichierDeConstructionRelu) {
  ConstructionPAPMR c = Plateau(5, kOuvert, 3, {2, 5, 7});
  c.PlacementAutomatique();
  c.PlacerArbitres();
  c.EcrireTables(this->c.d);
  ConstructionPAPMR r;
  ASSERT_TRUE(r.LireTables(this->c.d));
  r.ConstruirePlateau();
  EXPECT_EQ(r.selection, c.selection);
  EXPECT_EQ(r.Parametres().tables, 3);
  ASSERT_EQ(r.Emplacements(), c.Emplacements());
  for (int s = 1; s <= c.Emplacements(); ++s) {
    EXPECT_EQ(r.Case(s).texte, c.Case(s).texte) << s;
    EXPECT_EQ(r.Case(s).arbitre, c.Case(s).arbitre) << s;
  }
  EXPECT_EQ(r.CompterPartiesNonPlacees(), 0);
}

TEST_F(PlanStocke, PlanEcritPuisRepris) {
  // Matches that are not the first lines of the list, referees, a removed game.
  ConstructionPAPMR c = Plateau(4, kFixe, 4, {1, 3});
  c.PlacementAutomatique();
  ASSERT_EQ(c.PlacerArbitres(), std::nullopt);
  c.RetirerPartie(c.Lignes().back().table);
  // Team 1 does not play this day: A3 (number 3) referees by hand where it is free.
  for (const auto& l : std::vector(c.Lignes()))
    if (l.tour == 1) {
      c.RetirerArbitre(l.table);
      ASSERT_TRUE(c.PlacerArbitreSurTable(3, l.table));
      break;
    }
  const int id = c.ConstruirePAPMR(this->c.d);
  auto& d = this->c.d;
  ASSERT_EQ(d.CDSpapmr.RowCount(), 1);
  EXPECT_EQ(talvo::TexteDe(d.CDSpapmr.Get(0, "DESCRIPTION")), "2 - 3 / 4 - 2");
  EXPECT_EQ(talvo::EntierDe(d.CDSpapmr.Get(0, "DUREE_TOUR")), 30);
  ASSERT_EQ(d.CDSpapmrOrdre.RowCount(), 2);
  EXPECT_EQ(talvo::EntierDe(d.CDSpapmrOrdre.Get(1, "NRO_RENCONTRE")), 2);  // its rank, as the cells say
  EXPECT_EQ(talvo::EntierDe(d.CDSpapmrOrdre.Get(1, "ID_RENCONTRE_ZUNO")), -4);
  EXPECT_EQ(d.CDSpapmrElem.RowCount(), 9);
  // p = 3: referee number 3 is team 1 rank 3, number 4 team 2 rank 1.
  for (int k = 0; k < d.CDSpapmrElem.RowCount(); ++k) {
    const auto& cell = d.CDSpapmrElem;
    const int tour = talvo::EntierDe(cell.Get(k, "TOUR"));
    for (const auto& l : c.Lignes())
      if (l.tour == tour && (l.arbitreTag == 3 || l.arbitreTag == 4) &&
          talvo::EntierDe(cell.Get(k, "PARTIE_PARTIE")) == (l.partie - 1) % 5 + 1 &&
          talvo::EntierDe(cell.Get(k, "PARTIE_RENCONTRE")) == (l.partie - 1) / 5 + 1) {
        EXPECT_EQ(talvo::EntierDe(cell.Get(k, "ARB_EQUIPE")), l.arbitreTag == 3 ? 1 : 2);
        EXPECT_EQ(talvo::EntierDe(cell.Get(k, "ARB_RANG")), l.arbitreTag == 3 ? 3 : 1);
      }
  }

  std::string message;
  ASSERT_TRUE(ConstructionPAPMR::ChargerPlan(d, id, message)) << message;
  ConstructionPAPMR r;
  ASSERT_TRUE(r.LireTables(d));
  r.ConstruirePlateau();
  EXPECT_EQ(r.selection, c.selection);
  EXPECT_EQ(r.CompterPartiesNonPlacees(), 1);
  // Each tour's games on its first tables, in cell order, with their referees; texts without the blank.
  for (int t = 1; t <= c.Tours(); ++t) {
    std::vector<std::string> avant, apres;
    for (int s = 1; s <= c.Emplacements(); ++s)
      if (c.Case(s).tour == t && c.Case(s).partie) {
        std::string x = c.Case(s).texte;
        x.erase(x.find(' '), 1);
        avant.push_back(x + "/" + c.Case(s).arbitre);
      }
    for (int s = 1; s <= r.Emplacements(); ++s)
      if (r.Case(s).tour == t && r.Case(s).partie) apres.push_back(r.Case(s).texte + "/" + r.Case(s).arbitre);
    EXPECT_EQ(apres, avant) << "tour " << t;
  }
  EXPECT_FALSE(ConstructionPAPMR::ChargerPlan(d, id + 1, message));
}

TEST_F(PlanStocke, DoubleOuvertReprisOccupeSesEquipes) {
  ConstructionPAPMR c = Plateau(4, kOuvert, 4, {0});
  c.PlacementAutomatique();
  const int id = c.ConstruirePAPMR(this->c.d);
  std::string message;
  ASSERT_TRUE(ConstructionPAPMR::ChargerPlan(this->c.d, id, message)) << message;
  ConstructionPAPMR r;
  ASSERT_TRUE(r.LireTables(this->c.d));
  r.ConstruirePlateau();
  int doubles = 0;
  for (const auto& l : r.Lignes())
    if (l.joueurs == "AdblDdbl") {
      ++doubles;
      EXPECT_EQ(l.joueurA, "Adbl");
      for (int j : {1, 2, 3, 10, 11, 12}) EXPECT_TRUE(r.JoueurDansTour(j, l.tour)) << j;
      EXPECT_FALSE(r.PlacerArbitreSurTable(11, l.table));
      EXPECT_TRUE(r.PlacerArbitreSurTable(5, l.table));
    }
  EXPECT_EQ(doubles, 1);
}
