// The settings windows' roads to the stand-in central server: a club's teams for the default
// sheets, a club by name for the usual clubs ("erreur2" refused), and an organism's rule file
// fetched from the web site for the sheet configuration (a 404 locks nothing, leaves no file).
#include <gtest/gtest.h>

#include <filesystem>

#include "core/tables_classeur.h"
#include "mainwindow/clubs_usuels.h"
#include "mainwindow/config_feuille.h"
#include "mainwindow/feuilles_defaut.h"
#include "support/client_central.h"

namespace fs = std::filesystem;
using talvo::cp;
using talvo::Value;

namespace {

// Runs the settings code against canned server answers, with no window opened. Each test first
// registers its replies on `serveur`, then builds a request or download function from `client` and
// passes it in or calls it directly. Results are read from three places: the returned value, the
// tables in `c.d`, and the last message shown. Replies must be registered before the call that
// needs them, and one registered for a path with a "#" condition serves only the requests that
// match it.
struct ServeurReglages : talvo::test::ClientCentral {
  void SetUp() override {
    ClientCentral::SetUp();
    fs::create_directories(c.racine / "TALVOconfig");
  }
  // Gives an empty string when no message was shown, because back() on an empty list is undefined
  // behaviour.
  std::string Dernier() const {
    return c.messages.shown.empty() ? std::string() : c.messages.shown.back().text;
  }
};

TEST_F(ServeurReglages, ClubTeamsListedOnceCutBeforePhase) {
  serveur.Repondre("/mobile/pxml/xml_recup_club.php",
                   "<liste><club><numero>03400024</numero><nom>TT POMAREZ</nom></club></liste>");
  // Team 4711 is in this answer and in the general one below, so three entries arrive for two
  // teams. The grid must end with two rows, which proves the repeated id is listed once.
  serveur.Repondre("/mobile/pxml/xml_equipe.php#type=A",
                   "<liste><equipe><idequipe>4711</idequipe><libdivision>R3 Poule B</libdivision>"
                   "<liendivision>cx_poule=88&amp;D1=99&amp;organisme_pere=12</liendivision>"
                   "<libequipe>POMAREZ 1 - Phase 2</libequipe></equipe></liste>");
  serveur.Repondre(
      "/mobile/pxml/xml_equipe.php",
      "<liste><equipe><idequipe>4711</idequipe><libequipe>POMAREZ 1 - Phase 2</libequipe></equipe>"
      "<equipe><idequipe>4712</idequipe><libdivision>D1</libdivision><libequipe>POMAREZ 2"
      "</libequipe></equipe></liste>");
  std::vector<talvo::LigneDefaut> grille;
  // The answer has to be in place before the search starts, as nobody is there to click.
  c.messages.Repondre(talvo::MsgButton::Yes);
  talvo::RechercherEquipesClub(c.d, grille, "03400024", talvo::RequeteMobile(c.d, *client));
  EXPECT_EQ(Dernier(), cp("Recherche terminée"));
  ASSERT_EQ(grille.size(), 2u);
  // "POMAREZ 1 - Phase 2" loses everything from " - Phase", while "POMAREZ 2" has no such suffix
  // and stays whole.
  EXPECT_EQ(grille[0][20], "POMAREZ 1");
  EXPECT_EQ(grille[1][20], "POMAREZ 2");
  const auto requetes = serveur.Requetes();
  // Asserted, not just expected, because the next line indexes the list.
  ASSERT_EQ(requetes.size(), 3u);
  EXPECT_TRUE(talvo::test::Contient(requetes[0].parametres, "&numero=03400024&rmode=XML"));
}

TEST_F(ServeurReglages, UsualClubsOneAddedDirectlyTooManyRefused) {
  const talvo::RequeteServeur requete = talvo::RequeteMobile(c.d, *client);
  serveur.Repondre("/mobile/pxml/xml_recup_club.php#nom=pom",
                   "<liste><club><numero>03400024</numero><nom>TT POMAREZ</nom></club></liste>");
  serveur.Repondre("/mobile/pxml/xml_recup_club.php", "erreur2");
  const auto un = requete("xml_recup_club", talvo::Parametre("nom", "pom") + "&rmode=XML");
  ASSERT_TRUE(un);
  // The list is empty both here and after the refusal below, so only the row count and the message
  // tell the two outcomes apart.
  EXPECT_TRUE(talvo::TraiterReponseClubsUsuels(c.d, *un).empty());
  ASSERT_EQ(c.d.CDSnumclub.RowCount(), 1);
  EXPECT_EQ(talvo::TexteDe(c.d.CDSnumclub.Get(0, "NUMEROCLUB")), "03400024");
  // "club" does not match the "nom=pom" reply, so the general "erreur2" answer is served.
  const auto trop = requete("xml_recup_club", talvo::Parametre("nom", "club") + "&rmode=XML");
  ASSERT_TRUE(trop);  // "erreur2" comes back as it is
  EXPECT_TRUE(talvo::TraiterReponseClubsUsuels(c.d, *trop).empty());
  EXPECT_EQ(Dernier(), cp("trop de résultat.\rModifiez votre saisie"));
  EXPECT_EQ(c.d.CDSnumclub.RowCount(), 1);
  // an answer that is not XML: the client's message, nothing given
  serveur.Repondre("/mobile/pxml/xml_recup_club.php", "<html");
  EXPECT_FALSE(requete("xml_recup_club", "&nom=x&rmode=XML"));
}

TEST_F(ServeurReglages, RuleFileFetchedLocksTheDialogA404LocksNothing) {
  // The organism's id leads to its file: 12 gives L10.Rcfg, 13 gives L20.Rcfg.
  c.d.CDSorganismes.AppendRow({Value("LNA"), Value("Ligue"), Value(12), Value("L10")});
  c.d.CDSorganismes.AppendRow({Value("LNB"), Value("Ligue B"), Value(13), Value("L20")});
  talvo::Table t = c.d.CDSregleCompo;
  t.EmptyDataSet();
  const int r = t.AppendRow();
  t.Set(r, "IDREGLECOMPO", Value(77));
  // Must equal the `idDivision` asked for below, "555", for the rule to be found.
  t.Set(r, "IDDIVISION", Value(555));
  t.Set(r, "GENREFEUILLE", Value(4014));
  t.Set(r, "TITREGENERAL", Value(std::string("Coupe")));
  t.Set(r, "DIVISIONRENCONTRE", Value(std::string("R2")));
  t.Set(r, "SETS", Value(3));
  t.Set(r, "POINTSRENCONTRE", Value(14));
  t.Set(r, "SEXE", Value(1));
  t.Set(r, "COMPTAGE", Value(2));
  t.Set(r, "HEURERENCONTRE", Value(20));
  // The served body is the table's own saved image, so the dialog reads a real rule file.
  serveur.Repondre("/sportif/talvo/reglesCompo/L10.Rcfg", t.SaveToImage());
  const talvo::Telechargement telecharger = talvo::TelechargementSite(*client);
  talvo::SaisieConfig s;
  s.idDivision = "555";
  s.idOrganisme = 12;
  EXPECT_TRUE(talvo::OuvrirSaisieConfig(c.d, s, telecharger));
  EXPECT_TRUE(s.verrouille);
  EXPECT_EQ(s.titre, "Coupe");
  // Even after a successful fetch, the downloaded file must not stay in the folder.
  EXPECT_FALSE(fs::exists(c.racine / "TALVOconfig" / "L10.Rcfg"));
  // L20 has no file on the site: nothing locked, nothing left
  talvo::SaisieConfig autre;
  autre.idDivision = "555";
  // Same division as before, so only the organism, and thus the file asked for, differs.
  autre.idOrganisme = 13;
  EXPECT_FALSE(talvo::OuvrirSaisieConfig(c.d, autre, telecharger));
  EXPECT_FALSE(autre.verrouille);
  EXPECT_FALSE(fs::exists(c.racine / "TALVOconfig" / "L20.Rcfg"));
}

}  // namespace
