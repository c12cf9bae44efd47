// A tournament table whose sheets are linked to the central server's matches through the main
// window ("Transformer des rencontres hors ZUNO en rencontres ZUNO"), against the stand-in server:
// "Mise à jour du tableau" then moves on the winner each sheet gives, as the table file read back
// shows, and the upload of those sheets keeps each team's results under its server team id.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <filesystem>
#include <map>

#include "brackets/tableau_fixture.h"
#include "core/fichiers_annexes.h"
#include "core/reglages.h"
#include "envoi_resultats.h"
#include "fenetre_fixture.h"
#include "fenetre_modale.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "platform/atomic_file.h"
#include "platform/ini.h"
#include "platform/secret_store.h"
#include "server/ui/TFupgradeZuno.h"
#include "support/glisser_liaison.h"
#include "support/servers.h"

namespace fs = std::filesystem;

namespace {

using namespace talvo::test;

struct Reseau : talvo::EtatReseau {
  bool ConnexionInternet() const override { return true; }
};

// A server match of a game's sheet: its receiving and visiting teams' ids and club numbers.
struct MatchServeur {
  int id;
  int idR, idD;
  std::string clubR, clubD;
};

std::string CoteRencontre(int idequipe, const std::string& club) {
  return "<e><idequipe>" + std::to_string(idequipe) + "</idequipe><club>" + club +
         "</club><clubentente></clubentente></e>";
}
std::string CoteListe(const char* balise, const char* libelle, int idequipe, const std::string& club) {
  return std::string("<") + balise + "><libelle>" + libelle + "</libelle><club>" + club +
         "</club><clubentente></clubentente><idequipe>" + std::to_string(idequipe) + "</idequipe></" +
         balise + ">";
}

struct TableauServeur : TableauFixture {
  UnEcran ecrans;
  ServeurCentral serveur;
  Reseau reseau;
  std::unique_ptr<talvo::CoffreSecretsFichier> coffre;
  std::unique_ptr<TFprincipale> w;

  void SetUp() override {
    ASSERT_TRUE(serveur.Pret()) << serveur.Erreur();
    NommerServeurCentral(c.racine.path(), serveur.Adresse(), serveur.CertificatCA());
    talvo::IniFile ini(talvo::CheminReglages(c.racine.path()));
    ini.WriteString("SERVEUR_ZUNO", "cleApplication", serveur.Cle());
    ini.WriteString("SERVEUR_ZUNO", "cleBrouillage", "brouillage");
    coffre = std::make_unique<talvo::CoffreSecretsFichier>(c.racine / "TALVOconfig" / "secrets.kcfg");
    serveur.Repondre("/mobile/pxml/xml_organisme.php", "");
    serveur.Repondre("/mobile/pxml/xml_club_detail.php", "<l/>");
  }

  // The matches in the club lists and their info_rencontre answers (linking and certificate).
  void Publier(const std::vector<MatchServeur>& matches) {
    std::map<std::string, std::string> listes;
    for (const MatchServeur& m : matches) {
      listes[m.clubR] +=
          "<r><identification><idrencontre>" + std::to_string(m.id) +
          "</idrencontre><date>05/12/2025</date><iddivision>70</iddivision><idpoule>44</idpoule>"
          "<idorga>1500</idorga></identification>" +
          CoteListe("equipeRecevant", "R 1", m.idR, m.clubR) +
          CoteListe("equipeDeplace", "D 1", m.idD, m.clubD) + "</r>";
      serveur.Repondre("/sportif/apirencontre/info_rencontre.php#idrencontre=" + std::to_string(m.id),
                       "<r><m><idcontrole>CTRL" + std::to_string(m.id) +
                           "ABCDEFGHIJ</idcontrole><idorga>1500</idorga><division>R1</division><poule>Poule 2"
                           "</poule><journee>4</journee><tour>1</tour></m>" +
                           CoteRencontre(m.idR, m.clubR) + CoteRencontre(m.idD, m.clubD) + "</r>");
    }
    for (const auto& [club, l] : listes)
      serveur.Repondre("/sportif/apirencontre/info_rencontres.php#club=" + club, "<l>" + l + "</l>");
  }

