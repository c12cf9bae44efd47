// Fronts of the professional league codes and of code 6408 on the recorder, in PDF pages read
// back with poppler and in 150 dpi images.
#include "drawing/recto_pro.h"

#include <gtest/gtest.h>

#include "drawing/outils_feuilles.h"
#include "feuilles_portrait.h"

using namespace talvo::dessin;
using namespace talvo::test;
using talvo::cp;

namespace {

// Top of the block of game n, in mm. Blocks are 29 mm apart: game 1 starts at 79 and game 5 at
// 195. Set rows, names and points are all located from it.
double Haut(int n) { return 29.0 * n + 50; }

// Print page of the current sheet. Code 6408 has its own print function, whereas on the PDF side
// one function serves it and the professional codes.
CanevasEnregistreur Impression(TDATA& d, const EtatDessin& e = EtatFeuille()) {
  CanevasEnregistreur c;
  if (d.FeuilleCourante.GENREFEUILLE == 6408)
    DessinerFeuille6408Recto(d, c, e);
  else
    DessinerFeuilleProABRecto(d, c, e);
  return c;
}

// The recorder is built in PDF mode to match the function called. The mention selects the other
// footer text.
CanevasEnregistreur PDF(TDATA& d, bool mention = false) {
  CanevasEnregistreur c(true);
  DessinerPDFFeuilleProABRecto(d, c, mention, EtatFeuille());
  return c;
}

// Names of the game block of side A, lines 1 and 2.
std::string Ligne1A(const CanevasEnregistreur& c, int n) {
  // For game 1 this reads from 87 to 91; the second line starts half a millimetre lower, at 91.5,
  // so that neither window catches the other's text.
  return TextesDans(c, 20, Haut(n) + 8, 59, Haut(n) + 12);
}
std::string Ligne2A(const CanevasEnregistreur& c, int n) {
  return TextesDans(c, 20, Haut(n) + 12.5, 59, Haut(n) + 16);
}
std::string Ligne1X(const CanevasEnregistreur& c, int n) {
  return TextesDans(c, 150, Haut(n) + 8, 188, Haut(n) + 12);
}

}  // namespace

TEST(FeuillePro, SetPointsFromSetCodes) {
  // A set code holds the loser's points, with a minus sign when X wins. The winner has 11, or two
  // more than the loser from 10 up: "9" gives 11-9 and "-12" gives 12-14. The sign has to be read
  // from the text, since "-0" is 0-11 while "0" is 11-0. "-1" marks a set not played, text without
  // digits gives nothing, and characters after the digits are ignored.
  const struct {
    const char* code;
    std::optional<std::pair<long long, long long>> points;
  } cas[] = {
      {"0", {{11, 0}}},      {"-0", {{0, 11}}},   {"9", {{11, 9}}},
      {"10", {{12, 10}}},    {"-12", {{12, 14}}}, {"-1", std::nullopt},
      {"abc", std::nullopt}, {"", std::nullopt},  {"-99x", {{99, 101}}},
  };
  for (const auto& k : cas) EXPECT_EQ(PointsManche(k.code), k.points) << k.code;
  // the same codes in the set rows of games 1 and 2 of every professional code, on both canvases
  for (int code : {6500, 6501, 6502, 6503, 6504}) {
    FeuillePortrait s(code);
    // Together the two games hold ten codes, one for each set row, so every kind of code meets the
    // drawing and not just the parser.
    s.Score(1, {"0", "-0", "9", "10", "-12"}, 3, 2);
    s.Score(2, {"-1", "abc", "", "-99x", "-1"}, 0, 3);
    for (bool pdf : {false, true}) {
      const CanevasEnregistreur c = pdf ? PDF(s.d) : Impression(s.d);
      for (size_t i = 0; i < 10; ++i) {
        // Index 7, for example, is game 2, set 3, whose row starts at 108 + 12 = 120.
        const int n = i < 5 ? 1 : 2, k = static_cast<int>(i % 5) + 1;
        const std::string set = n == 1 ? std::vector<std::string>{"0", "-0", "9", "10", "-12"}[i % 5]
                                       : std::vector<std::string>{"-1", "abc", "", "-99x", "-1"}[i % 5];
        const double y = Haut(n) + 4 * k;
        const auto attendu = PointsManche(set);
        const std::string a = TextesDans(c, 93, y, 100.6, y + 4), x = TextesDans(c, 108, y, 116, y + 4);
        const std::string quoi = std::to_string(code) + (pdf ? " pdf " : " print ") + set;
        EXPECT_EQ(a, attendu ? outils::Format00(attendu->first) : "") << quoi;
        EXPECT_EQ(x, attendu ? outils::Format00(attendu->second) : "") << quoi;
        // The diagonal strike is kept for "-1". Unreadable or empty codes leave the cell blank but
        // unstruck, which is how the two cases are told apart on paper.
        EXPECT_EQ(ALigne(c, 93, y, 100, y + 4) && ALigne(c, 108, y, 116, y + 4), set == "-1") << quoi;
      }
      EXPECT_EQ(TextesDans(c, 29, Haut(1) + 16, 52, Haut(1) + 24), "03");
      EXPECT_EQ(TextesDans(c, 157, Haut(1) + 16, 179, Haut(1) + 24), "02");
    }
  }
}

