// The pool search dialog offscreen against the stand-in server: the configured organisms'
// shortcut "FED", two divisions' pools gathered and listed without their server links, a new kind emptying
// them, the confirmation and the abandon that keeps the earlier pools.
#include "server/ui/TFcfgRencontrePoule.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>

#include "core/reglages.h"
#include "platform/ini.h"
#include "platform/ui/texte_ecran.h"
#include "support/client_central.h"

using talvo::test::ClientCentral;
using talvo::test::Contient;

TEST_F(ClientCentral, RecherchePoulesRaccourciDivisionsEtAbandon) {
  std::filesystem::create_directories(c.racine.path() / "TALVOconfig");
  talvo::IniFile ini(talvo::CheminReglages(c.racine.path()));
  ini.WriteString("ORGA1", "D", "D75");
  serveur.Repondre("/mobile/pxml/xml_epreuve.php#organisme=1",
                   "<l><e><libelle>Championnat</libelle><idepreuve>9</idepreuve></e></l>");
  serveur.Repondre(
      "/mobile/pxml/xml_division.php",
      "<l><d><libelle>N1</libelle><iddivision>70</iddivision></d><d><libelle>N2</libelle><iddivision>"
      "71</iddivision></d></l>");
  serveur.Repondre("/mobile/pxml/xml_result_equ.php#D1=70",
                   "<l><p><libelle>Poule A</libelle><lien>cx_poule=17&amp;D1=70</lien></p></l>");
  serveur.Repondre("/mobile/pxml/xml_result_equ.php#D1=71",
                   "<l><p><libelle>Poule B</libelle><lien>cx_poule=18&amp;D1=71</lien></p></l>");
  serveur.Repondre("/mobile/pxml/xml_organisme.php",
                   "<l><o><libelle>Ligue X</libelle><id>16</id><code>L08</code></o></l>");

  TFcfgRencontrePoule f(c.d, *client);
  f.Tag = 0;
  f.show();
  f.Preparer();
  EXPECT_FALSE(f.RGorga->isHidden());
  EXPECT_TRUE(f.ComboChoixTypeOrganisme->isHidden());
  f.RGorgaClick(3);  // "FED"
  ASSERT_EQ(f.ComboChoixEpreuve->count(), 1);
  bool organismeUn = false;
  for (const auto& r : serveur.Requetes())
    if (r.chemin == "/mobile/pxml/xml_epreuve.php" && Contient(r.parametres, "&type=E&organisme=1"))
      organismeUn = true;
  EXPECT_TRUE(organismeUn);
  f.ComboChoixEpreuveChange(0);
  ASSERT_EQ(f.ComboChoixDivision->count(), 2);
  f.ComboChoixDivisionChange(0);
  f.ComboChoixDivisionChange(1);
  f.ComboChoixDivisionChange(1);  // the same division again adds nothing
  ASSERT_EQ(f.CLB->count(), 2);
  // each pool named by its fields, without its server link
  EXPECT_EQ(talvo::Stocke(f.CLB->item(0)->text()), "Championnat | N1 | Poule A | 9");
  f.BTNselectionClick();
  f.BTNenregistrementClick();
  EXPECT_EQ(f.result(), 1);
  ASSERT_EQ(c.d.CDSrencontrePoule.RowCount(), 2);
  EXPECT_EQ(talvo::TexteDe(c.d.CDSrencontrePoule.Get(1, "POULE")), "Poule B");
  EXPECT_EQ(talvo::TexteDe(c.d.CDSrencontrePoule.Get(0, "ORGANISME")), "VORK");
  EXPECT_EQ(talvo::EntierDe(c.d.CDSrencontrePoule.Get(0, "ID_POULE")), 17);
  EXPECT_EQ(f.idOrganisme, 1);
  EXPECT_EQ(f.libelleEpreuve, "Championnat");

  // again: another kind of organism empties the list; the abandon keeps the pools confirmed before
  TFcfgRencontrePoule g(c.d, *client);
  g.Tag = 0;
  g.show();
  g.Preparer();
  g.RGorgaClick(3);
  g.ComboChoixEpreuveChange(0);
  g.ComboChoixDivisionChange(0);
  ASSERT_EQ(g.CLB->count(), 1);
  g.ComboChoixTypeOrganismeChange(2);
  EXPECT_EQ(g.CLB->count(), 0);
  EXPECT_EQ(g.ComboChoixOrganisme->count(), 1);
  g.BTNabandonClick();
  EXPECT_EQ(g.result(), 0);
  EXPECT_EQ(c.d.CDSrencontrePoule.RowCount(), 2);
}

// An event without a division says so in the code page (the server answers in Latin-1): the
// event's accents and the message's own.
TEST_F(ClientCentral, EpreuveSansDivisionLeDitSansCaracteresBrouilles) {
  std::filesystem::create_directories(c.racine.path() / "TALVOconfig");
  talvo::IniFile ini(talvo::CheminReglages(c.racine.path()));
  ini.WriteString("ORGA1", "D", "D75");
  serveur.Repondre("/mobile/pxml/xml_epreuve.php#organisme=1",
                   talvo::cp("<l><e><libelle>Coupe d'été</libelle><idepreuve>9</idepreuve></e></l>"));
  serveur.Repondre("/mobile/pxml/xml_division.php", "<l></l>");
  TFcfgRencontrePoule f(c.d, *client);
  f.Tag = 0;
  f.show();
  f.Preparer();
  f.RGorgaClick(3);
  ASSERT_EQ(f.ComboChoixEpreuve->count(), 1);
  c.messages.shown.clear();
  f.ComboChoixEpreuveChange(0);
  EXPECT_EQ(f.ComboChoixDivision->count(), 0);
  ASSERT_FALSE(c.messages.shown.empty());
  EXPECT_EQ(c.messages.shown.back().text, talvo::cp("Coupe d'été : aucune division trouvée"));
  f.BTNabandonClick();
}
