// The results commands of the main window: their refusals in order (with those of the server
// binders and of the linking), the results request written to a text file, and the upload of a
// locked server sheet against the stand-in server down to the read-back grid, and what the server
// keeps of each team before and after the organiser's swap of the receiving team.
#include "mainwindow/ui/commandes_resultats.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>

#include "core/feuille_courante.h"
#include "core/reglages.h"
#include "editions/ui/TFeditions.h"
#include "editions/ui/TFmessagerie.h"
#include "entry/ui/TFcorrections.h"
#include "envoi_resultats.h"
#include "fenetre_fixture.h"
#include "fenetre_modale.h"
#include "mainwindow/ui/commandes_impression.h"
#include "mainwindow/ui/services_application.h"
#include "platform/atomic_file.h"
#include "platform/ini.h"
#include "platform/secret_store.h"
#include "server/services_serveur.h"
#include "server/ui/TFchoixEpreuveDivision.h"
#include "server/ui/TFidentification.h"
#include "server/ui/TFidentificationZudorud.h"
#include "server/ui/TFrecuperationIdentifiants.h"
#include "server/ui/TFrecuperationResultats.h"
#include "server/ui/TFselectionResultatsAremonter.h"
#include "server/ui/TFverificationExportResultats.h"
#include "support/classeur_relu.h"
#include "support/feuille_builder.h"
#include "support/servers.h"
#include "support/services_central.h"

namespace fs = std::filesystem;
using talvo::cp;

namespace {

class Reseau : public talvo::EtatReseau {
 public:
  bool en = true;
  bool ConnexionInternet() const override { return en; }
};

struct CommandesResultatsTest : ::testing::Test {
  talvo::test::Classeur c;
  talvo::test::UnEcran ecrans;
  talvo::test::ServeurCentral serveur;
  Reseau reseau;
  std::unique_ptr<talvo::CoffreSecretsFichier> coffre;
  std::unique_ptr<TFprincipale> w;
  fs::path fichier;
  std::string emailJA;     // the sheet's referee address
  std::string certificat;  // the certificate answer, when not the default one
  // what the user does in the upload grid (default: the first row ticked, then "Exporter")
  std::function<void(TFselectionResultatsAremonter&)> selection;

  void SetUp() override {
    ASSERT_TRUE(serveur.Pret()) << serveur.Erreur();
    fs::create_directories(c.racine / "TALVOconfig");
    talvo::IniFile ini(talvo::CheminReglages(c.racine.path()));
    ini.WriteString("SERVEUR_ZUNO", "adresse", serveur.Adresse());
    ini.WriteString("SERVEUR_ZUNO", "idApplication", "TA001");
    ini.WriteString("SERVEUR_ZUNO", "fichierCA", serveur.CertificatCA().string());
    ini.WriteString("SERVEUR_ZUNO", "cleApplication", serveur.Cle());
    ini.WriteString("SERVEUR_ZUNO", "cleBrouillage", "brouillage");
    coffre = std::make_unique<talvo::CoffreSecretsFichier>(c.racine / "TALVOconfig" / "secrets.kcfg");
  }

  // feuilles: the locked sheets of match 777, "Poule A", "Poule B"...; with two, sheet 1 won 3 - 1
  // and sheet 2 lost 1 - 3, each side's captain its first player.
  void Demarrer(bool classeur, int feuilles = 1) {
    const talvo::test::Sources sources{reseau, *coffre};
    if (!classeur) {
      ASSERT_NO_FATAL_FAILURE(talvo::test::DemarrerFenetre(c.d, ecrans, {}, w, {}, sources));
      return;
    }
    for (int F = 1; F <= feuilles; ++F) {
      talvo::test::FeuilleBuilder(c.d).Feuille(F, 205).Joueurs(0).Joueurs(1);
      typeFeuille& f = c.d.FeuilleCourante;
      f.ONGLET = std::string("Poule ") + static_cast<char>('A' + F - 1);
      f.IDrencontre = 777;
      f.IDequipe1 = 5001;
      f.IDequipe2 = 5002;
      f.IDdivision = 41;
      f.IDpoule = "612";
      f.VERROU = 1;
      f.VERSION = "1.0.0.0";
      f.DATERENCONTRE = "09/12/2025";
      f.EMAILJA = emailJA;
      EnregistrerFeuille(c.d, F);
      if (feuilles == 1) break;
      for (int s = 0; s < 2; ++s) {
        typeEquipe e = LireEquipe(c.d, CleEquipe(F, s));
        e.NUMEROLICENCECAPITAINE = talvo::test::JoueurExemple(F, s, 1).NUMEROLICENCE;
        e.TOTALPOINTS = (s == 0) == (F == 1) ? 3 : 1;
        EcrireEquipe(c.d, e, CleEquipe(F, s));
      }
    }
    ASSERT_NO_FATAL_FAILURE(talvo::test::OuvrirFenetreSur(c.d, "poule.zvq", ecrans, fichier, w, {}, sources));
    talvo::test::RetirerAvertissementBases(c.messages);
  }

