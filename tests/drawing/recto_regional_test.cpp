// Front of the nine-player regional sheets on the recorder, as a two-page PDF and at 150 dpi.
#include "drawing/recto_regional.h"

#include <gtest/gtest.h>

#include "core/lettres.h"
#include "drawing/rendus_feuilles.h"
#include "drawing/verso.h"
#include "feuilles_portrait.h"

using namespace talvo::dessin;
using namespace talvo::test;
using talvo::cp;

namespace {

// One entry point for both fronts, so each test can run the same checks on print and PDF. The
// recorder's mode has to match the function called.
CanevasEnregistreur Page(TDATA& d, bool pdf, const EtatDessin& e = EtatFeuille()) {
  CanevasEnregistreur c(pdf);
  if (pdf)
    DessinerPDFFeuille8006Recto(d, c, e);
  else
    DessinerFeuille8006(d, c, e);
  return c;
}

// Top and bottom of game row l of the section whose top is t.
double HautLigne(double t, int l) { return t + 20 + 5.0 * l; }

}  // namespace

TEST(FeuilleRegionale, SectionsOfEachCode) {
  // Sections start 80 mm apart and hold nine games each: 18 games for 8006 and 27 for 8009. A code
  // that is not regional gives an empty list.
  EXPECT_EQ(SectionsRegionales(8006), (std::vector<double>{50, 130}));
  EXPECT_EQ(SectionsRegionales(8009), (std::vector<double>{50, 130, 210}));
  EXPECT_TRUE(SectionsRegionales(6500).empty());
  for (int code : {8006, 8009}) {
    FeuillePortrait s(code);
    for (bool pdf : {false, true}) {
      const CanevasEnregistreur c = Page(s.d, pdf);
      const auto sections = SectionsRegionales(code);
      // All three places are visited even for 8006, which also proves that nothing is drawn where
      // its third section would be.
      for (size_t i = 0; i < 3; ++i) {
        const double t = 50 + 80.0 * i;
        const bool la = i < sections.size();
        EXPECT_EQ(ALigne(c, 10, t + 75, 200, t + 75), la) << code << " " << t;
        // Numbering runs on across sections. The second starts at 130 with game 10, whose row is
        // at 130 + 20 + 5 = 155.
        EXPECT_EQ(TextesDans(c, 6, HautLigne(t, 1), 9.5, HautLigne(t, 1) + 5),
                  la ? std::to_string(9 * i + 1) : "");
        EXPECT_EQ(TextesDans(c, 6, HautLigne(t, 9), 9.5, HautLigne(t, 9) + 5),
                  la ? std::to_string(9 * i + 9) : "");
        static const char* const tetes[3][2] = {{"ABC", "XYZ"}, {"DEF", "RST"}, {"GHI", "UVW"}};
        EXPECT_EQ(TextesDans(c, 180, t + 20, 190, t + 25), la ? tetes[i][0] : "");
        EXPECT_EQ(TextesDans(c, 190, t + 20, 200, t + 25), la ? tetes[i][1] : "");
        if (!la) continue;
        // players of the section carry the letters of code 8009
        for (int j = 1; j <= 3; ++j) {
          // Players are numbered through the whole team, three per section: the first of section 2
          // is 3 * 1 + 1 = 4.
          const int ligne = 3 * static_cast<int>(i) + j;
          const std::string nomX = TextesDans(c, 130, t + 5 * j + 1, 175, t + 5 * j + 4);
          EXPECT_EQ(nomX, LettreJoueur(1, ligne, 8009) + "   NOMX" + std::to_string(ligne) + "  Prenom X" +
                              std::to_string(ligne))
              << code;
        }
        // every game won 3 to 1 by A: section totals 27 and 9
        EXPECT_EQ(TextesDans(c, 180, t + 70, 190, t + 75), "27");
        // Totals take two digits, so nine games at 1 point read "09".
        EXPECT_EQ(TextesDans(c, 190, t + 70, 200, t + 75), "09");
      }
    }
  }
}

