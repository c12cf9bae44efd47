// The drawn brackets of the nine kinds: on the recording canvas, as PDF pages read back with
// poppler and as a 150 dpi image.
#include "brackets/dessin_tableau.h"

#include <QColor>
#include <algorithm>
#include <cmath>

#include "brackets/organigramme.h"
#include "brackets/parties_tableau.h"
#include "support/lecture_pdf.h"
#include "tableau_fixture.h"

namespace talvo::test {
namespace {

using dessin::CanevasEnregistreur;
using dessin::Operation;

// Tests call Preparer first, then alter the tables or flags, then draw: Preparer empties and
// refills both tables, so earlier changes to them would be lost.
struct DessinTableau : TableauFixture {
  // The kind's teams "CLUB k 1" on places 1..n, the games made, every step done.
  void Preparer(int kind, int n = 0) {
    // Zero asks for a full bracket of the kind.
    if (n == 0) n = Genre(kind).equipes;
    t.p.NRO_TABLEAU = kind;
    t.p.TITRE = "Coupe";
    t.p.DATERENCONTRE = "05/01/2026";
    t.p.DIVISIONRENCONTRE = "Div";
    t.p.POULERENCONTRE = "P1";
    // Both steps count as done, otherwise some kinds would hide their teams;
    // TeamsShowByTheirStepFlag lists the cases.
    t.p.SAISIE_EQUIPES_OK = t.p.PLACEMENT_EQUIPES_OK = 1;
    Table& eq = d.CDStableauEquipes;
    eq.EmptyDataSet();
    for (int k = 1; k <= n; ++k) {
      const int r = eq.AppendRow();
      eq.Set(r, "ID_EQUIPE", Value{k});
      eq.Set(r, "NOM_CLUB", Value{"CLUB " + std::to_string(k)});
      eq.Set(r, "NUMERO_CLUB", Value{NumeroClub(k)});
      eq.Set(r, "NUMERO_EQUIPE", Value{1});
      // Team k stands on line k, so a round-1 code names its own teams: "3_4" is "CLUB 3 1"
      // against "CLUB 4 1".
      eq.Set(r, "PLACE", Value{k});
    }
    d.CDStableauParties.EmptyDataSet();
    InitialiserParties(d, kind);
  }
  void Mettre(const std::string& code, const char* champ, const Value& v) {
    // An ASSERT leaves only this function: with an unknown code the write is skipped and the test
    // is marked failed, but the caller goes on.
    ASSERT_GE(Ligne(code), 0) << code;
    d.CDStableauParties.Set(Ligne(code), champ, v);
  }
  // Page 0 is the whole drawing as on the screen; 1 and 2 are the printed pages of kind 7.
  CanevasEnregistreur Dessiner(int page = 0) {
    CanevasEnregistreur c;
    DessinerTableau(c, d, t, page);
    return c;
  }
  std::vector<PagePDF> PDF() {
    std::string octets;
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(TableauEnPDF(d, t.p, octets).ok);
    return LirePDF(QByteArray(octets.data(), static_cast<qsizetype>(octets.size())));
  }
};

// Kinds 7 to 9 draw the small rectangles, whose edge lies 0.75 mm off the anchor line.
bool Petits(int kind) { return kind >= 7; }

// Kind 5's round-1 box keeps a column for a line number at each end: its teams start after it.
double ColonneNumero(int kind, int tour) { return kind == 5 && tour == 1 ? 4.9 : 0; }

// The box a team text stands in ends on its anchor's line (small rectangles 0.75 mm below it).
void AttendreALAncre(const CanevasEnregistreur& c, const std::string& texte, double x, double y, int kind,
                     bool haut = false) {
  const auto ops = c.Textes(texte);
  ASSERT_FALSE(ops.empty()) << texte;
  bool trouve = false;
  for (const Operation* o : ops) {
    // The recorded text lies 1 mm inside its rectangle, so 1 mm is added back to find the edge.
    // With haut the top edge is compared, otherwise the bottom one.
    const double bord = haut ? o->y1 - 1 : o->y2 + 1;
    // For an anchor at y = 50 the bottom edge is expected at 50 in kind 3 and at 50.75 in kind 8;
    // with haut the top edge is expected at 49.25.
    const double attendu = haut ? y - 0.75 : y + (Petits(kind) ? 0.75 : 0);
    // The same team may be written in several rounds, so one bold text within 0.6 mm of the anchor
    // is enough.
    trouve = trouve || (std::abs(o->x1 - 1 - x) <= 0.6 && std::abs(bord - attendu) <= 0.6 && o->police.gras);
  }
  EXPECT_TRUE(trouve) << texte << " kind " << kind << " at " << x << ", " << y;
}

class ParGenre : public DessinTableau, public ::testing::WithParamInterface<int> {};

TEST_P(ParGenre, RoundOneTeamsStandAtTheirAnchorsOnTheRecorderAndInThePdf) {
  const int kind = GetParam();
  Preparer(kind);
  // Kind 7 prints on two pages, so its recorder drawing is page 1, the one whose PDF page is
  // compared below.
  const CanevasEnregistreur c = Dessiner(kind == 7 ? 1 : 0);
  const std::vector<PagePDF> pages = PDF();
  ASSERT_EQ(pages.size(), kind == 7 ? 2u : 1u);
  const PageTableau papier = PageImpressionTableau(kind, 1);
  EXPECT_NEAR(pages[0].largeur, papier.largeurMm, 1);
  EXPECT_NEAR(pages[0].hauteur, papier.hauteurMm, 1);
  for (const std::string& code : ListeParties(kind)) {
    // Later rounds and boxes are skipped, since only round 1 has its teams from the preparation
    // alone.
    if (TourPartie(kind, PositionPartie(kind, code)) != 1) continue;
    const typeOrganigrammePartie o = OrganigrammePartie(kind, code);
    const int a = ExtraireEntierSur(code, 1, 0), b = ExtraireEntierSur(code, 2, 0);
    const std::string ta = "CLUB " + std::to_string(a) + " 1", tb = "CLUB " + std::to_string(b) + " 1";
    const double colonne = ColonneNumero(kind, 1);
    if (kind == 7) {
      AttendreALAncre(c, ta, o.X_R, o.Y_R, kind, true);
      // With the 0.75 mm that the helper adds for small rectangles, the bottom edge is expected at
      // Y_D + 0.5.
      AttendreALAncre(c, tb, o.X_R, o.Y_D - 0.25, kind);
    } else {
      AttendreALAncre(c, ta, o.X_R + colonne, o.Y_R, kind);
      // In kind 9 both teams of a game start at X_R; the other kinds handled here give the second
      // team its own X_D.
      AttendreALAncre(c, tb, (kind == 9 ? o.X_R : o.X_D) + colonne, o.Y_D, kind);
    }
    // Kind 7's first PDF page is only 210 mm high, so games near or past its end are left to the
    // recorder checks above. The limit applies to every kind.
    if (o.Y_D > 205) continue;
    // in the PDF: the words start at the anchor (1 mm margin), their line just above its Y
    const auto mot = pages[0].Phrase(ta);
    ASSERT_TRUE(mot) << ta;
    EXPECT_NEAR(mot->x1, o.X_R + colonne + 1, 0.6) << ta;
    if (kind == 7) {
      EXPECT_GE(mot->y1, o.Y_R - 0.6) << ta;
      EXPECT_LE(mot->y1, o.Y_R + 1.5) << ta;
    } else {
      // The bottom of the word may lie up to 4 mm above the rectangle's edge, because the PDF
      // gives the extent of the letters and not that of the box.
      const double bas = o.Y_R + (Petits(kind) ? 0.75 : 0);
      EXPECT_LE(mot->y2, bas + 0.6) << ta;
      EXPECT_GE(mot->y2, bas - 4) << ta;
    }
  }
}

TEST_P(ParGenre, TitleBoxOrHeaderAndNothingBelowFourPoints) {
  const int kind = GetParam();
  Preparer(kind);
  for (int r = 0; r < d.CDStableauEquipes.RowCount(); ++r) {
    // Wide letters in both names make a text that cannot fit at its starting size, which drives
    // the shrinking down to its limit.
    d.CDStableauEquipes.Set(r, "NOM_CLUB", Value{std::string(32, 'W')});
    d.CDStableauEquipes.Set(r, "NOM_ENTENTE", Value{std::string(32, 'M')});
  }
  const CanevasEnregistreur c = Dessiner();
  // Starts above any size expected here, so that the first framed text replaces it.
  double plusPetite = 100;
  for (const Operation& o : c.ops)
    if (o.genre == Operation::TexteCadre) plusPetite = std::min(plusPetite, o.police.taille);
  EXPECT_GE(plusPetite, 4);
  // An exact comparison also catches a drawing that stops shrinking too early: kind 6 ends at 4 +
  // 2 = 6, the others at 4.
  EXPECT_EQ(plusPetite, kind == 6 ? 6 : 4) << "the long names fitted down to the floor (kind 6 adds 2)";
  if (kind == 9) {
    EXPECT_EQ(c.Textes("EPREUVE : Coupe").size(), 1u);
    EXPECT_EQ(c.Textes("TABLEAU : Div / P1").size(), 1u);
    EXPECT_EQ(c.Textes("Date : 05/01/2026").size(), 1u);
  } else {
    // On page 0 kind 7 shows two title boxes, one for each of the pages it prints on.
    EXPECT_EQ(c.Textes("Coupe").size(), kind == 7 ? 2u : 1u);
    EXPECT_EQ(c.Textes("Div / P1").size(), kind == 7 ? 2u : 1u);
    for (const Operation* o : c.Textes("05/01/2026")) {
      EXPECT_TRUE(o->police.gras);
      EXPECT_EQ(o->police.couleur, QColor(Qt::black));
    }
  }
}

TEST_P(ParGenre, TeamsShowByTheirStepFlag) {
  const int kind = GetParam();
  Preparer(kind);
  // the first round-2 game holds teams 1 and the last
  const std::vector<std::string>& l = ListeParties(kind);
  // The loop stops at the first code found, so code2 is the earliest round-2 entry of the list.
  std::string code2;
  for (size_t i = 0; i < l.size() && code2.empty(); ++i)
    if (TourPartie(kind, static_cast<int>(i) + 1) == 2) code2 = l[i];
  Mettre(code2, "ID_EQUIPE_R", Value{1});
  Mettre(code2, "RESULTAT_R", Value{std::string("3 - 1")});
  const typeOrganigrammePartie o = OrganigrammePartie(kind, code2);
  struct Cas {
    int saisie, placement;
    bool tour1, tour2;
  };
  // Kinds 7 to 9 obey the entry flag alone, for both rounds. Kinds 1 to 6 show round 1 whatever
  // the flags and round 2 only once placement is done.
  const bool groupes = kind >= 7;
  const Cas cas[] = {
      {1, 1, true, true}, {1, 0, true, groupes}, {0, 0, !groupes, false}, {0, 1, !groupes, !groupes}};
  for (const Cas& k : cas) {
    t.p.SAISIE_EQUIPES_OK = k.saisie;
    t.p.PLACEMENT_EQUIPES_OK = k.placement;
    const CanevasEnregistreur c = Dessiner();
    const auto ops = c.Textes("CLUB 1 1");
    // The flags add up to the number of times team 1 is written: 2 with both rounds shown, 1 with
    // round 1 alone, 0 when hidden.
    const size_t attendus = static_cast<size_t>(k.tour1) + static_cast<size_t>(k.tour2);
    EXPECT_EQ(ops.size(), attendus) << "saisie " << k.saisie << " placement " << k.placement;
    // The result in the round-2 game appears and disappears with its team.
    EXPECT_EQ(c.Textes("3 - 1").size(), k.tour2 ? 1u : 0u);
    if (k.tour2) AttendreALAncre(c, "CLUB 1 1", o.X_R, o.Y_R, kind);
  }
}

TEST_P(ParGenre, RoundOneResultsOnlyInTheClassicBrackets) {
  const int kind = GetParam();
  Preparer(kind);
  const std::string code = ListeParties(kind).front();
  // The spaces around this result must be gone in the drawing, since the text searched for is "4 -
  // 0".
  Mettre(code, "RESULTAT_R", Value{std::string("  4 - 0 ")});
  Mettre(code, "RESULTAT_D", Value{std::string("0 - 4")});
  const CanevasEnregistreur c = Dessiner();
  // Kinds 5, 7, 8 and 9 leave out round-1 results even when the table holds them.
  const bool montre = kind <= 4 || kind == 6;
  EXPECT_EQ(c.Textes("4 - 0").size(), montre ? 1u : 0u);
  EXPECT_EQ(c.Textes("0 - 4").size(), montre ? 1u : 0u);
}

TEST_P(ParGenre, RoundTimesAndTableNumbers) {
  const int kind = GetParam();
  Preparer(kind);
  const std::vector<std::string>& l = ListeParties(kind);
  // round 1 starts at 9h05, round 2 only from its second game (no time shown)
  Mettre(l[0], "HH", Value{9});
  Mettre(l[0], "MN", Value{5});
  Mettre(l[0], "TABLE", Value{3});
  std::vector<std::string> tour2;
  for (size_t i = 0; i < l.size(); ++i)
    if (TourPartie(kind, static_cast<int>(i) + 1) == 2) tour2.push_back(l[i]);
  // Kind 2 has a single game in round 2, so there is no second game to give a time to.
  if (tour2.size() > 1) {
    Mettre(tour2[1], "HH", Value{14});
    Mettre(tour2[1], "MN", Value{30});
  }
  const CanevasEnregistreur c = Dessiner();
  // The minutes are padded to two digits, 5 giving "05". Kinds 1 and 2 keep a space after the
  // time, and the search text has to include it.
  const std::string heure = kind <= 2 ? "9h05 " : "9h05";
  if (kind == 9) {
    EXPECT_EQ(c.Textes("Tour 1 9h05 ").size(), 1u);
    EXPECT_EQ(c.Textes("Tour 2 ").size(), 1u);
  } else {
    EXPECT_EQ(c.Textes(heure).size(), 1u);
    for (const Operation* o : c.Textes(heure)) EXPECT_EQ(o->police.couleur, QColor(Qt::red));
  }
  // A round's time comes from its first game only, so the time set on the second one must not
  // appear.
  EXPECT_TRUE(c.TextesContenant("14h30").empty());
  const auto table = c.Textes("T 3");
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0]->police.couleur, QColor(Qt::blue));
  EXPECT_TRUE(table[0]->police.gras);
  const typeOrganigrammePartie o = OrganigrammePartie(kind, l[0]);
  // The table number starts at the game's left anchor plus the 1 mm text margin.
  EXPECT_NEAR(table[0]->x1, o.X_R + 1, 0.01);
  // a table of 0 shows nothing
  Mettre(l[0], "TABLE", Value{0});
  const CanevasEnregistreur sans = Dessiner();
  EXPECT_TRUE(sans.Textes("T 3").empty());
  if (kind == 9) {
    for (const Operation& op : sans.ops) {
      // A result of 0 from rfind means that the text begins with "Places"; those group labels are
      // the only framed texts of kind 9 allowed to wrap between words.
      if (op.genre == Operation::TexteCadre && op.texte.rfind("Places", 0) != 0) {
        EXPECT_EQ(op.format & dessin::TX_COUPURE_MOTS, 0u) << op.texte;
      }
    }
  }
}

