// The two tie-break windows offscreen: the binder's on a fixture pool of four teams (keys, match
// points, names shown, the unplayed sheet's question, the steps, the current sheet kept), and the
// manual sheet (names, boxes, swaps, a sheet's PDF, the same order as the binder's).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/accesseurs.h"
#include "displays/departage_classeur.h"
#include "displays/feuille_pdf.h"
#include "displays/ui/TFcsDepartage.h"
#include "displays/ui/TFcsDepartageParties.h"
#include "displays/ui/TFdepartageParties.h"
#include "displays/ui/grilles_departage.h"
#include "drawing/feuille_pdf.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "support/feuille_builder.h"

namespace {

using talvo::cp;

// Ranks the same four-team example through both tie-break windows and expects the same order from
// each. For the binder's window, a pool of sheets is stored first and the window reads the teams
// and scores from it. For the manual window, names, then scores, are typed in or taken from a
// sheet's PDF before the ranking is computed. Hooks set on the windows stand in for pauses,
// printing and the result window, so the tests run through without a user and capture the final
// ranking.
struct Equipe {
  const char* numero;
  const char* nom;
};
// The number 99999999 is shared by clubs that have none, so the key of such a team is built from
// its name instead.
const Equipe kA{"01750001", "PPC ALPHA"}, kB{"01750002", "AS BETA"}, kC{"99999999", "SANS NUMERO"},
    kD{"01750004", "TT DELTA"};

// Sheet F between two teams with their games (sets and points follow the games).
void Rencontre(talvo::test::Classeur& c, int F, const Equipe& a, const Equipe& x, int pa, int px) {
  talvo::test::FeuilleBuilder(c.d).Feuille(F, 4014);
  const Equipe* e[2] = {&a, &x};
  const int p[2] = {pa, px};
  for (int s = 0; s < 2; ++s) {
    // The stored team is read, changed and written back, so fields not set here keep what the
    // sheet builder gave them.
    typeEquipe t = LireEquipe(c.d, CleEquipe(F, s));
    t.NUMEROCLUB = e[s]->numero;
    t.NOMCLUB = e[s]->nom;
    t.CLUBCOURT = e[s]->nom;
    t.NUMEROEQUIPE = 1;
    t.TOTALPOINTS = p[s];
    // Sets and points stay proportional to games, so all three quotients agree: 8-6 gives 24/18
    // and 264/198, both equal to 8/6. The later criteria therefore cannot reverse an order set by
    // the games.
    t.SETS = 3 * p[s];
    t.DETAILPOINTS = 33 * p[s];
    EcrireEquipe(c.d, t, CleEquipe(F, s));
  }
}

struct Poule : ::testing::Test {
  talvo::test::Classeur c;
  std::vector<std::string> pauses;
  std::vector<talvo::LigneDepartage> imprime;

  void SetUp() override {
    // the example: A 9 match points among the four; B, C, D 5 each
    Rencontre(c, 1, kA, kB, 8, 6);
    Rencontre(c, 2, kA, kC, 10, 4);
    Rencontre(c, 3, kA, kD, 8, 6);
    Rencontre(c, 4, kB, kC, 8, 6);
    Rencontre(c, 5, kC, kD, 9, 5);
    Rencontre(c, 10, kD, kB, 8, 6);
    Rencontre(c, 11, kA, kB, 0, 0);  // not played
    // Sheet 4 is made current so that tests can check that reading the other sheets leaves it in
    // place.
    ChargerFeuille(c.d, 4);
  }
  // The hooks must be set before the computation starts. Each pause records its text, then one
  // heading of the mini-table and one of the overall table, joined with a bar, so a test can tell
  // what was on screen at that moment.
  void Lancer(TFdepartageParties& f) {
    f.attendre = [this, &f](const std::string& t) {
      pauses.push_back(t + "|" + f.Modele(1).Texte(0, 2) + "|" + f.Modele(0).Texte(1, 0));
    };
    f.imprimer = [this](const std::vector<talvo::FeuilleDepartage>&,
                        const std::vector<talvo::LigneDepartage>& l) { imprime = l; };
    f.CalculerDepartage();
  }
  static std::string Noms(const std::vector<talvo::LigneDepartage>& l) {
    std::string s;
    for (const auto& e : l) s += (s.empty() ? "" : ", ") + std::to_string(e.classement) + " " + e.equipe;
    return s;
  }
};

TEST_F(Poule, KeysOfTeamsAndNames) {
  typeEquipe e;
  e.NUMEROCLUB = " 01750001 ";
  e.NUMEROEQUIPE = 2;
  EXPECT_EQ(talvo::CleEquipeDepartage(e), "01750001_2");
  e.NUMEROCLUB = "99999999";
  e.NOMCLUB = " SANS NUMERO ";
  EXPECT_EQ(talvo::CleEquipeDepartage(e), "SANS NUMERO_2");
  // The repeated 2 is read once and 99 matches no sheet, which leaves 1, 2 and 10.
  const auto f = talvo::LireFeuillesDepartage(c.d, {10, 2, 2, 1, 99});
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[2].id, 10);  // ids sorted as numbers, unknown ids left out
  EXPECT_EQ(talvo::NomAfficheDepartage("01750004_1", f), "TT DELTA 1");
  // Although sheet 2 holds this team, a club without a number keeps its key as the name shown,
  // underscore included.
  EXPECT_EQ(talvo::NomAfficheDepartage("SANS NUMERO_1", f), "SANS NUMERO_1");
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 4);
}