TEST(FeuilleRegionale, GameStatesAndPoints) {
  FeuillePortrait s(8006);
  // A double forfeit entered with a 3-0 score, to show that the state wins over the stored points.
  s.Score(1, {"5", "7", "9", "-1", "-1"}, 3, 0, 2);
  // State 7 has both players retired, yet the score counts and the winner is still marked.
  s.Score(2, {"5", "7", "-9", "3", "-1"}, 3, 1, 7);
  // A game not played at all: both point cells are struck out instead of showing a number.
  s.Score(3, {"-1", "-1", "-1", "-1", "-1"}, -1, -1, -1);
  for (bool pdf : {false, true}) {
    const CanevasEnregistreur c = Page(s.d, pdf);
    const double t = 50;
    // Reads one row, 1 mm inside its top and bottom, so that neighbouring rows stay out. Row 2 of
    // the first section starts at 80 and is read from 81 to 84.
    auto ligne = [&](int l, double x1, double x2) {
      return TextesDans(c, x1, HautLigne(t, l) + 1, x2, HautLigne(t, l) + 4);
    };
    EXPECT_EQ(ligne(1, 68, 115).substr(0, 5), "(F)  ");
    EXPECT_EQ(ligne(1, 133, 180).substr(0, 5), "(F)  ");
    EXPECT_EQ(ligne(1, 10, 60), "") << "no set codes for a double forfeit";
    // The print page writes 0 for each side of a double forfeit; the PDF leaves both cells empty.
    EXPECT_EQ(ligne(1, 180, 190), pdf ? "" : "0");
    EXPECT_EQ(ligne(1, 190, 200), pdf ? "" : "0");
    EXPECT_EQ(ligne(2, 68, 115).substr(0, 5), "(A)  ");
    EXPECT_EQ(ligne(2, 133, 180).substr(0, 5), "(A)  ");
    // The regional sheet prints the set codes as entered, unlike the professional fronts, which
    // turn them into points. The bars separate the cells, and the unplayed fifth set adds none.
    EXPECT_EQ(ligne(2, 10, 60), "5|7|-9|3");
    EXPECT_EQ(ligne(2, 180, 190), "3");
    // Set columns are 10 mm wide from 10, so the fifth runs from 50 to 60. The strike rises from
    // bottom left to top right.
    EXPECT_TRUE(ALigne(c, 50, HautLigne(t, 2) + 5, 60, HautLigne(t, 2))) << "set 5 not played";
    EXPECT_TRUE(ALigne(c, 180, HautLigne(t, 3) + 5, 190, HautLigne(t, 3)));
    EXPECT_TRUE(ALigne(c, 190, HautLigne(t, 3) + 5, 200, HautLigne(t, 3)));
    EXPECT_EQ(ligne(3, 180, 200), "");
    // winner in bold
    const Operation* a = BoiteDans(c, 68, HautLigne(t, 2) + 1, 115, HautLigne(t, 2) + 4);
    const Operation* x = BoiteDans(c, 133, HautLigne(t, 2) + 1, 180, HautLigne(t, 2) + 4);
    ASSERT_TRUE(a && x);
    EXPECT_TRUE(a->police.gras);
    EXPECT_FALSE(x->police.gras);
    // totals: games 4 to 9 give 3 each, game 2 gives 3 and 1
    EXPECT_EQ(TextesDans(c, 180, t + 70, 190, t + 75), "21");
    // The 3-0 of the double forfeit is left out of the totals; with it, A would have 24 and not
    // 21.
    EXPECT_EQ(TextesDans(c, 190, t + 70, 200, t + 75), "07");
  }
}

