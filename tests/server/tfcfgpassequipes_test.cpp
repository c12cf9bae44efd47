// The team-pass configuration, offscreen: the club's teams from the stand-in server, a pass edited
// and one added by hand, the private file written and read back, a search run twice, destruction.
#include "server/ui/TFcfgPassEquipes.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <filesystem>

#include "core/texte.h"
#include "platform/ini.h"
#include "platform/ui/texte_ecran.h"
#include "server/pass_equipes.h"
#include "server/ui/TFsaisiePassEquipe.h"
#include "support/client_central.h"

namespace fs = std::filesystem;
using talvo::test::ClientCentral;

namespace {

// The same key goes to both windows and to DebrouillerHexa below; with different keys the passes
// would not read back.
const char kCle[] = "cle-de-brouillage";
// The pool and division ids are not elements of their own: they come from the link, so
// cx_poule=301 and D1=77 become "301" and "77" in the first row. \xE9 is the Latin-1 byte for é.
const char kEquipes[] =
    "<liste>"
    "<equipe><idequipe>5001</idequipe><libequipe>PPC 1</libequipe><libdivision>R1 poule A</libdivision>"
    "<libepr>Championnat par "
    "\xE9quipes</libepr><liendivision>cx_poule=301&amp;D1=77&amp;organisme=16</liendivision></equipe>"
    "<equipe><idequipe>5002</idequipe><libequipe>PPC 2</libequipe><libdivision>D1 poule B</libdivision>"
    "<libepr>Championnat par "
    "\xE9quipes</libepr><liendivision>cx_poule=302&amp;D1=78&amp;organisme=16</liendivision></equipe>"
    "</liste>";

// Reads a row as the grid displays it, masks included, and converts it back with Stocke so that it
// compares with byte strings such as "\xE9quipes".
std::vector<std::string> Ligne(const QAbstractItemModel& m, int r) {
  std::vector<std::string> t;
  for (int col = 0; col < m.columnCount(); ++col)
    t.push_back(talvo::Stocke(m.data(m.index(r, col)).toString()));
  return t;
}

}  // namespace

TEST_F(ClientCentral, PassEquipesListesModifiesEnregistresDetruits) {
  serveur.Repondre("/mobile/pxml/xml_equipe.php#numclu=08750012", kEquipes);
  TFcfgPassEquipes f(c.d, *client, kCle);
  f.numeroClub = "08750012";
  // the edit window: a new replacement for a listed team, then a team entered by hand
  std::vector<std::function<int(TFsaisiePassEquipe&)>> reponses = {[](TFsaisiePassEquipe& s) {
                                                                     // These three values were not typed: the window must
                                                                     // receive them from the double-clicked row, the
                                                                     // second team of the answer.
                                                                     EXPECT_EQ(s.EidEquipe->text(), "5002");
                                                                     EXPECT_EQ(s.EidPoule->text(), "302");
                                                                     EXPECT_EQ(s.EidDivision->text(), "78");
                                                                     s.EpassEquipe->setText("Xq7-serveur");
                                                                     s.EnewPassEquipe->setText("bleus");
                                                                     s.BTNsauvegarderClick();
                                                                     return s.Tag;
                                                                   },
                                                                   [](TFsaisiePassEquipe& s) {
                                                                     // A team entered by hand has no row to take its id
                                                                     // from, so the id box must accept typing.
                                                                     EXPECT_FALSE(s.EidEquipe->isReadOnly());
                                                                     s.EidEquipe->setText("6001");
                                                                     s.EpassEquipe->setText("Zz9");
                                                                     s.EnewPassEquipe->setText("bleus");
                                                                     s.BTNsauvegarderClick();
                                                                     return s.Tag;
                                                                   }};
  size_t n = 0;
  f.montrerSaisie = [&](TFsaisiePassEquipe& s) {
    s.show();  // the tag decides how its id box looks
    s.hide();
    // at() throws if the edit window opens more often than the two prepared answers, so an
    // unexpected third opening cannot pass unnoticed.
    return reponses.at(n++)(s);
  };
  // exec blocks, so the steps are queued beforehand and run once its event loop starts. The click
  // on BTNfermer at the end is what lets exec return.
  QTimer::singleShot(0, &f, [&] {
    EXPECT_FALSE(f.grille->isVisible());
    f.BTNaide->click();  // "Fermer l'aide": the grid and the search
    const QAbstractItemModel& m = *f.grille->model();
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(Ligne(m, 0), (std::vector<std::string>{"Championnat par \xE9quipes", "R1 poule A", "PPC 1",
                                                     "301", "77", "5001", "", ""}));
    // The argument is the row, counted from 0, so this edits team 5002. BTNautreClick then adds
    // the hand-entered team as row 2.
    f.grilleDblClick(1);
    f.BTNautreClick();
    // the passes are masked until asked for
    EXPECT_EQ(Ligne(m, 1)[6], "********");
    EXPECT_EQ(Ligne(m, 1)[7], "********");
    f.CBreveler->setChecked(true);
    EXPECT_EQ(Ligne(m, 1)[6], "bleus");
    // Column 6 holds the new pass and column 7 the current one, the reverse of the order in which
    // they were typed.
    EXPECT_EQ(Ligne(m, 2), (std::vector<std::string>{"", "", "", "", "", "6001", "bleus", "Zz9"}));
    f.BTNsauver->click();
    f.BTNfermer->click();
  });
  f.exec();
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{
                talvo::cp("Terminé.\rDouble cliquez sur une équipe pour configurer le nouveau mot de passe"),
                talvo::cp("Enregistré")}));

  const fs::path fichier = c.racine / "TALVOconfig" / "PassEquipes08750012.kcfg";
  ASSERT_TRUE(fs::exists(fichier));
  // The file holds passes, so only its owner may read or write it; any group or other bit fails
  // the comparison.
  EXPECT_EQ(fs::status(fichier).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  talvo::IniFile ini(fichier);
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"5002", "6001"}));  // the incomplete row left out
  // OLD is the pass in force and NEW its replacement, each stored scrambled as hexadecimal text.
  EXPECT_EQ(DebrouillerHexa(ini.ReadString("5002", "OLD", ""), kCle), "Xq7-serveur");
  EXPECT_EQ(DebrouillerHexa(ini.ReadString("6001", "NEW", ""), kCle), "bleus");
  EXPECT_EQ(ini.ReadString("5002", "NEW", "").find("bleus"), std::string::npos);  // scrambled

  // a second window: the passes of the file shown again; a second search updates in place
  TFcfgPassEquipes g(c.d, *client, kCle);
  g.numeroClub = "08750012";
  // A row with only an id is present before loading. It must be completed from the file, not
  // duplicated.
  g.lignes.push_back({"", "", "", "", "", "6001", "", ""});
  talvo::ChargerEquipesClub(c.d, *client, g.numeroClub, kCle, g.lignes);
  talvo::ChargerEquipesClub(c.d, *client, g.numeroClub, kCle, g.lignes);
  // Row 6001 stays first and the server's 5001 and 5002 follow. Adding rows on each search would
  // give five after the second call; matching by id keeps three.
  ASSERT_EQ(g.lignes.size(), 3u);
  EXPECT_EQ(g.lignes[0].idEquipe, "6001");
  EXPECT_EQ(g.lignes[0].nouveau, "bleus");
  EXPECT_EQ(g.lignes[2].idEquipe, "5002");
  EXPECT_EQ(g.lignes[2].ancien, "Xq7-serveur");
  // Reading the messages also empties them, so the last comparison sees only those of the
  // destruction.
  Messages();

  // destroyed after the question
  c.messages.Repondre(talvo::MsgButton::Yes);
  // The Yes is queued before the click because the question is asked, and answered, inside this
  // call.
  g.BTNdetruireClick();
  EXPECT_FALSE(fs::exists(fichier));
  EXPECT_TRUE(g.lignes.empty());
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            talvo::cp("Confirmez-vous vouloir détruire le fichier des pass'équipes?"),
                            talvo::cp("Terminé")}));
}

