// The server exchange as a user goes through it (also run under Xvfb): TALVO set to the local
// stand-in servers, "Configurer les pass équipes" with the organism login typed in, the club's
// teams listed, a replacement pass saved and shown again after a restart; then a licence known
// only to the server fills a line of the team window; an organism's composition rules edited on
// the file server, also from the team window's rule button.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "brackets/ui/TFtableauSaisieEquipes.h"
#include "brackets/ui/TFtableaux.h"
#include "core/feuille_courante.h"
#include "core/reglages.h"
#include "core/texte.h"
#include "entry/ui/TFcfgReglesCompoEquipes.h"
#include "entry/ui/TFsaisieJoueurs.h"
#include "fenetre_fixture.h"
#include "fenetre_modale.h"
#include "mainwindow/ui/commandes_equipes.h"
#include "mainwindow/ui/commandes_tableaux.h"
#include "platform/ini.h"
#include "platform/secret_store.h"
#include "platform/ui/texte_ecran.h"
#include "server/ui/TFcfgPassEquipes.h"
#include "server/ui/TFchoixEpreuveDivision.h"
#include "server/ui/TFidentificationZudorud.h"
#include "server/ui/TFsaisiePassEquipe.h"
#include "support/feuille_builder.h"
#include "support/servers.h"

namespace fs = std::filesystem;

namespace {

using talvo::test::EnLigne;
using talvo::test::Quand;

// What is in the box is selected and typed over.
void Taper(QLineEdit* e, const char* texte) {
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, QString::fromUtf8(texte));
}

std::vector<std::string> Ligne(const QAbstractItemModel& m, int r) {
  std::vector<std::string> t;
  for (int col = 0; col < m.columnCount(); ++col)
    t.push_back(talvo::Stocke(m.data(m.index(r, col)).toString()));
  return t;
}

const char kUtilisateur[] =
    "<user><verification>1</verification><domaine>08750012</domaine><nom>Martin</nom><prenom>Anne</prenom></"
    "user>";
const char kEquipes[] =
    "<liste><equipe><idequipe>5001</idequipe><libequipe>PPC 1</libequipe><libdivision>R1 poule "
    "A</libdivision>"
    "<libepr>Championnat</libepr><liendivision>cx_poule=301&amp;D1=77</liendivision></equipe></liste>";
const char kLicencie[] =
    "<liste><licence><idlicence>4321</idlicence><nolicence>7512345</nolicence><nom>Serveur</nom>"
    "<prenom>seul</prenom><point>1234</point><mensuel>1250</mensuel><numclub>08750012</numclub>"
    "<nomclub>PPC</nomclub><certif>C</certif><type>T</type><validation>01/09/2025</validation></licence></"
    "liste>";

struct RouteServeur : ::testing::Test {
  talvo::test::Classeur c;
  talvo::test::UnEcran ecrans;
  talvo::test::ServeurCentral serveur;
  EnLigne reseau;
  std::unique_ptr<talvo::CoffreSecretsFichier> coffre;
  std::unique_ptr<TFprincipale> w;
  fs::path fichier;

  void SetUp() override {
    ASSERT_TRUE(serveur.Pret()) << serveur.Erreur();
    serveur.Repondre("/sportif/apirencontre/info_user.php", kUtilisateur);
    serveur.Repondre("/mobile/pxml/xml_equipe.php#numclu=08750012", kEquipes);
    serveur.Repondre("/mobile/pxml/xml_licence_c.php#licence=7512345", kLicencie);
    serveur.Repondre("/mobile/pxml/xml_licence_c.php", "erreur4");
    serveur.Repondre("/mobile/pxml/xml_recup_club.php", "erreur2");
    // the organisms asked at start-up: none given, the built-in list is used
    serveur.Repondre("/mobile/pxml/xml_organisme.php", "");
    // the installation set to the local servers, its secrets written once in clear
    talvo::test::NommerServeurCentral(c.racine.path(), serveur.Adresse(), serveur.CertificatCA());
    talvo::IniFile ini(talvo::CheminReglages(c.racine.path()));
    ini.WriteString("SERVEUR_ZUNO", "cleApplication", serveur.Cle());
    ini.WriteString("SERVEUR_ZUNO", "cleBrouillage", "brouillage");
    coffre = std::make_unique<talvo::CoffreSecretsFichier>(c.racine / "TALVOconfig" / "secrets.kcfg");
  }

