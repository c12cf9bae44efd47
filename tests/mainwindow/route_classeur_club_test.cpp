// A binder built from a club's server matches as a user goes through it (also run under Xvfb):
// "recherche par club", a club number and Enter, the search, two rows double-clicked, the build,
// both header dialogs confirmed; two tabs drawn with the server's teams, still there after a
// restart. The same road with accented and apostrophe club names, then the bases window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "bases/bases_clubs.h"
#include "bases/ui/TFbases.h"
#include "bases/ui/TFcadreBaseLicencies.h"
#include "core/accesseurs.h"
#include "core/feuille_courante.h"
#include "core/reglages.h"
#include "entry/ui/TFsaisieRencontre.h"
#include "fenetre_fixture.h"
#include "fenetre_modale.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/secret_store.h"
#include "platform/ui/texte_ecran.h"
#include "server/ui/TFconstructionClasseurClub.h"
#include "support/feuille_builder.h"
#include "support/servers.h"

namespace fs = std::filesystem;

namespace {

using talvo::test::EnLigne;
using talvo::test::Quand;

std::string Match(const char* id, const char* journee) {
  return std::string("<rencontre><identification><idrencontre>") + id +
         "</idrencontre><idorga>16</idorga><orgacd>L08</orgacd><division>Pr\xE9nationale</division>"
         "<divisionc>PN</divisionc><poule>Poule 2</poule><date>12/12/2025</date><journee>" +
         journee +
         "</journee><tour>1</tour><epreuve>Championnat</epreuve><phase>Phase 1</phase><iddivision>700"
         "</iddivision><idpoule>44</idpoule></identification><equipeRecevant><idequipe>11</idequipe><libelle>"
         "PONT 1</libelle><club>08750001</club><clubentente/></equipeRecevant><equipeDeplace><idequipe>12"
         "</idequipe><libelle>VAL 2</libelle><club>08750002</club><clubentente/></equipeDeplace></rencontre>";
}

struct RouteClasseurClub : ::testing::Test {
  talvo::test::Classeur c;
  talvo::test::UnEcran ecrans;
  talvo::test::ServeurCentral serveur;
  EnLigne reseau;
  std::unique_ptr<talvo::CoffreSecretsFichier> coffre;
  std::unique_ptr<TFprincipale> w;
  fs::path fichier;

  void SetUp() override {
    ASSERT_TRUE(serveur.Pret()) << serveur.Erreur();
    serveur.Repondre(
        "/mobile/pxml/xml_recup_club.php#numero=08750001",
        "<liste><club><numero>08750001</numero><nom>PONT PING</nom><nomcourt>PONT</nomcourt></club>"
        "</liste>");
    serveur.Repondre("/mobile/pxml/xml_recup_club.php#numero=08750002",
                     "<liste><club><numero>08750002</numero><nom>VAL TT</nom><nomcourt>VAL</nomcourt></club>"
                     "</liste>");
    serveur.Repondre("/sportif/apirencontre/info_rencontres.php",
                     "<liste>" + Match("9001", "3") + Match("9002", "4") + "</liste>");
    serveur.Repondre(
        "/mobile/pxml/xml_club_detail.php",
        "<liste><club><villesalle>Salle du Pont</villesalle><nomcor>DURAND</nomcor></club></liste>");
    serveur.Repondre("/mobile/pxml/xml_param_division.php", "<param><categ>SEN</categ></param>");
    // the clubs' licensee bases the construction downloads
    for (const auto& [numero, nom] : {std::pair{"08750001", "PONT PING"}, std::pair{"08750002", "VAL TT"}})
      serveur.Repondre(std::string("/mobile/pxml/xml_licence_c.php#club=") + numero,
                       std::string("<liste><licence><idlicence>1</idlicence><nolicence>75") + (numero + 6) +
                           "001</nolicence><nom>MARTIN</nom><prenom>Paul</prenom><numclub>" + numero +
                           "</numclub><nomclub>" + nom + "</nomclub></licence></liste>");
    fs::create_directories(c.racine / "TALVOconfig");
    talvo::IniFile ini(talvo::CheminReglages(c.racine.path()));
    ini.WriteString("SERVEUR_ZUNO", "adresse", serveur.Adresse());
    ini.WriteString("SERVEUR_ZUNO", "idApplication", "TA001");
    ini.WriteString("SERVEUR_ZUNO", "fichierCA", serveur.CertificatCA().string());
    ini.WriteString("SERVEUR_ZUNO", "cleApplication", serveur.Cle());
    coffre = std::make_unique<talvo::CoffreSecretsFichier>(c.racine / "TALVOconfig" / "secrets.kcfg");
  }

