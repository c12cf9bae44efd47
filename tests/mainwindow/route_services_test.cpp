// The second roads to the server from the main window, online against the stand-in central server
// and offline: the contact book's licence look-up and its refresh from each of its openers (menu,
// JA block, refereeing window, mail window), the name search that downloads a club's base first,
// and the typical-team editor's points, player look-up and bases window.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bases/ui/TFbases.h"
#include "bases/ui/TFcadreBaseLicencies.h"
#include "bases/ui/TFcontacts.h"
#include "bases/ui/TFsaisieZuno.h"
#include "core/fichiers_config.h"
#include "core/reglages.h"
#include "core/tables_configuration.h"
#include "editions/ui/TFmessagerie.h"
#include "entry/ui/TFconfigurationEquipe.h"
#include "entry/ui/TFsaisieJA.h"
#include "fenetre_fixture.h"
#include "fenetre_modale.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/secret_store.h"
#include "platform/ui/texte_ecran.h"
#include "refereeing/ui/TFarbitrage.h"
#include "support/feuille_builder.h"
#include "support/servers.h"
#include "support/services_central.h"

namespace fs = std::filesystem;
using talvo::cp;
using talvo::test::Quand;

namespace {

const char kLicenceC[] = "/mobile/pxml/xml_licence_c.php";
const char kRecupClub[] = "/mobile/pxml/xml_recup_club.php";

std::string Licence(const char* numero, const char* nom, const char* points) {
  return std::string("<licence><idlicence>4321</idlicence><nolicence>") + numero + "</nolicence><nom>" + nom +
         "</nom><prenom>Paul</prenom><point>" + points +
         "</point><mutation></mutation><natio>F</natio><catsportive>S</catsportive><cat>S</cat>"
         "<validation>01/09/2025</validation><type>T</type><echelon></echelon><place>0</place><sexe>M</sexe>"
         "<mensuel>1250</mensuel><certif>C</certif><numclub>08750012</numclub><nomclub>PPC EST</nomclub>"
         "<naissance>01/01/1990</naissance><initial>0</initial><arb>AR</arb><ja>JA1</ja></licence>";
}

class Reseau : public talvo::EtatReseau {
 public:
  bool en = true;
  bool ConnexionInternet() const override { return en; }
};

struct RouteServices : ::testing::Test {
  talvo::test::Classeur c;
  talvo::test::UnEcran ecrans;
  talvo::test::ServeurCentral serveur;
  Reseau reseau;
  std::unique_ptr<talvo::CoffreSecretsFichier> coffre;
  std::unique_ptr<TFprincipale> w;
  fs::path fichier;

  void SetUp() override {
    ASSERT_TRUE(serveur.Pret()) << serveur.Erreur();
    talvo::test::EcrireReglagesServeurs(c.racine.path(), &serveur);
    coffre = std::make_unique<talvo::CoffreSecretsFichier>(c.racine / "TALVOconfig" / "secrets.kcfg");
    serveur.Repondre(std::string(kLicenceC) + "#licence=7512345",
                     "<liste>" + Licence("7512345", "MARTIN", "1234") + "</liste>");
    serveur.Repondre(std::string(kLicenceC) + "#club=08750012",
                     "<liste>" + Licence("7512345", "MARTIN", "1234") + "</liste>");
    serveur.Repondre(std::string(kLicenceC), "erreur4");
    serveur.Repondre(std::string(kRecupClub) + "#numero=08750012",
                     "<clubs><club><idclub>912</idclub><numero>08750012</numero><nom>PPC EST</nom>"
                     "<nomcourt>PPCE</nomcourt></club></clubs>");
    // the contact book holds one card with that licence, of an old club
    CreerTablesConfiguration(c.d);
    talvo::Table& t = c.d.CDScontacts;
    const int r = t.AppendRow();
    t.Set(r, "NOM", std::string("MARTIN"));
    t.Set(r, "PRENOM", std::string("Paul"));
    t.Set(r, "NUMEROLICENCE", std::string("7512345"));
    t.Set(r, "NOMCLUB", std::string("ANCIEN CLUB"));
    ASSERT_TRUE(EnregistrerContacts(c.d));
    // a mail profile, for the mail window
    ASSERT_TRUE(talvo::test::EcrireProfilSmtp(c.d));
  }

