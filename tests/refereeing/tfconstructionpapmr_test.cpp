// The plan construction window, offscreen: its steps and page guards, drops on the board, the
// construction file saved and reloaded, the plan base written, and the doubles dialog.
#include "refereeing/ui/TFconstructionPAPMR.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "core/fichiers_annexes.h"
#include "core/tables_configuration.h"
#include "platform/cp1252.h"
#include "refereeing/ui/TFpapmrDouble.h"
#include "support/feuille_builder.h"

using talvo::cp;

namespace {

// Fixture around one construction window. The window is built on c.d, so c is declared before f
// and destroyed after it. Showing the window starts a new construction, which the tests use as a
// reset by calling hide and then show.
struct FenetrePAPMR : ::testing::Test {
  talvo::test::Classeur c;
  std::unique_ptr<TFconstructionPAPMR> f;
  void SetUp() override {
    CreerTablesConfiguration(c.d);
    f = std::make_unique<TFconstructionPAPMR>(c.d);
    // Stands in for the sheet choice dialog, which would otherwise wait for a user; the button
    // clicked in Parametrer gets its code from here.
    f->choisirTypeFeuille = [] { return 300; };  // 3 players, 5 games, a fixed double
    f->show();
  }
  // Reads and empties the list, so each call returns just the messages since the previous one. A
  // check that finds it empty therefore covers every step in between.
  std::vector<std::string> Messages() {
    std::vector<std::string> t;
    for (const auto& m : c.messages.shown) t.push_back(m.text);
    c.messages.shown.clear();
    return t;
  }
  // Fills the first page and validates it as a user would. A negative arbitrage leaves the radio
  // buttons alone; the tests pass 0 for a plan with referees and 1 for one without.
  void Parametrer(const char* equipes, const char* tables, int arbitrage) {
    f->EnbEquipes->setText(equipes);
    f->EnbJournees->setText("1");
    f->EnroJournee->setText("1");
    f->EnbTables->setText(tables);
    f->Eaide->setText(QString::fromUtf8("poule été"));
    f->BTNchoixTypeFeuille->click();
    if (arbitrage >= 0) f->RGarbitrage->button(arbitrage)->setChecked(true);
    f->BTNparametrageOK->click();
  }
  // Ticks rows counted from 0 and leaves the others as they are. The list must already be filled,
  // which BTNequipesSuite does, since item() returns null for a row that does not exist.
  void Cocher(std::initializer_list<int> lignes) {
    for (int i : lignes) f->CLBrencontres->item(i)->setCheckState(Qt::Checked);
  }
  // Places are numbered from 1 to Emplacements(). Element returns null beyond that, so a larger
  // number must not be passed here.
  QString Case(int s) { return f->Element(SortePlateau::CasePartie, s)->text(); }
  QString Arbitre(int s) { return f->Element(SortePlateau::CaseArbitre, s)->text(); }
};

// Short names for both ends of a drop. Players are numbered team after team: with 3 per team,
// player 5 is the second of team B, shown as B2.
ElementPlateau Carte(int id) { return {SortePlateau::CartePartie, id}; }
ElementPlateau Table(int s) { return {SortePlateau::CasePartie, s}; }
ElementPlateau Joueur(int n) { return {SortePlateau::CarteJoueur, n}; }
ElementPlateau PlaceArbitre(int s) { return {SortePlateau::CaseArbitre, s}; }

}  // namespace

