// The organiser's corrections of a locked sheet, through the menu commands of the main window and
// the test central server (also run under Xvfb): the organism login typed in, then a score and the
// match date corrected and stamped with the corrector's name; offline every correction stops at
// its message and changes nothing; a user of another organism gets the red box and is asked again
// at the next correction. The administration menu: logins written in clear in the settings become
// their digest at start-up, the password is asked at every showing, and its actions reach the
// identifier copy and the team window with the run's network state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/feuille_courante.h"
#include "core/reglages.h"
#include "core/tables_configuration.h"
#include "entry/administration.h"
#include "entry/ui/TFadministration.h"
#include "entry/ui/TFcorrections.h"
#include "entry/ui/TFsaisieJoueurs.h"
#include "entry/ui/TFsaisiePartie.h"
#include "fenetre_fixture.h"
#include "fenetre_modale.h"
#include "mainwindow/ui/services_application.h"
#include "platform/ini.h"
#include "platform/secret_store.h"
#include "refereeing/ui/TFarbitrageAdmin.h"
#include "refereeing/ui/TFtest.h"
#include "server/services_serveur.h"
#include "server/ui/TFcfgPassEquipes.h"
#include "server/ui/TFidentificationZudorud.h"
#include "server/ui/TFmodificationID.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"
#include "support/servers.h"
#include "support/services_essai.h"

namespace fs = std::filesystem;

namespace {

using talvo::test::Quand;

void Taper(QLineEdit* e, const char* texte) {
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, QString::fromUtf8(texte));
}

std::string Octets(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream o;
  o << f.rdbuf();
  return o.str();
}

const char kUtilisateur[] =
    "<user><verification>1</verification><domaine>L08 D75</domaine><nom>Martin</nom><prenom>Anne</prenom></"
    "user>";
const char kHorsLigne[] = "Vous n'êtes pas connecté au Web.\rAbandon\r";

struct RouteCorrections : ::testing::Test {
  talvo::test::Classeur c;
  talvo::test::UnEcran ecrans;
  talvo::test::ServeurCentral serveur;
  talvo::test::ReseauEssai reseau{true};
  talvo::CoffreSecretsMemoire coffre;
  std::unique_ptr<TFprincipale> w;
  fs::path fichier;

  void SetUp() override {
    ASSERT_TRUE(serveur.Pret()) << serveur.Erreur();
    serveur.Repondre("/sportif/apirencontre/info_user.php", kUtilisateur);
    serveur.Repondre("/mobile/pxml/xml_organisme.php", "");
    talvo::test::NommerServeurCentral(c.racine.path(), serveur.Adresse(), serveur.CertificatCA());
    ASSERT_TRUE(coffre.Ecrire("zuno/cleApplication", serveur.Cle()));
  }