// What each code draws differently: player rows, level and pool values, waiting names, "Db".
TEST(FeuillePro, DifferencesBetweenCodes) {
  // Level and pool have separate expected values for print and PDF because the two pages differ
  // for some codes: 6500 prints P7 as its pool but writes A in the PDF.
  const struct {
    int code;
    int lignes;
    const char *niveau, *poule, *niveauPDF, *poulePDF;
    bool attente;  // names of games 4 and 5 wait for games 1 and 2 on the print page
    bool db;       // "Db" before the letters of game 5
  } cas[] = {
      {6500, 4, "Div1", "P7", "Div1", "A", true, false},
      {6501, 4, "Div1", "A", "Div1", "A", true, true},
      {6502, 3, "Pro A", "P7", "Pro A", "P7", false, false},
      {6503, 3, "Championnat de France des Régions", "A", "Pro A", "A", false, false},
      {6504, 3, "Pro A", "P7", "Pro A", "P7", false, false},
      {6408, 4, "Pro A", "A", "Pro A", "A", false, false},
  };
  for (const auto& k : cas) {
    FeuillePortrait s(k.code);
    // One of games 1 and 2 left unplayed is enough to hold back the names of games 4 and 5 on the
    // codes that wait.
    s.NonJouee(2);
    const std::string quoi = std::to_string(k.code);
    const CanevasEnregistreur p = Impression(s.d), q = PDF(s.d);
    for (const CanevasEnregistreur* c : {&p, &q}) {
      const bool pdf = c == &q;
      // Player rows are 5 mm high from 55, so three rows end at 70 and four at 75.
      const double B = k.lignes == 4 ? 75 : 70;
      EXPECT_TRUE(ALigne(*c, 12, B, 100, B) && ALigne(*c, 108, B, 196, B)) << quoi;
      // A line at 75 on a three-row code would mean that an extra row was drawn.
      EXPECT_EQ(ALigne(*c, 12, 75, 100, 75), k.lignes == 4) << quoi;
      EXPECT_EQ(TextesDans(*c, 29, 22, 44, 28), cp(pdf ? k.niveauPDF : k.niveau)) << quoi << pdf;
      EXPECT_EQ(TextesDans(*c, 59, 22, 77, 28), pdf ? k.poulePDF : k.poule) << quoi << pdf;
      EXPECT_EQ(TextesDans(*c, 12, 70, 29, 75).empty(), k.lignes == 3) << quoi;
      EXPECT_EQ(TextesDans(*c, 12, 49, 29, 55), cp("N° licence"));
      const bool attend = k.attente && !pdf;
      for (int n : {4, 5})
        EXPECT_EQ(Ligne1A(*c, n).empty(), attend) << quoi << " game " << n << " pdf " << pdf;
      EXPECT_FALSE(Ligne1A(*c, 3).empty()) << quoi;
      const std::string lettre = TextesDans(*c, 12, Haut(5) + 4, 20, Haut(5) + 24);
      // Searching back from position 0 tests the start of the text only; "Db" further on would not
      // count.
      EXPECT_EQ(lettre.rfind("Db\r", 0) == 0, k.db && !pdf) << quoi << " " << lettre;
      EXPECT_FALSE(lettre.empty());
      const Operation* o = BoiteDans(*c, 12, Haut(5) + 4, 20, Haut(5) + 24);
      ASSERT_TRUE(o);
      // The letters drop from size 8 to 6 where the extra "Db" line shares their cell.
      EXPECT_EQ(o->police.taille, k.db && !pdf ? 6 : 8) << quoi;
      EXPECT_TRUE(o->police.gras);
    }
    // team letters and substitute row
    EXPECT_EQ(TextesDans(p, 12, 42, 29, 49), k.code == 6408 ? "ABCD" : "ABC");
    EXPECT_EQ(TextesDans(p, 179, 42, 196, 49), k.code == 6408 ? "XYZW" : "XYZ");
    if (k.code == 6500) {
      EXPECT_EQ(TextesDans(p, 29, 70, 67, 75).substr(0, 6), "Rpt   ");
    }
  }
}