  void Demarrer() {
    const talvo::test::Sources sources{reseau, *coffre};
    if (w) {
      w.reset();
      ASSERT_NO_FATAL_FAILURE(talvo::test::DemarrerFenetre(c.d, ecrans, fichier, w, {}, sources));
    } else {
      talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014);
      EnregistrerFeuille(c.d, 1);
      ASSERT_NO_FATAL_FAILURE(
          talvo::test::OuvrirFenetreSur(c.d, "club.zvq", ecrans, fichier, w, {}, sources));
    }
    talvo::test::RetirerAvertissementBases(c.messages);
  }

  // "recherche par club": the club number and Enter, the search, every row found double-clicked,
  // the build; the header dialogs expected confirmed one after the other, their captions noted.
  // The rows found.
  // progression: the club window's bar (value, maximum) at each header, when given
  int ConstruireParClub(size_t attendus, std::vector<std::string>& entetes,
                        std::vector<std::pair<int, int>>* progression = nullptr) {
    int lignes = 0;
    std::function<void(TFsaisieRencontre&)> confirmer = [&](TFsaisieRencontre& s) {
      entetes.push_back(talvo::Stocke(s.windowTitle()));
      if (auto* club = w->findChild<TFconstructionClasseurClub*>(); club && progression)
        progression->emplace_back(club->myPB->value(), club->myPB->maximum());
      if (entetes.size() < attendus) Quand<TFsaisieRencontre>(confirmer);
      QTest::mouseClick(s.BTNsauvegarderRencontre, Qt::LeftButton);
      if (s.isVisible()) {  // refused: the test fails instead of waiting
        ADD_FAILURE() << "header not saved: "
                      << (c.messages.shown.empty() ? "" : c.messages.shown.back().text);
        s.done(0);
      }
    };
    Quand<TFconstructionClasseurClub>([&](TFconstructionClasseurClub& f) {
      f.EnumeroClub->setFocus();
      QTest::keyClicks(f.EnumeroClub, "08750001");
      QTest::keyClick(f.EnumeroClub, Qt::Key_Return);
      QTest::mouseClick(f.BTNlancerRecherche, Qt::LeftButton);
      QApplication::processEvents();
      lignes = f.modele->rowCount();
      for (int r = 0; r < lignes; ++r) {
        const QRect rect = f.grille->visualRect(f.modele->index(r, 2));
        QTest::mouseClick(f.grille->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(f.grille->viewport(), Qt::LeftButton, {}, rect.center());
      }
      Quand<TFsaisieRencontre>(confirmer);
      QTest::mouseClick(f.BTNcreation, Qt::LeftButton);
    });
    w->Action("ZUNOclub")->trigger();
    return lignes;
  }
};

}  // namespace

TEST_F(RouteClasseurClub, RechercheParClubDeuxFeuillesApresRedemarrage) {
  ASSERT_NO_FATAL_FAILURE(Demarrer());
  std::vector<std::string> entetes;
  std::vector<std::pair<int, int>> progression;  // the club window's bar at each header
  const int lignes = ConstruireParClub(2, entetes, &progression);
  EXPECT_EQ(lignes, 2);
  EXPECT_EQ(entetes, (std::vector<std::string>{"PONT 1  /   VAL 2", "PONT 1  /   VAL 2"}));
  // the header dialog comes once the server's header and the rule file are read: step 9 of 9
  EXPECT_EQ(progression, (std::vector<std::pair<int, int>>{{9, 9}, {9, 9}}));
  ASSERT_EQ(w->Onglets()->Nombre(), 3);
  EXPECT_EQ(talvo::Stocke(w->Onglets()->At(1).legende), "PONT 1 / VAL 2");
  for (const auto& m : c.messages.shown) EXPECT_NE(m.kind, talvo::MsgKind::Error) << m.text;

  ASSERT_NO_FATAL_FAILURE(Demarrer());
  ASSERT_EQ(w->Onglets()->Nombre(), 3);
  EXPECT_EQ(talvo::Stocke(w->Onglets()->At(2).legende), "PONT 1 / VAL 2");
  const int F = IdFeuilleOnglet(c.d, 3);
  ChargerFeuille(c.d, F);
  EXPECT_EQ(c.d.FeuilleCourante.IDrencontre, 9002);
  EXPECT_EQ(c.d.FeuilleCourante.NUMEROJOURNEE, "4");
  EXPECT_EQ(c.d.FeuilleCourante.LIEURENCONTRE, "Salle du Pont");
  EXPECT_EQ(LireEquipe(c.d, F * 100).NOMCLUB, "PONT PING");
  EXPECT_EQ(LireEquipe(c.d, F * 100 + 1).CLUBCOURT, "VAL");
}