  // A locked sheet of organism `organisme` whose game 1 was won by A, the window opened on it.
  void Demarrer(const std::string& organisme = "L08") {
    CreerTablesConfiguration(c.d);
    talvo::test::FeuilleBuilder b(c.d);
    b.Feuille(1, 4014).Joueurs(0).Joueurs(1);
    b.Doubles(0, "AB", "CD").Doubles(1, "WX", "YZ").Affecter();
    b.Score(1, {"5", "6", "7"}, 1, 0).Charger();
    c.d.FeuilleCourante.ORGANISME = organisme;
    c.d.FeuilleCourante.DATERENCONTRE = "10/12/2025";
    c.d.FeuilleCourante.VERROU = 1;
    EnregistrerFeuille(c.d, 1);
    ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "corrections.zvq", ecrans, fichier, w, {},
                                                          talvo::test::Sources{reseau, coffre}));
    talvo::test::RetirerAvertissementBases(c.messages);
    c.messages.shown.clear();
  }

  // A user whose rights cover the organism and a club: the corrections and the team passes.
  void DemarrerPourLesPass(const std::string& domaine) {
    serveur.Repondre("/sportif/apirencontre/info_user.php",
                     "<user><verification>1</verification><domaine>" + domaine +
                         "</domaine><nom>Martin</nom><prenom>Anne</prenom></user>");
    ASSERT_TRUE(coffre.Ecrire("zuno/cleBrouillage", "brouillage"));
    ASSERT_NO_FATAL_FAILURE(Demarrer());
  }

  // The match date corrected (after the login the window asks).
  void Date(int jour) {
    Quand<TFmodifDateRencontre>([jour](TFmodifDateRencontre& f) {
      f.champDateRencontre->setDate(QDate(2025, 12, jour));
      QTest::mouseClick(f.BTNsauvegarderRencontre, Qt::LeftButton);
    });
    ASSERT_TRUE(w->Executer("ModificationDateRencontreClick"));
  }

  void Identification(const char* code = "L08") {
    Quand<TFidentificationZudorud>([code](TFidentificationZudorud& f) {
      Taper(f.Elogin, "anne");
      Taper(f.Epassword, "secret");
      Taper(f.EcodeOrga, code);
      QTest::mouseClick(f.BTNidentification, Qt::LeftButton);
    });
  }

  int Logins() const {
    int n = 0;
    for (const auto& r : serveur.Requetes()) n += r.chemin.find("info_user") != std::string::npos;
    return n;
  }
};

}  // namespace

TEST_F(RouteCorrections, LOrganisateurCorrigeLaDateEtUnScore) {
  ASSERT_NO_FATAL_FAILURE(Demarrer());
  // the match date, after the login
  Identification();
  bool date = false;
  Quand<TFmodifDateRencontre>([&](TFmodifDateRencontre& f) {
    date = f.LBdateActuelle->text() == QString::fromUtf8("Date actuelle : 10/12/2025");
    f.champDateRencontre->setDate(QDate(2025, 12, 14));
    QTest::mouseClick(f.BTNsauvegarderRencontre, Qt::LeftButton);
  });
  ASSERT_TRUE(w->Executer("ModificationDateRencontreClick"));
  EXPECT_TRUE(date);
  EXPECT_EQ(Logins(), 1);
  for (const auto& m : c.messages.shown) ADD_FAILURE() << m.text;

  // game 1 entered again, won by X: the login is kept
  bool tape = false;
  Quand<TFmodificationResultatsOrganisme>([&](TFmodificationResultatsOrganisme& f) {
    QTimer partie;
    QObject::connect(&partie, &QTimer::timeout, [&] {
      auto* fen = qobject_cast<TFsaisiePartie*>(QApplication::activeModalWidget());
      if (fen == nullptr || tape) return;
      tape = true;
      for (QLineEdit* e : fen->EditScore) e->clear();  // the stored sets are shown
      talvo::test::TaperSet(fen->EditScore[0], "-5");
      talvo::test::TaperSet(fen->EditScore[1], "-6");
      talvo::test::TaperSet(fen->EditScore[2], "-7");
      if (fen->isVisible()) fen->reject();
    });
    partie.start(20);
    Taper(f.Enropartie, "1");
    QTest::mouseClick(f.BTNmodifier, Qt::LeftButton);
    partie.stop();
    QTest::mouseClick(f.BTNterminer, Qt::LeftButton);
  });
  ASSERT_TRUE(w->Executer("modificationScoreClick"));
  EXPECT_TRUE(tape);
  EXPECT_EQ(Logins(), 1);
  for (const auto& m : c.messages.shown) ADD_FAILURE() << m.text;

  talvo::test::ClasseurRelu lu(c.racine.path(), fichier);
  ASSERT_TRUE(lu.lu);
  ChargerFeuille(lu.d, 1);
  EXPECT_EQ(lu.d.FeuilleCourante.DATERENCONTRE, "14/12/2025");
  EXPECT_EQ(lu.d.FeuilleCourante.DATELIVE, "MARTIN A");
  EXPECT_EQ(lu.d.FeuilleCourante.VERROU, 1);
  const typeScore s = lu.Score(ClePartie(1, 1));
  EXPECT_EQ(s.SCORE0, "-05");
  EXPECT_EQ(s.SCORE2, "-07");
  EXPECT_EQ(s.POINTSX, 1);
}