// The upper bound of Range is excluded: this runs kinds 1 to 9.
INSTANTIATE_TEST_SUITE_P(Genres, ParGenre, ::testing::Range(1, 10));

// Titles, labels and position numbers: the text, where its box starts and ends, its height.
struct Repere {
  int kind;
  const char* texte;
  double x1, x2, yMilieu;  // the box inside its 1 mm margin
  // False requires a colour other than red, because the comparison below works both ways.
  bool rouge;
};

TEST_F(DessinTableau, TitlesLabelsAndPositionNumbersStandInTheirBoxes) {
  // Positions are in mm with the margin taken off: a title rectangle from 10 to 70 is listed as 11
  // to 69.
  const Repere reperes[] = {
      {1, "1/2 Finale", 11, 69, 15, true},
      {1, "Finale", 71, 129, 15, true},
      {1, "1er", 186, 194, 90, true},
      {1, "4ème", 191, 199, 195, true},
      {1, "1", 1, 8, 45, true},
      {1, "4", 61, 68, 120, true},
      {2, "2ème", 186, 194, 140, true},
      {3, "Places 5 à 8", 59, 103, 165, true},
      {3, "8e", 197, 205, 244, true},
      {3, "7", 3, 11, 109, true},
      {4, "2e", 197, 205, 112, true},
      {5, "Places 9 à 16", 103, 131, 13, true},
      {5, "16e", 4, 12, 195, true},
      {5, "1er", 284, 292, 66, true},
      {6, "1er", 266, 274, 111, true},
      {6, "16", 19, 27, 187, true},
      {7, "Finale KO", 41, 63, 7.5, true},
      {7, "32ème", 4, 15, 389.5, true},
      {7, "1er", 284, 295, 98, true},
      {8, "1er", 203, 211, 142.5, true},
      {8, "32", 1, 9, 260, true},
      {9, "24ème", 21, 29, 272.875, false},
      {9, "24", 86, 89, 270, true},
      {9, "Places 21 à 24", 21, 189, 236.5, false},
  };
  for (const Repere& r : reperes) {
    Preparer(r.kind);
    const CanevasEnregistreur c = Dessiner();
    const auto ops = c.Textes(cp(r.texte));
    bool trouve = false;
    // Short texts such as "1" or "7" can occur in several places, so one with the right edges,
    // middle height and colour is enough.
    for (const Operation* o : ops)
      trouve = trouve || (std::abs(o->x1 - r.x1) < 0.01 && std::abs(o->x2 - r.x2) < 0.01 &&
                          std::abs((o->y1 + o->y2) / 2 - r.yMilieu) < 0.01 &&
                          (o->police.couleur == QColor(Qt::red)) == r.rouge);
    EXPECT_TRUE(trouve) << "kind " << r.kind << " " << r.texte << " (" << ops.size() << " found)";
  }
}

