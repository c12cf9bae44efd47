// The back of the sheet on the recorder, in PDF pages read back with poppler and at 150 dpi.
#include "drawing/verso.h"

#include <gtest/gtest.h>

#include "feuilles_portrait.h"

using namespace talvo::dessin;
using namespace talvo::test;
using talvo::cp;

namespace {

constexpr int F = FeuillePortrait::F;

// Stores one card in row k, counted from 1, whereas the card's key counts from 0. Every card
// refers to the same player, player 0 of team 0, whatever name it is given, so the licence number
// printed does not depend on the name. An "equipe" of -1 makes a card of no team.
void Carton(TDATA& d, int k, const std::string& nom, int jaune, int jr1, int jr2, int rouge, int equipe = 0) {
  typeCarton c;
  c.NOMPRENOM = nom;
  c.ASSOCIATION = "ASC Lumbres";
  c.MOTIF = "Attitude";
  c.JAUNE = jaune, c.JAUNEROUGE1 = jr1, c.JAUNEROUGE2 = jr2, c.ROUGE = rouge;
  c.NROEQUIPE = equipe;
  c.NROJOUEUR = 0;
  c.IDJOUEUR = CleJoueur(F, 0, 0);
  EcrireCarton(d, c, CleCarton(F, k - 1));
}

// Builds a claim with fixed time, scores and filer, so that the expected texts differ only by kind
// and note. The captains' remarks keep their defaults, which add no line to the text.
typeReserve Reserve(int genre, const std::string& note) {
  typeReserve r;
  r.GENRERESERVE = genre;
  r.HEURE = 20, r.MINUTE = 5, r.SCOREA = 3, r.SCOREX = 2, r.DEPOT = 1;
  r.NOTERESERVE = note;
  return r;
}

// Adds a referee row; a "verso" of 0 keeps the referee off the back. The first name is given in
// lower case on purpose, as the page must show "Claire", and the licence ends with k: referee 0
// has 59120, referee 1 has 59121.
void Arbitre(TDATA& d, int k, const std::string& nom, int verso) {
  talvo::Table& t = d.CDSarbitres;
  const int r = t.AppendRow();
  t.Set(r, "IDARBITRE", talvo::Value(int32_t(CleArbitre(F, k))));
  t.Set(r, "NOM", talvo::Value(nom));
  t.Set(r, "PRENOM", talvo::Value(std::string("claire")));
  t.Set(r, "NUMLICENCE", talvo::Value(std::string("5912") + std::to_string(k)));
  t.Set(r, "GRADE", talvo::Value(std::string("AR")));
  t.Set(r, "VERSO", talvo::Value(int32_t(verso)));
}

// The row is identified by the sheet number itself, not by a key computed from it as for cards,
// claims and referees.
void Rapport(TDATA& d, const std::string& texte) {
  talvo::Table& t = d.CDSverso;
  const int r = t.AppendRow();
  t.Set(r, "IDVERSO", talvo::Value(int32_t(F)));
  t.Set(r, "RAPPORTJA", talvo::Value(texte));
}

// Runs the print or the PDF drawing on a fresh recorder and returns it. The tests loop over both
// values of "pdf" to hold the two drawings to the same layout, with the few differences written
// into the expectations.
CanevasEnregistreur Verso(TDATA& d, bool pdf, const EtatDessin& e = EtatFeuille()) {
  CanevasEnregistreur c(pdf);
  if (pdf)
    DessinerPDFFeuilleVerso(d, c, e);
  else
    DessinerFeuilleVerso(d, c, e);
  return c;
}

// A back with two cards, a claim, two back referees, a report and every signature.
struct VersoRempli : FeuillePortrait {
  // The base must have prepared the sheet before the rows are added to its data. Codes 4 to 6 sign
  // even an otherwise empty back, while 7 and 8 are the two captains under claim 0, which is why
  // that claim is filled here.
  VersoRempli() : FeuillePortrait(4018) {
    Carton(d, 1, "NOMA1 Prenom A1", 1, 0, 0, 0);
    Carton(d, 2, "NOMX1 Prenom X1", 0, 1, 1, 1, 1);
    EcrireReserve(d, Reserve(2, "Filet trop haut"), CleReserve(F, 0));
    Arbitre(d, 0, "durand", 1);
    Arbitre(d, 1, "petit", 1);
    Rapport(d, "Rencontre sans incident.");
    for (int code = 4; code <= 8; ++code) Signer(d, code);
  }
};

}  // namespace