  // The main window on a binder of one unlocked sheet; the network as the test set it.
  void Demarrer() {
    talvo::test::FeuilleBuilder(c.d).Feuille(1, 205).Joueurs(0).Joueurs(1);
    EnregistrerFeuille(c.d, 1);
    ASSERT_NO_FATAL_FAILURE(
        talvo::test::OuvrirFenetreSur(c.d, "route.zvq", ecrans, fichier, w, {},
                                      talvo::test::Sources{reseau, *coffre}));
    talvo::test::RetirerAvertissementBases(c.messages);
    c.messages.shown.clear();
  }

  // The requests of one service in order, each as its "licence=..." or "club=..." parameter.
  std::vector<std::string> Demandes(const std::string& service) const {
    std::vector<std::string> v;
    for (const auto& q : serveur.Requetes()) {
      if (q.chemin != service) continue;
      std::string cle;
      for (const char* nom : {"licence=", "club="}) {
        size_t i = q.parametres.find(nom);
        while (i != std::string::npos && i > 0 && q.parametres[i - 1] != '&' && q.parametres[i - 1] != '?')
          i = q.parametres.find(nom, i + 1);
        if (i == std::string::npos) continue;
        cle = q.parametres.substr(i, q.parametres.find('&', i) - i);
        break;
      }
      v.push_back(cle);
    }
    return v;
  }
  int DemandesLicence(const std::string& licence) const {
    const auto v = Demandes(kLicenceC);
    return static_cast<int>(std::count(v.begin(), v.end(), "licence=" + licence));
  }
  // The club of the book's card, read back from its file.
  std::string ClubDuCarnet() {
    talvo::Table t = c.d.CDScontacts;
    EXPECT_TRUE(talvo::ChargerFichierConfig(c.d, t, "contacts.kcfg"));
    return t.RowCount() > 0 ? talvo::TexteDe(t.Get(0, "NOMCLUB")) : std::string();
  }
};

// The refresh of the book, run from the book's tools menu, then the book closed.
void RafraichirPuisFermer(TFcontacts& f) {
  f.PMoutils->actions().at(0)->trigger();
  f.BTNfermer->click();
}

}  // namespace

// "Mettre les fiches à jour ... serveur ZUNO" asks the server whichever window opened the book.
TEST_F(RouteServices, LeCarnetRafraichitParLeServeurDepuisChaqueOuvreur) {
  ASSERT_NO_FATAL_FAILURE(Demarrer());
  struct Ouvreur {
    const char* nom;
    std::function<void()> ouvrir;
  };
  const std::vector<Ouvreur> ouvreurs = {
      {"menu", [&] { w->Executer("Contacts1Click"); }},
      {"bloc JA",
       [&] {
         Quand<TFsaisieJA>([](TFsaisieJA& ja) {
           Quand<TFcontacts>(RafraichirPuisFermer);
           ja.BTNcfg->click();
           ja.BTNabandonJA->click();
         });
         w->Executer("CartoucheJugeArbitre1Click");
       }},
      {"arbitrage",
       [&] {
         Quand<TFarbitrage>([](TFarbitrage& a) {
           Quand<TFcontacts>(RafraichirPuisFermer);
           a.MenuPlus(2);  // "recherche dans le carnet des contacts"
           a.BTNfermerClick();
         });
         w->Executer("Fichesdeparties1Click");
       }},
      {"messagerie",
       [&] {
         Quand<TFmessagerie>([](TFmessagerie& m) {
           Quand<TFcontacts>(RafraichirPuisFermer);
           m.carnetdescontacts1Click();
           m.BTNfermerClick();
         });
         w->Executer("messagerie1Click");
       }},
  };
  int demandes = 0;
  for (const Ouvreur& o : ouvreurs) {
    SCOPED_TRACE(o.nom);
    if (std::string(o.nom) == "menu") Quand<TFcontacts>(RafraichirPuisFermer);
    o.ouvrir();
    EXPECT_EQ(DemandesLicence("7512345"), ++demandes);
    EXPECT_EQ(ClubDuCarnet(), "PPC EST");
    EXPECT_TRUE(c.messages.Contient(cp("Terminé")));
    EXPECT_FALSE(c.messages.Contient(cp("pas encore disponible")));
    c.messages.shown.clear();
  }
}