  // The first start saves a binder of one sheet and opens it; the next ones open that file.
  void Demarrer() {
    const talvo::test::Sources sources{reseau, *coffre};
    if (w) {
      w.reset();
      ASSERT_NO_FATAL_FAILURE(talvo::test::DemarrerFenetre(c.d, ecrans, fichier, w, {}, sources));
    } else {
      talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014);
      c.d.FeuilleCourante.DATERENCONTRE = "10/12/2025";
      EnregistrerFeuille(c.d, 1);
      ASSERT_NO_FATAL_FAILURE(
          talvo::test::OuvrirFenetreSur(c.d, "serveur.zvq", ecrans, fichier, w, {}, sources));
    }
    talvo::test::RetirerAvertissementBases(c.messages);
  }

  // The organism login typed in: the club number as the organism's code.
  void IdentificationOrganisme() {
    Quand<TFidentificationZudorud>([](TFidentificationZudorud& f) {
      Taper(f.Elogin, "anne");
      Taper(f.Epassword, "secret");
      Taper(f.EcodeOrga, "08750012");
      QTest::mouseClick(f.BTNidentification, Qt::LeftButton);
    });
  }
};

}  // namespace

TEST_F(RouteServeur, PassEquipesPuisLicenceDuServeur) {
  ASSERT_NO_FATAL_FAILURE(Demarrer());
  bool liste = false;
  IdentificationOrganisme();
  Quand<TFcfgPassEquipes>([&](TFcfgPassEquipes& f) {
    QTest::mouseClick(f.BTNaide, Qt::LeftButton);  // "Fermer l'aide": the search runs
    QApplication::processEvents();                 // the grid laid out
    const QAbstractItemModel& m = *f.grille->model();
    liste = m.rowCount() == 1 && Ligne(m, 0)[2] == "PPC 1";
    Quand<TFsaisiePassEquipe>([](TFsaisiePassEquipe& s) {
      Taper(s.EpassEquipe, "Xq7-serveur");
      Taper(s.EnewPassEquipe, "bleus");
      QTest::mouseClick(s.BTNsauvegarder, Qt::LeftButton);
    });
    const QRect r = f.grille->visualRect(m.index(0, 2));
    QTest::mouseClick(f.grille->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(f.grille->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseClick(f.BTNsauver, Qt::LeftButton);
    QTest::mouseClick(f.BTNfermer, Qt::LeftButton);
  });
  w->Action("Configurer_les_pass_equipes")->trigger();
  EXPECT_TRUE(liste);
  EXPECT_EQ(c.messages.shown.size(), 2u);  // "Terminé..." and "Enregistré"
  for (const auto& m : c.messages.shown) EXPECT_NE(m.kind, talvo::MsgKind::Warning) << m.text;
  // the key left the settings file for the store
  EXPECT_FALSE(
      talvo::IniFile(talvo::CheminReglages(c.racine.path())).ValueExists("SERVEUR_ZUNO", "cleApplication"));
  EXPECT_EQ(coffre->Lire("zuno/cleApplication"), serveur.Cle());

  // the command again in the same window: a fresh organism login, the same teams
  c.messages.shown.clear();
  int lignes = 0;
  IdentificationOrganisme();
  Quand<TFcfgPassEquipes>([&](TFcfgPassEquipes& f) {
    QTest::mouseClick(f.BTNaide, Qt::LeftButton);
    lignes = f.grille->model()->rowCount();
    QTest::mouseClick(f.BTNfermer, Qt::LeftButton);
  });
  w->Action("Configurer_les_pass_equipes")->trigger();
  EXPECT_EQ(lignes, 1);

  // after a restart the replacement is shown again once asked for
  c.messages.shown.clear();
  ASSERT_NO_FATAL_FAILURE(Demarrer());
  std::vector<std::string> masquee, relue;
  IdentificationOrganisme();
  Quand<TFcfgPassEquipes>([&](TFcfgPassEquipes& f) {
    QTest::mouseClick(f.BTNaide, Qt::LeftButton);
    QApplication::processEvents();
    const QAbstractItemModel& m = *f.grille->model();
    masquee = Ligne(m, 0);
    QTest::mouseClick(f.CBreveler, Qt::LeftButton);
    relue = Ligne(m, 0);
    QTest::mouseClick(f.BTNfermer, Qt::LeftButton);
  });
  w->Action("Configurer_les_pass_equipes")->trigger();
  ASSERT_EQ(masquee.size(), 8u);
  EXPECT_EQ(masquee[6], "********");
  EXPECT_EQ(masquee[7], "********");
  ASSERT_EQ(relue.size(), 8u);
  EXPECT_EQ(relue[5], "5001");
  EXPECT_EQ(relue[6], "bleus");
  EXPECT_EQ(relue[7], "Xq7-serveur");

  // a licence that neither the binder nor a base holds, typed in the team window
  c.messages.shown.clear();
  std::string nom, points;
  TFsaisieJoueurs& equipe = w->Equipes().Fenetre();
  QTimer::singleShot(0, &equipe, [&] {
    if (!equipe.isVisible()) return;
    equipe.champNumeroClub->setText("08750012");
    Taper(equipe.lignes[0].licence, "7512345");
    QTest::keyClick(equipe.lignes[0].licence, Qt::Key_Return);
    nom = talvo::Stocke(equipe.lignes[0].nom->text());
    points = talvo::Stocke(equipe.lignes[0].points->text());
    equipe.done(0);
  });
  EXPECT_TRUE(w->Executer("CartouchequipeA1Click"));
  EXPECT_EQ(nom, "SERVEUR");
  EXPECT_FALSE(points.empty());
  const auto requetes = serveur.Requetes();
  ASSERT_FALSE(requetes.empty());
  EXPECT_EQ(requetes.back().authentification, "ok");
}

// The team entry of a tournament table, opened from the table window made by the main window,
// asks the server for a licence that no base holds, as the team window of a sheet does.
TEST_F(RouteServeur, LicenceDuServeurDansLaSaisieDesEquipesDuTableau) {
  ASSERT_NO_FATAL_FAILURE(Demarrer());
  c.messages.Repondre(talvo::MsgButton::Yes);  // the open binder emptied for the table
  ASSERT_TRUE(w->Executer("utiliserlestableaux1Click"));
  TFtableaux& t = w->findChild<CommandesTableaux*>()->Fenetre();
  t.EnomCourtFichier->setText("coupe");
  t.Moteur().p.CODE_FEUILLE = 72;
  t.cadres = {true, true};
  t.BTNvaliderParametrageClick();
  ASSERT_EQ(t.Moteur().p.PARAMETRAGE_OK, 1);
  const size_t avant = serveur.Requetes().size();
  std::string nom;
  t.montrerSaisieEquipe = [&](TFtableauSaisieEquipes& f) {
    f.champNumeroClub->setText("08750012");
    Taper(f.lignes[0].licence, "7512345");
    QTest::keyClick(f.lignes[0].licence, Qt::Key_Return);
    nom = talvo::Stocke(f.lignes[0].nom->text());
    return 0;
  };
  t.BTNajouterEquipeClick();
  EXPECT_EQ(nom, "SERVEUR");
  const auto requetes = serveur.Requetes();
  ASSERT_GT(requetes.size(), avant);
  EXPECT_TRUE(
      std::any_of(requetes.begin() + static_cast<std::ptrdiff_t>(avant), requetes.end(), [](const auto& r) {
        return r.chemin == "/mobile/pxml/xml_licence_c.php" &&
               r.parametres.find("7512345") != std::string::npos && r.authentification == "ok";
      }));
}

// Linking a sheet made without the server: a server sheet and no binder are refused with a warning.
TEST_F(RouteServeur, LiaisonRefuseeAUneFeuilleServeurEtSansClasseur) {
  ASSERT_NO_FATAL_FAILURE(Demarrer());
  const struct {
    bool classeur;
    const char* texte;
  } cas[] = {{true, "Ceci n'est pas une feuille non ZUNO.\rAbandon\r"},
             {false, "Aucune feuille chargée.\rAbandon\r"}};
  for (const auto& k : cas) {
    c.d.FeuilleCourante.IDrencontre = 9001;
    if (!k.classeur) c.d.CheminClasseur.clear();
    c.messages.shown.clear();
    EXPECT_TRUE(w->Executer("ransformeruneRencontrehorsZUNOenrencontreZUNO1Click"));
    ASSERT_EQ(c.messages.shown.size(), 1u) << k.texte;
    EXPECT_EQ(c.messages.shown[0].kind, talvo::MsgKind::Warning);
    EXPECT_EQ(c.messages.shown[0].text, talvo::cp(k.texte));
  }
}

TEST_F(RouteServeur, InstallationSansServeurRefuseLaCommande) {
  talvo::IniFile(talvo::CheminReglages(c.racine.path())).EraseSection("SERVEUR_ZUNO");
  ASSERT_NO_FATAL_FAILURE(Demarrer());
  c.messages.shown.clear();
  EXPECT_TRUE(w->Executer("Configurer_les_pass_equipesClick"));
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].kind, talvo::MsgKind::Warning);
  EXPECT_EQ(c.messages.shown[0].text,
            talvo::cp("Le serveur ZUNO n'est pas configuré sur cette installation : il manque l'adresse du "
                      "serveur.\rAbandon"));
  EXPECT_TRUE(serveur.Requetes().empty());
  EXPECT_TRUE(w->Timer1Actif());
}