  // The server's answers of an upload and its read-back, and the upload's windows answered as a
  // user does (the grid of the read-back kept in cellules).
  // essais: how many times the row is ticked and "Exporter" pressed in the one selection window.
  void PreparerEnvoi(std::vector<std::string>& cellules, int essais = 1) {
    serveur.Repondre("/sportif/apirencontre/info_rencontre.php",
                     certificat.empty()
                         ? "<rencontre><match><idcontrole>CERT0123456789</idcontrole></match><recevant><club>"
                           "01750001</club></recevant><visiteur><club>01750002</club></visiteur></rencontre>"
                         : certificat);
    serveur.Repondre("/sportif/apirencontre/traitement_rencontre.php",
                     "<rencontre><traitement>1</traitement></rencontre>");
    serveur.Repondre("/sportif/apirencontre/file_upload.php",
                     "<rencontre><traitement>1</traitement></rencontre>");
    serveur.Repondre("/mobile/pxml/xml_result_equ.php",
                     "<l><r><libelle>tour 1 du 9/12/2025</libelle><lien>renc_id=777</lien></r></l>");
    serveur.Repondre(
        "/mobile/pxml/xml_chp_renc.php",
        "<rencontre><resultat><equa>PPC 1</equa><resa>2</resa><resb>1</resb><equb>ASL 1</equb></resultat>"
        "</rencontre>");
    talvo::test::RepondreEnvoi(
        Famille(),
        [this, essais](TFselectionResultatsAremonter& s) {
          if (selection) {
            selection(s);
          } else {
            for (int i = 0; i < essais; ++i) {
              s.grilleDblClick(0);
              s.BTNexportClick();
            }
          }
        },
        [&cellules](TFverificationExportResultats& v) {
          v.BTNrencontreClick();
          if (v.verification.grille.size() > 1) cellules = v.verification.grille[1];
        });
  }

  // The locked sheet of organism L08 opened, the organism login typed in when it is asked.
  void DemarrerOrganisateur() {
    ASSERT_NO_FATAL_FAILURE(Demarrer(true));
    c.d.FeuilleCourante.ORGANISME = "L08";
    EnregistrerFeuille(c.d, 1);
    serveur.Repondre("/sportif/apirencontre/info_user.php",
                     "<user><verification>1</verification><domaine>L08</domaine><nom>Martin</nom>"
                     "<prenom>Anne</prenom></user>");
    talvo::test::Quand<TFidentificationZudorud>([](TFidentificationZudorud& f) {
      QTest::keyClicks(f.Elogin, "anne");
      QTest::keyClicks(f.Epassword, "secret");
      QTest::keyClicks(f.EcodeOrga, "L08");
      QTest::mouseClick(f.BTNidentification, Qt::LeftButton);
    });
  }

  CommandesResultats& Famille() { return *w->findChild<CommandesResultats*>(); }

  // What the server keeps of a match, one line per team id: score, captain, [line-up].
  std::string Gardees(int idRencontre) const { return serveur.GardeesEnTexte(idRencontre); }

  std::vector<std::string> Textes() {
    std::vector<std::string> t;
    for (const auto& m : c.messages.shown) t.push_back(m.text);
    c.messages.shown.clear();
    return t;
  }
};

}  // namespace

TEST_F(CommandesResultatsTest, RefusDansLOrdre) {
  // a connection once seen is kept for the run: the cases without it come first
  reseau.en = false;
  ASSERT_NO_FATAL_FAILURE(Demarrer(false));
  const std::string web = cp("Vous n'êtes pas connecté au Web.\rAbandon\r");
  const std::string aucune = cp("Aucune feuille chargée.\rAbandon\r");
  struct Cas {
    const char* commande;
    bool internet;
    std::string message;
  };
  const std::vector<Cas> cas = {
      {"ConstruireClasseurZunoClub", false, cp("Vous n'êtes pas connecté au web\rabandon")},
      {"ConstruireClasseurZunoPoule", false, cp("Vous n'êtes pas connecté au web\rabandon")},
      {"ransformeruneRencontrehorsZUNOenrencontreZUNO1Click", false, web},
      {"ExporterResultatsClick", false, web},
      {"verificationExportResultatsClick", false, aucune},
      {"recuperationResultatsEtPDF", false, web},
      {"identifiantsRencontresClick", false, web},
      {"Identifiantsdesquipesdunclub1Click", false, web},
      {"ExporterResultatsClick", true, aucune},
      {"BTNzunoClick", true, aucune},
  };
  for (const Cas& k : cas) {
    reseau.en = k.internet;
    ASSERT_TRUE(w->Executer(k.commande)) << k.commande;
    EXPECT_EQ(Textes(), (std::vector<std::string>{k.message})) << k.commande;
  }
  EXPECT_TRUE(serveur.Requetes().empty());
}

TEST_F(CommandesResultatsTest, VerificationRefuseLaFeuilleHorsServeur) {
  reseau.en = false;
  ASSERT_NO_FATAL_FAILURE(Demarrer(true));
  w->Executer("verificationExportResultatsClick");
  EXPECT_EQ(Textes(), (std::vector<std::string>{cp("Vous n'êtes pas connecté au Web.\rAbandon\r")}));
  reseau.en = true;
  c.d.FeuilleCourante.IDrencontre = 0;
  w->Executer("verificationExportResultatsClick");
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].kind, talvo::MsgKind::Error);
  EXPECT_EQ(Textes()[0],
            cp("l'identifiant de la rencontre est nul\rCette feuille n'a pas été préparée pour la "
               "remontée des résultats\rabandon"));
}