TEST(FeuilleRegionale, PlayerStatusAndJointTeamNumbers) {
  FeuillePortrait s(8006);
  // Transfer date and nationality against the mark expected. 15/03/2025 still gives "M " and the
  // day before does not, so these two rows hold the limit. F and " fra " give no mark, which needs
  // trimming and no regard for case. CH and C give "C.E. ", BE gives "E", and an impossible date
  // counts as no transfer.
  const struct {
    const char *mutation, *nationalite, *statut;
  } cas[] = {{"15/03/2025", "CH", "M C.E. "}, {"", "F", ""},   {"14/03/2025", "", ""},
             {"15/03/2025", " fra ", "M "},   {"", "BE", "E"}, {"99/99/9999", "C", "C.E. "}};
  for (size_t j = 0; j < std::size(cas); ++j) {
    typeJoueur& p = s.d.JoueursCourants[j];
    p.DATEMUTATION = cas[j].mutation;
    p.NATIONALITE = cas[j].nationalite;
  }
  // Side X alone gets a second number, so side A shows the usual form with "N°" next to the joint
  // one.
  s.d.EquipesCourantes[1].NUMEROENTENTE = "01750009";
  for (bool pdf : {false, true}) {
    const CanevasEnregistreur c = Page(s.d, pdf);
    for (size_t j = 0; j < std::size(cas); ++j) {
      // Player 4 is the second of section 2, so his row starts at 130 + 5 * 2 = 140.
      const double t = j < 3 ? 50 : 130, y = t + 5.0 * (j % 3 + 1);
      const Operation* o = BoiteDans(c, 90, y, 100, y + 5);
      EXPECT_EQ(o ? o->texte : "", cas[j].statut) << j;
      if (o) {
        // The size drops past five characters: "C.E. " has five and keeps 6, while "M C.E. " has
        // seven and goes down to 4.
        EXPECT_EQ(o->police.taille, std::string(cas[j].statut).size() > 5 ? 4 : 6) << j;
      }
    }
    const Operation* n = BoiteDans(c, 110, 50, 130, 55);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->texte, "01750002 / 01750009");
    EXPECT_EQ(n->police.taille, 4);
    EXPECT_EQ(TextesDans(c, 10, 50, 30, 55), cp("N° 01750001"));
  }
}

TEST(FeuilleRegionale, BlankPrintKeepsTheForm) {
  FeuillePortrait s(8009);
  // Forfeits, lock and all three signatures are set so that the blank form has something to leave
  // out. The two stamps stay on it; the padlock and the signatures do not.
  s.d.EquipesCourantes[0].FORFAIT = 1;
  s.d.EquipesCourantes[1].FORFAIT = 2;
  s.d.FeuilleCourante.VERROU = 1;
  for (int code : {1, 2, 3}) Signer(s.d, code);
  const CanevasEnregistreur v = Page(s.d, false, EtatFeuille(true)), plein = Page(s.d, false);
  for (const char* t : {"ORDRE DES PARTIES", "TOTAL DES POINTS DE CHAQUE EQUIPE", "JA", "PRO A MESSIEURS",
                        "v3.1", "FORFAIT", "EXEMPT"})
    EXPECT_FALSE(v.Textes(t).empty()) << t;
  // One "contre" per game row: 3 sections of 9 games.
  EXPECT_EQ(v.Textes("contre").size(), 27u);
  EXPECT_TRUE(v.ImageNommee("logoVORK"));
  EXPECT_FALSE(v.ImageNommee("Cadenas"));
  EXPECT_TRUE(plein.ImageNommee("Cadenas"));
  EXPECT_EQ(NombreImages(v, "signature"), 0);
  EXPECT_EQ(NombreImages(plein, "signature"), 3);
  EXPECT_EQ(TextesDans(v, 30, 56, 75, 59), "A");  // the letter alone
  EXPECT_EQ(TextesDans(v, 60, 76, 68, 79), "A");  // game letters
  for (const char* absent : {"NOMA1", "martin", "Salle", "ASC Lumbres", "9007001"})
    EXPECT_TRUE(v.TextesContenant(absent).empty()) << absent;
  EXPECT_EQ(TextesDans(v, 10, 75, 60, 120), "");          // set codes
  EXPECT_EQ(TextesDans(v, 170, 25, 200, 35), "");         // team totals
  // Section totals are still written on the blank form, as zeros, whereas the team totals above
  // are empty.
  EXPECT_EQ(TextesDans(v, 180, 120, 200, 125), "00|00");  // section totals
  // Without scores the players remain but the captains and signatures go, unlike the professional
  // sheets, which keep both.
  const CanevasEnregistreur sans = Page(s.d, false, EtatFeuille(false, true));
  EXPECT_FALSE(sans.TextesContenant("NOMA1").empty());
  EXPECT_EQ(TextesDans(sans, 110, 35, 170, 45), "");  // captains
  EXPECT_EQ(NombreImages(sans, "signature"), 0);
}