namespace {

// The composition rules of organism L08 kept on the stand-in file server.
struct RouteRegles : RouteServeur {
  talvo::test::ServeurSftp sftp;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RouteServeur::SetUp());
    ASSERT_TRUE(sftp.Pret()) << sftp.Erreur();
    if (sftp.MotDePasse().empty())
      GTEST_SKIP() << "password login needs the test account (tests run as root)";
    serveur.Repondre("/sportif/apirencontre/info_user.php",
                     "<user><verification>1</verification><domaine>L08</domaine><nom>Martin</nom>"
                     "<prenom>Anne</prenom></user>");
    serveur.Repondre(
        "/mobile/pxml/xml_epreuve.php#organisme=16",
        "<liste><epreuve><idepreuve>345</idepreuve><libelle>Championnat</libelle></epreuve></liste>");
    serveur.Repondre("/mobile/pxml/xml_division.php#epreuve=345",
                     "<liste><division><iddivision>502</iddivision><libelle>R2</libelle></division></liste>");
    talvo::IniFile ini(talvo::CheminReglages(c.racine.path()));
    ini.WriteString("SERVEUR_ZUNO", "sftpHote", "127.0.0.1");
    ini.WriteInteger("SERVEUR_ZUNO", "sftpPort", sftp.Port());
    ini.WriteString("SERVEUR_ZUNO", "sftpUtilisateur", sftp.Utilisateur());
    ini.WriteString("SERVEUR_ZUNO", "sftpEmpreinte", sftp.EmpreinteHote());
    ini.WriteString("SERVEUR_ZUNO", "sftpMotDePasse", sftp.MotDePasse());
    // the server's file holds division 501
    talvo::Table t = c.d.CDSregleCompo;
    t.EmptyDataSet();
    t.AppendRow({talvo::Value(501), talvo::Value("Championnat - R1"), talvo::Value(501)});
    t.Set(0, "CODEORGA", talvo::Value(std::string("L08")));
    fs::create_directories(sftp.Fichiers() / "reglesCompo");
    ASSERT_TRUE(t.SaveToFile(sftp.Fichiers() / "reglesCompo" / "L08.Rcfg"));
  }
  int LignesServeur() {
    talvo::Table t = c.d.CDSregleCompo;
    return t.LoadFromFile(sftp.Fichiers() / "reglesCompo" / "L08.Rcfg") ? t.RowCount() : -1;
  }
};

}  // namespace

