// The certificate step of the upload against the stand-in server: the club's replacement pass
// made the server's one, a wrong pass refused, the receiving side corrected in the saved binder,
// and a forfeit of the receiving team with and without an organiser's right.
#include "server/certificat.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/feuille_courante.h"
#include "server/identification.h"
#include "server/pass_equipes.h"
#include "server/remontee.h"
#include "support/classeur_relu.h"
#include "support/client_central.h"

namespace fs = std::filesystem;
using talvo::test::ClientCentral;
using talvo::test::Contient;

namespace {

const char kCle[] = "cle-de-brouillage";
const std::string kChemin = "/sportif/apirencontre/info_rencontre.php";
const std::string kListe = "/mobile/pxml/xml_equipe.php#numclu=01750001";

// The answer naming team A's club (01750001, team id 5001) or team X's (01750002, 5002) as the
// receiving one.
std::string Certificat(const char* idcontrole, const std::string& clubRecevant) {
  const bool a = clubRecevant == "01750001";
  auto cote = [](const char* balise, const char* id, const char* club) {
    return std::string("<") + balise + "><idequipe>" + id + "</idequipe><club>" + club + "</club></" +
           balise + ">";
  };
  return std::string("<rencontre><match><idcontrole>") + idcontrole + "</idcontrole></match>" +
         cote("recevant", a ? "5001" : "5002", a ? "01750001" : "01750002") +
         cote("visiteur", a ? "5002" : "5001", a ? "01750002" : "01750001") + "</rencontre>";
}

struct Certification : ClientCentral {
  talvo::EtatConnexion e;
  talvo::LigneSelection ligne;

  void SetUp() override {
    ClientCentral::SetUp();
    fs::create_directories(c.racine / "TALVOclasseur");
    c.d.CheminClasseur = c.racine / "TALVOclasseur" / "journee.zvq";
    talvo::test::FeuilleBuilder(c.d).Feuille(1, 205, "A");
    c.d.FeuilleCourante.IDrencontre = 777;
    c.d.FeuilleCourante.IDequipe1 = 5001;
    c.d.FeuilleCourante.IDequipe2 = 5002;
    c.d.FeuilleCourante.ORGANISME = "D75";
    EnregistrerFeuille(c.d, 1);
    ligne.bloquee = "OUI";
    ligne.selection = "X";
    serveur.Repondre(kChemin, Certificat("ABCDEF123", "01750001"));
  }

  talvo::IssueCertificat Rechercher(const std::string& pass) {
    return talvo::RechercherCertificat(c.d, *client, e, pass, kCle, ligne);
  }
  std::string Envoye() const { return serveur.Requetes().back().parametres; }
};

}  // namespace

TEST_F(Certification, PassDeRemplacementRemplaceParCeluiDuServeur) {
  std::vector<talvo::LignePassEquipe> passes{{"", "", "", "301", "77", "5001", "bleus", "Xq7&serveur"}};
  ASSERT_TRUE(talvo::EnregistrerPassEquipes(c.d, "01750001", kCle, passes));
  Messages();
  e.PassEquipeSaisi = "bleus";
  const auto r = Rechercher("bleus");
  EXPECT_TRUE(r.succes);
  EXPECT_EQ(r.message, "");
  EXPECT_TRUE(Contient(Envoye(), "&idrencontre=777&login=&password=&passequipe=Xq7%26serveur")) << Envoye();
  EXPECT_EQ(e.CertificatRencontre, "ABCDEF123");
  EXPECT_EQ(ligne.certifiee, "OUI");
  EXPECT_EQ(ligne.certificat, "ABCDEF123");
  EXPECT_EQ(ligne.refus, "");

  // typing the server's pass itself, while the club replaced it, is refused without a request
  const size_t avant = serveur.Requetes().size();
  const auto refus = Rechercher("Xq7&serveur");
  EXPECT_FALSE(refus.succes);
  EXPECT_EQ(refus.message, talvo::cp("erreur de pass'équipe"));
  EXPECT_EQ(serveur.Requetes().size(), avant);
  EXPECT_EQ(ligne.refus, "int");
  EXPECT_EQ(ligne.certifiee, "non");
  EXPECT_EQ(ligne.certificat, "");
  EXPECT_EQ(ligne.selection, "");
  EXPECT_TRUE(Messages().empty());
}