TEST_F(CommandesResultatsTest, RequeteDansUnFichierTexte) {
  ASSERT_NO_FATAL_FAILURE(Demarrer(true));
  c.messages.RepondreFichier(c.racine / "Export_Poule A.txt");
  w->Executer("EnregistrerExportResultats0");
  ASSERT_EQ(c.messages.fichiersDemandes.size(), 1u);
  EXPECT_EQ(c.messages.fichiersDemandes[0].nom, "Export_PouleA.txt");
  std::string t;
  ASSERT_TRUE(talvo::LireFichier(c.racine / "Export_Poule A_.txt", t));
  EXPECT_EQ(t.substr(0, 32), "idrencontre=777\r\nja=\r\ndaterencon");
  EXPECT_NE(t.find("\r\nidcontrole=****\r\n"), std::string::npos);
  EXPECT_NE(t.find("\r\nadminorga=0\r\n"), std::string::npos);
  EXPECT_EQ(Textes().back(), cp("terminé"));
}

// The request file with the login shows what the upload would send once the receiving team is
// checked with the certificate answer (team ids an earlier version kept crossed put back with their
// teams, the binder left as it is), or only why nothing would be sent; without the login it says
// that it was not checked.
TEST_F(CommandesResultatsTest, SimulationExportApresLeControleDuRecevant) {
  ASSERT_NO_FATAL_FAILURE(Demarrer(true));
  auto ecrire = [&](const char* commande) {
    std::vector<std::string> cellules;
    PreparerEnvoi(cellules);
    const fs::path f = c.racine / "Export_Poule A_.txt";
    fs::remove(f);
    c.messages.RepondreFichier(c.racine / "Export_Poule A.txt");
    w->Executer(commande);
    std::string t;
    EXPECT_TRUE(talvo::LireFichier(f, t));
    return t;
  };
  const std::string sansControle =
      cp("\r\n\r\nSimulation sans identification : l'équipe qui reçoit n'a pas été contrôlée avec ZUNO, ce "
         "n'est pas forcément ce que l'envoi des résultats enverrait.\r\n");
  std::string t = ecrire("EnregistrerExportResultats0");
  EXPECT_EQ(t.substr(0, 16), "idrencontre=777\r");
  ASSERT_GE(t.size(), sansControle.size());
  EXPECT_EQ(t.substr(t.size() - sansControle.size()), sansControle);

  // ids kept the other way round: the file sends each team under its own id, the binder unchanged
  c.d.FeuilleCourante.IDequipe1 = 5002;
  c.d.FeuilleCourante.IDequipe2 = 5001;
  EnregistrerFeuille(c.d, 1);
  certificat =
      "<rencontre><match><idcontrole>CERT0123456789</idcontrole></match><recevant><idequipe>5001</idequipe>"
      "<club>01750001</club></recevant><visiteur><idequipe>5002</idequipe><club>01750002</club></visiteur>"
      "</rencontre>";
  t = ecrire("EnregistrerExportResultats1");
  EXPECT_NE(t.find("\r\nidequipea=5001\r\nidequipex=5002\r\n"), std::string::npos) << t;
  EXPECT_NE(t.find("\r\nidcontrole=CERT0123456789\r\n"), std::string::npos) << t;
  EXPECT_EQ(t.find("Simulation"), std::string::npos) << t;
  EXPECT_EQ(c.d.FeuilleCourante.IDequipe1, 5002);

  // two teams of one club that the answer does not tell apart: only the reason
  c.d.EquipesCourantes[1].NUMEROCLUB = "01750001";
  c.d.EquipesCourantes[1].NUMEROEQUIPE = 2;
  EcrireEquipeCourante(c.d, CleEquipe(1, 1), 1);
  certificat =
      "<rencontre><match><idcontrole>CERT0123456789</idcontrole></match><recevant><club>01750001</club>"
      "</recevant><visiteur><club>01750001</club></visiteur></rencontre>";
  t = ecrire("EnregistrerExportResultats1");
  EXPECT_EQ(t.rfind(cp("L'envoi des résultats n'enverrait rien : TALVO ne peut pas savoir laquelle des deux "
                       "équipes de la feuille reçoit sur ZUNO"),
                    0),
            0u)
      << t;
  EXPECT_EQ(t.find("idrencontre="), std::string::npos) << t;
}

TEST_F(CommandesResultatsTest, EnvoiPuisRelectureDeLaRencontre) {
  ASSERT_NO_FATAL_FAILURE(Demarrer(true));
  std::vector<std::string> cellules;
  PreparerEnvoi(cellules);
  w->Executer("BTNzunoClick");
  EXPECT_EQ(cellules, (std::vector<std::string>{"PPC 1", "2", "1", "ASL 1", "T", ""}));
  int vertes = 0;
  for (const auto& m : c.messages.shown)
    if (m.style.background == 0x90EE90u) ++vertes;
  EXPECT_EQ(vertes, 3);
  EXPECT_TRUE(c.messages.Contient(cp("Terminé")));
  const auto req = serveur.Requetes();
  const auto pdf = std::find_if(req.begin(), req.end(), [](const auto& r) {
    return r.chemin == "/sportif/apirencontre/file_upload.php";
  });
  ASSERT_NE(pdf, req.end());
  EXPECT_EQ(pdf->fichier.substr(0, 5), "%PDF-");
  EXPECT_TRUE(fs::is_empty(c.racine / "TALVOzuno"));
}

