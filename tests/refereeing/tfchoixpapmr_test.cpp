// The plan choice over a loaded base: filters, sorting, choosing and abandoning, the printed list;
// and the plan bases fetched from the file server and chosen on disk.
#include "refereeing/ui/TFchoixPAPMR.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <fstream>

#include "core/fichiers_annexes.h"
#include "core/tables_configuration.h"
#include "editions/ui/ImprimanteQt.h"
#include "editions/ui/TFeditions.h"
#include "platform/cp1252.h"
#include "refereeing/papmr_admin.h"
#include "refereeing/papmr_bases.h"
#include "server/sftp.h"
#include "support/feuille_builder.h"
#include "support/hyper_editions_seule.h"
#include "support/reglages_sftp.h"
#include "support/servers.h"
#include "support/telechargeur_direct.h"

using talvo::cp;

namespace {

// Fixture with four plans in memory, picked so that filters and sorts can be told apart: team
// counts 3, 12, 10 and 4 order differently as numbers and as text, and two plans share each sheet
// code.
struct BasePlans : ::testing::Test {
  talvo::test::Classeur c;
  void SetUp() override {
    CreerTablesConfiguration(c.d);
    // id, teams, tables, sheet code, colour, help
    const std::tuple<int, int, int, int, int, const char*> plans[] = {{1, 3, 2, 300, 1, "trois"},
                                                                      {2, 12, 6, 3010, 0, ""},
                                                                      {3, 10, 5, 300, 2, ""},
                                                                      {4, 4, 2, 3010, 3, "quatre"}};
    // ID_PAPMR is never set here: the table numbers the rows itself, and the assertion at the end
    // of the loop checks that it gives 1 to 4 in this order. The tests below name plans by these
    // ids, so a plan inserted in the middle would shift their expectations.
    for (auto [id, n, tables, code, couleur, aide] : plans) {
      auto& t = c.d.CDSpapmr;
      const int r = t.AppendRow();
      t.Set(r, "NB_EQUIPES", n);
      t.Set(r, "NB_TABLES", tables);
      t.Set(r, "CODE_FEUILLE", code);
      t.Set(r, "ID_REF", couleur);
      t.Set(r, "AIDE", std::string(aide));
      t.Set(r, "NB_JOURNEES", 1);
      t.Set(r, "NRO_JOURNEE", 1);
      ASSERT_EQ(talvo::EntierDe(t.Get(r, "ID_PAPMR")), id);
    }
  }
  // Texts of the filter buttons in the order they were added to the group, which lets a test check
  // their sorting too.
  static QStringList Items(QButtonGroup* g) {
    QStringList l;
    for (auto* b : g->buttons()) l << b->text();
    return l;
  }
  // Column 1 of the model holds the plan id, so the result gives both which plans pass the filters
  // and their order.
  static QStringList Codes(TFchoixPAPMR& f) {
    QStringList l;
    for (int r = 0; r < f.modele->rowCount(); ++r) l << f.modele->index(r, 1).data().toString();
    return l;
  }
};

}  // namespace

