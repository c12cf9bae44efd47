/*
 * Checks game slips from the choice of pages down to the drawn texts. The first tests work on
 * plain numbers: a plan is a list of pages whose slips pair a slot with a game number, and a typed
 * selection is cleaned and parsed into the numbers such a plan takes. The fixture then draws
 * single slips on a recording canvas, where texts and lines are found by their position in
 * millimetres. Whole print jobs go to a preview document whose pages are counted and searched.
 * Drawing depends on the current sheet, so each change to stored records is followed by loading
 * the sheet before it is drawn.
 */
#include "editions/fiches_parties.h"

#include <gtest/gtest.h>

#include "core/journee_papmr.h"
#include "core/accesseurs.h"
#include "core/feuille_courante.h"
#include "core/tables_configuration.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"

using namespace talvo;
using namespace talvo::editions;

namespace {

// Game numbers page by page.
std::vector<std::vector<int>> Numeros(const PlanFiches& p) {
  std::vector<std::vector<int>> r;
  for (const auto& page : p) {
    // The page is added before its slips are read, so a page without slips still shows up as an
    // empty list.
    r.emplace_back();
    for (const FicheAPlacer& f : page) r.back().push_back(f.numero);
  }
  return r;
}

using Pages = std::vector<std::vector<int>>;

}  // namespace