namespace {

// code page 1252, as the server sends them
const std::string kGenets = "CERCLE DES GEN\xCATS";
const std::string kEtoile = "ASSOCIATION SPORTIVE DE L'\xC9TOILE";

// A base file of one licensee of the club at that path (an older version's name: the code page's
// bytes of the club's name).
void EcrireBase(TDATA& d, const std::string& nom, const fs::path& fichier, const char* numero = "08750003") {
  talvo::Table t = d.CDSjoueurs;
  t.EmptyDataSet();
  typeJoueur j = JoueurVide();
  j.IDLICENCIE = 1;
  j.NUMEROCLUB = numero;
  j.NOMCLUB = nom;
  j.MAJ = "01/09/2025 10:00:00";
  EcrireJoueurBase(t, t.AppendRow(), j);
  fs::create_directories(fichier.parent_path());
  ASSERT_TRUE(t.SaveToFile(fichier).ok);
}

// The clubs of both teams with accents and an apostrophe in their names.
struct RouteBasesAccents : RouteClasseurClub {
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RouteClasseurClub::SetUp());
    for (const auto& [numero, nom] : {std::pair{"08750001", kGenets}, std::pair{"08750002", kEtoile}}) {
      serveur.Repondre(std::string("/mobile/pxml/xml_recup_club.php#numero=") + numero,
                       std::string("<liste><club><numero>") + numero + "</numero><nom>" + nom +
                           "</nom><nomcourt>C" + numero + "</nomcourt></club></liste>");
      serveur.Repondre(std::string("/mobile/pxml/xml_licence_c.php#club=") + numero,
                       std::string("<liste><licence><idlicence>") + (numero + 7) +
                           "</idlicence><nolicence>75" + (numero + 6) +
                           "001</nolicence><nom>MARTIN</nom><prenom>Paul</prenom><numclub>" + numero +
                           "</numclub><nomclub>" + nom + "</nomclub></licence></liste>");
    }
    serveur.Repondre("/sportif/apirencontre/info_rencontres.php",
                     "<liste>" + Match("9001", "3") + "</liste>");
  }

  // "Les bases de licencies", the clubs' bases downloaded there ("importer une base club"): the rows
  // of the bases window (name, file as shown), every modal window closed as soon as it is seen.
  std::vector<std::pair<std::string, std::string>> LignesFenetreBases(const std::vector<std::string>& clubs) {
    std::vector<std::pair<std::string, std::string>> lignes;
    QTimer t;
    bool occupe = false;  // the download lets events through: no second turn meanwhile
    QObject::connect(&t, &QTimer::timeout, [&] {
      auto* f = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (occupe || !f || !f->isVisible()) return;
      occupe = true;
      if (auto* b = qobject_cast<TFbases*>(f)) {
        // the club numbers as the import dialog gives them
        b->montrer = [b, &clubs](QDialog&) {
          b->ClubsACharger = clubs;
          return 1;
        };
        b->importerunebaseclub1Click();
        for (TFcadreBaseLicencies* cadre : b->Cadres())
          lignes.emplace_back(talvo::Stocke(cadre->nomClub->text()), cadre->nomFichier->text().toStdString());
      }
      f->done(0);
      occupe = false;
    });
    t.start(5);
    EXPECT_TRUE(w->Executer("BTNbasesClick"));
    return lignes;
  }
};

bool Liste(const std::vector<std::pair<std::string, std::string>>& lignes, const std::string& nom) {
  return std::any_of(lignes.begin(), lignes.end(), [&](const auto& l) { return l.first == nom; });
}

}  // namespace