TEST_F(FenetrePAPMR, EtapesPagesEtPlateau) {
  // Nothing validated: no other page, no save.
  f->classeur->setCurrentIndex(3);
  EXPECT_EQ(f->classeur->currentIndex(), 0);
  f->BTNsauver->click();
  EXPECT_EQ(Messages(),
            std::vector<std::string>{cp("Le paramétrage n'est pas terminé, sauvegarde impossible")});
  Parametrer("4", "9", 0);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{cp("Le nombre de tables doit être compris entre 1 et 6\rAbandon\r")});
  EXPECT_FALSE(f->ParametresValides());
  // Only the refused field is typed again: the sheet type and the other entries survive a failed
  // validation.
  f->EnbTables->setText("3");
  f->BTNparametrageOK->click();
  ASSERT_TRUE(f->ParametresValides());
  EXPECT_EQ(f->classeur->currentIndex(), 1);
  EXPECT_FALSE(f->Pparametrage->isEnabled());
  EXPECT_EQ(f->LBequipe[0]->text(), "Equipe 1 : A1 - A2 - A3");
  EXPECT_TRUE(f->LBequipe[4]->isHidden());
  f->classeur->setCurrentIndex(2);  // the tab does not skip "suite >>"
  EXPECT_EQ(f->classeur->currentIndex(), 1);
  f->BTNequipesSuite->click();
  // Four teams meeting once each give 4 * 3 / 2 = 6 matches.
  ASSERT_EQ(f->CLBrencontres->count(), 6);
  EXPECT_EQ(f->CLBrencontres->item(0)->text(), "1 - 4");
  Cocher({0, 1});
  // Inverting twice must restore rows 0 and 1; a single inversion would leave the four other
  // matches ticked and change the count of tours below.
  f->BTNinverserSelection->click();
  f->BTNinverserSelection->click();
  f->classeur->setCurrentIndex(3);
  EXPECT_EQ(f->classeur->currentIndex(), 2);
  f->BTNrepartitionRencontresSuite->click();
  ASSERT_TRUE(f->RencontresReparties());
  EXPECT_EQ(f->classeur->currentIndex(), 3);
  // 2 matches of 5 games with one double on 3 tables: 10 div 3 + 2 = 5 tours.
  EXPECT_EQ(f->Construction().Tours(), 5);
  // 5 tours on 3 tables make 15 places, so number 15 is the last one and 16 does not exist.
  ASSERT_NE(f->Element(SortePlateau::CasePartie, 15), nullptr);
  EXPECT_EQ(f->Element(SortePlateau::CasePartie, 16), nullptr);
  EXPECT_EQ(f->Element(SortePlateau::CartePartie, 3)->text(), "A2A3 D1D3");

  EXPECT_TRUE(f->Deposer(Carte(1), Table(1)));  // A1 D1
  EXPECT_EQ(Case(1), "A1 D1");
  EXPECT_TRUE(f->Element(SortePlateau::CartePartie, 1)->isHidden());
  // Places 1 and 2 belong to the same tour, and A1 is already playing on the first.
  EXPECT_FALSE(f->Deposer(Carte(4), Table(2)));  // A1 D2
  EXPECT_EQ(Messages(), std::vector<std::string>{cp("le joueur A1 existe déjà dans ce tour\rabandon")});
  // The silence of this refusal is checked further down, where Messages() must still be empty
  // after the automatic placing.
  EXPECT_FALSE(f->Deposer(Joueur(1), PlaceArbitre(1)));  // A1 plays: refused without a word
  EXPECT_TRUE(f->Deposer(Joueur(5), PlaceArbitre(1)));
  EXPECT_EQ(Arbitre(1), "B2");
  // Dropping a place back on the list removes the game and shows its card again; the referee of
  // that place is taken off by a drop of its own.
  EXPECT_TRUE(f->Deposer(Table(1), {SortePlateau::ListeParties, 0}));
  EXPECT_EQ(Case(1), "");
  EXPECT_FALSE(f->Element(SortePlateau::CartePartie, 1)->isHidden());
  EXPECT_FALSE(f->Deposer(Table(1), {SortePlateau::ListeParties, 0}));  // empty now
  EXPECT_TRUE(f->Deposer(PlaceArbitre(1), {SortePlateau::ListeJoueurs, 0}));
  EXPECT_EQ(Arbitre(1), "");

  f->LancementAutomatiqueClick();
  EXPECT_EQ(f->Construction().CompterPartiesNonPlacees(), 0);
  f->PlacerArbitresClick();
  EXPECT_TRUE(Messages().empty());
  f->classeur->setCurrentIndex(4);
  EXPECT_TRUE(f->memoARB->toPlainText().startsWith("A1   "));
  // One line per player: 4 teams of 3 make 12.
  EXPECT_EQ(f->memoARB->toPlainText().split('\n').size(), 12);

  // Shown again: a new construction.
  f->hide();
  f->show();
  EXPECT_FALSE(f->ParametresValides());
  EXPECT_TRUE(f->Pparametrage->isEnabled());
  EXPECT_EQ(f->EnbEquipes->text(), "");
  EXPECT_EQ(f->RGarbitrage->checkedId(), -1);
}