TEST_F(BasePlans, FiltresTriEtChoix) {
  talvo::editions::ChoixImprimante choix;
  talvo::test::HyperEditionsSeule hyper;
  TFeditions editions(c.d, choix, hyper);
  TFchoixPAPMR f(c.d, 0, editions);
  EXPECT_EQ(Items(f.RGequipes), (QStringList{"10", "12", "3", "4"}));  // sorted as text
  EXPECT_EQ(Items(f.RGtables), (QStringList{"2", "5", "6"}));
  ASSERT_EQ(f.RGfeuilles->buttons().size(), 2);
  EXPECT_TRUE(f.RGfeuilles->buttons()[0]->text().endsWith(" | code 300"));
  // The rows sort by number where the buttons sort by text: 3, 4, 10, 12 teams give ids 1, 4, 3,
  // 2.
  EXPECT_EQ(Codes(f), (QStringList{"1", "4", "3", "2"}));  // by team count
  EXPECT_EQ(f.modele->index(0, 14).data(Qt::ToolTipRole).toString(), "trois");

  f.RGfeuilles->buttons()[0]->click();  // 300
  EXPECT_EQ(Codes(f), (QStringList{"1", "3"}));
  // Filters add up: the only plan on 6 tables is id 2, whose sheet code is 3010, so nothing is
  // left while 300 stays checked.
  f.RGtables->buttons()[2]->click();  // 6 tables: no plan of 300 has them
  EXPECT_EQ(f.modele->rowCount(), 0);
  f.BTNinitialiser->click();
  EXPECT_EQ(f.modele->rowCount(), 4);
  EXPECT_EQ(f.RGfeuilles->checkedButton(), nullptr);

  // As text "10" < "12" < "3" < "4", hence ids 3, 2, 1, 4; a second call on the same column
  // reverses the order.
  f.Trier(2);  // " nb éq / poule" compares as text
  EXPECT_EQ(Codes(f), (QStringList{"3", "2", "1", "4"}));
  f.Trier(2);
  EXPECT_EQ(Codes(f), (QStringList{"4", "1", "2", "3"}));

  // The printed list holds the plans shown, filtered and in the order shown.
  std::vector<std::vector<std::string>> grille;
  int document = 0;
  // This hook receives the editions window when the print button is clicked, so the test can copy
  // the grid and the document number and read them straight after the click.
  f.montrerEditions = [&](TFeditions& e) {
    grille = e.grillePlan;
    document = e.Tag;
  };
  f.RGfeuilles->buttons()[1]->click();  // 3010
  ASSERT_EQ(Codes(f), (QStringList{"4", "2"}));
  f.BTNimprimer->click();
  EXPECT_EQ(document, 35);
  // One heading row, then plans 4 and 2: the current order 4, 1, 2, 3 without the two plans of
  // code 300.
  ASSERT_EQ(grille.size(), 3u);
  EXPECT_EQ(grille[0][0], "code");
  EXPECT_EQ(grille[0].size(), 12u);
  EXPECT_EQ(grille[1][0], "4");
  EXPECT_EQ(grille[2][0], "2");
  f.BTNinitialiser->click();
  // The first team button is "10", which leaves plan 3 alone in row 0; the choice below therefore
  // has to give id 3 and code 300.
  f.RGequipes->buttons()[0]->click();

  f.show();
  f.Choisir(0, 0);  // the colour mark does not choose
  EXPECT_TRUE(f.isVisible());
  f.Choisir(0, 3);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(c.d.IdPAPMRCourant, 3);
  EXPECT_EQ(c.d.CodeFeuillePAPMR, 300);

  // Opened with -1 instead of 0, the window only reads a base: another title and no print button.
  TFchoixPAPMR g(c.d, -1, editions);
  EXPECT_EQ(g.windowTitle(), "Lecture d'une base PAPMR");
  EXPECT_TRUE(g.BTNimprimer->isHidden());
  g.show();
  // Plan 3 with code 300 is still current from the first window, so the zeros show that abandoning
  // clears both fields.
  g.BTNabandon->click();  // an earlier choice is not kept
  EXPECT_EQ(c.d.IdPAPMRCourant, 0);
  EXPECT_EQ(c.d.CodeFeuillePAPMR, 0);
}

namespace {

// Adds a running file server to the four plans. The base SetUp has to be called by hand because
// this override replaces it, and a skip raised here also keeps the test body from running.
struct BasesDuServeur : BasePlans {
  talvo::test::ServeurSftp serveur;
  talvo::FabriqueConnexions fabrique;
  void SetUp() override {
    BasePlans::SetUp();
    ASSERT_TRUE(serveur.Pret()) << serveur.Erreur();
    if (serveur.MotDePasse().empty())
      GTEST_SKIP() << "password login needs the test account (tests run as root)";
  }
  talvo::ReglagesServeur Reglages() const { return talvo::test::ReglagesSftp(serveur); }
};

}  // namespace