// With no card, claim, referee or report, each of the four blocks is crossed by one oblique line,
// while the signatures are still drawn.
TEST(FeuilleVerso, EmptyBackStrikesEveryBlock) {
  FeuillePortrait s(4018);
  for (int code : {4, 5, 6}) Signer(s.d, code);
  for (bool pdf : {false, true}) {
    const CanevasEnregistreur c = Verso(s.d, pdf);
    // The four strikes cross, in order, the cards, the claims, the referees and the report. Each
    // starts at the upper right and ends at the lower left of the area left for data, below the
    // headings.
    EXPECT_TRUE(ALigne(c, 275, 26, 20, 56)) << pdf;
    EXPECT_TRUE(ALigne(c, 275, 76, 153, 183)) << pdf;
    EXPECT_TRUE(ALigne(c, 142, 76, 20, 90)) << pdf;
    EXPECT_TRUE(ALigne(c, 142, 110, 20, 164)) << pdf;
    // Five frames are checked by their four sides: cards, referees, report, signatures and claims.
    // Only the first entry names std::array, as the loop deduces the type of the others from it.
    for (auto [x1, y1, x2, y2] : {std::array<double, 4>{20, 16, 275, 56},
                                  {20, 60, 142, 92},
                                  {20, 96, 142, 164},
                                  {20, 168, 142, 197},
                                  {153, 60, 275, 183}})
      EXPECT_TRUE(ALigne(c, x1, y1, x2, y1) && ALigne(c, x1, y2, x2, y2) && ALigne(c, x1, y1, x1, y2) &&
                  ALigne(c, x2, y1, x2, y2))
          << x1 << " " << y1;
    EXPECT_EQ(NombreImages(c, "signature"), 3);
    // Images are recorded under "signature" followed by the code of the signer.
    const Operation* ja = c.ImageNommee("signature4");
    ASSERT_TRUE(ja);
    EXPECT_EQ(ja->x1, 72);
    EXPECT_EQ(ja->y1, 175);
    EXPECT_TRUE(c.ImageNommee("logoVORK"));
  }
}

TEST(FeuilleVerso, CardRowsAndMarks) {
  FeuillePortrait s(4018);
  Carton(s.d, 1, "", 1, 0, 0, 0);                 // no name: row 1 stays empty
  Carton(s.d, 2, "NOMA1 Prenom A1", 0, 0, 0, 0);  // no flag: no mark
  Carton(s.d, 3, "NOMX1 Prenom X1", 1, 0, 1, 1, -1);
  for (bool pdf : {false, true}) {
    const CanevasEnregistreur c = Verso(s.d, pdf);
    // Rows are 3 mm apart and the PDF sets them 1 mm lower: row 2 starts at 28 on the print and at
    // 29 on the PDF. The windows below are 1 mm high, so they catch one row only.
    auto haut = [&](int k) { return (pdf ? 23 : 22) + 3.0 * k; };
    EXPECT_EQ(TextesDans(c, 20, haut(1) + 2, 275, haut(1) + 3), "") << pdf;
    EXPECT_EQ(TextesDans(c, 43, haut(2) + 2, 81, haut(2) + 3), "NOMA1 Prenom A1") << pdf;
    // Carton writes no licence into the card, so this number has to come from the player the card
    // refers to.
    EXPECT_EQ(TextesDans(c, 21, haut(2) + 2, 41, haut(2) + 3), "9007001") << pdf;
    EXPECT_EQ(TextesDans(c, 122, haut(2) + 2, 162, haut(2) + 3), "") << pdf;
    EXPECT_EQ(TextesDans(c, 122, haut(3) + 2, 132, haut(3) + 3), "X") << pdf;
    EXPECT_EQ(TextesDans(c, 132, haut(3) + 2, 142, haut(3) + 3), "") << pdf;
    // Marks follow the order of the flags, in columns from 122 to 162. Card 3 has flags 1, 0, 1,
    // 1: an X in the first column, nothing in the second, and one in each of the last two, which
    // the helper joins with "|".
    EXPECT_EQ(TextesDans(c, 142, haut(3) + 2, 162, haut(3) + 3), "X|X") << pdf;
    EXPECT_EQ(TextesDans(c, 163, haut(3) + 2, 274, haut(3) + 3), "Attitude") << pdf;
    // a card of no team has no association on the PDF
    EXPECT_EQ(TextesDans(c, 83, haut(3) + 2, 121, haut(3) + 3), pdf ? "" : "ASC Lumbres") << pdf;
    // One filled row is enough to remove the strike, even with row 1 empty.
    EXPECT_FALSE(ALigne(c, 275, 26, 20, 56));
  }
}

