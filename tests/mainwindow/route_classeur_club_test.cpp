// A binder built from a club's server matches as a user goes through it (also run under Xvfb):
// "recherche par club", a club number and Enter, the search, two rows double-clicked, the build,
// both header dialogs confirmed; two tabs drawn with the server's teams, still there after a
// restart.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "core/accesseurs.h"
#include "core/feuille_courante.h"
#include "core/reglages.h"
#include "entry/ui/TFsaisieRencontre.h"
#include "fenetre_fixture.h"
#include "fenetre_modale.h"
#include "mainwindow/ui/BandeOnglets.h"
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
    const auto avant = [&](TFprincipale& f) {
      f.DefinirReseau(reseau);
      f.DefinirCoffre(*coffre);
    };
    if (w) {
      w.reset();
      ASSERT_NO_FATAL_FAILURE(talvo::test::DemarrerFenetre(c.d, ecrans, fichier, w, avant));
    } else {
      talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014);
      EnregistrerFeuille(c.d, 1);
      ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "club.zvq", ecrans, fichier, w, avant));
    }
    talvo::test::RetirerAvertissementBases(c.messages);
  }
};

}  // namespace

TEST_F(RouteClasseurClub, RechercheParClubDeuxFeuillesApresRedemarrage) {
  ASSERT_NO_FATAL_FAILURE(Demarrer());
  int lignes = 0;
  std::vector<std::string> entetes;
  std::vector<std::pair<int, int>> progression;  // the club window's bar at each header
  std::function<void(TFsaisieRencontre&)> confirmer = [&](TFsaisieRencontre& s) {
    entetes.push_back(talvo::Stocke(s.windowTitle()));
    if (auto* club = w->findChild<TFconstructionClasseurClub*>())
      progression.emplace_back(club->myPB->value(), club->myPB->maximum());
    if (entetes.size() == 1) Quand<TFsaisieRencontre>(confirmer);
    QTest::mouseClick(s.BTNsauvegarderRencontre, Qt::LeftButton);
    if (s.isVisible()) {  // refused: the test fails instead of waiting
      ADD_FAILURE() << "header not saved: " << (c.messages.shown.empty() ? "" : c.messages.shown.back().text);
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
