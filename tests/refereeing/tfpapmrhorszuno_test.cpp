// The day prepared by hand: the club picker over the club bases, the frames filled and the club
// duplicated until every team has its frame, the build of the day's sheets and its day file; and
// the plan print window handing its grid to the preview.
#include "refereeing/ui/TFpapMRhorsZUNO.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>

#include "bases/bases_clubs.h"
#include "bases/ui/TFcadreBaseLicencies.h"
#include "core/fichiers_annexes.h"
#include "platform/cp1252.h"
#include "refereeing/ui/TFchoixMultipleClubs.h"
#include "refereeing/ui/TFprepaFichesPartiesMR.h"
#include "support/journee_plan.h"

using talvo::cp;

namespace {

// A plan of four teams and two club bases on disk are enough to prepare a day by hand. The clubs
// picked in one window fill the team frames of another, a club is duplicated until there are four
// frames, and the build then makes one sheet per match of the plan and a day file. The picker, the
// colour choice and the file dialog are answered by the tests. Two further tests run the print
// preparation window, whose timer method fills a grid and hands it to a callback.
struct HorsZunoFenetre : ::testing::Test {
  talvo::test::Classeur c;
  int code = talvo::test::CodeJourneePlan();

  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test works with a sheet
    // code of 0.
    ASSERT_NE(code, 0);
    CreerTablesConfiguration(c.d);
    const int rp = c.d.CDSpapmr.AppendRow({int32_t{0}, int32_t{0}, std::string("plan"), int32_t{code},
                                           int32_t{4}, int32_t{0}, int32_t{2}, int32_t{1}, int32_t{1}});
    // The row is added with 0 as its number and the table gives the real one, so it is read back
    // instead of assumed.
    c.d.IdPAPMRCourant = talvo::EntierDe(c.d.CDSpapmr.Get(rp, "ID_PAPMR"));
    c.d.CodeFeuillePAPMR = code;
    int n = 0;
    // Pairs of pool ranks in match order, the receiving team first. Four teams meeting once make 4
    // x 3 / 2 = 6 matches, and match 6 is rank 2 against rank 3.
    for (auto [r, d] : {std::pair{1, 2}, {3, 4}, {1, 3}, {2, 4}, {4, 1}, {2, 3}})
      c.d.CDSpapmrOrdre.AppendRow(
          {int32_t{0}, int32_t{c.d.IdPAPMRCourant}, int32_t{++n}, int32_t{r}, int32_t{d}});
    ASSERT_TRUE(talvo::test::EcrireBaseClubPlan(c.d, "01000001", "CLUB ALPHA", "ALPHA"));
    ASSERT_TRUE(talvo::test::EcrireBaseClubPlan(c.d, "01000002", "CLUB BETA", "BETA"));
    // One sheet is there from the start, which lets a test see whether a build has changed the
    // binder.
    talvo::test::FeuilleBuilder(c.d).Feuille(1, code);
    c.d.CheminClasseur = c.racine.path() / "jour.zvq";
  }
};

