// Licensees and clubs that only the central server knows, through the look-ups of the bases.
#include <gtest/gtest.h>

#include "bases/bases_clubs.h"
#include "bases/serveur_licences.h"
#include "support/client_central.h"

using talvo::test::ClientCentral;

namespace {

class EnLigne : public talvo::EtatReseau {
 public:
  bool ConnexionInternet() const override { return oui; }
  bool oui = true;
};

const char kLicencie[] =
    "<liste><licence><idlicence>4321</idlicence><nolicence>7512345</nolicence><nom> d'Al\xE9sia </nom>"
    "<prenom>  jean   "
    "marc</prenom><point>1234</point><mutation></mutation><natio>F</natio><catsportive>S</catsportive>"
    "<cat>S</cat><validation>01/09/2025</validation><type>T</type><echelon></echelon><place>0</"
    "place><sexe>M</sexe>"
    "<mensuel>1250.6</mensuel><certif>C</certif><numclub>08750012</numclub><nomclub> PPC d'Est </nomclub>"
    "<naissance>01/01/1990</naissance><initial>0</initial><arb>AR</arb><ja>JA1</ja></licence></liste>";
const char kClub[] =
    "<clubs><club><idclub>912</idclub><numero>08750012</numero><nom>PPC D "
    "EST</nom><nomcourt>PPCE</nomcourt></club></clubs>";

}  // namespace

TEST_F(ClientCentral, LicencieConnuSeulementDuServeur) {
  CreerTablesClasseur(c.d);
  serveur.Repondre("/mobile/pxml/xml_licence_c.php#licence=7512345", kLicencie);
  serveur.Repondre("/mobile/pxml/xml_licence_c.php", "erreur4");
  serveur.Repondre("/mobile/pxml/xml_recup_club.php#numero=08750012", kClub);
  EnLigne reseau;
  ContexteRecherche ctx{reseau, *client};
  typeJoueur j;
  ChercherLicencieParLicence(c.d, "7512345", j, ctx);
  EXPECT_EQ(j.IDLICENCIE, 4321);
  EXPECT_EQ(j.NUMEROLICENCE, "7512345");
  EXPECT_EQ(j.NOM, "D''AL\xE9SIA");  // quotes doubled, ASCII letters upper-cased
  EXPECT_EQ(j.PRENOM, "Jean Marc");
  EXPECT_EQ(j.MENSUELS, "1250");
  EXPECT_EQ(j.PLACE, "");
  EXPECT_EQ(j.POINTSPHASE1, "500");
  EXPECT_EQ(j.NOMCLUB, " PPC d'Est ");  // as given by this look-up
  EXPECT_EQ(j.CLUBCOURT, "PPCE");
  EXPECT_EQ(j.MAJ, "09/12/2025 12:00:00");
  EXPECT_EQ(j.NUMEROCLUB, "08750012");
  EXPECT_TRUE(c.messages.shown.empty());

  // unknown to the server, or no connection: the blank record, and nothing asked without one
  ChercherLicencieServeur(c.d, "999", j, ctx);
  EXPECT_EQ(j.IDLICENCIE, 0);
  reseau.oui = false;
  const size_t avant = serveur.Requetes().size();
  ChercherLicencieServeur(c.d, "7512345", j, ctx);
  EXPECT_EQ(j.IDLICENCIE, 0);
  EXPECT_EQ(serveur.Requetes().size(), avant);
}

TEST_F(ClientCentral, ClubDuServeurSeulementQuandIlEstUnique) {
  serveur.Repondre("/mobile/pxml/xml_recup_club.php#numero=08750012", kClub);
  serveur.Repondre("/mobile/pxml/xml_recup_club.php#numero=08750013",
                   "<clubs><club><idclub>1</idclub></club><club><idclub>2</idclub></club></clubs>");
  serveur.Repondre("/mobile/pxml/xml_recup_club.php", "erreur2");
  EnLigne reseau;
  ContexteRecherche ctx{reseau, *client};
  typeClub club;
  ChercherClubServeur(c.d, "08750012", club, ctx);
  EXPECT_EQ(club.idclub, 912);
  EXPECT_EQ(club.nomcourt, "PPCE");
  for (const char* numero : {"08750013", "08750099", "0875001"}) {
    ChercherClubServeur(c.d, numero, club, ctx);
    EXPECT_EQ(club.idclub, 0) << numero;
    EXPECT_EQ(club.nom, "") << numero;
  }
  EXPECT_EQ(serveur.Requetes().size(), 3u);  // the 7-character number asks nothing
}

// The contact book's refresh asks the central server through its client: a digits-only licence,
// online only.
TEST_F(ClientCentral, ReponsesDesLicencesParLeClient) {
  serveur.Repondre("/mobile/pxml/xml_licence_c.php#licence=7512345", kLicencie);
  EnLigne reseau;
  ServeurLicencesZuno licences(*client, reseau);
  const std::vector<ReponseLicencie> l = LireReponseLicences(licences.ReponseLicence("7512345"));
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].joueur.IDLICENCIE, 4321);
  EXPECT_EQ(l[0].numclub, "08750012");
  const size_t avant = serveur.Requetes().size();
  EXPECT_EQ(licences.ReponseLicence("75&x=1"), "");
  reseau.oui = false;
  EXPECT_EQ(licences.ReponseLicence("7512345"), "");
  EXPECT_EQ(serveur.Requetes().size(), avant);
}

// The name search of a club: online, a club or entente with neither a binder base nor a disk base
// gets its base downloaded before the search; a club with a base, or no connection, asks nothing.
TEST_F(ClientCentral, RechercheParNomChargeLaBaseDUnClubQuiNEnAPas) {
  CreerTablesClasseur(c.d);
  serveur.Repondre("/mobile/pxml/xml_recup_club.php#numero=08750012", kClub);
  serveur.Repondre("/mobile/pxml/xml_licence_c.php#club=08750012", kLicencie);
  serveur.Repondre("/mobile/pxml/xml_licence_c.php", "erreur4");
  serveur.Repondre("/mobile/pxml/xml_recup_club.php", "erreur2");
  EnLigne reseau;
  const ContexteRecherche ctx{reseau, *client};
  auto demandesBase = [&] {
    int n = 0;
    for (const auto& q : serveur.Requetes())
      n += q.chemin == "/mobile/pxml/xml_licence_c.php" && talvo::test::Contient(q.parametres, "club=");
    return n;
  };
  struct Cas {
    const char* nom;
    bool enLigne;
    const char* clubs;
    int demandes;  // downloads asked so far
    std::vector<std::string> lignes;
  };
  const std::vector<Cas> cas = {
      {"hors ligne", false, "08750012", 0, {}},
      // the rows show the names as a person reads them: "D''AL\xE9SIA" stored, "D'AL\xC9SIA" shown
      {"en ligne, sans base", true, "08750012", 1, {"D'AL\xC9SIA\tJean Marc\t7512345"}},
      {"en ligne, base sur le disque", true, "08750012", 1, {"D'AL\xC9SIA\tJean Marc\t7512345"}},
      {"entente, base sur le disque", true, "/ 08750012", 1, {"D'AL\xC9SIA\tJean Marc\t7512345"}},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    reseau.oui = k.enLigne;
    Messages();
    const ResultatRechercheZuno r = RechercherParClub(c.d, "d'al", k.clubs, ctx);
    EXPECT_EQ(r.lignes, k.lignes);
    EXPECT_EQ(demandesBase(), k.demandes);
    if (k.demandes > 0) {
      EXPECT_TRUE(BaseSurDisque(c.d, "08750012"));  // the list rebuilt
    }
  }
}