TEST_F(DessinTableau, ButterflyRoundOneBoxesCarryTheirLineNumbers) {
  Preparer(7);
  const CanevasEnregistreur c = Dessiner();
  // box "3_4" (y 25 to 33): "3" at its right end, "4" at its left end
  auto a = [&](const std::string& texte, double x1, double x2) {
    // 29 is the middle of 25 and 33. Both side edges must match as well, which tells the two ends
    // of the box apart.
    for (const Operation* o : c.Textes(texte))
      if (std::abs(o->x1 - x1) < 0.01 && std::abs(o->x2 - x2) < 0.01 &&
          std::abs((o->y1 + o->y2) / 2 - 29) < 0.01)
        return true;
    return false;
  };
  EXPECT_TRUE(a("3", 158, 162));
  EXPECT_TRUE(a("4", 137, 141));
}

// Dash-dot-dot verticals of the loser paths: kind, x, top, bottom.
struct Chemin {
  int kind;
  double x, y1, y2;
};

TEST_F(DessinTableau, LoserPathsLeadDownToTheLinesTheyFeed) {
  // The first entry reads: in kind 1, a vertical at x = 20 going from y = 160 down to y = 186.
  const Chemin chemins[] = {
      {1, 20, 160, 186},  {1, 80, 190, 195},  {3, 22, 128, 208},    {3, 114, 241, 244}, {4, 114, 108, 112},
      {5, 199, 104, 129}, {5, 169, 110, 168}, {5, 199, 170, 190},   {5, 228, 92, 95},   {5, 228, 192, 195},
      {5, 97, 104, 129},  {5, 127, 110, 168}, {7, 216, 171.5, 224}, {7, 168, 188, 326}, {7, 131, 188, 326},
      {9, 85, 52, 60},    {9, 125, 267, 275},
  };
  for (const Chemin& k : chemins) {
    Preparer(k.kind);
    const CanevasEnregistreur c = Dessiner();
    bool trouve = false;
    // Taking the smaller and larger y makes the check independent of the direction in which the
    // line was drawn.
    for (const Operation& o : c.ops)
      trouve = trouve ||
               (o.genre == Operation::Ligne && o.plume.style == dessin::StylePlume::TiretPointPoint &&
                std::abs(o.x1 - k.x) < 0.01 && std::abs(o.x2 - k.x) < 0.01 &&
                std::abs(std::min(o.y1, o.y2) - k.y1) < 0.01 && std::abs(std::max(o.y1, o.y2) - k.y2) < 0.01);
    EXPECT_TRUE(trouve) << "kind " << k.kind << " x " << k.x << " " << k.y1 << "-" << k.y2;
  }
  // the branches of kind 5's quarter-final path end before the lines they feed
  Preparer(5);
  const CanevasEnregistreur c = Dessiner();
  // Each branch leaves the vertical at x = 169 and must be drawn exactly once, up to x = 189.
  for (double y : {148.0, 156.0, 160.0, 168.0}) EXPECT_EQ(c.NombreLignes(169, y, 189, y), 1) << y;
}