// After a swap of the receiving team that the upload has not put back yet, the tick names the other
// club: the replacement pass of the server's receiving team is still found under its team id, so the
// certificate is asked with the server's pass and the tick goes back to the server's club.
TEST_F(Certification, PassDeRemplacementApresUneInversion) {
  std::vector<talvo::LignePassEquipe> passes{{"", "", "", "301", "77", "5001", "bleus", "Xq7&serveur"}};
  ASSERT_TRUE(talvo::EnregistrerPassEquipes(c.d, "01750001", kCle, passes));
  Messages();
  c.d.FeuilleCourante.LETTRECLUBRECEVANT = "X";
  EnregistrerFeuille(c.d, 1);
  e.PassEquipeSaisi = "bleus";
  const auto r = Rechercher("bleus");
  EXPECT_TRUE(Contient(Envoye(), "&passequipe=Xq7%26serveur")) << Envoye();
  EXPECT_FALSE(r.succes);
  EXPECT_EQ(r.message,
            talvo::cp("Erreur coche club recevant lors de l'inversion des équipes.\rl'erreur va être "
                      "corrigée automatiquement.\rRecommencez l'expédition"));
  EXPECT_EQ(c.d.FeuilleCourante.LETTRECLUBRECEVANT, "A");
  // the next search goes through with the same pass
  EXPECT_TRUE(Rechercher("bleus").succes);
  EXPECT_TRUE(Contient(Envoye(), "&passequipe=Xq7%26serveur")) << Envoye();
}

// The tick put back: the row is deselected, not marked refused, so that it can be ticked again in
// the same window (it was marked "int", whose click only said the certificate was not obtained).
TEST_F(Certification, ClubRecevantCorrigeEtLigneADecocher) {
  serveur.Repondre(kChemin, Certificat("ABCDEF123", "01750002"));
  e.LoginZuno = "jean";
  e.MotDePasseZuno = "secret";
  const auto r = Rechercher("");
  EXPECT_FALSE(r.succes);
  EXPECT_EQ(r.message,
            talvo::cp("Erreur coche club recevant lors de l'inversion des équipes.\rl'erreur va être "
                      "corrigée automatiquement.\rRecommencez l'expédition"));
  EXPECT_EQ(e.CertificatRencontre, "");
  EXPECT_EQ(ligne.refus, "");
  EXPECT_EQ(ligne.selection, "");
  EXPECT_EQ(ligne.certifiee, "non");
  EXPECT_EQ(c.d.FeuilleCourante.LETTRECLUBRECEVANT, "X");
  talvo::test::ClasseurRelu relu(c.racine.path(), c.d.CheminClasseur);
  ASSERT_TRUE(relu.lu);
  ChargerFeuille(relu.d, 1);
  EXPECT_EQ(relu.d.FeuilleCourante.LETTRECLUBRECEVANT, "X");
}