TEST_F(Poule, UnplayedSheetLeftOutRanksTheExampleStepByStep) {
  TFdepartageParties f(c.d);
  f.feuilles = {11, 10, 5, 4, 3, 2, 1};
  // The answer is queued before the run, as the question about sheet 11, whose score is 0-0, comes
  // up during the computation. No leaves that sheet out, so six encounters count.
  c.messages.Repondre(talvo::MsgButton::No);
  Lancer(f);
  ASSERT_FALSE(c.messages.shown.empty());
  EXPECT_NE(c.messages.shown.front().text.find(cp("Feuille n° 11 : PPC ALPHA - AS BETA")), std::string::npos);
  EXPECT_EQ(c.messages.shown.back().text, cp("Classement terminé\r"));
  // A leads with 9. B, C and D have 5 each, then 4 each among themselves, so their games decide: C
  // 15/13, B 14/14, D 13/15.
  EXPECT_EQ(Noms(imprime), "1 PPC ALPHA 1, 2 SANS NUMERO_1, 3 AS BETA 1, 4 TT DELTA 1");
  // the overall match points: 9, 5, 5, 5 (3 a win, 1 a loss)
  EXPECT_EQ(imprime[0].pointsRencontre, 9);
  EXPECT_EQ(imprime[3].pointsRencontre, 5);
  // a pause at the start, then one per step of B, C, D: their match points, then the games
  ASSERT_EQ(pauses.size(), 3u);
  EXPECT_NE(pauses[0].find("Cliquez sur le bouton suite pour continuer\rou attendez la fin des 30s"),
            std::string::npos);
  // During the steps both tables carry the keys of the teams. The name replaces the key in the
  // overall table only once the ranking is done, as the checks below show, while the mini-table
  // keeps its keys.
  EXPECT_EQ(pauses[2].substr(pauses[2].find('|')), "|01750002_1|01750001_1");
  EXPECT_EQ(f.Modele(1).Texte(2, 0), "01750002_1");  // the games mini-table of B, C, D
  EXPECT_EQ(f.Modele(0).Texte(0, 2), "Pts Renc");
  EXPECT_EQ(f.Modele(0).Texte(1, 0), "PPC ALPHA 1");
  EXPECT_EQ(c.d.FeuilleCourante.IDFEUILLE, 4);
}

TEST_F(Poule, UnplayedSheetCountedGivesTwoPointsEach) {
  TFdepartageParties f(c.d);
  f.feuilles = {1, 2, 3, 4, 5, 10, 11};
  // Yes counts the 0-0 sheet as a draw worth 2 points to each side: A goes from 9 to 11 and B from
  // 5 to 7. B thus leaves the tie, and C and D are separated by their own 9-5 encounter.
  c.messages.Repondre(talvo::MsgButton::Yes);
  Lancer(f);
  // A 11, B 7, C and D 5: C beat D
  EXPECT_EQ(Noms(imprime), "1 PPC ALPHA 1, 2 AS BETA 1, 3 SANS NUMERO_1, 4 TT DELTA 1");
  EXPECT_EQ(imprime[1].pointsRencontre, 7);
}

// A PDF whose text lines are the given ones.
void PdfDeLignes(const std::filesystem::path& p, const std::vector<std::string>& lignes) {
  QPdfWriter w(talvo::CheminEcran(p));
  // Declared after the writer, the painter is destroyed first and finishes the document, so the
  // file is complete when the function returns.
  QPainter peintre(&w);
  int y = 300;
  for (const std::string& l : lignes) {
    peintre.drawText(300, y, QString::fromStdString(l));
    y += 300;
  }
}