TEST(SaisiePassEquipe, ControlesDansLOrdre) {
  struct Cas {
    const char *id, *pass, *nouveau, *refus;
  };
  // The rows fix the order of the checks: with all fields empty, the id is reported first. An id
  // of "0" counts as none, a pass made of spaces counts as empty, and an empty refusal means the
  // entry is accepted.
  const Cas cas[] = {{"0", "a", "b", "ID équipe nul, abandon "},
                     {"", "", "", "ID équipe nul, abandon "},
                     {"12", "  ", "b", "Pass Equipe vide, abandon "},
                     {"12", "a", " ", "Nouveau Pass Equipe vide, abandon "},
                     {"12", "a", "b", ""}};
  for (const Cas& k : cas)
    EXPECT_EQ(talvo::ControlerSaisiePass(k.id, k.pass, k.nouveau), talvo::cp(k.refus)) << k.id;
}

TEST(FichierPassEquipes, UneDestructionImpossibleNEstPasTerminee) {
  talvo::test::Classeur c;
  const fs::path fichier = *talvo::CheminPassEquipes(c.d, "08750012");
  fs::create_directories(fichier / "x");  // a folder in its place: it cannot be deleted
  std::vector<talvo::LignePassEquipe> lignes{{"", "", "", "", "", "6001", "", ""}};
  talvo::DetruirePassEquipes(c.d, "08750012", lignes);
  // The rows are kept when the file remains, so the window does not look emptied while the passes
  // are still on disk. No question appears because the function is called directly, not through
  // the button.
  EXPECT_EQ(lignes.size(), 1u);
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].text,
            talvo::cp("Le fichier PassEquipes08750012.kcfg n'a pas pu être détruit.\rAbandon"));
  EXPECT_EQ(c.messages.shown[0].kind, talvo::MsgKind::Warning);
}

TEST(FichierPassEquipes, NumeroDeClubSansChemin) {
  talvo::test::Classeur c;
  EXPECT_TRUE(talvo::CheminPassEquipes(c.d, "08750012"));
  // The number becomes part of a file name, so separators, "..", spaces, an empty text and a ninth
  // digit all give no path.
  for (const char* mauvais : {"../x", "", "087500123", "a/b", "08 75"})
    EXPECT_FALSE(talvo::CheminPassEquipes(c.d, mauvais)) << mauvais;
}