// The side of the server's receiving team, for every kind of match: told by the clubs and ententes
// when they differ, else by the server team id each team keeps (IDequipe1 team A's), else by the
// labels' team numbers; a right tick is never moved, a wrong one goes back to the server's receiving
// team (the row can be ticked again), ids an earlier version kept crossed are put back with their
// teams, and a sheet whose side cannot be told is refused with its reason. Replaces the check by the
// number of the server's label alone, which moved the right tick of an entente against its own team
// and left two teams of one club crossed when the answer had no label.
TEST_F(Certification, CoteDuRecevantDeZunoPourChaqueRencontre) {
  struct Equipe {
    const char *club, *entente;
    int numero;
  };
  struct Serveur {
    int id;
    const char *club, *entente, *libelle;  // libelle nullptr: none in the answer
  };
  enum Issue { Envoi, Remise, Refus };
  struct Cas {
    const char* nom;
    Equipe a, x;
    int idA, idX;  // IDequipe1, IDequipe2 as the sheet keeps them
    const char* coche;
    Serveur r, v;
    Issue issue;
    const char* cocheApres;
    int idAApres, idXApres;
    const char* liste = nullptr;  // the club's team list on the server, nullptr: no answer
    const char* dit = nullptr;    // a text the refusal gives
  };
  const char *E = "01750001", *V = "01750002", *C = "01750009";
  // 5001 is team 2 of the club, 5002 its team 1
  const char* L21 =
      "<liste><equipe><idequipe>5001</idequipe><libequipe>AS ETOILE 2 - Phase 1</libequipe></equipe>"
      "<equipe><idequipe>5002</idequipe><libequipe>AS ETOILE 1 - Phase 1</libequipe></equipe></liste>";
  const char* listeEgale =
      "<liste><equipe><idequipe>5001</idequipe><libequipe>AS ETOILE 1</libequipe></equipe>"
      "<equipe><idequipe>5002</idequipe><libequipe>AS ETOILE 1</libequipe></equipe></liste>";
  const char* parListe = "la liste des équipes du club sur ZUNO";
  const Cas cas[] = {
      {"deux clubs, coche juste",
       {E, "", 1},
       {V, "", 1},
       5001,
       5002,
       "A",
       {5001, E, "", nullptr},
       {5002, V, "", nullptr},
       Envoi,
       "A",
       5001,
       5002},
      {"deux clubs, coche inversee",
       {E, "", 1},
       {V, "", 1},
       5001,
       5002,
       "X",
       {5001, E, "", nullptr},
       {5002, V, "", nullptr},
       Remise,
       "A",
       5001,
       5002},
      {"deux clubs, reponse sans identifiants",
       {E, "", 1},
       {V, "", 1},
       5001,
       5002,
       "X",
       {0, E, "", nullptr},
       {0, V, "", nullptr},
       Remise,
       "A",
       5001,
       5002},
      {"deux clubs, identifiants gardes croises",
       {E, "", 1},
       {V, "", 1},
       5002,
       5001,
       "A",
       {5001, E, "", nullptr},
       {5002, V, "", nullptr},
       Envoi,
       "A",
       5001,
       5002},
      {"meme club avec libelles, coche inversee",
       {E, "", 2},
       {E, "", 1},
       5001,
       5002,
       "X",
       {5001, E, "", "AS ETOILE 2"},
       {5002, E, "", "AS ETOILE 1"},
       Remise,
       "A",
       5001,
       5002},
      {"meme club sans libelle, coche inversee",
       {E, "", 2},
       {E, "", 1},
       5001,
       5002,
       "X",
       {5001, E, "", nullptr},
       {5002, E, "", nullptr},
       Remise,
       "A",
       5001,
       5002,
       L21},
      {"meme club sans libelle, coche inversee, sans liste des equipes",
       {E, "", 2},
       {E, "", 1},
       5001,
       5002,
       "X",
       {5001, E, "", nullptr},
       {5002, E, "", nullptr},
       Refus,
       "X",
       5001,
       5002,
       nullptr,
       parListe},
      // an earlier version kept IDequipe1 as the receiving team's id: team X receives here
      {"meme club sans libelle, feuille ancienne, liste des equipes",
       {E, "", 1},
       {E, "", 2},
       5001,
       5002,
       "X",
       {5001, E, "", nullptr},
       {5002, E, "", nullptr},
       Envoi,
       "X",
       5002,
       5001,
       L21},
      {"meme club sans libelle, feuille ancienne, sans liste des equipes",
       {E, "", 1},
       {E, "", 2},
       5001,
       5002,
       "X",
       {5001, E, "", nullptr},
       {5002, E, "", nullptr},
       Refus,
       "X",
       5001,
       5002,
       nullptr,
       parListe},
      {"meme club sans libelle, feuille ancienne, liste aux numeros egaux",
       {E, "", 1},
       {E, "", 2},
       5001,
       5002,
       "X",
       {5001, E, "", nullptr},
       {5002, E, "", nullptr},
       Refus,
       "X",
       5001,
       5002,
       listeEgale,
       parListe},
      {"meme club sans libelle, feuille ancienne, numeros egaux sur la feuille",
       {E, "", 1},
       {E, "", 1},
       5001,
       5002,
       "X",
       {5001, E, "", nullptr},
       {5002, E, "", nullptr},
       Refus,
       "X",
       5001,
       5002,
       L21,
       parListe},
      {"meme club sans libelle, feuille ancienne, liste d'autres numeros",
       {E, "", 3},
       {E, "", 4},
       5001,
       5002,
       "X",
       {5001, E, "", nullptr},
       {5002, E, "", nullptr},
       Refus,
       "X",
       5001,
       5002,
       L21,
       parListe},
      {"meme club sans libelle, coche juste",
       {E, "", 2},
       {E, "", 1},
       5001,
       5002,
       "A",
       {5001, E, "", nullptr},
       {5002, E, "", nullptr},
       Envoi,
       "A",
       5001,
       5002},
      {"meme club, ZUNO fait recevoir l'equipe X",
       {E, "", 2},
       {E, "", 1},
       5001,
       5002,
       "A",
       {5002, E, "", nullptr},
       {5001, E, "", nullptr},
       Remise,
       "X",
       5001,
       5002,
       L21},
      {"meme club, libelles seuls",
       {E, "", 2},
       {E, "", 1},
       5001,
       5002,
       "X",
       {0, E, "", "AS ETOILE 2"},
       {0, E, "", "AS ETOILE 1"},
       Remise,
       "A",
       5001,
       5002},
      {"meme club, ni identifiants ni libelles",
       {E, "", 2},
       {E, "", 1},
       5001,
       5002,
       "X",
       {0, E, "", nullptr},
       {0, E, "", nullptr},
       Refus,
       "X",
       5001,
       5002},
      {"meme club, libelles contraires aux identifiants",
       {E, "", 1},
       {E, "", 2},
       5001,
       5002,
       "A",
       {5001, E, "", "AS ETOILE 2"},
       {5002, E, "", "AS ETOILE 1"},
       Refus,
       "A",
       5001,
       5002},
      {"entente contre sa propre equipe, coche juste",
       {E, C, 1},
       {E, "", 2},
       5001,
       5002,
       "A",
       {5001, E, C, "ENT. ETOILE/COTE 2"},
       {5002, E, "", "AS ETOILE 2"},
       Envoi,
       "A",
       5001,
       5002},
      {"entente contre sa propre equipe, coche inversee",
       {E, C, 1},
       {E, "", 2},
       5001,
       5002,
       "X",
       {5001, E, C, "ENT. ETOILE/COTE 2"},
       {5002, E, "", "AS ETOILE 2"},
       Remise,
       "A",
       5001,
       5002},
      {"entente en X, qui recoit",
       {E, "", 2},
       {C, E, 1},
       5001,
       5002,
       "A",
       {5002, E, C, nullptr},
       {5001, E, "", nullptr},
       Remise,
       "X",
       5001,
       5002},
      {"equipes d'une autre rencontre",
       {E, "", 1},
       {V, "", 1},
       5001,
       5002,
       "A",
       {6001, E, "", nullptr},
       {6002, V, "", nullptr},
       Refus,
       "A",
       5001,
       5002},
  };
  const std::string remise = talvo::cp(
      "Erreur coche club recevant lors de l'inversion des équipes.\rl'erreur va être corrigée "
      "automatiquement.\rRecommencez l'expédition");
  auto cote = [](const char* balise, const Serveur& s) {
    std::string t = std::string("<") + balise + ">";
    if (s.id > 0) t += "<idequipe>" + std::to_string(s.id) + "</idequipe>";
    t += std::string("<club>") + s.club + "</club><clubentente>" + s.entente + "</clubentente>";
    if (s.libelle) t += std::string("<libelle>") + s.libelle + "</libelle>";
    return t + "</" + balise + ">";
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    ChargerFeuille(c.d, 1);
    for (int s = 0; s < 2; ++s) {
      typeEquipe& e = c.d.EquipesCourantes[static_cast<size_t>(s)];
      const Equipe& q = s == 0 ? k.a : k.x;
      e.NUMEROCLUB = q.club;
      e.NUMEROENTENTE = q.entente;
      e.NUMEROEQUIPE = q.numero;
      EcrireEquipeCourante(c.d, CleEquipe(1, s), s);
    }
    c.d.FeuilleCourante.IDequipe1 = k.idA;
    c.d.FeuilleCourante.IDequipe2 = k.idX;
    c.d.FeuilleCourante.LETTRECLUBRECEVANT = k.coche;
    EnregistrerFeuille(c.d, 1);
    ASSERT_TRUE(EnregistrerClasseur(c.d, 0));
    ChargerFeuille(c.d, 1);
    serveur.Repondre(kChemin, "<rencontre><match><idcontrole>ABCDEF123</idcontrole></match>" +
                                  cote("recevant", k.r) + cote("visiteur", k.v) + "</rencontre>");
    serveur.Repondre(kListe, k.liste ? k.liste : "");
    ligne = {};
    ligne.bloquee = "OUI";
    ligne.selection = "Sel.";
    const auto r = Rechercher("");
    EXPECT_EQ(r.succes, k.issue == Envoi);
    if (k.issue == Refus) {
      EXPECT_TRUE(Contient(r.message, talvo::cp("TALVO ne peut pas savoir laquelle des deux équipes de la "
                                                "feuille reçoit sur ZUNO")))
          << r.message;
      EXPECT_TRUE(Contient(r.message, talvo::cp("Rien n'a été envoyé pour cette feuille."))) << r.message;
      if (k.dit) {
        EXPECT_TRUE(Contient(r.message, talvo::cp(k.dit))) << r.message;
      }
      EXPECT_EQ(ligne.refus, "int");
      EXPECT_EQ(e.CertificatRencontre, "");
      // a click on the row says that reason again, not that the certificate was not obtained
      talvo::LigneRemontee l;
      l.feuille = "7201";
      l.sel = ligne;
      l.idRencontre = 777;
      Messages();
      talvo::BasculerLigne(c.d, l);
      const auto boites = Messages();
      ASSERT_EQ(boites.size(), 1u);
      EXPECT_EQ(boites[0], "7201\r" + r.message + talvo::cp("\r\rRemontée des résultats impossible\r\r"));
    } else {
      EXPECT_EQ(r.message, k.issue == Remise ? remise : "");
    }
    if (k.issue == Remise) {
      // the row is not marked refused: ticked again in the same window, it goes through
      EXPECT_EQ(ligne.refus, "");
      EXPECT_EQ(ligne.selection, "");
      EXPECT_EQ(ligne.certifiee, "non");
    }
    EXPECT_EQ(c.d.FeuilleCourante.LETTRECLUBRECEVANT, k.cocheApres);
    EXPECT_EQ(c.d.FeuilleCourante.IDequipe1, k.idAApres);
    EXPECT_EQ(c.d.FeuilleCourante.IDequipe2, k.idXApres);
    talvo::test::ClasseurRelu relu(c.racine.path(), c.d.CheminClasseur);
    ASSERT_TRUE(relu.lu);
    ChargerFeuille(relu.d, 1);
    EXPECT_EQ(relu.d.FeuilleCourante.LETTRECLUBRECEVANT, k.cocheApres);
    EXPECT_EQ(relu.d.FeuilleCourante.IDequipe1, k.idAApres);
    EXPECT_EQ(relu.d.FeuilleCourante.IDequipe2, k.idXApres);
    if (k.issue == Remise) {
      ligne.selection = "Sel.";
      EXPECT_TRUE(Rechercher("").succes);
      EXPECT_EQ(ligne.certificat, "ABCDEF123");
    }
  }
}

