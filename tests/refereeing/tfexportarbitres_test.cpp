// The referee export by grade offscreen: the folder missing, the lists and their buttons, the lines
// handed to the refereeing window and the check list that picks among them.
#include "refereeing/ui/TFexportArbitres.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QToolButton>

#include "bases/bases_clubs.h"
#include "core/accesseurs.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;
using talvo::cp;

namespace {

// Three players with different grades are written into a club base, and the export window must
// turn them into text lines. The tests drive the window by calling FormShow and clicking its
// buttons. They read the result from its lists, from lignes and from the messages that the test
// binder records. Base has to run before FormShow, which looks for the folder of club bases; the
// first test leaves Base out to get the missing folder.
struct FenetreExport : ::testing::Test {
  talvo::test::Classeur c;
  void Base(const char* nom) {
    talvo::Table t = c.d.CDSjoueurs;
    t.EmptyDataSet();
    // Each pair is ARB then JA: player 1 is an AR, player 2 a JA1, and player 3 has no grade, so
    // the export must leave him out.
    const char* grades[][2] = {{"AR", ""}, {"", "JA1"}, {"", ""}};
    int n = 0;
    for (const auto& g : grades) {
      typeJoueur j = JoueurVide();
      j.IDLICENCIE = ++n;
      j.NOM = "NOM" + std::to_string(n);
      j.PRENOM = "Jean";
      j.NUMEROLICENCE = "10" + std::to_string(n);
      j.CLUBCOURT = "CLUB";
      j.ARB = g[0];
      j.JA = g[1];
      EcrireJoueurBase(t, t.AppendRow(), j);
    }
    fs::create_directories(DossierBasesClubs(c.d));
    // An ASSERT inside a helper ends the helper alone, so after a failed save the test goes on to
    // its own checks.
    ASSERT_TRUE(t.SaveToFile(DossierBasesClubs(c.d) / nom).ok);
  }
};

TEST_F(FenetreExport, MissingFolderIsSaid) {
  TFexportArbitres f(c.d);
  f.FormShow();
  EXPECT_TRUE(f.DossierAbsent());
  EXPECT_EQ(c.messages.shown.back().text,
            cp("Le dossier TALVObasesClubs n'existe pas\rAvez-vous placé le logiciel au bon endroit?"));
}

TEST_F(FenetreExport, LinesForTheRefereeingWindowThenTheCheckList) {
  Base("baseClub_CLUB.cds");
  TFexportArbitres f(c.d);
  f.Mode = "CLB";
  f.FormShow();
  ASSERT_EQ(f.CLBgrades->count(), 11);
  EXPECT_EQ(f.CLBgrades->item(4)->text(), "AC st");
  EXPECT_EQ(f.CLBgrades->item(10)->text(), "JAI");
  ASSERT_EQ(f.CLBfichiers->count(), 1);
  f.BTNexport->click();  // no file ticked
  EXPECT_EQ(c.messages.shown.back().text, cp("Aucun fichier n'est sélectionné.\r"));
  // Ticking then clearing leaves no grade ticked, so the two set by hand just below are the whole
  // choice.
  f.BTNcocherGrades->click();
  f.BTNdecocherGrades->click();
  f.CLBgrades->item(1)->setCheckState(Qt::Checked);  // AR
  f.CLBgrades->item(6)->setCheckState(Qt::Checked);  // JA1
  f.BTNcocherFichiers->click();
  f.BTNexport->click();
  // An empty grade keeps its place between the slashes, which leaves the fields at fixed
  // positions: NOM1 has a blank after AR, NOM2 a blank before JA1.
  EXPECT_EQ(f.lignes, (std::vector<std::string>{"NOM1 / Jean / AR /  / 101 / CLUB / ",
                                                "NOM2 / Jean /  / JA1 / 102 / CLUB / "}));
  TFselectionArbitres choix(f.lignes);
  ASSERT_EQ(choix.CLBarbitres->count(), 2);
  choix.CLBarbitres->item(1)->setCheckState(Qt::Checked);
  choix.BTNexport->click();
  EXPECT_EQ(choix.Tag, 1);
  EXPECT_EQ(choix.choisies, std::vector<std::string>{"NOM2 / Jean /  / JA1 / 102 / CLUB / "});
}

}  // namespace