// Without referees the second tab of PC cannot be opened and placing referees is refused.
// Messages() is read once at the end, so the two identical notices are all that the whole run
// produced.
TEST_F(FenetrePAPMR, SansArbitrageLaPageDesArbitresEstFermee) {
  Parametrer("3", "2", 1);
  f->BTNequipesSuite->click();
  Cocher({0});
  f->BTNrepartitionRencontresSuite->click();
  f->PC->setCurrentIndex(1);
  EXPECT_EQ(f->PC->currentIndex(), 0);
  f->LancementAutomatiqueClick();
  f->PlacerArbitresClick();
  EXPECT_EQ(Messages(), (std::vector<std::string>{cp("Sans arbitre a été sélectionné"),
                                                  cp("Sans arbitre a été sélectionné")}));
}

TEST_F(FenetrePAPMR, FichierDeConstructionSauveEtRecharge) {
  Parametrer("4", "3", 0);
  f->BTNequipesSuite->click();
  Cocher({1, 3});
  f->BTNrepartitionRencontresSuite->click();
  f->LancementAutomatiqueClick();
  f->PlacerArbitresClick();
  std::vector<std::pair<QString, QString>> avant;
  // Snapshot of each place with its game and referee, compared with the same walk after the
  // reload.
  for (int s = 1; s <= f->Construction().Emplacements(); ++s) avant.push_back({Case(s), Arbitre(s)});
  // The dot in the folder name checks that replacing the extension touches the file name alone:
  // un.dossier/plan.txt must become un.dossier/plan.tmp.
  const auto dossier = c.d.Racine / "TALVOtemporaire" / "un.dossier";
  std::filesystem::create_directories(dossier);
  c.messages.RepondreFichier(dossier / "plan.txt");
  f->BTNsauver->click();
  ASSERT_TRUE(std::filesystem::exists(dossier / "plan.tmp"));
  EXPECT_EQ(c.messages.fichiersDemandes.back().caption, "sauvegarde du fichier de construction");
  EXPECT_EQ(Messages(),
            std::vector<std::string>{cp("Enregistrement terminé \r") + (dossier / "plan.tmp").string()});

  // The plan base: written, and it reads back as a base.
  c.messages.RepondreFichier(c.d.Racine / "TALVOpapmr" / "essai");
  std::filesystem::create_directories(c.d.Racine / "TALVOpapmr");
  f->TestPAPMRClick();
  ASSERT_TRUE(std::filesystem::exists(c.d.Racine / "TALVOpapmr" / "essai.kpap"));
  // Emptied first, so the single row counted afterwards has to come from the file.
  c.d.CDSpapmr.EmptyDataSet();
  ASSERT_TRUE(ChargerTablesBasePAPMR(c.d, c.d.Racine / "TALVOpapmr" / "essai.kpap"));
  EXPECT_EQ(c.d.CDSpapmr.RowCount(), 1);
  Messages();

  // A fresh construction is needed before loading: a validated window ignores the command, and old
  // state could pass for reloaded data.
  f->hide();
  f->show();
  c.messages.RepondreFichier(dossier / "plan.tmp");
  f->chargerunPAPMRdeconstructionClick();
  ASSERT_TRUE(f->RencontresReparties()) << (Messages().empty() ? "" : Messages()[0]);
  EXPECT_EQ(f->EnbEquipes->text(), "4");
  EXPECT_EQ(f->Eaide->text(), QString::fromUtf8("poule été"));
  EXPECT_EQ(f->CLBrencontres->item(1)->checkState(), Qt::Checked);
  EXPECT_EQ(f->CLBrencontres->item(0)->checkState(), Qt::Unchecked);
  std::vector<std::pair<QString, QString>> apres;
  for (int s = 1; s <= f->Construction().Emplacements(); ++s) apres.push_back({Case(s), Arbitre(s)});
  EXPECT_EQ(apres, avant);
  // Once validated, loading again does nothing.
  const size_t demandes = c.messages.fichiersDemandes.size();
  f->chargerunPAPMRdeconstructionClick();
  EXPECT_EQ(c.messages.fichiersDemandes.size(), demandes);

  // A damaged file: its message, tables as they were, the window on its first page.
  std::filesystem::resize_file(dossier / "plan.tmp", 7);
  f->hide();
  f->show();
  c.messages.RepondreFichier(dossier / "plan.tmp");
  f->chargerunPAPMRdeconstructionClick();
  EXPECT_FALSE(f->ParametresValides());
  EXPECT_EQ(f->classeur->currentIndex(), 0);
  EXPECT_FALSE(Messages().empty());
}