// With four slips to a page, 14 games need 4 pages, and page p takes p, p + 4, p + 8 and p + 12
// while they exist. Once the stack is cut, the first pile reads 1 to 4, the next 5 to 8, and so
// on. The inverse mode turns the order of the pages round but leaves each page as it was.
TEST(PlanFiches, FourToAPageInCuttingOrderAndOnePerA6Page) {
  struct Cas {
    int parties;
    // Numbers of the doubles games, in either order. The modes without doubles drop them before
    // the pages are shared out: 10 games less 3 and 8 leave 8, hence 2 pages. The blank inverse
    // mode keeps them, as the last case shows with game 2.
    DoublesCode doubles;
    int mode;
    bool a6;
    Pages attendu;
  } cas[] = {
      {14, {9, 10}, FICHES_ORDRE, false, {{1, 5, 9, 13}, {2, 6, 10, 14}, {3, 7, 11}, {4, 8, 12}}},
      {14, {9, 10}, FICHES_INVERSE, false, {{4, 8, 12}, {3, 7, 11}, {2, 6, 10, 14}, {1, 5, 9, 13}}},
      {10, {3, 8}, FICHES_ORDRE_SANS_DOUBLES, false, {{1, 4, 6, 9}, {2, 5, 7, 10}}},
      {10, {3, 8}, FICHES_ORDRE_SANS_DOUBLES, true, {{1}, {2}, {4}, {5}, {6}, {7}, {9}, {10}}},
      {10, {8, 3}, FICHES_INVERSE_SANS_DOUBLES, true, {{10}, {9}, {7}, {6}, {5}, {4}, {2}, {1}}},
      {5, {}, FICHES_ORDRE_SANS_DOUBLES, false, {{1, 3, 5}, {2, 4}}},
      {3, {2}, FICHES_VIERGES_INVERSE, true, {{3}, {2}, {1}}},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(Numeros(PlanFichesFeuille(c.parties, c.doubles, c.mode, c.a6)), c.attendu);
  // the slots follow the quarters of the page
  const PlanFiches p = PlanFichesFeuille(14, {9, 10}, FICHES_ORDRE, false);
  // Each pair is slot, then game. On the third page the fourth slot would need game 15, beyond the
  // 14, so it stays empty.
  EXPECT_EQ(p[2], (std::vector<FicheAPlacer>{{1, 3}, {2, 7}, {3, 11}}));
}

TEST(PlanFiches, SelectionGroupsWalkedNumbersByFour) {
  const Selection s = AnalyserSelection("3; 5-8; 12");
  ASSERT_EQ(s.erreur, ErreurSelection::Aucune);
  EXPECT_EQ(s.numeros, (std::vector<int>{3, 5, 6, 7, 8, 12}));
  EXPECT_EQ(Numeros(PlanFichesSelection(s.numeros, 14, false, false)), (Pages{{3, 5, 6, 7}, {8, 12}}));
  // Unlike the inverse plan of a whole sheet, the walk itself is reversed before it is cut into
  // fours, so the short page still comes last.
  EXPECT_EQ(Numeros(PlanFichesSelection(s.numeros, 14, true, false)), (Pages{{12, 8, 7, 6}, {5, 3}}));
  // a number outside the games still takes its place in the walk, not a slot
  EXPECT_EQ(Numeros(PlanFichesSelection({4, 0, 1, 2, 3}, 14, false, false)), (Pages{{1, 2, 3}, {4}}));
  // The numbers are walked in ascending order: 0, 1, 2, 3 fill the first group and 4 opens the
  // next. Game 3 is fourth in the walk but sits in slot 3, because 0 used up a place without
  // taking a slot.
  EXPECT_EQ(PlanFichesSelection({4, 0, 1, 2, 3}, 14, false, false)[0][2], (FicheAPlacer{3, 3}));
  // One slip to a page, number 30 still produces its page although the sheet has 14 games, and
  // that page is empty.
  EXPECT_EQ(Numeros(PlanFichesSelection({2, 30}, 14, false, true)), (Pages{{2}, {}}));
}

TEST(SelectionFiches, CleaningSplittingAndRefusals) {
  // Separators and spaces are stripped from both ends and inside the leading piece, until
  // something else is met. Cleaning does not judge what is left: a lone "/" comes through.
  EXPECT_EQ(NettoyerSelection(" ;-3;5- "), "3;5");
  EXPECT_EQ(NettoyerSelection("-;7;"), "7");
  EXPECT_EQ(NettoyerSelection("-;-;7;- "), "7");
  EXPECT_EQ(NettoyerSelection("-\x1a\x1a/"), "/");
  // A backward range such as "5-3" is no error but yields no number, whereas a piece with two
  // dashes or an empty piece in the middle is refused. Text that cleans down to nothing has its
  // own error. "12.5; 1" loses its fraction and comes out sorted as 1, 12.
  struct Cas {
    const char* texte;
    ErreurSelection erreur;
    std::vector<int> numeros;
  } cas[] = {
      {";-3;5-", ErreurSelection::Aucune, {3, 5}}, {"5-3", ErreurSelection::Aucune, {}},
      {"2-3-4", ErreurSelection::Piece, {}},       {"3;;4", ErreurSelection::Piece, {}},
      {" ;- ", ErreurSelection::Vide, {}},         {"12.5; 1", ErreurSelection::Aucune, {1, 12}},
  };
  for (const Cas& c : cas) {
    const Selection s = AnalyserSelection(c.texte);
    EXPECT_EQ(s.erreur, c.erreur) << c.texte;
    EXPECT_EQ(s.numeros, c.numeros) << c.texte;
  }
  // Backspace is among the accepted characters so that the filter does not block correcting the
  // field. The space cannot be typed, yet the parser copes with it in "3; 5-8; 12".
  for (char ok : std::string("0123456789-.;\b")) EXPECT_TRUE(CaractereSelection(ok));
  for (char non : std::string("a ,/+")) EXPECT_FALSE(CaractereSelection(non));
}

namespace {

struct Fiche : ::testing::Test {
  test::Classeur c;
  dessin::CanevasEnregistreur canevas;
  // Both teams get players and the games are assigned, so every slip has names to show. Loading
  // comes last because the drawing works on the current sheet.
  void SetUp() override {
    test::FeuilleBuilder(c.d).Feuille(1, 4014).Joueurs(0).Joueurs(1).Affecter();
    ChargerFeuille(c.d, 1);
  }
  void Dessiner(int emplacement, int partie, int mode = FICHE_ORDINAIRE) {
    // The canvas accumulates operations, so it is emptied first; otherwise a text from an earlier
    // slip could satisfy a later check.
    canevas.ops.clear();
    ImprimerFichesParties(c.d, canevas, {}, 0, emplacement, partie, mode, "TITRE", "D1", "P2", "05/10/2025",
                          "A / X", "ARBITRE Un");
  }
  // A text drawn in the box that starts near (x, y).
  bool TexteVers(const std::string& t, double x, double y) const {
    // The 1.5 mm tolerance leaves room for a margin inside the box.
    for (const dessin::Operation* o : canevas.Textes(t))
      if (std::abs(o->x1 - x) < 1.5 && std::abs(o->y1 - y) < 1.5) return true;
    return false;
  }
  // A text centred on x, in the box whose top is near y.
  bool CentreVers(const std::string& t, double x, double y) const {
    // The middle of the recorded box is compared, more tightly than its top, since centring is
    // what this check is about.
    for (const dessin::Operation* o : canevas.Textes(t))
      if (std::abs((o->x1 + o->x2) / 2 - x) < 0.5 && std::abs(o->y1 - y) < 1.5) return true;
    return false;
  }
};

}  // namespace

TEST_F(Fiche, SetColumnsForTwoThreeAndFourWinningSets) {
  struct Cas {
    int manches;
    std::vector<double> bords;  // mm from the sheet's right edge
  } cas[] = {{2, {20, 40, 60}}, {3, {12, 24, 36, 48, 60}}, {4, {9, 17, 26, 34, 43, 51, 60}}};
  // A match won in n sets lasts at most 2n - 1, giving 3, 5 or 7 columns. Slot 1 starts at x = 9
  // and is 92 wide, so its right edge is 101. Columns count from that edge: with two winning sets,
  // p = 1 lies at 101 - 20 = 81 and carries set 3, centred 6 mm further right at 87.
  for (const Cas& k : cas) {
    c.d.FeuilleCourante.MANCHESGAGNANTES = k.manches;
    Dessiner(1, 1);
    const int r = 2 * k.manches - 1;
    for (int p = 1; p <= r; ++p) {
      const double x = 9 + 92 - k.bords[static_cast<size_t>(p - 1)];
      EXPECT_DOUBLE_EQ(BordColonneManche(9, p, r), x);
      EXPECT_EQ(canevas.NombreLignes(x, 15 + 41, x, 15 + 80), 1) << k.manches << " " << p;
      // set numbers read 1 to r from left to right
      EXPECT_TRUE(CentreVers(std::to_string(r - p + 1), x + 6, 15 + 29)) << k.manches << " " << p;
    }
    // 9 + 32 is 41, the same place as the last edge at 101 - 60, but this line starts higher, at
    // the top of the header band.
    EXPECT_EQ(canevas.NombreLignes(9 + 32, 15 + 25, 9 + 32, 15 + 80), 1);
  }
}

TEST_F(Fiche, SlotsAndHeaderTexts) {
  // Slot 4 is the bottom right quarter: its frame starts at (107, 150) and is 92 by 130 mm.
  Dessiner(4, 3);
  bool cadre = false;
  for (const dessin::Operation& o : canevas.ops)
    cadre |=
        o.genre == dessin::Operation::Rectangle && o.x1 == 107 && o.y1 == 150 && o.x2 == 199 && o.y2 == 280;
  EXPECT_TRUE(cadre);
  EXPECT_TRUE(TexteVers(cp("PARTIE n°: 3"), 107, 150 + 29));
  EXPECT_FALSE(canevas.Textes("Date : 05/10/2025").empty());
  EXPECT_FALSE(canevas.Textes("Table: ").empty());
  EXPECT_FALSE(canevas.Textes("Arbitre: ARBITRE Un").empty());
  EXPECT_FALSE(canevas.Textes("Division : D1 - Poule : P2").empty());
  canevas.ops.clear();
  // The date comes with a time here and is printed without the "Date : " label. The long title is
  // broken up, so its first words are found as a text of their own, and table 7 now follows its
  // label, which stayed bare for table 0.
  ImprimerFichesParties(c.d, canevas, {}, 7, 1, 1, 0, "CHAMPIONNAT DE PARIS ILE DE FRANCE", "", "",
                        "05/10/2025  20:00", "", "");
  EXPECT_FALSE(canevas.Textes("05/10/2025  20:00").empty());
  EXPECT_FALSE(canevas.Textes("Table: 7").empty());
  EXPECT_FALSE(canevas.Textes("CHAMPIONNAT DE PARIS").empty());
  // A slot outside the four quarters gives the page origin.
  EXPECT_EQ(OrigineEmplacement(9), QPointF(0, 0));
}

TEST_F(Fiche, PlayersSubstituteLeisureAndCards) {
  typeJoueur remplacant = test::JoueurExemple(1, 0, 5);
  test::FeuilleBuilder(c.d).Sur(1).Joueur(0, 5, remplacant);
  typePartie p = LirePartie(c.d, ClePartie(1, 1));
  // Player keys count from 0: index 4 is the fifth player of side A, hence the letter "E" and the
  // name NOMA5. He must replace player A on the slip, not appear beside him.
  p.IDREMPLACANTA = CleJoueur(1, 0, 4);
  p.LETTREREMPLACANTA = "E";
  EcrirePartie(c.d, p, ClePartie(1, 1));
  typeJoueur w = LireJoueur(c.d, CleJoueur(1, 1, 0));
  w.TYPELICENCE = "P";
  EcrireJoueur(c.d, w, CleJoueur(1, 1, 0));
  typeCarton carton;
  carton.NOMPRENOM = "NOMX1";
  carton.JAUNEROUGE1 = 1;
  // Team 1, player 0 ties the card to the first player of side X, the one who plays game 1.
  carton.NROEQUIPE = 1;
  carton.NROJOUEUR = 0;
  EcrireCarton(c.d, carton, CleCarton(1, 0));
  ChargerFeuille(c.d, 1);
  Dessiner(1, 1);
  EXPECT_FALSE(canevas.Textes("(E) NOMA5").empty());
  EXPECT_TRUE(canevas.Textes("(A) NOMA1").empty());
  EXPECT_FALSE(canevas.Textes("(loisir)").empty());
  EXPECT_FALSE(canevas.Textes(std::string("(W) NOMX1 ") + Initiales("Prenom X1")).empty());
  // level 2 of the side X player: "X" under "J+R1", on his name line
  EXPECT_TRUE(CentreVers("X", 9 + 44 + 6, 15 + 107));
  // Textes matches the whole text, so this single hit rules out a second mark in another card
  // column or on the other side.
  EXPECT_EQ(canevas.Textes("X").size(), 1u);
  // blank sheets show the letters only, the game's own letter on side A
  Dessiner(1, 1, FICHE_VIERGE);
  EXPECT_TRUE(canevas.TextesContenant("NOMA").empty());
  EXPECT_GE(canevas.Textes("A").size(), 2u);
}

TEST_F(Fiche, DoublesJobWithoutDoublesDrawsNothing) {
  // The same document serves all three jobs. Its page count goes 1, 2, then 0: each job starts it
  // afresh, and a refused job leaves no pages from the one before.
  DocumentApercu doc;
  EXPECT_TRUE(EditerFichesPartiesDoubles(c.d, doc, {}, false));
  EXPECT_EQ(doc.NombrePages(), 1);
  ASSERT_EQ(doc.OperationsPage(1).empty(), false);
  EXPECT_TRUE(EditerFichesPartiesDoubles(c.d, doc, {}, true));
  EXPECT_EQ(doc.NombrePages(), 2);
  int sansDouble = 0;
  // The format is looked up rather than fixed, and the check below stops the test if every format
  // has doubles.
  for (int code : CodesFormats())
    if (NombreDoubles(code) == 0) sansDouble = code;
  ASSERT_NE(sansDouble, 0);
  test::FeuilleBuilder(c.d).Feuille(2, sansDouble);
  ChargerFeuille(c.d, 2);
  EXPECT_FALSE(EditerFichesPartiesDoubles(c.d, doc, {}, false));
  EXPECT_EQ(doc.NombrePages(), 0);
}

TEST_F(Fiche, CellsOfAMultiMatchPlan) {
  CreerTablesConfiguration(c.d);
  c.d.IdPAPMRCourant = 1;
  // The number 555 links sheet 1 to the order row appended below, which is how the job finds the
  // sheet for match 1.
  c.d.FeuilleCourante.IDrencontre = 555;
  EnregistrerFeuille(c.d, 1);
  test::FeuilleBuilder(c.d).Feuille(2, 300);
  c.d.CDSpapmrOrdre.AppendRow({int32_t{0}, int32_t{1}, int32_t{1}, int32_t{1}, int32_t{2}, int32_t{555}});
  Table& t = c.d.CDSpapmrElem;
  // Cell n holds game n + 1 on table n. Five cells need two pages in cutting order: cells 1, 3 and
  // 5, then 2 and 4. That is why page 1 shows game 6 and three headers, and page 2 shows game 5.
  for (int cellule = 1; cellule <= 5; ++cellule) {
    const int r = t.AppendRow();
    t.Set(r, "NRO_CADRE", int32_t{cellule});
    t.Set(r, "PARTIE_RENCONTRE", int32_t{1});
    t.Set(r, "PARTIE_PARTIE", int32_t{cellule + 1});
    t.Set(r, "ARB_EQUIPE", int32_t{0});
    t.Set(r, "ARBEXT_NOM", "DUPONT");
    t.Set(r, "ARBEXT_PRENOM", "Jean");
    t.Set(r, "HH", int32_t{14});
    t.Set(r, "MN", int32_t{5});
    t.Set(r, "TABLE", int32_t{cellule});
  }
  ChargerFeuille(c.d, 1);
  c.d.FeuilleCourante.DATERENCONTRE = "05/10/2025";
  EnregistrerFeuille(c.d, 1);
  // Another sheet is made current on purpose: the date and players must come from the match's own
  // sheet, which the job has to load itself.
  ChargerFeuille(c.d, 2);
  DocumentApercu doc;
  EditerFichesPartiesPAPMR(c.d, doc, {}, {0, false, false, {}});
  ASSERT_EQ(doc.NombrePages(), 2);
  const auto textes = [&doc](int page, const std::string& t) {
    int n = 0;
    for (const dessin::Operation& o : doc.OperationsPage(page)) n += o.texte == t;
    return n;
  };
  EXPECT_EQ(textes(1, cp("PARTIE n°: 5 - PARTIE 6")), 1);
  EXPECT_EQ(textes(2, cp("PARTIE n°: 4 - PARTIE 5")), 1);
  EXPECT_EQ(textes(1, "05/10/2025  14:05"), 3);
  EXPECT_EQ(textes(1, "Arbitre: DUPONT Jean"), 3);
  EXPECT_EQ(textes(1, "Table: 3"), 1);
  // the sheet current before the job is current again
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 2);
  // A match without an order row gives 0 instead of a sheet number.
  EXPECT_EQ(FeuilleRencontrePAPMR(c.d, 1), 1);
  EXPECT_EQ(FeuilleRencontrePAPMR(c.d, 2), 0);
  // blank cells keep the game's players but no header
  EditerFichesPartiesPAPMR(c.d, doc, {}, {2, false, true, {}});
  // Each cell now has a page to itself, so five cells make five pages. The referee label is
  // matched whole, which shows that it is drawn with no name after it.
  EXPECT_EQ(doc.NombrePages(), 5);
  EXPECT_EQ(textes(1, "05/10/2025  14:05"), 0);
  EXPECT_EQ(textes(1, "Arbitre: "), 1);
}