// With a mail profile, the upload hands the sheet's results to the run's mail composer (tag 1),
// addressed to the referee.
TEST_F(CommandesResultatsTest, EnvoiOuvreLaMessagerieDuProgramme) {
  emailJA = "ja@ligue.fr";
  ASSERT_NO_FATAL_FAILURE(Demarrer(true));
  ASSERT_TRUE(talvo::test::EcrireProfilSmtp(c.d));
  std::vector<std::string> cellules;
  PreparerEnvoi(cellules);
  int tag = -1;
  QString sujet;
  QStringList destinataires, pieces;
  talvo::test::Quand<TFmessagerie>([&](TFmessagerie& m) {
    tag = m.Tag;
    sujet = m.textSubject->text();
    for (int i = 0; i < m.LBdestinataires->count(); ++i) destinataires << m.LBdestinataires->item(i)->text();
    for (int i = 0; i < m.LBfichiersJoints->count(); ++i) pieces << m.LBfichiersJoints->item(i)->text();
    m.BTNfermerClick();
  });
  w->Executer("BTNzunoClick");
  EXPECT_EQ(tag, 1);
  EXPECT_TRUE(sujet.startsWith("envoi rencontre ")) << sujet.toStdString();
  EXPECT_EQ(destinataires, QStringList{"ja@ligue.fr"});
  EXPECT_FALSE(pieces.isEmpty());
  EXPECT_EQ(&w->Services().Messagerie(), w->findChild<TFmessagerie*>());
}