// Kind 1 reads as "Réserve", 2 and 3 as "Réclamation". DEPOT 0 names team A and 1 team X, and
// other values leave the filer out. A remark of 0 means an absent captain and 1 a refusal to sign,
// while -1, 5 and 9 add no line. Lines are parted by "\r", and minute 5 is written "05".
TEST(FeuilleVerso, ReserveTexts) {
  typeReserve r = Reserve(2, cp("Balle cassée"));
  EXPECT_EQ(TexteReserve(r), cp("Réclamation : 20H05      score A : 3   score X : 2    déposée par équipe X\r"
                                "Balle cassée"));
  const struct {
    int genre, depot, ra, rx;
    const char* attendu;
  } cas[] = {
      {1, 0, -1, -1, "Réserve : 20H05      score A : 3   score X : 2    déposée par équipe A\rN"},
      {2, 2, 5, 9, "Réclamation : 20H05      score A : 3   score X : 2\rN"},
      {3, -1, 0, 1,
       "Réclamation : 20H05      score A : 3   score X : 2\rN\rLe capitaine A est absent\rLe capitaine X a "
       "refusé de signer"},
      {1, 1, 1, 0,
       "Réserve : 20H05      score A : 3   score X : 2    déposée par équipe X\rN\rLe capitaine A a refusé "
       "de "
       "signer\rLe capitaine X est absent"},
  };
  for (const auto& k : cas) {
    r = Reserve(k.genre, "N");
    r.DEPOT = k.depot, r.REMARQUE_A = k.ra, r.REMARQUE_X = k.rx;
    EXPECT_EQ(TexteReserve(r), cp(k.attendu));
  }
}

// Claims are stacked from y 78, each followed by its two signatures. Claim n is signed by codes 7
// + 2n for captain A and 8 + 2n for captain X, so claim 1 uses 9 and 10.
TEST(FeuilleVerso, ReservesStackWithTheirSignatures) {
  FeuillePortrait s(4018);
  std::string longue;
  for (int i = 0; i < 40; ++i) longue += "Le filet de la table deux est trop haut. ";
  EcrireReserve(s.d, Reserve(1, longue), CleReserve(F, 1));  // reserve 0 stays empty
  EcrireReserve(s.d, Reserve(2, "Court"), CleReserve(F, 2));
  for (int code = 7; code <= 12; ++code) Signer(s.d, code);
  for (bool pdf : {false, true}) {
    const CanevasEnregistreur c = Verso(s.d, pdf);
    const auto r1 = c.TextesContenant(cp("Réserve : ")), r2 = c.TextesContenant(cp("Réclamation : "));
    ASSERT_EQ(r1.size(), 1u);
    ASSERT_EQ(r2.size(), 1u);
    EXPECT_EQ(r1[0]->y1, 78) << pdf;
    EXPECT_EQ(r1[0]->x1, 154) << pdf;
    // Code 7 has signed, but claim 0 is empty: it takes no room, so claim 1 starts at the top, and
    // its signatures are left out.
    EXPECT_FALSE(c.ImageNommee("signature7"));
    const Operation *a = c.ImageNommee("signature9"), *x = c.ImageNommee("signature10");
    ASSERT_TRUE(a && x);
    EXPECT_EQ(a->x1, 200);
    EXPECT_EQ(x->x1, 230);
    // The signatures stand 2 mm below the note, so the height of the note is found back from their
    // position.
    const double h1 = a->y1 - 2 - 78;
    EXPECT_GT(h1, 15) << pdf;  // the long note takes several lines
    if (!pdf) {
      EXPECT_EQ(h1, HauteurNoteReserve(TexteReserve(Reserve(1, longue)), "Arial"));
    }
    // The next claim starts 14 mm below the end of the note, the room kept for the signatures: a
    // note 20 mm high would put it at 112.
    EXPECT_EQ(r2[0]->y1, 78 + h1 + 14) << pdf;
    const Operation* a2 = c.ImageNommee("signature11");
    ASSERT_TRUE(a2);
    EXPECT_GT(a2->y1, r2[0]->y1 + 2) << pdf;
    EXPECT_FALSE(ALigne(c, 275, 76, 153, 183));
  }
  EXPECT_GT(HauteurNoteReserve(longue, "Arial"), HauteurNoteReserve("Court", "Arial") * 4);
}

TEST(FeuilleVerso, RefereesReportAndCaptains) {
  VersoRempli s;
  // A third referee with "verso" 0: the row from 85 to 92, where a third line would fall, must
  // stay empty.
  Arbitre(s.d, 2, "ignore", 0);
  for (bool pdf : {false, true}) {
    const CanevasEnregistreur c = Verso(s.d, pdf);
    EXPECT_EQ(TextesDans(c, 51, 77, 121, 79), "DURAND   Claire") << pdf;
    EXPECT_EQ(TextesDans(c, 21, 77, 49, 79), "59120") << pdf;
    EXPECT_EQ(TextesDans(c, 51, 81, 121, 83), "PETIT   Claire") << pdf;
    EXPECT_EQ(TextesDans(c, 123, 81, 141, 83), "AR") << pdf;
    EXPECT_EQ(TextesDans(c, 20, 85, 142, 92), "") << pdf;  // the referee off the back
    EXPECT_FALSE(ALigne(c, 142, 76, 20, 90));
    EXPECT_EQ(TextesDans(c, 21, 111, 141, 163), "Rencontre sans incident.") << pdf;
    EXPECT_FALSE(ALigne(c, 142, 110, 20, 164));
    EXPECT_EQ(TextesDans(c, 21, 185, 61, 191), "DUBOIS Anne") << pdf;
    EXPECT_EQ(TextesDans(c, 63, 185, 101, 191), "MARTIN Paul") << pdf;
    EXPECT_EQ(TextesDans(c, 103, 185, 141, 191), "LEROY Marc") << pdf;
  }
}