// The card's licence: Enter in "N° licence" finds a licence no base has on the server.
TEST_F(RouteServices, LaFicheTrouveLaLicenceSurLeServeur) {
  ASSERT_NO_FATAL_FAILURE(Demarrer());
  QString nom, club;
  Quand<TFcontacts>([&](TFcontacts& f) {
    f.BTNajouterFicheClick();
    f.DBlicence->setFocus();
    QTest::keyClicks(f.DBlicence, "7512345");
    QTest::keyClick(f.DBlicence, Qt::Key_Return);
    nom = f.DBnom->text();
    club = f.DBnomClub->text();
    f.BTNfermer->click();
  });
  w->Executer("Contacts1Click");
  EXPECT_EQ(nom, "MARTIN");
  EXPECT_EQ(club, "PPC EST");
  EXPECT_EQ(DemandesLicence("7512345"), 1);
}

// Offline the same roads stay on the machine: nothing asked, the book as it was.
TEST_F(RouteServices, HorsLigneLeCarnetNeDemandeRien) {
  reseau.en = false;
  ASSERT_NO_FATAL_FAILURE(Demarrer());
  QString nom;
  Quand<TFcontacts>([&](TFcontacts& f) {
    f.BTNajouterFicheClick();
    f.DBlicence->setText("7512345");
    QTest::keyClick(f.DBlicence, Qt::Key_Return);
    nom = f.DBnom->text();
    f.PMoutils->actions().at(0)->trigger();
    f.BTNfermer->click();
  });
  w->Executer("Contacts1Click");
  EXPECT_EQ(nom, "");
  EXPECT_TRUE(c.messages.Contient(cp("Aucun personne ne correspond à ce n° de licence")));
  EXPECT_TRUE(serveur.Requetes().empty());
  EXPECT_EQ(ClubDuCarnet(), "ANCIEN CLUB");
}

// The JA block's name search for a club without any base: online the club's base is downloaded
// and the one licensee found is chosen.
TEST_F(RouteServices, LaRechercheParNomChargeLaBaseDuClub) {
  ASSERT_NO_FATAL_FAILURE(Demarrer());
  QString nom, licence;
  Quand<TFsaisieJA>([&](TFsaisieJA& ja) {
    ja.champJAnumeroClub->setText("08750012");
    ja.champJAnom->setText("MAR");
    ja.champJAnom->setFocus();
    QTest::keyClick(ja.champJAnom, Qt::Key_Return);
    nom = ja.champJAnom->text();
    licence = ja.champJAnumerolicence->text();
    ja.BTNabandonJA->click();
  });
  w->Executer("CartoucheJugeArbitre1Click");
  EXPECT_EQ(licence, "7512345");
  EXPECT_EQ(nom, "MARTIN");
  EXPECT_EQ(Demandes(kLicenceC), (std::vector<std::string>{"club=08750012"}));
  EXPECT_TRUE(fs::exists(c.racine / "TALVObasesClubs" / "baseClub_PPCEST.cds"));
}