TEST_F(CommandesResultatsTest, RecuperationDansLeDossierDeLaSaison) {
  ASSERT_NO_FATAL_FAILURE(Demarrer(false));
  talvo::ServicesServeur& s = w->Serveur();
  s.Connexion().OrganismeConnecte = true;
  s.Connexion().codeOrganisme = "D75";
  const std::string service = "/mobile/pxml/xml_result_equ.php";
  serveur.Repondre(service + "#D1=41", "<l><r><lien>phase=1&res</lien></r></l>");
  serveur.Repondre(service + "#action=poule",
                   "<l><p><libelle>Poule A</libelle><lien>cx_poule=11</lien></p></l>");
  serveur.Repondre(service + "#action=classement", "<l><e><clt>1</clt><equipe>PPC</equipe></e></l>");
  serveur.Repondre(
      service + "#cx_poule=11",
      "<l><m><libelle>tour 1 du 1/10/2025</libelle><equa>PPC</equa><equb>ASL</equb><lien>r=5</lien>"
      "</m></l>");
  CommandesResultats& r = Famille();
  int recuperations = 0;
  r.montrer = [&](QDialog& f) {
    if (auto* p = qobject_cast<TFchoixEpreuveDivision*>(&f)) {
      p->idEpreuve = 7;
      p->idDivision = 41;
      p->libelleEpreuve = "Championnat";
      p->libelleDivision = "R1";
      return 1;
    }
    if (auto* x = qobject_cast<TFrecuperationResultats*>(&f)) {
      ++recuperations;
      x->choisirTour = [] { return 1; };
      x->BTNrechercheEpreuveClick();
      return 1;
    }
    return f.exec();
  };
  c.messages.Repondre(talvo::MsgButton::Cancel);  // "3 - Fermer"
  w->Executer("recuperationResultatsEtPDF");
  EXPECT_EQ(recuperations, 1);
  ASSERT_FALSE(c.messages.shown.empty());
  EXPECT_EQ(c.messages.shown.back().style.buttonCaptions, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(fs::exists(c.racine / "TALVOorganisme" / "saison 2025_2026" / "D75" / "Championnat" /
                         "PHASE_1" / "R1" / "Poule_A" / "resultats_PHASE_1_R1_Poule_A.xlsx"));
}

TEST_F(CommandesResultatsTest, IdentifiantsImprimesParLApercu) {
  ASSERT_NO_FATAL_FAILURE(Demarrer(false));
  auto* impression = w->findChild<CommandesImpression*>();
  ASSERT_NE(impression, nullptr);
  int tag = 0;
  talvo::GrilleTextes imprimee;
  impression->montrerEditions = [&](TFeditions& e) {
    tag = e.Tag;
    imprimee = e.grilleIdentifiants;
  };
  Famille().montrer = [&](QDialog& f) {
    if (auto* id = qobject_cast<TFrecuperationIdentifiants*>(&f)) {
      id->show();
      id->grilleTextes.push_back(
          {"1", "PPC 1   -   ASL 1", "503", "R1", "5", "2", "01/08/2025", "PPC 1", "M", "25/08/01"});
      id->BTNimprimerClick();
      id->hide();
      return 0;
    }
    return f.exec();
  };
  w->Executer("identifiantsRencontresClick");
  EXPECT_EQ(tag, 7);
  ASSERT_EQ(imprimee.size(), 2u);
  EXPECT_EQ(imprimee[0][1], "Rencontre");
  EXPECT_EQ(imprimee[1].size(), 9u);  // the sort key stays on the screen
}

// The organiser corrects the date of the locked sheet after the organism login, then the sheet
// uploads with the corrected date.
TEST_F(CommandesResultatsTest, DateCorrigeeParLOrganisateurPuisEnvoi) {
  ASSERT_NO_FATAL_FAILURE(DemarrerOrganisateur());
  talvo::test::Quand<TFmodifDateRencontre>([](TFmodifDateRencontre& f) {
    f.champDateRencontre->setDate(QDate(2025, 12, 16));
    f.BTNsauvegarderRencontreClick();
  });
  ASSERT_TRUE(w->Executer("ModificationDateRencontreClick"));
  EXPECT_EQ(c.d.FeuilleCourante.DATELIVE, "MARTIN A");
  c.messages.shown.clear();
  std::vector<std::string> cellules;
  PreparerEnvoi(cellules);
  w->Executer("BTNzunoClick");
  EXPECT_TRUE(c.messages.Contient(cp("Terminé")));
  const auto req = serveur.Requetes();
  const auto resultats = std::find_if(req.begin(), req.end(), [](const auto& r) {
    return r.chemin == "/sportif/apirencontre/traitement_rencontre.php";
  });
  ASSERT_NE(resultats, req.end());
  EXPECT_NE(resultats->parametres.find("&daterencontre=16/12/2025&"), std::string::npos)
      << resultats->parametres;
}

// What the server keeps of each team, under its own team id, before and after the organiser's swap
// of the receiving team, for every kind of match (the certificate answer naming each side's team id,
// club and entente, with or without labels): the swap is told by a sentence true for the sheet, the
// next upload sends nothing, puts the tick back on the server's receiving team and asks to start
// again; ticked again in the same window, the sheet goes up and each team stays under its own id.
TEST_F(CommandesResultatsTest, InversionDUneFeuilleServeurPuisEnvoi) {
  ASSERT_NO_FATAL_FAILURE(DemarrerOrganisateur());
  struct Equipe {
    const char *club, *entente, *nom;
    int numero;
    const char* libelle;  // the server's label, nullptr: none in the answer
  };
  struct Cas {
    const char* nom;
    Equipe a, x;
    bool memeClub;  // the swap's sentence for two teams of one club
  };
  const char *E = "01750001", *V = "01750002", *C = "01750009";
  const Cas cas[] = {
      {"deux clubs", {E, "", "AS ÉTOILE", 1, nullptr}, {V, "", "C. GENÊTS", 1, nullptr}, false},
      {"deux équipes d'un club avec libellés",
       {E, "", "AS ÉTOILE", 2, "AS ÉTOILE 2"},
       {E, "", "AS ÉTOILE", 1, "AS ÉTOILE 1"},
       true},
      {"deux équipes d'un club sans libellé",
       {E, "", "AS ÉTOILE", 2, nullptr},
       {E, "", "AS ÉTOILE", 1, nullptr},
       true},
      {"entente contre sa propre équipe",
       {E, C, "ENT. ÉTOILE/CÔTE", 1, "ENT. ÉTOILE/CÔTE 2"},
       {E, "", "AS ÉTOILE", 2, "AS ÉTOILE 2"},
       false},
  };
  using Gardee = talvo::test::ServeurCentral::EquipeGardee;
  const std::map<int, Gardee> attendu = {
      {5001, {"3", "9001001", {"9001001", "9001002"}}},
      {5002, {"1", "9001101", {"9001101", "9001102"}}},
  };
  auto pareil = [](const std::map<int, Gardee>& g, const std::map<int, Gardee>& a) {
    if (g.size() != a.size()) return false;
    for (const auto& [id, e] : a) {
      const auto t = g.find(id);
      if (t == g.end() || t->second.score != e.score || t->second.capitaine != e.capitaine ||
          t->second.compo != e.compo)
        return false;
    }
    return true;
  };
  auto decrire = [](const std::map<int, Gardee>& g) {
    std::string t;
    for (const auto& [id, e] : g) {
      t += std::to_string(id) + ": " + e.score + " " + e.capitaine + " [";
      for (const auto& l : e.compo) t += l + " ";
      t += "]\n";
    }
    return t;
  };
  auto envoi = [&](int essais) {
    std::vector<std::string> cellules;
    PreparerEnvoi(cellules, essais);
    const size_t avant = serveur.Requetes().size();
    w->Executer("BTNzunoClick");
    const auto req = serveur.Requetes();
    return std::count_if(req.begin() + static_cast<long>(avant), req.end(), [](const auto& q) {
      return q.chemin == "/sportif/apirencontre/traitement_rencontre.php";
    });
  };
  const std::string remise =
      cp("Erreur coche club recevant lors de l'inversion des équipes.\rl'erreur va être corrigée "
         "automatiquement.\rRecommencez l'expédition\r");
  const std::string phraseClubs =
      cp("Le serveur ZUNO garde son propre club qui reçoit, et le prochain envoi des résultats remettra la "
         "coche sur ce club.");
  const std::string phraseMemeClub = cp(
      "Le serveur ZUNO garde sa propre équipe qui reçoit. Les deux équipes étant du même club, le prochain "
      "envoi des résultats remettra la coche sur celle que ZUNO fait recevoir, reconnue à son identifiant "
      "ZUNO et, s'il le faut, à son numéro dans la liste des équipes du club sur ZUNO ; s'il ne peut pas la "
      "reconnaître, il n'enverra rien et dira pourquoi.");
  const std::string pasDeCertificat = cp("Le certificat n'a pas été récupéré");
  auto cote = [](const char* balise, int id, const Equipe& e) {
    std::string t = std::string("<") + balise + "><idequipe>" + std::to_string(id) + "</idequipe><club>" +
                    e.club + "</club><clubentente>" + e.entente + "</clubentente>";
    if (e.libelle) t += "<libelle>" + cp(e.libelle) + "</libelle>";
    return t + "</" + balise + ">";
  };
  // the club's team list: 5001 its team 2, 5002 its team 1
  serveur.Repondre(
      "/mobile/pxml/xml_equipe.php#numclu=01750001",
      "<liste><equipe><idequipe>5001</idequipe><libequipe>AS ETOILE 2 - Phase 1</libequipe></equipe>"
      "<equipe><idequipe>5002</idequipe><libequipe>AS ETOILE 1 - Phase 1</libequipe></equipe></liste>");
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    for (int s = 0; s < 2; ++s) {
      const Equipe& q = s == 0 ? k.a : k.x;
      typeEquipe e = LireEquipe(c.d, CleEquipe(1, s));
      e.NUMEROCLUB = q.club;
      e.NUMEROENTENTE = q.entente;
      e.NOMCLUB = cp(q.nom);
      e.NUMEROEQUIPE = q.numero;
      e.NUMEROLICENCECAPITAINE = s == 0 ? "9001001" : "9001101";
      e.TOTALPOINTS = s == 0 ? 3 : 1;
      EcrireEquipe(c.d, e, CleEquipe(1, s));
    }
    ChargerFeuille(c.d, 1);
    ASSERT_EQ(c.d.FeuilleCourante.LETTRECLUBRECEVANT, "A");
    certificat = "<rencontre><match><idcontrole>CERT0123456789</idcontrole></match>" +
                 cote("recevant", 5001, k.a) + cote("visiteur", 5002, k.x) + "</rencontre>";

    // before the swap: each team under its own id
    EXPECT_EQ(envoi(1), 1);
    EXPECT_TRUE(pareil(serveur.Gardees(777), attendu)) << decrire(serveur.Gardees(777));

    talvo::test::Quand<TFinversionEquipes>(
        [](TFinversionEquipes& f) { QTest::mouseClick(f.BTNedition, Qt::LeftButton); });
    c.messages.shown.clear();
    ASSERT_TRUE(w->Executer("inversionEquipeQuiRecoitClick"));
    EXPECT_EQ(c.d.FeuilleCourante.LETTRECLUBRECEVANT, "X");
    EXPECT_TRUE(c.messages.Contient(cp("confirmez-vous la non conformité de l'équipe qui reçoit?")));
    EXPECT_TRUE(c.messages.Contient(k.memeClub ? phraseMemeClub : phraseClubs));
    c.messages.shown.clear();

    // the upload sends nothing the first time: the tick goes back to the server's receiving team,
    // saved; the row ticked again in the same window goes up, each team under its own id
    EXPECT_EQ(envoi(2), 1);
    EXPECT_TRUE(c.messages.Contient(remise));
    EXPECT_FALSE(c.messages.Contient(pasDeCertificat));
    EXPECT_TRUE(c.messages.Contient(cp("Terminé")));
    EXPECT_EQ(c.d.FeuilleCourante.LETTRECLUBRECEVANT, "A");
    {
      talvo::test::ClasseurRelu lu(c.racine.path(), fichier);
      ASSERT_TRUE(lu.lu);
      ChargerFeuille(lu.d, 1);
      EXPECT_EQ(lu.d.FeuilleCourante.LETTRECLUBRECEVANT, "A");
      EXPECT_EQ(lu.d.FeuilleCourante.IDequipe1, 5001);
      EXPECT_EQ(lu.d.FeuilleCourante.IDequipe2, 5002);
    }
    EXPECT_TRUE(pareil(serveur.Gardees(777), attendu)) << decrire(serveur.Gardees(777));
    c.messages.shown.clear();
  }
}