// Offline, and only offline, every correction stops at the message: no login, nothing written.
TEST_F(RouteCorrections, HorsLigneChaqueCorrectionSArrete) {
  // a connection once seen is kept for the run: this run never sees one
  reseau.connecte = false;
  ASSERT_NO_FATAL_FAILURE(Demarrer());
  const std::string avant = Octets(fichier);
  for (const char* commande :
       {"ModificationCartoucheJAClick", "ModifArbitresVersoClick", "ModificationSaisieJoueursAClick",
        "ModificationSaisieJoueursXClick", "modificationScoreClick", "ModificationDateRencontreClick",
        "inversionEquipeQuiRecoitClick"}) {
    c.messages.shown.clear();
    ASSERT_TRUE(w->Executer(commande)) << commande;
    ASSERT_EQ(c.messages.shown.size(), 1u) << commande;
    EXPECT_EQ(c.messages.shown[0].text, talvo::cp(kHorsLigne)) << commande;
  }
  EXPECT_EQ(Logins(), 0);
  EXPECT_EQ(Octets(fichier), avant);
}

// A user who does not administer the sheet's organism gets the red box captioned with the
// correction asked, and nothing changes; the refused login is not kept: each later correction asks
// again, the login and code still typed, the password empty, Enter logging in.
TEST_F(RouteCorrections, UnRefusNeComptePasPourLaSuite) {
  ASSERT_NO_FATAL_FAILURE(Demarrer("L12"));
  const std::string avant = Octets(fichier);
  struct Cas {
    const char* commande;
    const char* legende;
  } cas[] = {{"ModificationDateRencontreClick", "Modification de la date de la rencontre"},
             {"modificationScoreClick", "Modification d'un score"},
             {"ModificationCartoucheJAClick", "Modification du cartouche JA"}};
  int n = 0;
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.commande);
    bool vide = false, garde = true;
    Quand<TFidentificationZudorud>([&, premier = n == 0](TFidentificationZudorud& f) {
      vide = f.Epassword->text().isEmpty();
      if (premier) {
        Taper(f.Elogin, "anne");
        Taper(f.EcodeOrga, "L08");
      }
      garde = f.Elogin->text() == "anne" && f.EcodeOrga->text() == "L08";
      Taper(f.Epassword, "secret");
      if (premier)
        QTest::mouseClick(f.BTNidentification, Qt::LeftButton);
      else
        QTest::keyClick(f.Epassword, Qt::Key_Return);
    });
    c.messages.shown.clear();
    ASSERT_TRUE(w->Executer(k.commande));
    ++n;
    EXPECT_EQ(Logins(), n);
    EXPECT_TRUE(vide);
    EXPECT_TRUE(garde);
    ASSERT_EQ(c.messages.shown.size(), 1u);
    const talvo::Message& m = c.messages.shown[0];
    EXPECT_EQ(m.caption, talvo::cp(k.legende));
    EXPECT_NE(m.text.find(talvo::cp("L'organisme responsable de cette rencontre est : L12")),
              std::string::npos);
    EXPECT_EQ(m.style.background.value_or(0), 0xFF4040u);
  }
  EXPECT_FALSE(w->Serveur().Connexion().OrganismeConnecte);
  EXPECT_EQ(Octets(fichier), avant);
}