TEST_F(Certification, ForfaitDuRecevantSelonLesDroits) {
  c.d.EquipesCourantes[0].FORFAIT = 1;
  struct Cas {
    const char* domaine;
    bool succes;
  };
  const Cas cas[] = {{"L08,D750", false}, {"L08,D75", true}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.domaine);
    e.DomaineUtilisateur = k.domaine;
    ligne = {};
    ligne.bloquee = "OUI";
    const auto r = Rechercher("");
    EXPECT_EQ(r.succes, k.succes);
    EXPECT_EQ(e.AdminOrga, k.succes);
    EXPECT_EQ(
        r.message,
        k.succes
            ? ""
            : talvo::cp(
                  "Le club qui reçoit ne peut pas remonter la feuille quand son équipe déclare forfait"));
    EXPECT_EQ(ligne.certifiee, k.succes ? "OUI" : "non");
  }
}

TEST_F(Certification, FeuilleNonBloqueeOuReponseIllisible) {
  ligne.bloquee.clear();
  EXPECT_EQ(Rechercher("").message, talvo::cp("La feuille n'est pas bloquée"));
  EXPECT_EQ(ligne.refus, "int");
  ligne = {};
  ligne.bloquee = "OUI";
  serveur.Repondre(kChemin, "<rencontre><match><idcontrole>A</idcontrole></match></rencontre>");
  const auto r = Rechercher("");
  EXPECT_FALSE(r.succes);
  EXPECT_FALSE(r.message.empty());
  EXPECT_EQ(ligne.certificat, "");
  // a sheet made without the server: no request at all
  c.d.FeuilleCourante.IDrencontre = 0;
  const size_t avant = serveur.Requetes().size();
  EXPECT_FALSE(Rechercher("").succes);
  EXPECT_EQ(serveur.Requetes().size(), avant);
  EXPECT_TRUE(Messages().empty());
}