// A sheet of two teams of one club kept by an earlier version, the server team ids by receiving side
// (IDequipe1 the id of the receiving team, here team X), the certificate answer with no label:
// without the club's team list nothing is sent and a box says why, the server keeps nothing; with
// it, the sheet goes up at once, each team under its own id, the ids kept by side from then on.
TEST_F(CommandesResultatsTest, FeuilleAncienneDUnClubEnvoyeeSelonLaListeDesEquipes) {
  ASSERT_NO_FATAL_FAILURE(Demarrer(true));
  const char* E = "01750001";
  for (int s = 0; s < 2; ++s) {
    typeEquipe e = LireEquipe(c.d, CleEquipe(1, s));
    e.NUMEROCLUB = E;
    e.NUMEROENTENTE.clear();
    e.NOMCLUB = cp("AS ÉTOILE");
    e.NUMEROEQUIPE = s == 0 ? 1 : 2;
    e.NUMEROLICENCECAPITAINE = s == 0 ? "9001001" : "9001101";
    e.TOTALPOINTS = s == 0 ? 3 : 1;
    EcrireEquipe(c.d, e, CleEquipe(1, s));
  }
  ChargerFeuille(c.d, 1);
  c.d.FeuilleCourante.LETTRECLUBRECEVANT = "X";
  c.d.FeuilleCourante.IDequipe1 = 5001;  // team 2 of the club, the server's receiving team, on side X
  c.d.FeuilleCourante.IDequipe2 = 5002;
  EnregistrerFeuille(c.d, 1);
  ASSERT_TRUE(EnregistrerClasseur(c.d, 0));
  ChargerFeuille(c.d, 1);
  certificat =
      "<rencontre><match><idcontrole>CERT0123456789</idcontrole></match><recevant><idequipe>5001</idequipe>"
      "<club>01750001</club><clubentente></clubentente></recevant><visiteur><idequipe>5002</idequipe>"
      "<club>01750001</club><clubentente></clubentente></visiteur></rencontre>";
  const std::string liste = "/mobile/pxml/xml_equipe.php#numclu=01750001";
  auto envois = [&] {
    std::vector<std::string> cellules;
    PreparerEnvoi(cellules);
    const size_t avant = serveur.Requetes().size();
    w->Executer("BTNzunoClick");
    const auto req = serveur.Requetes();
    return std::count_if(req.begin() + static_cast<long>(avant), req.end(), [](const auto& q) {
      return q.chemin == "/sportif/apirencontre/traitement_rencontre.php";
    });
  };
  auto relu = [&] {
    talvo::test::ClasseurRelu lu(c.racine.path(), fichier);
    if (!lu.lu) return std::string("illisible");
    ChargerFeuille(lu.d, 1);
    return lu.d.FeuilleCourante.LETTRECLUBRECEVANT + " " + std::to_string(lu.d.FeuilleCourante.IDequipe1) +
           " " + std::to_string(lu.d.FeuilleCourante.IDequipe2);
  };

  serveur.Repondre(liste, "");
  c.messages.shown.clear();
  EXPECT_EQ(envois(), 0);
  EXPECT_TRUE(c.messages.Contient(
      cp("TALVO ne peut pas savoir laquelle des deux équipes de la feuille reçoit sur ZUNO")));
  EXPECT_TRUE(c.messages.Contient(cp("la liste des équipes du club sur ZUNO")));
  EXPECT_EQ(Gardees(777), "");
  EXPECT_EQ(relu(), "X 5001 5002");

  serveur.Repondre(
      liste,
      "<liste><equipe><idequipe>5001</idequipe><libequipe>AS ETOILE 2 - Phase 1</libequipe></equipe>"
      "<equipe><idequipe>5002</idequipe><libequipe>AS ETOILE 1 - Phase 1</libequipe></equipe></liste>");
  c.messages.shown.clear();
  EXPECT_EQ(envois(), 1);
  EXPECT_TRUE(c.messages.Contient(cp("Terminé")));
  EXPECT_EQ(Gardees(777), "5001: 1 9001101 [9001101 9001102]\n5002: 3 9001001 [9001001 9001002]\n");
  EXPECT_EQ(relu(), "X 5002 5001");
}