// A login the server refuses: its message, the login window stays until abandoned, nothing changes.
TEST_F(RouteCorrections, IdentifiantRefuseNeChangeRien) {
  serveur.Repondre("/sportif/apirencontre/info_user.php", "<user><verification>0</verification></user>");
  ASSERT_NO_FATAL_FAILURE(Demarrer());
  const std::string avant = Octets(fichier);
  bool refuse = false;
  Quand<TFidentificationZudorud>([&](TFidentificationZudorud& f) {
    Taper(f.Elogin, "anne");
    Taper(f.Epassword, "faux");
    Taper(f.EcodeOrga, "L08");
    QTest::mouseClick(f.BTNidentification, Qt::LeftButton);
    refuse = f.isVisible() && f.Elogin->text().isEmpty();
    QTest::mouseClick(f.BTNabandon, Qt::LeftButton);
  });
  ASSERT_TRUE(w->Executer("modificationScoreClick"));
  EXPECT_TRUE(refuse);
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].text, talvo::cp("Identifiant incorrect ou profil non autorisé."));
  EXPECT_EQ(Logins(), 1);
  EXPECT_EQ(Octets(fichier), avant);
}

// The one login window serves the team passes with a club number as its code: that login is not
// kept for the organiser's tools, and the next correction finds the organism code typed before in
// its box, not the club number, as the next passes find their club number (one user whose rights
// cover both).
TEST_F(RouteCorrections, LeNumeroDeClubDesPassNeSertPasAuxCorrections) {
  ASSERT_NO_FATAL_FAILURE(DemarrerPourLesPass("L08 D75 08750012"));
  Identification("L08");
  ASSERT_NO_FATAL_FAILURE(Date(14));
  EXPECT_EQ(Logins(), 1);

  std::string clubDesPass;
  Identification("08750012");
  Quand<TFcfgPassEquipes>([&](TFcfgPassEquipes& f) {
    clubDesPass = f.numeroClub;
    QTest::mouseClick(f.BTNfermer, Qt::LeftButton);
  });
  ASSERT_TRUE(w->Executer("Configurer_les_pass_equipesClick"));
  EXPECT_EQ(clubDesPass, "08750012");
  EXPECT_EQ(Logins(), 2);
  EXPECT_FALSE(w->Serveur().Connexion().OrganismeConnecte);

  // the next correction asks its organism login, the organism's code in the box
  QString code;
  Quand<TFidentificationZudorud>([&](TFidentificationZudorud& f) {
    code = f.EcodeOrga->text();
    Taper(f.Epassword, "secret");
    QTest::mouseClick(f.BTNidentification, Qt::LeftButton);
  });
  ASSERT_NO_FATAL_FAILURE(Date(15));
  EXPECT_EQ(code, "L08");
  EXPECT_EQ(Logins(), 3);
  EXPECT_EQ(w->Serveur().Connexion().codeOrganisme, "L08");
  // the passes again: their own club number in the box, the organism's code back afterwards
  QString club;
  Quand<TFidentificationZudorud>([&](TFidentificationZudorud& f) {
    club = f.EcodeOrga->text();
    Taper(f.Epassword, "secret");
    QTest::mouseClick(f.BTNidentification, Qt::LeftButton);
  });
  Quand<TFcfgPassEquipes>([](TFcfgPassEquipes& f) { QTest::mouseClick(f.BTNfermer, Qt::LeftButton); });
  ASSERT_TRUE(w->Executer("Configurer_les_pass_equipesClick"));
  EXPECT_EQ(club, "08750012");
  EXPECT_EQ(w->Services().IdentificationOrganisme().EcodeOrga->text(), "L08");
  for (const auto& m : c.messages.shown) ADD_FAILURE() << m.text;
  talvo::test::ClasseurRelu lu(c.racine.path(), fichier);
  ASSERT_TRUE(lu.lu);
  ChargerFeuille(lu.d, 1);
  EXPECT_EQ(lu.d.FeuilleCourante.DATERENCONTRE, "15/12/2025");
}