TEST(FeuillePro, ForfeitAndRetirementPrefixes) {
  // State of a game against the prefix of each side: 2 is a double forfeit, 3 and 4 a forfeit of A
  // or X, 5 and 6 a retirement of A or X, 7 both retired. State 1 adds nothing.
  const struct {
    int etat;
    const char *a, *x;
  } cas[] = {{2, "(F)  ", "(F)  "}, {3, "(F)  ", ""},      {4, "", "(F)  "}, {5, "(A)  ", ""},
             {6, "", "(A)  "},      {7, "(A)  ", "(A)  "}, {1, "", ""}};
  for (const auto& k : cas) {
    FeuillePortrait s(6500);
    // The score stays 3-0 in every case, so a change of text can come from the state alone.
    s.Score(1, {"5", "7", "9", "-1", "-1"}, 3, 0, k.etat);
    for (bool pdf : {false, true}) {
      const CanevasEnregistreur c = pdf ? PDF(s.d) : Impression(s.d);
      const std::string quoi = std::to_string(k.etat) + (pdf ? " pdf" : " print");
      // game 1 of 6500 is A against Y
      EXPECT_EQ(Ligne1A(c, 1), std::string(k.a) + "NOMA1") << quoi;
      EXPECT_EQ(Ligne2A(c, 1), "Prenom A1") << quoi;
      EXPECT_EQ(Ligne1X(c, 1), std::string(k.x) + "NOMX2") << quoi;
      // no set points when both players forfeit; game points still drawn
      EXPECT_EQ(TextesDans(c, 93, Haut(1) + 4, 100.6, Haut(1) + 8).empty(), k.etat == 2) << quoi;
      EXPECT_EQ(TextesDans(c, 29, Haut(1) + 16, 52, Haut(1) + 24), "03") << quoi;
    }
  }
}

TEST(FeuillePro, DoublesNamesAndPrefixOnThePdf) {
  FeuillePortrait s(6502);  // game 3 is the double
  // State 3 is a forfeit of A. On the double the print page shows no prefix, while the PDF repeats
  // it before both partners.
  s.Score(3, {"5", "7", "9", "-1", "-1"}, 3, 0, 3);
  const CanevasEnregistreur p = Impression(s.d), q = PDF(s.d);
  EXPECT_EQ(Ligne1A(p, 3), "NOMA1 Prenom A1");
  EXPECT_EQ(Ligne2A(p, 3), "NOMA2 Prenom A2");
  EXPECT_EQ(Ligne1A(q, 3), "(F)  NOMA1 Prenom A1");
  EXPECT_EQ(Ligne2A(q, 3), "(F)  NOMA2 Prenom A2");
}