namespace {

// What a row of the upload grid shows in its "résultats" and "PDF" columns: the text, and whether
// the cell is green.
std::string Colonnes(const TFselectionResultatsAremonter& s, int ligne) {
  std::string t;
  for (int colonne : {14, 15}) {
    const QModelIndex i = s.grille->model()->index(ligne, colonne);
    const QColor fond = s.grille->model()->data(i, Qt::BackgroundRole).value<QColor>();
    t += (colonne == 14 ? "" : "|") + s.grille->model()->data(i, Qt::DisplayRole).toString().toStdString() +
         (fond == QColor::fromRgb(0x99CC66) ? "(vert)" : "");
  }
  return t;
}

}  // namespace

// Two locked sheets on one server match, both ticked: "Exporter" says it and asks which one goes,
// the server keeps the chosen sheet's result, and only that row shows green; "Aucune" sends nothing.
TEST_F(CommandesResultatsTest, DeuxFeuillesDUneRencontreUneSeuleRemontee) {
  ASSERT_NO_FATAL_FAILURE(Demarrer(true, 2));
  const std::string question =
      cp("La rencontre ZUNO n° 777 est celle de plusieurs feuilles.\rLe serveur ne garde que les derniers "
         "résultats reçus : une seule feuille peut être remontée.\r\r1 - Poule A\r2 - Poule B\r\rQuelle "
         "feuille remonter ? (Aucune : aucune de ces feuilles)");
  struct Cas {
    const char* bouton;   // the caption pressed
    int envois;           // results requests
    std::string gardees;  // what the server keeps, by team id
    std::vector<std::string> lignes;
  };
  const std::string feuille1 = "5001: 3 9001001 [9001001 9001002]\n5002: 1 9001101 [9001101 9001102]\n";
  const std::string feuille2 = "5001: 1 9002001 [9002001 9002002]\n5002: 3 9002101 [9002101 9002102]\n";
  const Cas cas[] = {
      {"2", 1, feuille2, {"|", "ok(vert)|ok(vert)"}},
      {"1", 1, feuille1, {"ok(vert)|ok(vert)", "|"}},
      {"Aucune", 0, "", {"|", "|"}},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.bouton);
    std::filesystem::remove_all(serveur.Travail() / "gardees");
    std::vector<std::string> cellules;
    PreparerEnvoi(cellules);
    std::vector<std::string> montre;
    std::vector<bool> cochees;
    selection = [&](TFselectionResultatsAremonter& s) {
      s.grilleDblClick(0);
      s.grilleDblClick(1);
      s.BTNexportClick();
      for (int r = 0; r < 2; ++r) {
        montre.push_back(Colonnes(s, r));
        cochees.push_back(s.lignes[static_cast<size_t>(r)].Selectionnee());
      }
    };
    std::vector<std::string> questions;
    c.messages.repondre = [&](const talvo::Message& m) {
      if (m.text.find(cp("plusieurs feuilles")) == std::string::npos) return m.buttons.front();
      questions.push_back(m.text);
      for (size_t b = 0; b < m.buttons.size(); ++b)
        if (m.style.buttonCaptions.at(b) == k.bouton) return m.buttons[b];
      return talvo::MsgButton::None;
    };
    const size_t avant = serveur.Requetes().size();
    // a fresh run each time: the earlier case's upload is not this one's
    w->Serveur().Connexion().Remontees.clear();
    w->Executer("BTNzunoClick");
    EXPECT_EQ(questions, std::vector<std::string>{question});
    const auto req = serveur.Requetes();
    EXPECT_EQ(std::count_if(
                  req.begin() + static_cast<long>(avant), req.end(),
                  [](const auto& q) { return q.chemin == "/sportif/apirencontre/traitement_rencontre.php"; }),
              k.envois);
    EXPECT_EQ(Gardees(777), k.gardees);
    EXPECT_EQ(montre, k.lignes);
    // the rows not sent are unticked
    EXPECT_EQ(cochees, (std::vector<bool>{*k.bouton == '1', *k.bouton == '2'}));
  }
}