// The team passes' login is a club's: what it typed in the one login window (identifiant, club
// number) never shows in an organism login, nor the organism's in the passes' login.
TEST_F(RouteCorrections, LIdentifiantDesPassNePasseNiAuxCorrectionsNiLInverse) {
  ASSERT_NO_FATAL_FAILURE(DemarrerPourLesPass("L08 08750012"));
  using Vues = std::pair<std::string, std::string>;  // identifiant, code as the window shows them
  // the login as shown, then the user's own typed in (nothing typed: the boxes kept)
  auto login = [&](Vues& vu, const char* identifiant, const char* code) {
    Quand<TFidentificationZudorud>([&vu, identifiant, code](TFidentificationZudorud& f) {
      vu = {f.Elogin->text().toStdString(), f.EcodeOrga->text().toStdString()};
      if (identifiant) Taper(f.Elogin, identifiant);
      if (code) Taper(f.EcodeOrga, code);
      Taper(f.Epassword, "secret");
      QTest::mouseClick(f.BTNidentification, Qt::LeftButton);
    });
  };
  auto pass = [&](Vues& vu, const char* identifiant, const char* code) {
    login(vu, identifiant, code);
    Quand<TFcfgPassEquipes>([](TFcfgPassEquipes& f) { QTest::mouseClick(f.BTNfermer, Qt::LeftButton); });
    ASSERT_TRUE(w->Executer("Configurer_les_pass_equipesClick"));
  };
  Vues vu;
  login(vu, "anne", "L08");
  ASSERT_NO_FATAL_FAILURE(Date(14));
  EXPECT_EQ(vu, Vues("", ""));
  ASSERT_NO_FATAL_FAILURE(pass(vu, "club75", "08750012"));
  EXPECT_EQ(vu, Vues("", ""));  // the organism's login is not the club's
  ASSERT_NO_FATAL_FAILURE(login(vu, nullptr, nullptr));
  ASSERT_NO_FATAL_FAILURE(Date(15));
  EXPECT_EQ(vu, Vues("anne", "L08"));
  EXPECT_EQ(w->Serveur().Connexion().loginOrga, "anne");
  ASSERT_NO_FATAL_FAILURE(pass(vu, nullptr, nullptr));
  EXPECT_EQ(vu, Vues("club75", "08750012"));
  const TFidentificationZudorud& f = w->Services().IdentificationOrganisme();
  EXPECT_EQ(Vues(f.Elogin->text().toStdString(), f.EcodeOrga->text().toStdString()), Vues("anne", "L08"));
  // each login went with its own identifiant
  std::vector<std::string> identifiants;
  for (const auto& r : serveur.Requetes())
    if (r.chemin.find("info_user") != std::string::npos) identifiants.push_back(r.parametres);
  ASSERT_EQ(identifiants.size(), 4u);
  for (size_t i = 0; i < identifiants.size(); ++i)
    EXPECT_NE(identifiants[i].find(i % 2 == 0 ? "anne" : "club75"), std::string::npos) << identifiants[i];
  talvo::test::ClasseurRelu lu(c.racine.path(), fichier);
  ASSERT_TRUE(lu.lu);
  ChargerFeuille(lu.d, 1);
  EXPECT_EQ(lu.d.FeuilleCourante.DATERENCONTRE, "15/12/2025");
}