TEST(FeuilleDepartagePdf, LeBlocAvantLeDernierPhase) {
  std::vector<std::string> l = {"x", "Phase", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  EXPECT_FALSE(talvo::LireBlocFeuillePdf(l));  // "Phase" too early
  for (const char* t : {" PPC ALPHA 1 ", "AS BETA 1", "8", "6", "25", "19", "280", "240", " Phase "})
    l.push_back(t);
  const auto b = talvo::LireBlocFeuillePdf(l);
  // The block is the eight lines just before the last "Phase": two names, then games, sets and
  // points, each as an upper and a lower value. Spaces around a line are ignored, both in the
  // names and in "Phase" itself.
  ASSERT_TRUE(b);
  EXPECT_EQ(talvo::LibelleBlocPdf(*b), "PDF : PPC ALPHA 1  /  AS BETA 1");
  EXPECT_EQ(b->haut, (std::array<std::string, 3>{"8", "25", "280"}));
  EXPECT_EQ(b->bas, (std::array<std::string, 3>{"6", "19", "240"}));
  // The three kinds of line ending each count as one break, and a final one adds no empty line.
  EXPECT_EQ(talvo::LignesDeTexte("a\r\nb\rc\n"), (std::vector<std::string>{"a", "b", "c"}));
}

struct Saisie : ::testing::Test {
  talvo::test::Classeur c;
  TFcsDepartage f{c.d};
  std::vector<talvo::LigneDepartage> imprime;

  void Equipes(std::initializer_list<const char*> noms) {
    // The buttons start at three teams, so four teams is button 1. The click has to come first,
    // because it creates the name boxes that the loop fills.
    f.RGnbEq->button(static_cast<int>(noms.size()) - 3)->click();
    size_t k = 0;
    for (const char* n : noms) f.equipes[k++].Eeq->setText(QString::fromUtf8(n));
    f.BTNsuite1->click();
  }
  static void Valeurs(TFcsDepartage::CadreElem& e, const char* parties, const char* sets, const char* pts) {
    e.Eparties->setText(parties);
    e.Esets->setText(sets);
    e.Epts->setText(pts);
  }
  std::string Dernier() const {
    return c.messages.shown.empty() ? std::string() : c.messages.shown.back().text;
  }
};

TEST_F(Saisie, NamesBoxesSwapsThenTheSameOrderAsTheBinder) {
  f.show();
  EXPECT_FALSE(f.BTNsuite1->isVisible());
  // Names that differ only in case count as the same team, so "ALPHA" is refused beside "Alpha"
  // and no encounter is created.
  Equipes({"Alpha", "Beta", "ALPHA", "Delta"});
  EXPECT_EQ(Dernier(), cp("Vous devez saisir des noms différents\rrecommencez\r"));
  EXPECT_TRUE(f.rencontres.empty());
  f.equipes[2].Eeq->setText("Gamma");
  f.BTNsuite1->click();
  ASSERT_EQ(f.rencontres.size(), 6u);
  // Once the names are accepted their boxes are locked, since the encounters now depend on them.
  EXPECT_FALSE(f.equipes[0].cadre->isEnabled());
  EXPECT_EQ(f.rencontres[0].cadreEqA.LBeq->text(), "Alpha");  // 1-4
  EXPECT_EQ(f.rencontres[0].cadreEqX.LBeq->text(), "Delta");
  // the example's encounters in the sheet's order: 1-4, 2-3, 1-3, 2-4, 1-2, 3-4
  Valeurs(f.rencontres[0].cadreEqA, "8", "24", "264");
  Valeurs(f.rencontres[0].cadreEqX, "6", "18", "198");
  Valeurs(f.rencontres[1].cadreEqA, "8 parties", "24", "264");  // "8 parties" counts 8
  Valeurs(f.rencontres[1].cadreEqX, "6", "18", "198");
  Valeurs(f.rencontres[2].cadreEqA, "10", "30", "330");
  Valeurs(f.rencontres[2].cadreEqX, "4", "12", "132");
  // Delta received Beta: swapped, the values stay on their rows
  Valeurs(f.rencontres[3].cadreEqA, "8", "24", "264");
  Valeurs(f.rencontres[3].cadreEqX, "6", "18", "198");
  // The button exchanges the names alone. The row was Beta 8, Delta 6 and becomes Delta 8, Beta 6,
  // as in the example.
  f.rencontres[3].BTNpermutter->click();
  EXPECT_EQ(f.rencontres[3].cadreEqA.LBeq->text(), "Delta");
  EXPECT_EQ(f.rencontres[3].cadreEqA.Eparties->text(), "8");
  Valeurs(f.rencontres[4].cadreEqA, "8", "24", "264");
  Valeurs(f.rencontres[4].cadreEqX, "6", "18", "198");
  Valeurs(f.rencontres[5].cadreEqA, "9", "27", "297");
  // Text that does not start with a number is refused, unlike "8 parties" above. It is left in
  // this last box so that the first attempt to continue fails.
  Valeurs(f.rencontres[5].cadreEqX, "abc", "15", "165");
  bool montre = false;
  // Replaces the display of the result window: the ranking is computed without pauses, then the
  // print button hands it to the test. The computation comes first, as printing needs its result.
  f.montrerResultat = [&](TFcsDepartageParties& r) {
    montre = true;
    r.attendre = [](const std::string&) {};
    r.imprimer = [this](const std::string&, const std::vector<talvo::RencontreTapee>&,
                        const std::vector<talvo::LigneDepartage>& l) { imprime = l; };
    r.CalculerDepartageSaisi();
    r.BTNedition->click();
  };
  f.BTNsuite2->click();
  EXPECT_EQ(Dernier(),
            cp("Vous devez saisir des nombres entiers dans toutes les cases de saisie\rrecommencez\r"));
  f.rencontres[5].cadreEqX.Eparties->setText("-5");
  f.BTNsuite2->click();
  // The hook has not run after either refusal, so the result window is reached only when all the
  // boxes hold valid numbers.
  EXPECT_FALSE(montre);  // a negative number is refused too
  f.rencontres[5].cadreEqX.Eparties->setText("5");
  f.BTNsuite2->click();
  ASSERT_TRUE(montre);
  ASSERT_EQ(imprime.size(), 4u);
  // the binder's order: A, then C, B, D (here Alpha, Gamma, Beta, Delta)
  EXPECT_EQ(imprime[0].equipe, "Alpha");
  EXPECT_EQ(imprime[1].equipe, "Gamma");
  EXPECT_EQ(imprime[2].equipe, "Beta");
  EXPECT_EQ(imprime[3].equipe, "Delta");
}

TEST_F(Saisie, APdfFillsAnEncounterAndNewStartsAgain) {
  Equipes({"Alpha", "Beta", "Gamma"});
  ASSERT_EQ(f.rencontres.size(), 3u);
  const auto pdf = c.racine / "feuille.pdf";
  // There are two "Phase" lines and some text after the second. The eight lines before the last
  // one are used, not those before the first.
  PdfDeLignes(pdf, {"FEDERATION",  "1",         "2", "3", "4",  "5",  "6",   "7",   "8",     "Phase",
                    "PPC ALPHA 1", "AS BETA 1", "8", "6", "25", "19", "280", "240", "Phase", "suite"});
  ASSERT_TRUE(f.LireFeuillePDF(2, pdf));
  EXPECT_EQ(talvo::Stocke(f.rencontres[2].LBpdf->text()), "PDF : PPC ALPHA 1  /  AS BETA 1");
  EXPECT_EQ(f.rencontres[2].cadreEqA.Eparties->text(), "8");
  EXPECT_EQ(f.rencontres[2].cadreEqX.Epts->text(), "240");
  // no file chosen: said, nothing changed
  c.messages.RepondreFichier(std::nullopt);
  // Without a path the method asks for a file, and the queued empty answer acts as a cancelled
  // choice.
  f.LireFeuillePDF(1);
  EXPECT_EQ(Dernier(), cp("Le fichier n'a pas été trouvé.\rAbandon"));
  // a sheet's PDF written by TALVO: the receiving team (X here) on the upper row
  Rencontre(c, 1, kA, kB, 6, 8);
  {
    typeFeuille t;
    ASSERT_TRUE(LireFeuille(c.d, 1, t));
    t.LETTRECLUBRECEVANT = "X";
    EcrireFeuille(c.d, t, 1);
  }
  // The PDF call takes no sheet number, so sheet 1 is made current first, after its teams and
  // receiving letter have been stored.
  ChargerFeuille(c.d, 1);
  const auto feuille = c.racine / "TALVOpdf" / "feuille1.pdf";
  std::filesystem::create_directories(feuille.parent_path());
  ASSERT_TRUE(talvo::dessin::CreerPDFFeuille(c.d, feuille, talvo::dessin::EtatDessin{}).ok);
  ASSERT_TRUE(f.LireFeuillePDF(0, feuille));
  const std::string libelle = talvo::Stocke(f.rencontres[0].LBpdf->text());
  EXPECT_EQ(libelle.find("PDF : AS BETA"), 0u) << libelle;
  EXPECT_NE(libelle.find("  /  PPC ALPHA"), std::string::npos) << libelle;
  // The receiving team X, with 8 games, comes on the upper row. The drawn sheet pads games to two
  // digits and the box keeps the text as read, "08".
  EXPECT_EQ(f.rencontres[0].cadreEqA.Eparties->text(), "08");
  EXPECT_EQ(f.rencontres[0].cadreEqX.Eparties->text(), "06");
  EXPECT_EQ(f.rencontres[0].cadreEqA.Esets->text(), "24");
  EXPECT_EQ(f.rencontres[0].cadreEqX.Epts->text(), "198");
  // Starting again empties both lists and unlocks the choice of the number of teams, so references
  // to earlier boxes must not be kept past this click.
  f.BTNnew->click();
  EXPECT_TRUE(f.rencontres.empty());
  EXPECT_TRUE(f.equipes.empty());
  EXPECT_TRUE(f.RGnbEq->button(0)->isEnabled());
}

}  // namespace