TEST(FeuillePro, GamesAfterTheAcquiredScoreAreRed) {
  for (int code : {6500, 6408}) {
    FeuillePortrait s(code);
    s.d.FeuilleCourante.SCOREACQUIS = 1;
    // The score is acquired with game 3, so game 4 is the first that can turn red.
    s.d.FeuilleCourante.PARTIESCOREACQUIS = 3;
    s.Score(4, {"5", "7", "9", "-1", "-1"}, 3, 0, 1);
    // Game 5 also comes after game 3 but is a double forfeit, and that keeps it black.
    s.Score(5, {"5", "7", "9", "-1", "-1"}, 3, 0, 2);
    for (bool pdf : {false, true}) {
      const CanevasEnregistreur c = pdf ? PDF(s.d) : Impression(s.d);
      const bool rougi = code == 6500 || pdf;  // the 6408 print page keeps every game black
      auto couleur = [&](double x1, double y1, double x2, double y2) {
        const Operation* o = BoiteDans(c, x1, y1, x2, y2);
        // White stands for a text that was not found. It equals neither expected colour, so a
        // missing text fails the check.
        return o ? o->police.couleur : QColor(Qt::white);
      };
      for (int n = 1; n <= 5; ++n) {
        const QColor attendu = (n == 4 && rougi) ? QColor(Qt::red) : QColor(Qt::black);
        const double T = Haut(n);
        EXPECT_EQ(couleur(12, T + 4, 20, T + 24), attendu) << code << " " << pdf << " letter " << n;
        EXPECT_EQ(couleur(157, T + 16, 179, T + 24), attendu) << code << " " << pdf << " points " << n;
        // A double forfeit shows no set points, so game 5 has no text whose colour could be read.
        if (n != 5) {
          EXPECT_EQ(couleur(93, T + 4, 100.6, T + 8), attendu) << code << " set " << n;
        }
      }
    }
  }
}

TEST(FeuillePro, LockedSheetForfeitStampAndAbsentPlayer) {
  FeuillePortrait s(6500);
  s.d.FeuilleCourante.VERROU = 1;
  // The two values give one stamp each, FORFAIT and EXEMPT, and both must appear on the same page.
  s.d.EquipesCourantes[0].FORFAIT = 1;
  s.d.EquipesCourantes[1].FORFAIT = 2;
  typeJoueur& j = s.d.JoueursCourants[0];
  j.NOM = "ABSENT";
  j.PRENOM = "";
  // The reference has already changed the current player. Storing him as well keeps both copies
  // equal, whichever one the drawing reads.
  EcrireJoueur(s.d, j, CleJoueur(FeuillePortrait::F, 0, 0));
  for (bool pdf : {false, true}) {
    const CanevasEnregistreur c = pdf ? PDF(s.d) : Impression(s.d);
    const Operation* cadenas = c.ImageNommee("Cadenas");
    ASSERT_TRUE(cadenas);
    EXPECT_EQ((std::vector<double>{cadenas->x1, cadenas->y1, cadenas->x2, cadenas->y2}),
              (std::vector<double>{92, 220, 118, 246}));
    for (const Operation& o : c.ops)
      EXPECT_FALSE(o.genre == Operation::Rectangle && o.brosse == StyleBrosse::Plein && o.x1 == 100 &&
                   o.y1 == 228)
          << "the padlock cell stays white";
    for (const char* mot : {"FORFAIT", "EXEMPT"}) {
      const auto t = c.Textes(mot);
      ASSERT_EQ(t.size(), 1u) << mot;
      EXPECT_EQ(t[0]->genre, Operation::TexteTourne);
      EXPECT_EQ(t[0]->angle, 35);
      EXPECT_EQ(t[0]->police.taille, 96);
      EXPECT_EQ(t[0]->police.couleur, QColor(221, 221, 255));
      EXPECT_EQ(t[0]->x1, 35);
      EXPECT_EQ(t[0]->y1, 180);
    }
    // The team block still lists the absent player, whereas his game below shows no name at all.
    EXPECT_EQ(TextesDans(c, 29, 55, 67, 60), "A   Absent");
    EXPECT_EQ(Ligne1A(c, 1), "") << pdf;  // game 1: A against Y, no prefix
  }
}