// Logins written in clear become the digest at start-up; Ctrl+F12 then opens the menu, whose
// identifier check opens the identifier copy and whose team entry has the run's network state.
TEST_F(RouteCorrections, MenuAdministrationDerriereSesIdentifiants) {
  {
    talvo::IniFile ini(talvo::CheminReglages(c.racine.path()));
    ini.WriteString("ADMINISTRATION", "logins", "admin, second");
    ini.WriteString("ADMINISTRATION", "motDePasse", "Secret");
  }
  ASSERT_NO_FATAL_FAILURE(Demarrer());
  const talvo::IniFile ini(talvo::CheminReglages(c.racine.path()));
  EXPECT_FALSE(ini.ValueExists("ADMINISTRATION", "motDePasse"));
  EXPECT_EQ(Octets(talvo::CheminReglages(c.racine.path())).find("Secret"), std::string::npos);
  talvo::FichierReglages reglages(c.racine.path());
  EXPECT_TRUE(IdentifiantsAdminValides(reglages, " SECOND ", "secret"));
  EXPECT_FALSE(IdentifiantsAdminValides(reglages, "admin", "autre"));

  // action 6, then action 3, then "sortie"
  int tour = 0;
  bool identifiants = false, reseauEquipe = false;
  std::function<void(TFidentificationAdmin&)> menu = [&](TFidentificationAdmin& f) {
    ++tour;
    if (tour == 3) {
      QTest::mouseClick(f.BTNabandonJoueurs, Qt::LeftButton);
      return;
    }
    Taper(f.Elogin, "admin");
    Taper(f.Emdp, "secret");
    f.actions.at(tour == 1 ? 6 : 3)->setChecked(true);
    if (tour == 1)
      Quand<TFmodificationID>([&](TFmodificationID& m) {
        identifiants = true;
        m.reject();
      });
    else
      Quand<TFsaisieJoueurs>([&](TFsaisieJoueurs& j) {
        reseauEquipe = &j.recherche.Reseau() == &w->Serveur().Reseau() &&
                       &j.recherche.Serveur() == &w->Serveur().Client();
        QTest::mouseClick(j.BTNabandonJoueurs, Qt::LeftButton);
      });
    Quand<TFidentificationAdmin>(menu);
    QTest::mouseClick(f.BTNenvoyer, Qt::LeftButton);
  };
  Quand<TFidentificationAdmin>(menu);
  ASSERT_TRUE(w->Executer("MenuAdministration"));
  EXPECT_EQ(tour, 3);
  EXPECT_TRUE(identifiants);
  EXPECT_TRUE(reseauEquipe);
}

// Shown again after each action, the administration window is where it was, also where the user
// moved it: a click aimed at "sortie" lands on "sortie", never on a choice of the window re-centred.
TEST_F(RouteCorrections, LAdministrationRevientOuElleEtait) {
  {
    talvo::IniFile ini(talvo::CheminReglages(c.racine.path()));
    ini.WriteString("ADMINISTRATION", "logins", "admin");
    ini.WriteString("ADMINISTRATION", "motDePasse", "secret");
  }
  ASSERT_NO_FATAL_FAILURE(Demarrer());
  std::vector<QPoint> montree, laissee;  // at each showing, and as it was left
  std::function<void(TFidentificationAdmin&)> menu = [&](TFidentificationAdmin& f) {
    montree.push_back(f.geometry().topLeft());
    if (montree.size() == 2) {
      // the user drags it aside, as a window manager moves it (on X, once the server says so)
      const QPoint avant = f.geometry().topLeft();
      f.windowHandle()->setPosition(f.windowHandle()->position() + QPoint(-150, 90));
      EXPECT_TRUE(QTest::qWaitFor([&] { return f.geometry().topLeft() != avant; }, 5000));
    }
    laissee.push_back(f.geometry().topLeft());
    if (montree.size() == 3) {
      QTest::mouseClick(f.BTNabandonJoueurs, Qt::LeftButton);
      return;
    }
    Taper(f.Elogin, "admin");
    Taper(f.Emdp, "secret");
    f.actions.at(6)->setChecked(true);
    Quand<TFmodificationID>([](TFmodificationID& m) { m.reject(); });
    Quand<TFidentificationAdmin>(menu);
    QTest::mouseClick(f.BTNenvoyer, Qt::LeftButton);
  };
  Quand<TFidentificationAdmin>(menu);
  ASSERT_TRUE(w->Executer("MenuAdministration"));
  ASSERT_EQ(montree.size(), 3u);
  EXPECT_NE(laissee[1], montree[1]);  // moved
  EXPECT_EQ(montree[1], laissee[0]);
  EXPECT_EQ(montree[2], laissee[1]);
}