// One sheet of the match sent, then the other ticked alone: the question names the sheet whose
// results the server holds, in the same window and in the next opening of the run; the one sent
// last is the only green row and the one the server keeps; the same sheet sent again asks nothing.
TEST_F(CommandesResultatsTest, RencontreDejaRemonteeParUneAutreFeuille) {
  ASSERT_NO_FATAL_FAILURE(Demarrer(true, 2));
  const std::string feuille1 = "5001: 3 9001001 [9001001 9001002]\n5002: 1 9001101 [9001101 9001102]\n";
  const std::string feuille2 = "5001: 1 9002001 [9002001 9002002]\n5002: 3 9002101 [9002101 9002102]\n";
  auto question = [](const char* avant, const char* cochee) {
    return cp("La rencontre ZUNO n° 777 est celle de plusieurs feuilles.\rSes résultats ont déjà été "
              "remontés par la feuille ") +
           avant +
           cp(".\rLe serveur ne garde que les derniers résultats reçus : une seule feuille peut être "
              "remontée.\r\r1 - ") +
           cochee + cp("\r\rQuelle feuille remonter ? (Aucune : aucune de ces feuilles)");
  };
  std::vector<std::string> questions;
  std::deque<std::string> boutons;  // the captions pressed, in order
  c.messages.repondre = [&](const talvo::Message& m) {
    if (m.text.find(cp("plusieurs feuilles")) == std::string::npos) return m.buttons.front();
    questions.push_back(m.text);
    const std::string b = boutons.empty() ? "" : boutons.front();
    if (!boutons.empty()) boutons.pop_front();
    for (size_t i = 0; i < m.buttons.size(); ++i)
      if (m.style.buttonCaptions.at(i) == b) return m.buttons[i];
    return talvo::MsgButton::None;
  };
  struct Etape {
    std::vector<int> doubleClics;  // the rows toggled before "Exporter"
    const char* bouton;            // the caption pressed ("": no question)
    std::string question, gardees;
    std::vector<std::string> lignes;
  };
  // two openings of the window: two exports in the first, two in the second
  const std::vector<std::vector<Etape>> ouvertures = {
      {{{0}, "", "", feuille1, {"ok(vert)|ok(vert)", "|"}},
       {{0, 1}, "1", question("Poule A", "Poule B"), feuille2, {"|", "ok(vert)|ok(vert)"}}},
      {{{1}, "", "", feuille2, {"|", "ok(vert)|ok(vert)"}},
       {{1, 0}, "Aucune", question("Poule B", "Poule A"), feuille2, {"|", "|"}}},
  };
  for (size_t o = 0; o < ouvertures.size(); ++o) {
    std::vector<std::string> cellules;
    PreparerEnvoi(cellules);
    selection = [&](TFselectionResultatsAremonter& s) {
      for (size_t e = 0; e < ouvertures[o].size(); ++e) {
        const Etape& k = ouvertures[o][e];
        SCOPED_TRACE(std::to_string(o) + "." + std::to_string(e));
        questions.clear();
        if (*k.bouton) boutons.push_back(k.bouton);
        for (int r : k.doubleClics) s.grilleDblClick(r);
        s.BTNexportClick();
        EXPECT_EQ(questions, *k.bouton ? std::vector<std::string>{k.question} : std::vector<std::string>{});
        EXPECT_EQ(Gardees(777), k.gardees);
        EXPECT_EQ((std::vector<std::string>{Colonnes(s, 0), Colonnes(s, 1)}), k.lignes);
      }
    };
    w->Executer("BTNzunoClick");
  }
  EXPECT_TRUE(boutons.empty());
}