// The row count tells which base was loaded: 4 for the federation's, 3 for the local one, which is
// saved after a row is deleted. Memory holds 3 rows when the first load starts, so a count of 4
// can only come from the downloaded file.
TEST_F(BasesDuServeur, BaseFederaleTelechargeePuisBaseChoisie) {
  // The federation's base holds the four plans; a local base holds one more.
  std::filesystem::create_directories(serveur.Fichiers() / "telechargements");
  ASSERT_TRUE(
      EnregistrerTablesBasePAPMR(c.d, serveur.Fichiers() / "telechargements" / "basePAPMRD.kpap", false));
  const auto locale = c.d.Racine / "TALVOpapmr" / "club.kpap";
  std::filesystem::create_directories(locale.parent_path());
  c.d.CDSpapmr.DeleteRow(0);
  ASSERT_TRUE(EnregistrerTablesBasePAPMR(c.d, locale, false));

  talvo::ClientSftp client(c.d, fabrique, Reglages());
  talvo::test::TelechargeurDirect sftp(client);
  c.messages.RepondreFichier(std::nullopt);  // the user keeps the federation's base
  ASSERT_TRUE(talvo::ChargerBasesPAPMR(c.d, sftp));
  EXPECT_EQ(sftp.libelles, (std::vector<std::string>{"base PAPMRD"}));
  EXPECT_EQ(c.d.CDSpapmr.RowCount(), 4);
  EXPECT_TRUE(c.messages.shown.empty());
  EXPECT_EQ(c.messages.fichiersDemandes.back().caption, "Charger une base PAPMR");

  // The federation's base is fetched again, then the file picked in the dialog takes its place in
  // memory, hence 3 rows.
  c.messages.RepondreFichier(locale);
  ASSERT_TRUE(talvo::ChargerBasesPAPMR(c.d, sftp));
  EXPECT_EQ(c.d.CDSpapmr.RowCount(), 3);

  // The server stopped: a warning with its reason, the copy on disk still loads.
  serveur.Arreter();
  // The table still holds the 3 local rows here, so going back to 4 shows that the copy left by
  // the earlier download was read.
  c.messages.RepondreFichier(std::nullopt);
  ASSERT_TRUE(talvo::ChargerBasesPAPMR(c.d, sftp));
  EXPECT_EQ(c.d.CDSpapmr.RowCount(), 4);
  ASSERT_EQ(c.messages.shown.size(), 1u);
  // rfind with position 0 tests for a prefix: the text after \r is the reason for the failure and
  // is not pinned down.
  EXPECT_EQ(c.messages.shown[0].text.rfind(cp("Echec lors de la récupération du fichier des PAPMR\r"), 0),
            0u);
}

// With neither a server nor a copy on disk the load fails, and the four plans put in memory by
// SetUp are gone afterwards. Two messages are shown; only the second is compared.
TEST_F(BasePlans, SansServeurNiBaseSurLeDisque) {
  c.messages.RepondreFichier(std::nullopt);
  talvo::FabriqueConnexions fabrique;
  talvo::ClientSftp client(c.d, fabrique, talvo::ReglagesServeur{});  // no file server configured
  talvo::test::TelechargeurDirect sftp(client);
  EXPECT_FALSE(talvo::ChargerBasesPAPMR(c.d, sftp));
  EXPECT_EQ(c.d.CDSpapmr.RowCount(), 0);
  ASSERT_EQ(c.messages.shown.size(), 2u);
  EXPECT_EQ(c.messages.shown[1].text, cp("La base déportée des PAPMR n'a pas pu être téléchargée"));
}

TEST_F(BasesDuServeur, TelechargementDeLaBaseDeportee) {
  std::filesystem::create_directories(serveur.Fichiers() / "telechargements");
  ASSERT_TRUE(
      EnregistrerTablesBasePAPMR(c.d, serveur.Fichiers() / "telechargements" / "basePAPMRD.kpap", false));
  talvo::ClientSftp client(c.d, fabrique, Reglages());
  talvo::test::TelechargeurDirect sftp(client);
  ASSERT_TRUE(talvo::TelechargerBaseDeporteePAPMR(c.d, sftp));
  EXPECT_EQ(sftp.libelles, (std::vector<std::string>{"base PAPMRD"}));
  EXPECT_EQ(c.messages.shown.back().text, cp("La base déportée des PAPMR a été téléchargée\relle a écrasé la "
                                             "base déportée des PAPMR si celle-ci existait"));
  // The size is taken while the download is known to be good, then compared after the failed
  // attempt to show that the file on disk was not truncated or replaced.
  const auto taille = std::filesystem::file_size(talvo::CheminBaseFederale(c.d));
  // stopped server: a failure said as such, the copy on disk kept
  serveur.Arreter();
  c.messages.shown.clear();
  EXPECT_FALSE(talvo::TelechargerBaseDeporteePAPMR(c.d, sftp));
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].kind, talvo::MsgKind::Warning);
  EXPECT_EQ(std::filesystem::file_size(talvo::CheminBaseFederale(c.d)), taille);
}
