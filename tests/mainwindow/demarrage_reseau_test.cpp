// Start-up with the central server or the federation's site named: the window is made usable before
// the organisms or the versions are asked of them, and their answers come just after.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bases/organismes.h"
#include "core/feuille_courante.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "fenetre_fixture.h"
#include "fenetre_modale.h"
#include "mainwindow/mise_a_jour.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFconfirmationMAJ.h"
#include "mainwindow/ui/TFprincipale.h"
#include "platform/ini.h"
#include "platform/secret_store.h"
#include "server/reglages_serveur.h"
#include "support/classeur_relu.h"
#include "support/coffres_essai.h"
#include "support/feuille_builder.h"
#include "support/servers.h"
#include "support/services_central.h"

namespace fs = std::filesystem;

namespace {

size_t RequetesOrganismes(const talvo::test::ServeurCentral& s) {
  const auto r = s.Requetes();
  return static_cast<size_t>(std::count_if(
      r.begin(), r.end(), [](const auto& q) { return q.chemin == "/mobile/pxml/xml_organisme.php"; }));
}

// The installation on one monitor, always on line, its secrets in a file of the data root.
struct DemarrageReseau : ::testing::Test {
  talvo::test::Classeur c;
  talvo::test::UnEcran ecrans;
  talvo::test::EnLigne reseau;
  std::unique_ptr<talvo::CoffreSecretsFichier> coffre;
  std::unique_ptr<TFprincipale> w;

  void SetUp() override {
    fs::create_directories(c.racine / "TALVOconfig");
    coffre = std::make_unique<talvo::CoffreSecretsFichier>(c.racine / "TALVOconfig" / "secrets.kcfg");
  }
  talvo::test::Sources Sources() { return {reseau, *coffre}; }
  // The federation's site publishes the versions (the current one, the oldest allowed) and is named
  // by the settings; the window runs 1.0.0.0.
  void PublierVersions(const talvo::test::ServeurHttps& site, const std::string& courante = "3.3.0",
                       const std::string& minimum = "3.0.0") {
    fs::create_directories(site.Fichiers() / "sportif/talvo/param");
    std::ofstream(site.Fichiers() / "sportif/talvo/param/param.ini", std::ios::binary)
        << "[versions]\r\nversionvork=" << courante << "\r\nversionmini=" << minimum
        << "\r\nnomLogicielMAJ=majtalvo\r\nnomLogicielTALVO=talvo\r\nnomZipLogicielMAJ=maj.zip\r\n"
           "nomZipDerniereVersion=talvo-3.3.0.zip\r\n";
    talvo::IniFile ini(talvo::CheminReglages(c.racine.path()));
    const std::string url = site.Url("/");
    ini.WriteString("SERVEUR_ZUNO", "siteWeb", url.substr(8, url.size() - 9));  // no scheme, no last /
    ini.WriteString("SERVEUR_ZUNO", "fichierCA", site.CertificatCA().string());
  }
  // Below the minimum the application ends; the last box says so.
  static std::string Fermeture() {
    return talvo::cp("La version minimum du logiciel n'est pas installée : TALVO va se fermer.");
  }
  // What the window asks of the program's loop: the code it is to end with, 0 while none.
  int fin = 0;
  std::function<void(TFprincipale&)> NoterFin() {
    return [this](TFprincipale& f) {
      QObject::connect(&f, &TFprincipale::finDemandee, [this](int code) { fin = code; });
    };
  }
  // Where the start-up sequence's last step is in the log.
  qsizetype DerniereEtape() const {
    return w->LignesJournal().indexOf(
        QString::fromUtf8("vérification du nombre de bases dans TALVObasesClubs"));
  }
};

}  // namespace