TEST(FeuilleRegionale, TwoPagePdfReadBack) {
  for (int code : {8006, 8009}) {
    FeuillePortrait s(code);
    // Without a referee's name the line holds the bare label "JA :", which the table of places
    // below expects.
    s.d.FeuilleCourante.NOMJA = "";
    DocumentPDF doc("TALVO");
    // A single call draws both pages, the front in portrait and the back in landscape.
    DessinerPDFFeuille8006(s.d, doc, EtatFeuille());
    QByteArray b;
    // The document has to be finished before its bytes can be read back.
    ASSERT_TRUE(doc.Terminer(b));
    // Keeps a copy for viewing when the variable names a folder. A file that cannot be opened
    // there does not fail the test.
    if (const char* sortie = std::getenv("TALVO_DESSIN_SORTIE")) {
      QFile f(QString::fromLocal8Bit(sortie) + "/recto-" + QString::number(code) + ".pdf");
      if (f.open(QIODevice::WriteOnly)) f.write(b);
    }
    const auto pages = LirePDF(b);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NEAR(pages[0].largeur, 210, 0.5);
    EXPECT_NEAR(pages[1].largeur, 297, 0.5);
    EXPECT_TRUE(pages[1].Contient("RESERVES ET / OU RECLAMATIONS"));
    const PagePDF& p = pages[0];
    EXPECT_EQ(p.Compte("contre"), code == 8006 ? 18 : 27);
    const std::vector<Place> cas = {
        {"FEDERATION VORK DE TENNIS DE TABLE", 2, 105, 12.5},
        {"JA :", 0, 11, 27.5},
        {"Lieu : Salle Coubertin", 0, 11, 37.5},
        {"ORDRE DES PARTIES", 2, 120, 72.5},
        {"A NOMA1 Prenom A1", 0, 31, 57.5},
        {"NOMA1 Prenom A1", 0, 69, 77.5},
        {"TOTAL DES POINTS DE CHAQUE EQUIPE", 1, 179, 122.5},
        {"ASC Lumbres 1", 0, 111, 27.5},
    };
    VerifierPlaces(p, cas, 0.8, std::to_string(code));
    // The version mark belongs to the print page, where the blank form test looks for it.
    EXPECT_EQ(p.Contient("v3.1"), false);
  }
}