TEST_F(DessinTableau, TeamTextsComposedFromNamesEntentesAndBases) {
  // Gives the club names that team 2 will need; the list of bases is built before anything is
  // drawn.
  Base(2, 2);
  ConstruireListeBases(d);
  Preparer(3);
  Table& eq = d.CDStableauEquipes;
  eq.Set(eq.FindRow("ID_EQUIPE", Value{1}), "NOM_ENTENTE", Value{std::string("ENT")});
  // With no name of its own, team 2 is found through its club number in the base.
  eq.Set(eq.FindRow("ID_EQUIPE", Value{2}), "NOM_CLUB", Value{std::string()});
  eq.Set(eq.FindRow("ID_EQUIPE", Value{3}), "NOM_CLUB", Value{std::string()});
  // No base has this club number, so the name becomes "absent" while the team number 2 is kept:
  // "absent 2".
  eq.Set(eq.FindRow("ID_EQUIPE", Value{3}), "NUMERO_CLUB", Value{std::string("99999999")});
  eq.Set(eq.FindRow("ID_EQUIPE", Value{3}), "NUMERO_EQUIPE", Value{2});
  // No team has the id 77, so neither name nor number can be found and the text is "absent 0".
  Mettre("5_6", "ID_EQUIPE_R", Value{77});
  // a place box whose two sides hold the same team
  Mettre("1_0", "ID_EQUIPE_R", Value{4});
  // Equal sides are written once: team 4 is expected twice in all, in round 1 and in this box, not
  // three times.
  Mettre("1_0", "ID_EQUIPE_D", Value{4});
  const CanevasEnregistreur c = Dessiner();
  EXPECT_EQ(c.Textes("CLUB 1 - ENT 1").size(), 1u);
  EXPECT_EQ(c.Textes("CLUB 2 1").size(), 1u) << "the base's club name";
  EXPECT_EQ(c.Textes("absent 2").size(), 1u);
  EXPECT_EQ(c.Textes("absent 0").size(), 1u);
  EXPECT_EQ(c.Textes("CLUB 4 1").size(), 2u) << "round 1 and once in its place box";
}