TEST_F(HorsZunoFenetre, TwoClubsForFourTeamsThenTheDayIsBuilt) {
  TFpapMRhorsZUNO f(c.d);
  f.FormShow();
  EXPECT_EQ(f.nbEquipes, 4);
  int choix = 0;
  // Runs in place of the modal picker. The ASSERT inside returns from the lambda alone, so a wrong
  // number of clubs shows up again in the checks after the click.
  f.montrerChoixClubs = [&](TFchoixMultipleClubs& p) {
    ++choix;
    p.Remplir();
    ASSERT_EQ(p.cadres.size(), 2u);
    for (TFcadreBaseLicencies* b : p.cadres) b->cac->setChecked(true);
    p.BTNvaliderClick();
  };
  f.BTNrechercheClubs->click();
  EXPECT_EQ(choix, 1);
  EXPECT_EQ(f.nbClubs, 2);
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].text, cp("Nombre de clubs : 2\rNombre d'équipes dans le PAPMR : 4\r\rUn des "
                                         "clubs doit avoir plusieurs équipes,\rvous devez dupliquer ce club "
                                         "(bouton +)"));
  // The team number stays hidden while clubs are missing. isHidden is used because this window is
  // not shown, and isVisible would then be false for its frames whatever their state.
  EXPECT_TRUE(f.cadreEquipe[0]->EnroEquipe->isHidden());
  // the imported bases are in the binder now
  EXPECT_TRUE(BaseIncluseDansClasseur(c.d, "01000002"));
  f.cadreEquipe[0]->BTNdupliquerClub->click();
  EXPECT_EQ(f.nbClubs, 3);
  f.cadreEquipe[0]->BTNdupliquerClub->click();
  // With four frames for four teams the set is complete: the team numbers appear and the duplicate
  // button goes away. The copies are added at the end, so the order is ALPHA, BETA, ALPHA, ALPHA.
  ASSERT_EQ(f.nbClubs, 4);
  EXPECT_FALSE(f.cadreEquipe[3]->isHidden());
  EXPECT_FALSE(f.cadreEquipe[3]->EnroEquipe->isHidden());
  EXPECT_TRUE(f.cadreEquipe[0]->BTNdupliquerClub->isHidden());
  EXPECT_EQ(f.cadreEquipe[3]->numeroClub->text(), "01000001");

  // Each pair is the team number within its club, then the rank in the pool.
  const char* saisies[4][2] = {{"1", "1"}, {"1", "2"}, {"2", "3"}, {"2", "4"}};
  for (int k = 0; k < 4; ++k) {
    f.cadreEquipe[k]->EnroEquipe->setText(saisies[k][0]);
    f.cadreEquipe[k]->EnumeroPoule->setText(saisies[k][1]);
  }
  // frames 3 and 4 are both ALPHA 2
  c.messages.shown.clear();
  f.choisirCouleur = [] { return std::optional<int>(0x0000FF); };
  const std::filesystem::path journee = c.racine.path() / "TALVOtemporaire" / "poule";
  // The file answer is queued once for two builds. The first one stops at the identical teams
  // before it asks for a file, so the answer is still there for the second.
  c.messages.RepondreFichier(journee);
  f.BTNconstruireClick();
  EXPECT_EQ(f.Tag, 0);
  ASSERT_FALSE(c.messages.shown.empty());
  EXPECT_EQ(c.messages.shown.back().text, cp("2 équipes sont identiques\rAbandon"));
  // Frame 4 becomes ALPHA 3, so the four teams now differ by club or by number.
  f.cadreEquipe[3]->EnroEquipe->setText("3");
  c.messages.shown.clear();
  f.BTNconstruireClick();
  EXPECT_EQ(f.Tag, 1);
  EXPECT_EQ(f.fichierJournee, journee.string() + ".kprm");
  EXPECT_TRUE(std::filesystem::exists(f.fichierJournee));
  EXPECT_EQ(f.Journee().feuilles.size(), 6u);
  // Six rows for the six matches; the sheet that the fixture had put in the binder does not add a
  // seventh.
  EXPECT_EQ(c.d.CDSfeuilles.RowCount(), 6);
  typeFeuille f6;
  ASSERT_TRUE(LireFeuille(c.d, 6, f6));
  EXPECT_EQ(f6.COULEURonglet, 0x0000FF);
  EXPECT_EQ(f6.ONGLET, "BETA 1 / ALPHA 2");  // match 6: rank 2 receives rank 3
}

// The warning of too few clubs offers OK and Abort: OK keeps the clubs for their duplication,
// Abort drops the choice.
TEST_F(HorsZunoFenetre, TooFewClubsOkKeepsTheFramesAbortEmptiesThem) {
  const struct {
    talvo::MsgButton reponse;
    int clubs;
    bool cadreVisible;
  } cas[] = {{talvo::MsgButton::Ok, 2, true}, {talvo::MsgButton::Abort, 0, false}};
  for (const auto& k : cas) {
    SCOPED_TRACE(static_cast<int>(k.reponse));
    TFpapMRhorsZUNO f(c.d);
    // The window is really shown here, because isVisible on a frame is true only when its parents
    // are shown as well.
    f.show();
    f.montrerChoixClubs = [](TFchoixMultipleClubs& p) {
      p.Remplir();
      for (TFcadreBaseLicencies* b : p.cadres) b->cac->setChecked(true);
      p.BTNvaliderClick();
    };
    // Both cases share the same binder, so the messages of the first are cleared before the second
    // counts its own.
    c.messages.shown.clear();
    c.messages.Repondre(k.reponse);
    f.BTNrechercheClubs->click();
    ASSERT_EQ(c.messages.shown.size(), 1u);
    const talvo::Message& m = c.messages.shown[0];
    EXPECT_EQ(m.kind, talvo::MsgKind::Warning);
    EXPECT_EQ(m.buttons, (std::vector<talvo::MsgButton>{talvo::MsgButton::Ok, talvo::MsgButton::Abort}));
    EXPECT_EQ(f.nbClubs, k.clubs);
    EXPECT_EQ(f.cadreEquipe[0]->isVisible(), k.cadreVisible);
    EXPECT_EQ(f.cadreEquipe[1]->numeroClub->text().isEmpty(), !k.cadreVisible);
    // The list of chosen clubs must follow the frames, so that an aborted choice leaves no club
    // behind for a later step.
    EXPECT_EQ(f.ClubsChoisis.size(), static_cast<size_t>(k.clubs));
    // after OK the duplication goes on; after Abort there is nothing to duplicate
    f.cadreEquipe[0]->BTNdupliquerClub->click();
    EXPECT_EQ(f.nbClubs, k.clubs == 0 ? 0 : 3);
  }
}