// Offline the search stays on the machine: nothing asked, nothing found, no base written.
TEST_F(RouteServices, HorsLigneLaRechercheParNomResteLocale) {
  reseau.en = false;
  ASSERT_NO_FATAL_FAILURE(Demarrer());
  QString licence;
  Quand<TFsaisieJA>([&](TFsaisieJA& ja) {
    ja.champJAnumeroClub->setText("08750012");
    ja.champJAnom->setText("MAR");
    ja.champJAnom->setFocus();
    QTest::keyClick(ja.champJAnom, Qt::Key_Return);
    licence = ja.champJAnumerolicence->text();
    ja.BTNabandonJA->click();
  });
  w->Executer("CartoucheJugeArbitre1Click");
  EXPECT_EQ(licence, "");
  EXPECT_TRUE(c.messages.Contient(cp("Aucune fiche trouvée.\rAbandon")));
  EXPECT_TRUE(serveur.Requetes().empty());
  EXPECT_FALSE(fs::exists(c.racine / "TALVObasesClubs" / "baseClub_PPCEST.cds"));
}

// The typical-team editor from the menu: "MAJ points" asks the server, a player's look-up
// downloads the club's base, and the bases window updates that disk base from the server.
TEST_F(RouteServices, LEditeurDEquipesTypesALeServeur) {
  ASSERT_NO_FATAL_FAILURE(Demarrer());
  QString points, licence, nom;
  bool basesVues = false;
  Quand<TFconfigurationEquipe>([&](TFconfigurationEquipe& f) {
    f.BTNajouterClick();
    f.DBlicence[0]->setText("7512345");
    f.BTNmajpoints->click();
    points = f.DBpointsClassements[0]->text();
    // the player look-up of line 2 in the club: prefix typed, Enter
    f.DBnumeroclub->setText("08750012");
    Quand<TFsaisieZuno>([](TFsaisieZuno& z) {
      QTest::qWait(200);  // the form's start
      z.champNomZuno->setText("MAR");
      z.champNomZuno->setFocus();
      QTest::keyClick(z.champNomZuno, Qt::Key_Return);
    });
    f.BTNrechercheJMouseDown(1, Qt::LeftButton);
    licence = f.DBlicence[1]->text();
    nom = f.DBnom[1]->text();
    // the bases window: the club's disk base ticked and brought up to date
    Quand<TFbases>([&](TFbases& b) {
      basesVues = true;
      for (TFcadreBaseLicencies* cadre : b.Cadres())
        if (cadre->numeroClub->text() == "08750012") cadre->cac->setChecked(true);
      b.MisejourdesbasesslectionnesdudossierTALVObasesClubs1Click();
      b.reject();
    });
    f.BTNbases->click();
    f.BTNfermerClick();
  });
  c.messages.Repondre(talvo::MsgButton::Yes);  // the editor's warning
  w->Executer("quipetype1Click");
  EXPECT_EQ(points, "1234");
  EXPECT_EQ(licence, "7512345");
  EXPECT_EQ(nom, "MARTIN");
  EXPECT_TRUE(basesVues);
  EXPECT_EQ(Demandes(kLicenceC),
            (std::vector<std::string>{"licence=7512345", "club=08750012", "club=08750012"}));
  EXPECT_FALSE(c.messages.Contient(cp("Vous n'êtes pas connecté au Web")));
}

TEST_F(RouteServices, HorsLigneLEditeurDEquipesTypesNeDemandeRien) {
  reseau.en = false;
  ASSERT_NO_FATAL_FAILURE(Demarrer());
  QString points;
  Quand<TFconfigurationEquipe>([&](TFconfigurationEquipe& f) {
    f.BTNajouterClick();
    f.DBlicence[0]->setText("7512345");
    f.DBpointsClassements[0]->setText("500");
    f.BTNmajpoints->click();
    points = f.DBpointsClassements[0]->text();
    f.BTNfermerClick();
  });
  c.messages.Repondre(talvo::MsgButton::Yes);
  w->Executer("quipetype1Click");
  EXPECT_EQ(points, "500");
  EXPECT_TRUE(c.messages.Contient(cp("Vous n'êtes pas connecté au Web")));
  EXPECT_TRUE(serveur.Requetes().empty());
}