TEST_F(DessinTableau, TeamSizeFollowsTheLongestMeasuringText) {
  // no team: the start size (kind 6 adds two points, kind 9 measures "11")
  for (const auto& [kind, attendue] : {std::pair{3, 12}, std::pair{6, 13}, std::pair{9, 7}}) {
    Preparer(kind);
    // Without teams there is no name to measure, so the drawing keeps its starting size.
    d.CDStableauEquipes.EmptyDataSet();
    // An id without a team still writes "absent 0", which leaves a text whose size can be read.
    Mettre(ListeParties(kind).front(), "ID_EQUIPE_R", Value{99});
    const CanevasEnregistreur c = Dessiner();
    const auto ops = c.Textes("absent 0");
    ASSERT_FALSE(ops.empty()) << kind;
    EXPECT_EQ(ops[0]->police.taille, attendue) << kind;
  }
  // a long entente name lowers the size of every team text and of kind 9's header
  Preparer(9);
  const double avant = Dessiner().Textes("CLUB 1 1")[0]->police.taille;
  d.CDStableauEquipes.Set(0, "NOM_ENTENTE", Value{std::string("ENTENTE TRES LONGUE")});
  const CanevasEnregistreur c = Dessiner();
  // The long name belongs to team 1 but the size is read on team 2, which shows that one size
  // serves all the teams.
  const double apres = c.Textes("CLUB 2 1")[0]->police.taille;
  EXPECT_LT(apres, avant);
  EXPECT_EQ(c.Textes("EPREUVE : Coupe")[0]->police.taille, apres);
}