TEST_F(RouteBasesAccents, AccentedAndApostropheClubsListedWithUtf8FileNames) {
  ASSERT_NO_FATAL_FAILURE(Demarrer());
  std::vector<std::string> entetes;
  EXPECT_EQ(ConstruireParClub(1, entetes), 1);
  ASSERT_EQ(w->Onglets()->Nombre(), 2);
  // a base the older version wrote under the code page's bytes of the name
  const std::string ancien =
      "baseClub_UNIONDES\xC9"
      "CLUSES.cds";
  ASSERT_NO_FATAL_FAILURE(EcrireBase(c.d,
                                     "UNION DES \xC9"
                                     "CLUSES",
                                     DossierBasesClubs(c.d) / ancien));

  const auto lignes = LignesFenetreBases({"08750001", "08750002"});
  EXPECT_TRUE(Liste(lignes, kGenets));
  EXPECT_TRUE(Liste(lignes, kEtoile));
  EXPECT_TRUE(Liste(lignes,
                    "UNION DES \xC9"
                    "CLUSES"));
  for (const auto& [nom, chemin] : lignes) EXPECT_TRUE(talvo::EstUtf8(chemin)) << nom;

  std::vector<std::string> noms;
  for (const auto& e : fs::directory_iterator(DossierBasesClubs(c.d)))
    noms.push_back(e.path().filename().string());
  std::sort(noms.begin(), noms.end());
  EXPECT_EQ(noms, (std::vector<std::string>{"baseClub_ASSOCIATIONSPORTIVEDEL\xC3\x89TOILE.cds",
                                            "baseClub_CERCLEDESGEN\xC3\x8ATS.cds",
                                            "baseClub_UNIONDES\xC3\x89"
                                            "CLUSES.cds"}));
  // every base read back from its file
  ConstruireListeBases(c.d);
  for (const char* numero : {"08750001", "08750002", "08750003"})
    EXPECT_TRUE(BaseSurDisque(c.d, numero)) << numero;
  for (const auto& m : c.messages.shown) EXPECT_NE(m.kind, talvo::MsgKind::Error) << m.text;
}

// An old base's name still finds its file where only that one is there.
TEST_F(RouteBasesAccents, TheOldNameOfABaseIsStillFound) {
  const fs::path ancien = DossierBasesClubs(c.d) / "baseClub_CERCLEDESGEN\xCATS.cds";
  ASSERT_NO_FATAL_FAILURE(EcrireBase(c.d, kGenets, ancien));
  EXPECT_EQ(CheminBaseClub(c.d, kGenets), ancien);
  talvo::Table t;
  EXPECT_TRUE(LireBaseClub(c.d, CheminBaseClub(c.d, kGenets), t));
  EXPECT_EQ(CheminBaseClub(c.d, kEtoile).filename().string(),
            "baseClub_ASSOCIATIONSPORTIVEDEL\xC3\x89TOILE.cds");
}

// The user's own base of a club is still on disk after a build that downloads it again, updated;
// the base the build itself brought in is removed once merged into the binder.
TEST_F(RouteBasesAccents, LaBaseDeLUtilisateurResteApresLaConstruction) {
  const fs::path etoile = CheminBaseClub(c.d, kEtoile);
  ASSERT_NO_FATAL_FAILURE(EcrireBase(c.d, kEtoile, etoile, "08750002"));
  ASSERT_NO_FATAL_FAILURE(Demarrer());
  std::vector<std::string> entetes;
  EXPECT_EQ(ConstruireParClub(1, entetes), 1);
  ASSERT_EQ(w->Onglets()->Nombre(), 2);
  EXPECT_TRUE(c.messages.Contient(talvo::cp("Bases mises à jour dans le classeur\r\r") + kGenets + "\r" +
                                  kEtoile + "\r"));

  std::vector<fs::path> fichiers;
  for (const auto& e : fs::directory_iterator(DossierBasesClubs(c.d))) fichiers.push_back(e.path());
  EXPECT_EQ(fichiers, std::vector<fs::path>{etoile});
  talvo::Table t;
  ASSERT_TRUE(LireBaseClub(c.d, etoile, t));
  ASSERT_EQ(t.RowCount(), 1);
  EXPECT_EQ(talvo::TexteDe(t.Get(0, "NUMEROLICENCE")), "7502001");  // the server's licensee
  for (const auto& m : c.messages.shown) EXPECT_NE(m.kind, talvo::MsgKind::Error) << m.text;
}