TEST(FeuillePro, CardMarksInTheirSetRows) {
  FeuillePortrait s(6500);
  s.NonJouee(2);  // names of games 4 and 5 wait on the print page; their marks do not
  typeCarton k;
  k.NOMPRENOM = "NOMA1 Prenom A1";
  k.IDJOUEUR = CleJoueur(FeuillePortrait::F, 0, 0);
  k.NROPARTIE = 4;  // game 4 is A against X
  // The set number picks the row: game 4 starts at 166, so set 2 lies between 166 + 8 = 174 and
  // 178.
  k.NROMANCHE = 2;
  k.JAUNE = 1;
  k.JAUNEROUGE1 = 1;
  EcrireCarton(s.d, k, CleCarton(FeuillePortrait::F, 0));
  // The copy keeps the name of A's player on purpose: the mark must still land on side X, which
  // shows that the identifier decides and not the name.
  typeCarton x = k;
  x.IDJOUEUR = CleJoueur(FeuillePortrait::F, 1, 0);
  x.NROMANCHE = 3;
  x.JAUNE = 0;
  x.JAUNEROUGE1 = 0;
  x.JAUNEROUGE2 = 1;
  // A second key is needed; under key 0 this card would replace the first.
  EcrireCarton(s.d, x, CleCarton(FeuillePortrait::F, 1));
  for (bool pdf : {false, true}) {
    const CanevasEnregistreur c = pdf ? PDF(s.d) : Impression(s.d);
    const double T = Haut(4);
    EXPECT_EQ(TextesDans(c, 77, T + 8, 85, T + 12), "X") << pdf;
    EXPECT_EQ(TextesDans(c, 67, T + 8, 77, T + 12), "X") << pdf;
    // Column of JAUNEROUGE2 on side A, which this card does not set. Side X mirrors it at 142 to
    // 150, where the second card does.
    EXPECT_EQ(TextesDans(c, 59, T + 8, 67, T + 12), "") << pdf;
    EXPECT_EQ(TextesDans(c, 142, T + 12, 150, T + 16), "X") << pdf;
    EXPECT_EQ(TextesDans(c, 124, T + 4, 142, T + 24), "") << pdf;
    EXPECT_EQ(Ligne1A(c, 4).empty(), !pdf);
  }
}

TEST(FeuillePro, BlankPrintAndPrintWithoutScores) {
  FeuillePortrait s(6500);
  Signer(s.d, 1);
  Signer(s.d, 2);
  typeCarton k;
  k.NOMPRENOM = "X";
  EcrireCarton(s.d, k, CleCarton(FeuillePortrait::F, 0));
  // Three prints of the same data: a blank form, a sheet without scores and the full sheet as
  // reference.
  const CanevasEnregistreur vierge = Impression(s.d, EtatFeuille(true)),
                            sans = Impression(s.d, EtatFeuille(false, true)), plein = Impression(s.d);
  // One place per kind of content, with whether it must still hold text on the blank form and on
  // the sheet without scores. Sets and detail stay without scores, while set points, game points
  // and the total go.
  const struct {
    const char* quoi;
    double x1, y1, x2, y2;
    bool vierge, sansScores;
  } cas[] = {
      {"level", 29, 22, 44, 28, true, true},
      {"pool", 59, 22, 77, 28, true, true},
      {"sex", 85, 22, 93, 28, true, true},
      {"team letters", 12, 42, 29, 49, true, true},
      {"game letter", 12, 83, 20, 103, true, true},
      {"heading", 52, 79, 59, 83, true, true},
      {"date", 100, 22, 124, 28, false, true},
      {"referee", 36, 35, 77, 40, false, true},
      {"team label", 44, 42, 100, 49, false, true},
      {"player", 29, 55, 67, 60, false, true},
      {"game names", 20, 87, 59, 91, false, true},
      {"set points", 93, 83, 100.6, 87, false, false},
      {"game points", 29, 95, 52, 103, false, false},
      {"total", 29, 228, 52, 235, false, false},
      {"sets", 29, 235, 52, 240, false, true},
      {"detail", 29, 240, 52, 245, false, true},
      {"day", 100, 240, 108, 245, false, true},
      {"card check", 142, 249, 150, 254, false, true},
      {"captain", 29, 263, 67, 268, false, true},
  };
  for (const auto& k : cas) {
    // Each place must be filled on the full print first; otherwise a wrong rectangle would pass as
    // correctly empty.
    EXPECT_FALSE(TextesDans(plein, k.x1, k.y1, k.x2, k.y2).empty()) << k.quoi;
    EXPECT_EQ(!TextesDans(vierge, k.x1, k.y1, k.x2, k.y2).empty(), k.vierge) << k.quoi;
    EXPECT_EQ(!TextesDans(sans, k.x1, k.y1, k.x2, k.y2).empty(), k.sansScores) << k.quoi;
  }
  EXPECT_EQ(NombreImages(plein, "signature"), 2);
  EXPECT_EQ(NombreImages(vierge, "signature"), 0);
  EXPECT_EQ(NombreImages(sans, "signature"), 2);
}