TEST_F(DessinTableau, KindSevenPrintsOnTwoLandscapePagesSharingABand) {
  Preparer(7);
  // A last-round game of kind 7 low enough to be seen on page 2: block 1-32 pairs lines that add
  // up to 33.
  Mettre("16_17", "ID_EQUIPE_R", Value{5});
  const std::vector<PagePDF> pages = PDF();
  ASSERT_EQ(pages.size(), 2u);
  for (const PagePDF& p : pages) {
    EXPECT_NEAR(p.largeur, 297, 1);
    EXPECT_NEAR(p.hauteur, 210, 1);
  }
  // page 1 the upper bracket with its titles, page 2 the lower part moved up by 200 mm
  EXPECT_TRUE(pages[0].Contient("1/16 Finale"));
  const auto lower = pages[1].Phrase("CLUB 5 1");
  ASSERT_TRUE(lower);
  // The rectangle starts at x = 235 and its text 1 mm further in.
  EXPECT_NEAR(lower->x1, 236, 1.1);
  EXPECT_LT(lower->y2, 16.8);
  EXPECT_GT(lower->y2, 12);
  // each page its own title box
  auto titres = [](const PagePDF& p) {
    int n = 0;
    // Page 2 is the same drawing moved up, so the first title box may still be there above the
    // paper's edge. Only words inside the page are counted.
    for (const MotPDF& m : p.mots) n += m.texte == "Coupe" && m.y1 > 0 && m.y2 < p.hauteur;
    return n;
  };
  EXPECT_EQ(titres(pages[0]), 1);
  EXPECT_EQ(titres(pages[1]), 1);
  // the band 200-210: the round-2 loser path crosses it on both pages
  const CanevasEnregistreur p1 = Dessiner(1), p2 = Dessiner(2);
  // Page 1 shows y 0 to 210 and page 2 starts at 200, so the shared band is 200-210 on one and
  // 0-10 on the other. The path from 188 to 326 becomes -12 to 126 on page 2.
  auto traverse = [](const CanevasEnregistreur& c, double y1, double y2) {
    for (const Operation& o : c.ops)
      if (o.genre == Operation::Ligne && o.x1 == 168 && o.x2 == 168 && std::min(o.y1, o.y2) <= y1 &&
          std::max(o.y1, o.y2) >= y2)
        return true;
    return false;
  };
  EXPECT_TRUE(traverse(p1, 200, 210));
  EXPECT_TRUE(traverse(p2, 0, 10));
  // the screen after a print starts again unshifted
  const CanevasEnregistreur ecran = Dessiner(0);
  EXPECT_EQ(ecran.Textes("1/16 Finale")[0]->y1, p1.Textes("1/16 Finale")[0]->y1);
  EXPECT_EQ(p2.Textes("1/16 Finale")[0]->y1, p1.Textes("1/16 Finale")[0]->y1 - 200);
  // The screen shows one portrait sheet 420 mm high, while the print cuts it into landscape pages.
  EXPECT_EQ(PageEcranTableau(7).hauteurMm, 420);
  EXPECT_FALSE(PageEcranTableau(7).paysage);
}

