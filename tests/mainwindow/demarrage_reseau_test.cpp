// Start-up with the central server named: the window is made usable before the organisms are asked
// of the server, and they come from it just after.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QToolBar>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "bases/organismes.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "fenetre_fixture.h"
#include "fenetre_modale.h"
#include "mainwindow/ui/TFprincipale.h"
#include "platform/ini.h"
#include "platform/secret_store.h"
#include "support/feuille_builder.h"
#include "support/servers.h"

namespace fs = std::filesystem;

namespace {

size_t RequetesOrganismes(const talvo::test::ServeurCentral& s) {
  const auto r = s.Requetes();
  return static_cast<size_t>(std::count_if(
      r.begin(), r.end(), [](const auto& q) { return q.chemin == "/mobile/pxml/xml_organisme.php"; }));
}

}  // namespace

TEST(DemarrageReseau, OrganismesDuServeurApresLaFenetreUtilisable) {
  talvo::test::Classeur c;
  talvo::test::UnEcran ecrans;
  talvo::test::ServeurCentral serveur;
  talvo::test::EnLigne reseau;
  ASSERT_TRUE(serveur.Pret()) << serveur.Erreur();
  serveur.Repondre("/mobile/pxml/xml_organisme.php",
                   "<l><o><libelle>LIGUE DU SERVEUR</libelle><id>16</id><code>L08</code></o></l>");
  talvo::test::NommerServeurCentral(c.racine.path(), serveur.Adresse(), serveur.CertificatCA());
  {
    talvo::IniFile ini(talvo::CheminReglages(c.racine.path()));
    ini.WriteString("SERVEUR_ZUNO", "cleApplication", serveur.Cle());
    ini.WriteString("SERVEUR_ZUNO", "cleBrouillage", "brouillage");
  }
  talvo::CoffreSecretsFichier coffre(c.racine / "TALVOconfig" / "secrets.kcfg");
  std::unique_ptr<TFprincipale> w;
  ASSERT_NO_FATAL_FAILURE(
      talvo::test::DemarrerFenetre(c.d, ecrans, {}, w, {}, talvo::test::Sources{reseau, coffre}));
  QDeadlineTimer limite(20000);
  while (!limite.hasExpired() && !w->LignesJournal().last().startsWith("Test organismes"))
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

  // the sequence ran to its end, the window made usable, before the organisms were asked: their
  // line comes after the last step's
  const QStringList journal = w->LignesJournal();
  const auto dernier =
      journal.indexOf(QString::fromUtf8("vérification du nombre de bases dans TALVObasesClubs"));
  ASSERT_GE(dernier, 0);
  EXPECT_EQ(journal.indexOf(QString::fromUtf8("Test organismes : 1")), dernier + 1);
  EXPECT_EQ(journal.filter("Test organismes").size(), 1);
  // the four levels asked, the table and its cache filled from the server
  EXPECT_EQ(RequetesOrganismes(serveur), 4u);
  EXPECT_EQ(InfoOrganismeParCode(c.d, "L08", 2), "LIGUE DU SERVEUR");
  EXPECT_TRUE(fs::exists(CheminCacheOrganismes(c.d)));
  EXPECT_TRUE(w->Timer1Actif());
  for (const auto& m : c.messages.shown) ADD_FAILURE() << m.text;
}