TEST(FeuilleRegionale, SheetPdfThroughTheRenderers) {
  FeuillePortrait s(8006);
  const EtatDessin e = EtatFeuille();
  const std::filesystem::path chemin = s.c.racine / "feuille.pdf";
  // Goes through the table of renderers, as an export does, and so checks that code 8006 is
  // connected to its two-page drawing.
  ASSERT_TRUE(CreerPDFFeuille(s.d, chemin, e, RendusPDFFeuilles(e)));
  QFile f(QString::fromStdString(chemin.string()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const auto pages = LirePDF(f.readAll());
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NEAR(pages[0].hauteur, 297, 0.5);
  EXPECT_TRUE(pages[0].Contient("ORDRE DES PARTIES"));
  EXPECT_TRUE(pages[1].Contient("CARTONS"));
}

TEST(FeuilleRegionale, PrintPageAt150Dpi) {
  for (int code : {8006, 8009}) {
    FeuillePortrait s(code);
    // Sets 2 to 5 are left unplayed so that the second one shows a strike.
    s.Score(2, {"5", "-1", "-1", "-1", "-1"}, 3, 0, 1);
    Signer(s.d, 2);
    PageImage page(150, false);
    const std::string nom = "recto-" + std::to_string(code);
    ImageDe(
        page, [&](Canevas& c) { DessinerFeuille8006(s.d, c, EtatFeuille()); }, nom.c_str());
    EXPECT_FALSE(Blanc(page.Pixel(10, 100)));              // heavy frame of section 1
    // The cell runs from 20 to 30 and from 80 to 85. The window stays inside its borders, so the
    // ink found is the strike and not the frame.
    EXPECT_GT(page.Encre(20.5, 81, 29.5, 84), 3);          // strike of game 2, set 2
    EXPECT_GT(page.Encre(115, 38, 135, 50), 200);          // captain A's signature
    EXPECT_EQ(Blanc(page.Pixel(100, 250)), code == 8006);  // third section only on 8009
    EXPECT_GT(page.Encre(69, 76, 100, 79), 10);            // names of game 1
  }
}

// Damaged values draw what they can and never stop the page.
TEST(FeuillesPortrait, DamagedValuesNeverStopThePage) {
  for (int code : {6500, 6501, 6502, 6503, 6504, 6408, 8006, 8009}) {
    for (bool idAbime : {false, true}) {
      FeuillePortrait s(code);
      for (size_t n = 0; n < 27; ++n) {
        typeScore& sc = s.d.ScoresCourants[n];
        // Codes past the 32-bit range, at its two ends and without digits. Adding two points to
        // 2147483647 would already overflow a 32-bit integer.
        sc.SCORE0 = "99999999999";
        sc.SCORE1 = "-2147483648";
        sc.SCORE2 = "--";
        sc.SCORE3 = "2147483647";
        // Extreme points on all 27 games also strain the totals, which add them up.
        sc.POINTSA = INT32_MIN;
        sc.POINTSX = INT32_MAX;
        // States run from -5 to 21, covering those in use and values outside them on both sides.
        sc.PARTIEJOUEE = static_cast<int>(n) - 5;
      }
      for (typeJoueur& j : s.d.JoueursCourants) {
        j.DATEMUTATION = "31/02/20xx";
        j.NATIONALITE = " ";
      }
      s.d.FeuilleCourante.DATERENCONTRE = "";
      s.d.EquipesCourantes[0].FORFAIT = INT32_MIN;
      typeCarton k;
      k.NOMPRENOM = "x";
      k.IDJOUEUR = CleJoueur(FeuillePortrait::F, 0, 0);
      k.NROPARTIE = 1;
      // The set number chooses a row on the page, so this one points far outside the sheet.
      k.NROMANCHE = INT32_MAX;
      k.JAUNE = 1;
      EcrireCarton(s.d, k, CleCarton(FeuillePortrait::F, 0));
      // The reserve is meant for the back, which is drawn below together with each front.
      typeReserve r;
      r.GENRERESERVE = 1;
      r.HEURE = INT32_MIN;
      r.MINUTE = INT32_MAX;
      EcrireReserve(s.d, r, CleReserve(FeuillePortrait::F, 0));
      // Done after the card and the reserve are stored under the real number. Keys built from the
      // sheet number now start from the largest 32-bit value.
      if (idAbime) s.d.FeuilleCourante.IDFEUILLE = INT32_MAX;
      const EtatDessin e = EtatFeuille();
      for (bool pdf : {false, true}) {
        CanevasEnregistreur c(pdf), v(pdf);
        // An exception is reported as a failure of this code, and the loop goes on with the next
        // one.
        EXPECT_NO_THROW({
          if (code >= 8006) {
            pdf ? DessinerPDFFeuille8006Recto(s.d, c, e) : DessinerFeuille8006(s.d, c, e);
          } else {
            // The comma gives the PDF renderer a true value, as its own result is not used; the
            // print function returns whether it drew the sheet, and that is checked.
            EXPECT_TRUE(pdf ? (RendusPDFFeuilles(e).rectoPro(s.d, c, false), true)
                            : DessinerRectoPortrait(s.d, c, e));
          }
          pdf ? DessinerPDFFeuilleVerso(s.d, v, e) : DessinerFeuilleVerso(s.d, v, e);
        }) << code;
        // Not throwing is not enough: the heading proves that the page was really drawn and not
        // given up early.
        EXPECT_FALSE(c.Textes("FEDERATION VORK DE TENNIS DE TABLE").empty()) << code;
        EXPECT_FALSE(v.Textes("CARTONS").empty()) << code;
      }
    }
  }
}