TEST_F(DessinTableau, KindSevenPlaceBoxesNeverShowTheirDSide) {
  Preparer(7);
  // Team 9 stands only on the D side of this box, so its one text is that of round 1.
  Mettre("3_0", "ID_EQUIPE_D", Value{9});
  Mettre("4_0", "ID_EQUIPE_R", Value{10});
  // With the same team on both sides, the R side alone is written: round 1 and the box make two.
  Mettre("4_0", "ID_EQUIPE_D", Value{10});
  Mettre("4_0", "RESULTAT_R", Value{std::string("2 - 3")});
  const CanevasEnregistreur c = Dessiner();
  EXPECT_EQ(c.Textes("CLUB 9 1").size(), 1u) << "round 1 only";
  EXPECT_EQ(c.Textes("CLUB 10 1").size(), 2u);
  EXPECT_EQ(c.Textes("2 - 3").size(), 1u);
}

TEST_F(DessinTableau, ImageShowsRedTitlesBlueTablesGreyGroupBands) {
  Preparer(3);
  Mettre("1_2", "TABLE", Value{7});
  PageImage page(150, false);
  DessinerTableau(*page.canevas, d, t);
  // The page is finished before its pixels are read.
  page.Finir();
  auto compter = [](const PageImage& p, double x1, double y1, double x2, double y2, auto&& test) {
    int n = 0;
    // Samples every 0.1 mm, while a pixel at 150 dpi is about 0.17 mm wide. One pixel can count
    // several times, so the thresholds below are numbers of samples and not of pixels.
    for (double y = y1; y < y2; y += 0.1)
      for (double x = x1; x < x2; x += 0.1) n += test(QColor(p.Pixel(x, y)));
    return n;
  };
  // Wide limits, so that the blended pixels at the edges of thin letters still count.
  auto rouge = [](const QColor& c) { return c.red() > 150 && c.green() < 110 && c.blue() < 110; };
  auto bleu = [](const QColor& c) { return c.blue() > 150 && c.red() < 110 && c.green() < 110; };
  EXPECT_GT(compter(page, 12, 10, 58, 20, rouge), 50) << "1/4 Finale";
  EXPECT_GT(compter(page, 14, 30, 46, 44, bleu), 20) << "T 7";
  // The table number's area must hold no red, which would mean a title or a time had run into it.
  EXPECT_EQ(compter(page, 14, 30, 46, 44, rouge), 0);

  Preparer(9);
  PageImage groupes(150, false);
  DessinerTableau(*groupes.canevas, d, t);
  groupes.Finir();
  auto gris = [](const QColor& c) {
    return std::abs(c.red() - 212) < 6 && c.red() == c.green() && c.green() == c.blue();
  };
  // Groups repeat every 43 mm: the band of the first is looked for from 20.6 to 22.4, that of the
  // sixth from 235.6 to 237.4.
  for (int g = 0; g < 6; ++g)
    EXPECT_GT(compter(groupes, 30, 43 * g + 20.6, 60, 43 * g + 22.4, gris), 100) << "group " << g;
  // Just below the first band the paper must not be grey, so the shading is a strip and not the
  // whole group.
  EXPECT_EQ(compter(groupes, 30, 25, 60, 28, gris), 0);
}

TEST_F(DessinTableau, ProgressFollowsTheGamesAndEndsAtZero) {
  for (int kind : {7, 8, 9}) {
    Preparer(kind);
    std::vector<std::pair<int, int>> pas;
    dessin::CanevasEnregistreur c;
    DessinerTableau(c, d, t.p, 0, [&](int p, int m) { pas.emplace_back(p, m); });
    const int n = d.CDStableauParties.RowCount();
    // One call at the start, one for each row and a final reset make n + 2: 112 rows would give
    // 114 calls.
    ASSERT_EQ(pas.size(), static_cast<size_t>(n) + 2) << kind;
    EXPECT_EQ(pas.front(), std::make_pair(0, n));
    // Index n is the last step of the games; the entry after it is the reset to (0, 0).
    EXPECT_EQ(pas[static_cast<size_t>(n)], std::make_pair(n, n));
    EXPECT_EQ(pas.back(), std::make_pair(0, 0));
  }
}

}  // namespace
}  // namespace talvo::test
