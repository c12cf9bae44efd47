// The youth-pool import from the main window: its refusals come before any question, and a
// workbook of the pool fills the active sheet and redraws it.
#include "mainwindow/ui/commandes_excel.h"

#include <gtest/gtest.h>

#include "core/accesseurs.h"
#include "core/tables_configuration.h"
#include "fenetre_fixture.h"
#include "platform/cp1252.h"
#include "support/classeurs_test.h"
#include "support/feuille_builder.h"

namespace {

using talvo::cp;

// Imports a workbook into sheet 1 through the window's own command and reads the outcome from the
// recorded messages, the recorded file requests and the tables. Ouvrir has to run first in each
// test: it stores the sheet with the wanted lock, opens the window on the binder, then empties the
// message list so that counts cover the command alone. Answers are queued on c.messages before the
// command that consumes them.
struct CommandesExcelFenetre : ::testing::Test {
  talvo::test::Classeur c;
  std::filesystem::path fichier;
  talvo::test::UnEcran ecrans;
  std::unique_ptr<TFprincipale> w;

  void Ouvrir(int verrou) {
    CreerTablesConfiguration(c.d);
    talvo::test::FeuilleBuilder(c.d).Feuille(1, 307);
    // The lock is set before EnregistrerFeuille so that the stored sheet carries it; set
    // afterwards, it would stay in the current sheet only.
    c.d.FeuilleCourante.VERROU = verrou;
    EnregistrerFeuille(c.d, 1);
    ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "poule.zvq", ecrans, fichier, w));
    talvo::test::RetirerAvertissementBases(c.messages);
    c.messages.shown.clear();
  }
};

TEST_F(CommandesExcelFenetre, ALockedSheetIsRefusedBeforeAnyQuestion) {
  ASSERT_NO_FATAL_FAILURE(Ouvrir(1));
  ASSERT_TRUE(w->Executer("IDFexcel2talvoClick"));
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].kind, talvo::MsgKind::Warning);
  EXPECT_TRUE(c.messages.fichiersDemandes.empty());
}

TEST_F(CommandesExcelFenetre, QuestionFileThenTheSheetFilledAndDone) {
  ASSERT_NO_FATAL_FAILURE(Ouvrir(0));
  c.messages.Repondre(talvo::MsgButton::No);
  ASSERT_TRUE(w->Executer("IDFexcel2talvoClick"));
  EXPECT_EQ(c.messages.shown.back().text,
            cp("Championnat JEUNES ZIV - poule de 3\rcharger les résultats à partir du fichier Excel?"));
  EXPECT_TRUE(c.messages.fichiersDemandes.empty());
  // No answer is queued this time, and the command still gets past its question to the file
  // dialog. The request list was empty until here, so back() is this run's request.
  ASSERT_TRUE(w->Executer("IDFexcel2talvoClick"));  // the file dialog cancelled
  EXPECT_EQ(c.messages.fichiersDemandes.back().filtre, "Excel |*.xlsx; *.xls; *.xlsm");
  EXPECT_EQ(c.messages.shown.back().text, cp("Le fichier n'a pas été trouvé.\rAbandon"));
  const auto p = c.racine / "TALVOexcel" / "poule.xlsx";
  std::filesystem::create_directories(p.parent_path());
  talvo::test::FaireClasseur("cellules", p,
                             {"Feuille de rencontre", "M4=01750001", "V4=1", "A10=01750002", "J10=1", "M6=WO",
                              "M7=WO", "M8=WO", "A35=4", "U35=0", "V35=1"});
  c.messages.RepondreFichier(p);
  ASSERT_TRUE(w->Executer("IDFexcel2talvoClick"));
  EXPECT_EQ(c.messages.shown.back().text, cp("Terminé"));
  // The import is checked in the current teams and, below, in the stored score of game 1.
  EXPECT_EQ(c.d.EquipesCourantes[0].FORFAIT, 1);
  EXPECT_EQ(LireScore(c.d, ClePartie(1, 1)).PARTIEJOUEE, 3);  // team A absent
}

}  // namespace