TEST(FeuillePro, PdfPagesReadBack) {
  for (int code : {6500, 6501, 6502, 6503, 6504, 6408}) {
    FeuillePortrait s(code);
    Signer(s.d, 1);
    const std::string nom = "recto-" + std::to_string(code);
    // The page without the mention is the one given a file name; the second pass passes null so as
    // not to reuse it.
    for (bool mention : {false, true}) {
      const PagePDF p =
          PagePDFDe([&](Canevas& c) { DessinerPDFFeuilleProABRecto(s.d, c, mention, EtatFeuille()); }, false,
                    mention ? nullptr : nom.c_str());
      EXPECT_NEAR(p.largeur, 210, 0.5);
      EXPECT_NEAR(p.hauteur, 297, 0.5);
      // Each entry gives a text, which edge is measured, and the expected position in mm: 2 is the
      // centre, as 105 on a page 210 wide, 0 the left edge and 1 the right edge.
      const std::vector<Place> cas = {
          {"FEDERATION VORK DE TENNIS DE TABLE", 2, 105, 11},
          {"PRO A MESSIEURS", 2, 105, 16},
          {"Niveau", 2, 20.5, 25},
          {"Juge Arbitre", 2, 104, 32.5},
          {"RESULTAT", 2, 104, 226},
          {"Réclamations (1)", 2, 76, 251.5},
          {"(1) si case cochée", 0, 13, 256},
          {"Capitaine XYZ", 2, 169, 260.5},
          {mention ? "Résultats remontés par TALVO version 2.4.1 le 14/03/2026 18:05:07"
                   : "version 3.1 le 14/03/2026 18:05:07",
           1, 190, 291.5},
      };
      VerifierPlaces(p, cas, 0.8, std::to_string(code));
      // the team-block name starts 1 mm in from its cell: the letter at x 30
      const auto a = p.Phrase("A NOMA1");
      ASSERT_TRUE(a) << code;
      EXPECT_NEAR(a->x1, 30, 0.6);
      // The print page of 6501 does show "Db" (see the table of differences); its PDF must not.
      if (code == 6501) {
        EXPECT_FALSE(p.Contient("Db"));
      }
    }
  }
}

TEST(FeuillePro, PrintPageAt150Dpi) {
  for (int code : {6500, 6501, 6502, 6503, 6504, 6408}) {
    FeuillePortrait s(code);
    s.d.FeuilleCourante.SCOREACQUIS = 1;
    s.d.FeuilleCourante.PARTIESCOREACQUIS = 3;
    // One code is locked and the others are not, so the last check sees both colours of the
    // padlock cell.
    s.d.FeuilleCourante.VERROU = code == 6500;
    Signer(s.d, 2);
    PageImage page(150, false);
    const std::string nom = "recto-" + std::to_string(code);
    ImageDe(
        page,
        [&](Canevas& c) {
          code == 6408 ? DessinerFeuille6408Recto(s.d, c, EtatFeuille())
                       : DessinerFeuilleProABRecto(s.d, c, EtatFeuille());
        },
        nom.c_str());
    EXPECT_TRUE(Jaune(page.Pixel(13, 23))) << code;           // label cell
    EXPECT_TRUE(Blanc(page.Pixel(101, 23))) << code;          // date cell
    EXPECT_FALSE(Blanc(page.Pixel(29, 25))) << code;          // border between them
    EXPECT_GT(page.Encre(32, 268.5, 66, 271.5), 10) << code;  // captain's licence
    // Ink is counted against a low threshold because the exact number of dark pixels depends on
    // how the text is smoothed.
    EXPECT_GT(page.Encre(30, 273.5, 55, 285), 200) << code;   // captain's signature
    // games 4 and 5 played after the acquired score: red on the professional codes only
    const int rouge = page.Encre(12, Haut(4) + 4, 20, Haut(4) + 24, true);
    if (code == 6408)
      EXPECT_EQ(rouge, 0);
    else
      EXPECT_GT(rouge, 5) << code;
    // On an unlocked sheet the cell is yellow like the labels; under a padlock it is left white.
    EXPECT_EQ(Jaune(page.Pixel(104, 229)), code != 6500) << code;  // the padlock cell of a locked sheet
  }
}