TEST_F(HorsZunoFenetre, PickerRefusesMoreClubsThanTeamsAndAbandonChoosesNothing) {
  TFchoixMultipleClubs p(c.d);
  // With a limit of one club, ticking both is refused and Tag stays at 0. The picker keeps its
  // ticks, so clearing the first one is enough to pass.
  p.nbMaxClubs = 1;
  p.Remplir();
  for (TFcadreBaseLicencies* b : p.cadres) b->cac->setChecked(true);
  p.BTNvaliderClick();
  EXPECT_EQ(p.Tag, 0);
  EXPECT_EQ(c.messages.shown.at(0).text, cp("Vous ne devez sélectionner que 1 clubs au maximum."));
  p.cadres[0]->cac->setChecked(false);
  p.BTNvaliderClick();
  EXPECT_EQ(p.Tag, 1);
  EXPECT_EQ(p.ClubsChoisis, std::vector<std::string>{"01000002"});
  // Giving up takes back an earlier validation: Tag falls from 1 to 0.
  p.BTNabandonClick();
  EXPECT_EQ(p.Tag, 0);
}

TEST_F(HorsZunoFenetre, CancelledDayFileWritesNothing) {
  TFpapMRhorsZUNO f(c.d);
  f.FormShow();
  // The clubs are set directly, without the picker. They alternate, so numbering the first two
  // frames 1 and the last two 2 gives ALPHA 1, BETA 1, ALPHA 2 and BETA 2, with no identical teams
  // to stop the build early.
  f.ClubsChoisis = {"01000001", "01000002", "01000001", "01000002"};
  ConstruireListeBases(c.d);
  f.RemplirCadres();
  for (int k = 0; k < 4; ++k) {
    f.cadreEquipe[k]->EnroEquipe->setText(k < 2 ? "1" : "2");
    f.cadreEquipe[k]->EnumeroPoule->setText(std::to_string(k + 1).c_str());
  }
  c.messages.RepondreFichier(std::nullopt);
  f.choisirCouleur = [] { return std::optional<int>(); };
  f.BTNconstruireClick();
  EXPECT_EQ(f.Tag, 0);
  EXPECT_EQ(c.messages.shown.back().text, "Abandon");
  // The single sheet of the fixture is still alone, so the build was given up before it touched
  // the sheets.
  EXPECT_EQ(c.d.CDSfeuilles.RowCount(), 1);
}

// The preparation window's tool bar runs along its top, above its grid, shown or not.
TEST(PrepaFichesParties, ToolBarAlongTheTop) {
  talvo::test::JourneePlan j;
  TFprepaFichesPartiesMR p(j.c.d);
  p.typeEdition = 3;  // nothing to print: the window stays
  p.show();
  // The timer's method is called directly, which avoids waiting for the timer to fire.
  p.Timer1Timer();
  ASSERT_TRUE(p.isVisible());
  auto* barre = p.findChild<QToolBar*>();
  ASSERT_NE(barre, nullptr);
  for (bool grille : {false, true}) {
    SCOPED_TRACE(grille);
    p.grilleMR->setVisible(grille);
    p.resize(900, 500);
    // Forces the layout to be computed at once; otherwise the positions read below could be those
    // from before the resize.
    p.layout()->activate();
    EXPECT_LE(barre->geometry().top(), p.layout()->contentsMargins().top());
    // The limits are fractions of the height: at 500 pixels the bar ends above 125 and the grid
    // takes more than 250.
    EXPECT_LT(barre->geometry().bottom(), p.height() / 4);
    EXPECT_TRUE(barre->isVisible());
    if (grille) {
      EXPECT_GE(p.grilleMR->geometry().top(), barre->geometry().bottom());
      EXPECT_GT(p.grilleMR->height(), p.height() / 2);
    }
  }
}

TEST(PrepaFichesParties, RoadSheetGridHandedToThePreview) {
  talvo::test::JourneePlan j;
  ASSERT_NE(j.code, 0);
  j.Cadre(1, 1, 1, 1, 1);
  TFprepaFichesPartiesMR p(j.c.d);
  int vu = 0;
  talvo::editions::GrilleTextes recue;
  // Receives the grid in place of the preview and keeps the kind of print, so the test can look at
  // both without a printer.
  p.editer = [&](int type, const auto& g) {
    vu = type;
    recue = g;
  };
  p.typeEdition = 2;
  // Yes answers the question about full team labels, which is asked while the grid is being
  // filled.
  j.c.messages.Repondre(talvo::MsgButton::Yes);
  p.Timer1Timer();
  EXPECT_EQ(vu, 2);
  ASSERT_EQ(recue.size(), 2u);
  EXPECT_EQ(p.grilleMR->rowCount(), 2);
  EXPECT_EQ(p.grilleMR->item(1, 7)->text(), "NOMA1 Prenom A1");
  EXPECT_EQ(j.c.messages.shown.at(0).text,
            cp("Libellés complets des équipes de préférence à celui des onglets"));
  EXPECT_EQ(p.result(), QDialog::Accepted);
  // Set back to 0 before each further run, so that a print that calls nothing is told from one
  // that repeats the last kind.
  vu = 0;
  p.typeEdition = 5;
  p.Timer1Timer();
  EXPECT_EQ(vu, 5);
  EXPECT_EQ(recue.size(), 13u);
  // This print hands over its 13 rows without showing the grid of the window.
  EXPECT_TRUE(p.grilleMR->isHidden());
  vu = 0;
  p.typeEdition = 3;  // no such print
  p.Timer1Timer();
  EXPECT_EQ(vu, 0);
}

}  // namespace