TEST_F(RouteRegles, EditeurDesReglesPuisClicDroitDeLaFenetreEquipe) {
  ASSERT_NO_FATAL_FAILURE(Demarrer());
  c.messages.shown.clear();
  c.d.CDSregleCompo.EmptyDataSet();
  c.d.CDSregleCompo.AppendRow({talvo::Value(901), talvo::Value("Coupe - D1"), talvo::Value(901)});
  c.d.CDSregleCompo.Set(0, "CODEORGA", talvo::Value(std::string("L10")));
  Quand<TFidentificationZudorud>([](TFidentificationZudorud& f) {
    Taper(f.Elogin, "anne");
    Taper(f.Epassword, "secret");
    Taper(f.EcodeOrga, "L08");
    QTest::mouseClick(f.BTNidentification, Qt::LeftButton);
  });
  int lues = -1;
  std::string sauvegarde;
  Quand<TFcfgReglesCompoEquipes>([&](TFcfgReglesCompoEquipes& f) {
    f.Timer1Timer();
    lues = f.DBGrid->rowCount();
    Quand<TFchoixEpreuveDivision>([](TFchoixEpreuveDivision& p) {
      p.ListeEpreuves->setCurrentRow(0);
      emit p.ListeEpreuves->itemDoubleClicked(p.ListeEpreuves->item(0));
      p.ListeDivisions->setCurrentRow(0);
      emit p.ListeDivisions->itemDoubleClicked(p.ListeDivisions->item(0));
    });
    QTest::mouseClick(f.BTNajouterFiche, Qt::LeftButton);
    f.choisirFeuille = [](bool) { return 4014; };
    f.ChoisirTypeFeuille(true);
    f.findChild<QRadioButton*>("DBcomptage_0")->click();
    Taper(f.DBdivisionRencontre, "R2");
    Taper(f.DBheure, "20");
    Taper(f.DBminutes, "30");
    f.findChild<QRadioButton*>("DBgenre_2")->click();
    f.findChild<QRadioButton*>("DBsets_2")->click();
    QTest::mouseClick(f.BTNsauverFiche, Qt::LeftButton);
    sauvegarde = c.messages.shown.empty() ? std::string() : c.messages.shown.back().text;
    QTest::mouseClick(f.BTNfermer, Qt::LeftButton);
  });
  w->Action("MenuCfgReglesCompoEquipes")->trigger();
  EXPECT_EQ(lues, 1);
  EXPECT_EQ(sauvegarde, talvo::cp("Fichier sauvegardé sur le serveur "));
  EXPECT_EQ(LignesServeur(), 2);
  // the binder: the other organism's row kept, the organism's two rows
  EXPECT_EQ(c.d.CDSregleCompo.RowCount(), 3);
  const int neuve = c.d.CDSregleCompo.FindRow("IDREGLECOMPO", talvo::Value(502));
  ASSERT_GE(neuve, 0);
  EXPECT_EQ(talvo::TexteDe(c.d.CDSregleCompo.Get(neuve, "DESCRIPTIONREGLE")), "Championnat - R2");
  EXPECT_EQ(talvo::TexteDe(c.d.CDSregleCompo.Get(neuve, "EMETTEUR")), "MARTIN A");

  // the right click on the team window's rule button: the editor (the login kept), then the boxes
  bool ouvert = false, libre = false;
  TFsaisieJoueurs& equipe = w->Equipes().Fenetre();
  QTimer::singleShot(0, &equipe, [&] {
    Quand<TFcfgReglesCompoEquipes>([&](TFcfgReglesCompoEquipes& f) {
      ouvert = true;
      f.Timer1Timer();
      QTest::mouseClick(f.BTNfermer, Qt::LeftButton);
    });
    QTest::mousePress(equipe.BTNlireRegle, Qt::RightButton);
    libre = !equipe.lignes[0].Champ("champCategJ")->isReadOnly();
    equipe.done(0);
  });
  EXPECT_TRUE(w->Executer("CartouchequipeA1Click"));
  EXPECT_TRUE(ouvert);
  EXPECT_TRUE(libre);
  EXPECT_EQ(c.d.CDSregleCompo.RowCount(), 3);
}