  // The row of a table game in the table file read back.
  int Lu(const char* code, const char* champ) {
    Classeur relu;
    CreerTablesConfiguration(relu.d);
    if (!ChargerTablesDuTableau(relu.d, c.racine / "TALVOtableaux/coupe.ktab")) return -998;
    const int r = relu.d.CDStableauParties.FindRow("NOM_PARTIE", Value{std::string(code)});
    return r < 0 ? -999 : EntierDe(relu.d.CDStableauParties.Get(r, champ));
  }
};

// Game 1_2's sheet linked to match 7301, whose receiving team is the game's R team (side A); game
// 3_4's to match 7302, whose receiving team is the game's D team (side X, the tick moved there).
// 1_2 is won on side X, 3_4 on side A.
TEST_F(TableauServeur, FeuillesDuTableauLieesAuServeurPuisMiseAJourEtEnvoi) {
  Parametrer(1);
  Equipes(4);
  ASSERT_NO_FATAL_FAILURE(Lancer());
  const fs::path classeur = d.CheminClasseur;
  const int r12 = Champ("1_2", "ID_EQUIPE_R"), d12 = Champ("1_2", "ID_EQUIPE_D");
  const int r34 = Champ("3_4", "ID_EQUIPE_R"), d34 = Champ("3_4", "ID_EQUIPE_D");
  const int F12 = Feuille("1_2"), F34 = Feuille("3_4");
  ASSERT_GT(F12, 0);
  ASSERT_GT(F34, 0);
  auto fiche = [&](int id) { return LireFicheEquipeTableau(d, id); };
  std::map<int, typeFicheEquipeTableau> equipes;
  for (int id : {r12, d12, r34, d34}) equipes[id] = fiche(id);
  Publier({{7301, 701, 702, equipes[r12].NUMERO_CLUB, equipes[d12].NUMERO_CLUB},
           {7302, 703, 704, equipes[d34].NUMERO_CLUB, equipes[r34].NUMERO_CLUB}});
  ASSERT_TRUE(EnregistrerClasseur(d, 0));

  d.CheminClasseur.clear();
  for (talvo::Table* t : {&d.CDStableauParam, &d.CDStableauEquipes, &d.CDStableauParties})
    *t = talvo::Table{};
  ASSERT_NO_FATAL_FAILURE(DemarrerFenetre(d, ecrans, classeur, w, {}, Sources{reseau, *coffre}));
  RetirerAvertissementBases(c.messages);
  for (const char* code : {"L01", "D75"})  // the clubs' organisms: their numbers are valid
    d.CDSorganismes.AppendRow(
        {Value(std::string(code)), Value(std::string("O")), Value(int32_t(1)), Value(std::string(code))});

  // the linking window: both receiving clubs searched, each tab dropped on its match
  auto onglet = [&](int F) {
    for (int n = 1; n <= w->Bande().Nombre(); ++n)
      if (IdFeuilleOnglet(d, n) == F) return n - 1;
    return -1;
  };
  bool lie = false;
  Quand<TFupgradeZuno>([&](TFupgradeZuno& f) {
    for (const std::string& club : {equipes[r12].NUMERO_CLUB, equipes[d34].NUMERO_CLUB}) {
      f.EnumeroClub->setText(QString::fromStdString(club));
      f.BTNlancerRecherche->click();
    }
    auto ligne = [&](int id) {
      for (int r = 0; r < f.grille->rowCount(); ++r)
        if (f.grille->item(r, 2)->text().toInt() == id) return r;
      return -1;
    };
    if (f.grille->rowCount() == 2 && ligne(7301) >= 0 && ligne(7302) >= 0) {
      Deposer(f.grilleOnglets, onglet(F12), f.grille, ligne(7301));
      Deposer(f.grilleOnglets, onglet(F34), f.grille, ligne(7302));
      lie = true;
    }
    f.BTNlancerZUNO->click();
  });
  ASSERT_TRUE(w->Executer("ransformeruneRencontrehorsZUNOenrencontreZUNO1Click"));
  ASSERT_TRUE(lie);
  ASSERT_FALSE(c.messages.Contient("attention"));
  struct Liee {
    int F, rencontre, equipe1, equipe2;
    const char* coche;
  };
  // each side keeps its own team's server id: on 7302 side A holds the visiting 704
  for (const Liee& l : {Liee{F12, 7301, 701, 702, "A"}, Liee{F34, 7302, 704, 703, "X"}}) {
    typeFeuille f;
    ASSERT_TRUE(LireFeuille(d, l.F, f));
    EXPECT_EQ(f.IDrencontre, l.rencontre);
    EXPECT_EQ(f.IDequipe1, l.equipe1);
    EXPECT_EQ(f.IDequipe2, l.equipe2);
    EXPECT_EQ(f.LETTRECLUBRECEVANT, l.coche);
  }
  // the table file: each game keeps its sheet by the server's ids, nothing else changed
  EXPECT_EQ(Lu("1_2", "ID_RENCONTRE_ZUNO"), 7301);
  EXPECT_EQ(Lu("1_2", "ID_EQUIPE_R_ZUNO"), 701);
  EXPECT_EQ(Lu("1_2", "ID_EQUIPE_D_ZUNO"), 702);
  EXPECT_EQ(Lu("3_4", "ID_RENCONTRE_ZUNO"), 7302);
  EXPECT_EQ(Lu("3_4", "ID_EQUIPE_R_ZUNO"), 704);  // the game's R team, on side A
  EXPECT_EQ(Lu("3_4", "ID_EQUIPE_D_ZUNO"), 703);
  EXPECT_EQ(Lu("1_2", "ID_EQUIPE_R"), r12);
  EXPECT_EQ(Lu("3_4", "ID_EQUIPE_D"), d34);
  EXPECT_EQ(Lu("1_2", "ETAT_PARTIE"), 1);

  // both games played, then "Mise à jour du tableau"
  ASSERT_NO_FATAL_FAILURE(JouerFeuille(F12, false));
  ASSERT_NO_FATAL_FAILURE(JouerFeuille(F34, true));
  ASSERT_TRUE(EnregistrerClasseur(d, 0));
  c.messages.shown.clear();
  ASSERT_TRUE(w->Executer("BTNmajTableauClick"));
  EXPECT_FALSE(c.messages.Contient("Parties ")) << c.messages.shown.back().text;
  EXPECT_EQ(Lu("1_2", "ETAT_PARTIE"), 2);
  EXPECT_EQ(Lu("1_2", "ID_VAINQUEUR"), d12);
  EXPECT_EQ(Lu("1_2", "ID_PERDANT"), r12);
  EXPECT_EQ(Lu("3_4", "ETAT_PARTIE"), 2);
  EXPECT_EQ(Lu("3_4", "ID_VAINQUEUR"), r34);
  EXPECT_EQ(Lu("3_4", "ID_PERDANT"), d34);
  // round 2: the winners meet in 1_4, the losers in 2_3, each on a new sheet
  EXPECT_EQ(Lu("1_4", "ID_EQUIPE_R"), d12);
  EXPECT_EQ(Lu("1_4", "ID_EQUIPE_D"), r34);
  EXPECT_EQ(Lu("2_3", "ID_EQUIPE_R"), r12);
  EXPECT_EQ(Lu("2_3", "ID_EQUIPE_D"), d34);
  EXPECT_EQ(Lu("1_4", "ETAT_PARTIE"), 1);
  EXPECT_EQ(NombreFeuilles(d), 4);

  // the two linked sheets locked and uploaded
  for (int F : {F12, F34}) {
    ChargerFeuille(d, F);
    d.FeuilleCourante.VERROU = 1;
    d.FeuilleCourante.DATERENCONTRE = "09/12/2025";
    EnregistrerFeuille(d, F);
  }
  ASSERT_TRUE(EnregistrerClasseur(d, 0));
  serveur.Repondre("/sportif/apirencontre/traitement_rencontre.php",
                   "<rencontre><traitement>1</traitement></rencontre>");
  serveur.Repondre("/sportif/apirencontre/file_upload.php",
                   "<rencontre><traitement>1</traitement></rencontre>");
  std::vector<int> envoyees;
  RepondreEnvoi(*w->findChild<CommandesResultats*>(), [&](TFselectionResultatsAremonter& s) {
    for (int l = 0; l < static_cast<int>(s.lignes.size()); ++l)
      if (s.lignes[static_cast<size_t>(l)].idRencontre > 0) {
        envoyees.push_back(s.lignes[static_cast<size_t>(l)].idRencontre);
        s.grilleDblClick(l);
      }
    s.BTNexportClick();
  });
  w->Executer("BTNzunoClick");
  std::sort(envoyees.begin(), envoyees.end());
  EXPECT_EQ(envoyees, (std::vector<int>{7301, 7302}));
  auto gardee = [&](int id, const char* score) {
    const typeFicheEquipeTableau& e = equipes[id];
    return std::string(": ") + score + " " + e.CAPITAINE + " [" + e.JOUEUR[0] + " " + e.JOUEUR[1] + "]\n";
  };
  // 7301: its receiving team (701) is the game's R team, beaten 0 - 4
  EXPECT_EQ(serveur.GardeesEnTexte(7301), "701" + gardee(r12, "0") + "702" + gardee(d12, "4"));
  // 7302: its receiving team (703) is the game's D team, on side X, beaten 0 - 4
  EXPECT_EQ(serveur.GardeesEnTexte(7302), "703" + gardee(d34, "0") + "704" + gardee(r34, "4"));
}

}  // namespace