TEST_F(FenetrePAPMR, DialogueDesDoubles) {
  TFpapmrDouble dlg(c.d);
  // The sheet code is set before show, as the boxes on display follow from it: 300 has 3 players,
  // so index 2 is the last one visible.
  dlg.Tag = 300;
  dlg.show();
  EXPECT_FALSE(dlg.cac[0][2]->isHidden());
  EXPECT_TRUE(dlg.cac[0][3]->isHidden());
  EXPECT_TRUE(dlg.j[1][5]->isHidden());
  EXPECT_EQ(dlg.j[1][0]->text(), "X");
  // One tick and then three ticks for the first team, while the second has a correct pair: each
  // wrong count must keep the dialog open. The ticks are cleared at each turn so that they do not
  // pile up.
  for (auto coches : {std::vector<int>{0}, std::vector<int>{0, 1, 2}}) {
    for (int k = 0; k < 3; ++k) dlg.cac[0][size_t(k)]->setChecked(false);
    for (int k : coches) dlg.cac[0][size_t(k)]->setChecked(true);
    dlg.cac[1][0]->setChecked(true);
    dlg.cac[1][1]->setChecked(true);
    dlg.BTNJAenregistrer->click();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Messages(), std::vector<std::string>{"il faut 2 joueurs pour former un double"});
  }
  for (int k = 0; k < 3; ++k) dlg.cac[0][size_t(k)]->setChecked(k != 1);  // rows 3 and 1
  dlg.cac[1][0]->setChecked(false);
  dlg.cac[1][2]->setChecked(true);  // rows 2 and 3
  dlg.BTNJAenregistrer->click();
  EXPECT_FALSE(dlg.isVisible());
  // Row numbers counted from 1, first team then second, each followed by a space: ticks 0 and 2
  // give "1 3 ", ticks 1 and 2 give "2 3 ".
  EXPECT_EQ(dlg.Resultat, "1 3 2 3 ");
  dlg.show();
  EXPECT_FALSE(dlg.cac[0][0]->isChecked());
  dlg.BTNabandonJA->click();
  EXPECT_EQ(dlg.Resultat, "");

  // In the window: abandoning changes no double; a choice changes every double's card.
  Parametrer("4", "3", 0);
  f->BTNequipesSuite->click();
  Cocher({0, 1});
  f->BTNrepartitionRencontresSuite->click();
  // An empty string is what the dialog leaves when abandoned, so the doubles must stay as the
  // sheet defines them.
  f->choisirDoubles = [](int) { return std::string(); };
  f->FixerDoublesClick();
  EXPECT_EQ(f->Element(SortePlateau::CartePartie, 3)->text(), "A2A3 D1D3");
  // Answers for code 300 alone, which also checks that the window passes its own sheet code to the
  // dialog.
  f->choisirDoubles = [](int code) { return code == 300 ? std::string("1 3 2 3 ") : std::string(); };
  f->FixerDoublesClick();
  EXPECT_EQ(f->Element(SortePlateau::CartePartie, 3)->text(), "A1A3 D2D3");
  // Each match has 5 cards, so card 8 is the third of the second match, its double: the pairs 1 3
  // and 2 3 now apply to teams B and C.
  EXPECT_EQ(f->Element(SortePlateau::CartePartie, 8)->text(), "B1B3 C2C3");
}