TEST_F(DemarrageReseau, OrganismesDuServeurApresLaFenetreUtilisable) {
  talvo::test::ServeurCentral serveur;
  ASSERT_TRUE(serveur.Pret()) << serveur.Erreur();
  serveur.Repondre("/mobile/pxml/xml_organisme.php",
                   "<l><o><libelle>LIGUE DU SERVEUR</libelle><id>16</id><code>L08</code></o></l>");
  talvo::test::NommerServeurCentral(c.racine.path(), serveur.Adresse(), serveur.CertificatCA());
  {
    talvo::IniFile ini(talvo::CheminReglages(c.racine.path()));
    ini.WriteString("SERVEUR_ZUNO", "cleApplication", serveur.Cle());
    ini.WriteString("SERVEUR_ZUNO", "cleBrouillage", "brouillage");
  }
  ASSERT_NO_FATAL_FAILURE(talvo::test::DemarrerFenetre(c.d, ecrans, {}, w, {}, Sources()));
  QDeadlineTimer limite(20000);
  while (!limite.hasExpired() && !w->LignesJournal().last().startsWith("Test organismes"))
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

  // the sequence ran to its end, the window made usable, before the organisms were asked: their
  // line comes after the last step's
  const QStringList journal = w->LignesJournal();
  const qsizetype dernier = DerniereEtape();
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

// The update check made once the window is usable still ends the application when the version is
// below the minimum and no update is made; the binder opened at start-up is saved and closed first.
TEST_F(DemarrageReseau, VersionSousLeMinimumFermeLaFenetreApresSonDemarrage) {
  talvo::test::ServeurHttps site;
  ASSERT_TRUE(site.Pret()) << site.Erreur();
  PublierVersions(site);
  talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014);
  EnregistrerFeuille(c.d, 1);
  int dialogues = 0;
  int ongletsPendantLaVerification = -1;
  talvo::test::Quand<TFconfirmationMAJ>([&](TFconfirmationMAJ& f) {
    ++dialogues;
    if (w) ongletsPendantLaVerification = w->Onglets()->Nombre();
    f.BTNabandon->click();
  });
  fs::path fichier;
  ASSERT_NO_FATAL_FAILURE(
      talvo::test::OuvrirFenetreSur(c.d, "maj.zvq", ecrans, fichier, w, NoterFin(), Sources()));
  QDeadlineTimer limite(20000);
  while (!limite.hasExpired() && w->isVisible()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(dialogues, 1);
  // usable, its binder shown, while the check asks: read in its box, whenever the answer comes
  EXPECT_EQ(ongletsPendantLaVerification, 1);
  EXPECT_TRUE(c.messages.Contient(talvo::cp(
      "Vous ne disposez pas de la version minimum du logiciel\rvous devez effectuer une mise à jour")));
  const QStringList journal = w->LignesJournal();
  const qsizetype dernier = DerniereEtape();
  ASSERT_GE(dernier, 0);
  EXPECT_EQ(journal.indexOf(QString::fromUtf8("Recherche des versions")), dernier + 1);
  EXPECT_EQ(journal.indexOf(QString::fromUtf8(
                "la version de votre logiciel n'est pas au niveau et on ne peut pas faire une MAJ")),
            dernier + 2);
  // abandoned: a last box says that TALVO closes
  ASSERT_FALSE(c.messages.shown.empty());
  EXPECT_EQ(c.messages.shown.back().text, Fermeture());
  EXPECT_TRUE(c.d.CheminClasseur.empty());  // the binder closed
  talvo::test::ClasseurRelu relu(c.racine.path(), fichier);
  EXPECT_TRUE(relu.lu);
  EXPECT_EQ(fin, 1);
  // the window asked the end of nobody else's loop: a dialog shown now still waits for its answer
  QDialog apres;
  QTimer::singleShot(0, &apres, [&apres] { apres.done(7); });
  EXPECT_EQ(apres.exec(), 7);
}

// Below the minimum, "mettre à jour" when the file server has none of the files: the news box names
// the whole remote path that failed, the manual steps follow, and the last of them says that TALVO
// closes, which it then does.
TEST_F(DemarrageReseau, MiseAJourImpossibleLeDernierAvisDitLaFermeture) {
  talvo::test::ServeurHttps site;
  ASSERT_TRUE(site.Pret()) << site.Erreur();
  talvo::test::ServeurSftp fichiers;
  ASSERT_TRUE(fichiers.Pret()) << fichiers.Erreur();
  if (fichiers.MotDePasse().empty())
    GTEST_SKIP() << "password login needs the test account (tests run as root)";
  PublierVersions(site);
  fs::create_directories(fichiers.Fichiers() / "telechargements");
  talvo::test::EcrireReglagesServeurs(c.racine.path(), nullptr, &fichiers);
  talvo::IniFile(talvo::CheminReglages(c.racine.path()))
      .WriteString("SERVEUR_ZUNO", talvo::kCleMiseAJour, "maj.pem");
  std::ofstream(c.racine / "TALVOconfig" / "maj.pem") << "-----BEGIN PUBLIC KEY-----\n";
  QString nouveautes;
  talvo::test::Quand<TFconfirmationMAJ>([&](TFconfirmationMAJ& f) {
    nouveautes = f.RE->toPlainText();
    f.BTNenvoyer->click();
  });
  ASSERT_NO_FATAL_FAILURE(talvo::test::DemarrerFenetre(c.d, ecrans, {}, w, NoterFin(), Sources()));
  QDeadlineTimer limite(30000);
  while (!limite.hasExpired() && w->isVisible()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(nouveautes.contains(
      QString::fromUtf8("impossible de télécharger le fichier /telechargements/nouveautes.rtf\n")))
      << nouveautes.toStdString();
  std::vector<std::string> apres;  // the boxes after the update was asked
  bool demande = false;
  for (const auto& m : c.messages.shown) {
    if (demande) apres.push_back(m.text);
    demande = demande || m.text.rfind(talvo::cp("Vous ne disposez pas de la version minimum"), 0) == 0;
  }
  ASSERT_EQ(apres.size(), 2u);
  EXPECT_EQ(apres[0].rfind(talvo::cp("le fichier majtalvo est absent"), 0), 0u) << apres[0];
  EXPECT_EQ(apres[0].find(Fermeture()), std::string::npos);
  EXPECT_EQ(apres[1].rfind(talvo::cp("le fichier talvo-3.3.0.zip est absent"), 0), 0u) << apres[1];
  EXPECT_NE(apres[1].find(talvo::cp("Cette action est interrompue\r\r") + Fermeture()), std::string::npos)
      << apres[1];
  EXPECT_TRUE(w->LignesJournal().contains(
      QString::fromUtf8("la version de votre logiciel n'est pas au niveau et on ne peut pas faire une MAJ")));
  EXPECT_EQ(fin, 1);
}

// At start-up each server secret is read once, the update check included. A desktop store where no
// secret service answered the key moved out of TALVO.kcfg is not asked for the keys the file lacks:
// on a desktop bus each of those calls may fail only after a wait.
TEST_F(DemarrageReseau, SecretsLusUneFoisAuDemarrage) {
  talvo::test::ServeurCentral serveur;
  ASSERT_TRUE(serveur.Pret()) << serveur.Erreur();
  serveur.Repondre("/mobile/pxml/xml_organisme.php", "");
  talvo::test::ServeurHttps site;
  ASSERT_TRUE(site.Pret()) << site.Erreur();
  PublierVersions(site, "1.0.0", "1.0.0");  // up to date
  talvo::test::EcrireReglagesServeurs(c.racine.path(), &serveur);
  {
    // one file of authorities for both servers
    const fs::path autorites = c.racine / "TALVOconfig" / "autorites.pem";
    std::ofstream f(autorites, std::ios::binary);
    for (const fs::path& p : {serveur.CertificatCA(), site.CertificatCA()}) f << std::ifstream(p).rdbuf();
    talvo::IniFile(talvo::CheminReglages(c.racine.path()))
        .WriteString("SERVEUR_ZUNO", "fichierCA", autorites.string());
  }
  talvo::test::BureauSansService sansService;
  talvo::test::CoffreEcoute bureau(sansService);
  std::ostringstream journal;
  talvo::CoffreSecretsInstallation installation(bureau, c.racine / "TALVOconfig" / "secrets.kcfg", journal);
  talvo::test::CoffreEcoute ecoute(installation);
  ASSERT_NO_FATAL_FAILURE(
      talvo::test::DemarrerFenetre(c.d, ecrans, {}, w, {}, talvo::test::Sources{reseau, ecoute}));
  QDeadlineTimer limite(20000);
  while (!limite.hasExpired() && !w->LignesJournal().last().startsWith("Test organismes"))
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

  const QStringList lignes = w->LignesJournal();
  ASSERT_TRUE(lignes.contains(QString::fromUtf8("la version est à jour"))) << lignes.join("\n").toStdString();
  for (const char* cle :
       {talvo::kSecretCleApplication, talvo::kSecretMotDePasseSftp, talvo::kSecretCleBrouillage})
    EXPECT_EQ(ecoute.Fois(std::string("Lire ") + cle), 1) << cle;
  // the desktop asked once, to keep the key; the private file took it
  EXPECT_EQ(bureau.appels, std::vector<std::string>{std::string("Ecrire ") + talvo::kSecretCleApplication});
  EXPECT_EQ(installation.Lire(talvo::kSecretCleApplication), serveur.Cle());
  EXPECT_FALSE(
      talvo::IniFile(talvo::CheminReglages(c.racine.path())).ValueExists("SERVEUR_ZUNO", "cleApplication"));
}