// The blank state empties the print of data, signatures and strikes but leaves the headings and
// the logo. The PDF drawing gets the same state and must ignore it.
TEST(FeuilleVerso, BlankPrintShowsOnlyTheForm) {
  VersoRempli s;
  const CanevasEnregistreur vierge = Verso(s.d, false, EtatFeuille(true)),
                            pdf = Verso(s.d, true, EtatFeuille(true));
  EXPECT_EQ(NombreImages(vierge, "signature"), 0);
  EXPECT_TRUE(vierge.ImageNommee("logoVORK"));
  EXPECT_TRUE(vierge.TextesContenant("NOMA1").empty());
  EXPECT_TRUE(vierge.TextesContenant("Durand").empty());
  EXPECT_EQ(vierge.Textes("CARTONS").size(), 1u);
  for (auto l : {std::array<double, 4>{275, 26, 20, 56}, {275, 76, 153, 183}, {142, 76, 20, 90}})
    EXPECT_FALSE(ALigne(vierge, l[0], l[1], l[2], l[3]));
  // the PDF back is always filled in
  EXPECT_FALSE(pdf.TextesContenant("NOMA1").empty());
  // The five signatures are codes 4 to 8, signed by VersoRempli.
  EXPECT_EQ(NombreImages(pdf, "signature"), 5);
}

TEST(FeuilleVerso, PdfPageReadBack) {
  VersoRempli s;
  s.d.FeuilleCourante.IDrencontre = 5;
  const PagePDF p =
      PagePDFDe([&](Canevas& c) { DessinerPDFFeuilleVerso(s.d, c, EtatFeuille()); }, true, "verso");
  EXPECT_NEAR(p.largeur, 297, 0.5);
  EXPECT_NEAR(p.hauteur, 210, 0.5);
  // Each place gives a text, its anchor, x and y in millimetres. With 2, x is the middle of the
  // block: 81 is halfway between 20 and 142, and 214 between 153 and 275. With 0 it is the left
  // edge. The first card is expected at 28.5, inside its row that starts at 26.
  const std::vector<Place> cas = {
      {"PRO A MESSIEURS", 2, 149, 10},
      {"CARTONS", 2, 147.5, 18},
      {"MOTIF DES CARTONS", 2, 218.5, 23},
      {"NOMA1 Prenom A1", 0, 43, 28.5},
      {"NOMX1 Prenom X1", 0, 43, 31.5},
      {"ARBITRES", 2, 81, 62},
      {"DURAND Claire", 0, 51, 78},
      {"RAPPORT DU JUGE-ARBITRE", 2, 81, 98},
      {"Rencontre sans incident.", 0, 21, 113},
      {"RESERVES ET / OU RECLAMATIONS", 2, 214, 62},
      {"Réclamation : 20H05", 0, 154, 79.5},
      {"Filet trop haut", 0, 154, 83.5},
      {"Capitaine Equipe A", 2, 40, 170},
      {"DUBOIS Anne", 2, 41, 188},
      {std::string(kAdresseWebParDefaut), 2, 214, 192.6},  // second line from the top of the box
  };
  VerifierPlaces(p, cas, 1.2, "verso");
}

// Checks the print as pixels, which shows what the recorder cannot: that images really leave ink
// and that an area stays white.
TEST(FeuilleVerso, PrintPageAt150Dpi) {
  VersoRempli s;
  PageImage page(150, true);
  ImageDe(
      page, [&](Canevas& c) { DessinerFeuilleVerso(s.d, c, EtatFeuille()); }, "verso");
  EXPECT_FALSE(Blanc(page.Pixel(20, 40)));        // frame of the cards
  EXPECT_GT(page.Encre(30, 176, 52, 186), 200);   // captain A's signature
  EXPECT_GT(page.Encre(200, 85, 215, 93), 100);   // captain A under the claim
  EXPECT_GT(page.Encre(251, 186, 269, 196), 50);  // logo
  // The strike from (142, 110) to (20, 164) would enter this area near x 74 and leave it near y
  // 155, so a single dark pixel is enough to fail.
  EXPECT_EQ(page.Encre(40, 140, 120, 160), 0);    // no strike line over the report
  EXPECT_GT(page.Encre(43, 28, 80, 31), 10);      // first card's name
}