// The administration login asks its password at every showing: a wrong, an empty one and an
// unknown login are told and the window stays for another try; after an accepted one, Ctrl+F12
// and Ctrl+F11 opened again do not let a bare "envoyer" in. Action 7 turns the sheet to its back.
TEST_F(RouteCorrections, LAdministrationDemandeSonMotDePasseAChaqueFois) {
  {
    talvo::IniFile ini(talvo::CheminReglages(c.racine.path()));
    ini.WriteString("ADMINISTRATION", "logins", "admin");
    ini.WriteString("ADMINISTRATION", "motDePasse", "secret");
  }
  ASSERT_NO_FATAL_FAILURE(Demarrer());
  ASSERT_FALSE(w->VersoAffiche());
  const std::string refus = "Login ou mot de passe incorrect.";
  struct Essai {
    const char *login, *mdp;
  } essais[] = {{"admin", "faux"}, {"admin", ""}, {"inconnu", "secret"}};
  int tour = 0, refus_vus = 0;
  bool ouverte = true, videAuRetour = false, verso = false, arbitres = false;
  std::function<void(TFidentificationAdmin&)> menu = [&](TFidentificationAdmin& f) {
    ++tour;
    if (tour == 1) {
      for (const Essai& e : essais) {
        const size_t avant = c.messages.shown.size();
        Taper(f.Elogin, e.login);
        Taper(f.Emdp, e.mdp);
        f.actions.at(8)->setChecked(true);
        QTest::mouseClick(f.BTNenvoyer, Qt::LeftButton);
        ouverte = ouverte && f.isVisible();
        refus_vus += c.messages.shown.size() == avant + 1 && c.messages.shown.back().text == refus;
      }
      Taper(f.Elogin, "admin");
      Taper(f.Emdp, "secret");
      f.actions.at(7)->setChecked(true);
      Quand<TFarbitrageAdmin>([&](TFarbitrageAdmin& a) {
        arbitres = true;
        QTest::mouseClick(a.BTNfermer, Qt::LeftButton);
      });
      Quand<TFidentificationAdmin>(menu);
      QTest::mouseClick(f.BTNenvoyer, Qt::LeftButton);
      return;
    }
    // shown again after the action: the password is to be typed again
    verso = w->VersoAffiche();
    videAuRetour = f.Emdp->text().isEmpty();
    const size_t avant = c.messages.shown.size();
    QTest::mouseClick(f.BTNenvoyer, Qt::LeftButton);
    ouverte = ouverte && f.isVisible();
    refus_vus += c.messages.shown.size() == avant + 1 && c.messages.shown.back().text == refus;
    QTest::mouseClick(f.BTNabandonJoueurs, Qt::LeftButton);
  };
  Quand<TFidentificationAdmin>(menu);
  QTest::keyClick(w.get(), Qt::Key_F12, Qt::ControlModifier);
  EXPECT_EQ(tour, 2);
  EXPECT_TRUE(arbitres);
  EXPECT_TRUE(verso);
  EXPECT_TRUE(ouverte);
  EXPECT_TRUE(videAuRetour);
  EXPECT_EQ(refus_vus, 4);

  // Ctrl+F11 after that login: the password box is empty and a bare "envoyer" opens nothing
  bool vide = false, visionneuse = false;
  Quand<TFidentificationAdmin>([&](TFidentificationAdmin& f) {
    vide = f.Emdp->text().isEmpty();
    QTest::mouseClick(f.BTNenvoyer, Qt::LeftButton);
    ouverte = f.isVisible();
    QTest::mouseClick(f.BTNabandonJoueurs, Qt::LeftButton);
  });
  QTimer veille;  // the viewer, were it opened, is noted and closed
  QObject::connect(&veille, &QTimer::timeout, [&] {
    if (auto* t = qobject_cast<TFtest*>(QApplication::activeModalWidget())) {
      visionneuse = true;
      t->done(0);
    }
  });
  veille.start(20);
  c.messages.shown.clear();
  QTest::keyClick(w.get(), Qt::Key_F11, Qt::ControlModifier);
  veille.stop();
  EXPECT_TRUE(vide);
  EXPECT_TRUE(ouverte);
  EXPECT_FALSE(visionneuse);
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].text, refus);
}
