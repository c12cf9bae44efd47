// The certificate step of the upload against the stand-in server: the club's replacement pass
// made the server's one, a wrong pass refused, the receiving side corrected in the saved binder,
// and a forfeit of the receiving team with and without an organiser's right.
#include "server/certificat.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/feuille_courante.h"
#include "server/identification.h"
#include "server/pass_equipes.h"
#include "support/classeur_relu.h"
#include "support/client_central.h"

namespace fs = std::filesystem;
using talvo::test::ClientCentral;
using talvo::test::Contient;

namespace {

const char kCle[] = "cle-de-brouillage";
const std::string kChemin = "/sportif/apirencontre/info_rencontre.php";

std::string Certificat(const char* idcontrole, const char* clubRecevant) {
  return std::string("<rencontre><match><idcontrole>") + idcontrole +
         "</idcontrole></match><recevant><idequipe>5001</idequipe><club>" + clubRecevant +
         "</club></recevant><visiteur><club>01750002</club></visiteur></rencontre>";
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

TEST_F(Certification, ClubRecevantCorrigeEtLigneRefusee) {
  serveur.Repondre(kChemin, Certificat("ABCDEF123", "01750002"));
  e.LoginZuno = "jean";
  e.MotDePasseZuno = "secret";
  const auto r = Rechercher("");
  EXPECT_FALSE(r.succes);
  EXPECT_EQ(r.message,
            talvo::cp("Erreur coche club recevant lors de l'inversion des équipes.\rl'erreur va être "
                      "corrigée automatiquement.\rRecommencez l'expédition"));
  EXPECT_EQ(e.CertificatRencontre, "");
  EXPECT_EQ(ligne.refus, "int");
  EXPECT_EQ(c.d.FeuilleCourante.LETTRECLUBRECEVANT, "X");
  talvo::test::ClasseurRelu relu(c.racine.path(), c.d.CheminClasseur);
  ASSERT_TRUE(relu.lu);
  ChargerFeuille(relu.d, 1);
  EXPECT_EQ(relu.d.FeuilleCourante.LETTRECLUBRECEVANT, "X");
}

// Two teams of one club: the receiving one is known by the number that ends the server's label of
// its team, and the tick goes back to it; without that label there is no check.
TEST_F(Certification, DeuxEquipesDuMemeClub) {
  struct Cas {
    const char* nom;
    const char* libelle;  // nullptr: none in the answer
    int equipeX;
    const char* avant;
    const char* apres;
  };
  const Cas cas[] = {
      {"A recoit, coche X", "CLUB RECEVANT 1", 2, "X", "A"},
      {"X recoit, coche A", "CLUB RECEVANT 2", 2, "A", "X"},
      {"coche juste", "CLUB RECEVANT 1", 2, "A", "A"},
      {"sans libelle", nullptr, 2, "X", "X"},
      {"meme numero", "CLUB RECEVANT 1", 1, "X", "X"},
  };
  const std::string remise = talvo::cp(
      "Erreur coche club recevant lors de l'inversion des équipes.\rl'erreur va être corrigée "
      "automatiquement.\rRecommencez l'expédition");
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    ChargerFeuille(c.d, 1);
    c.d.EquipesCourantes[1].NUMEROCLUB = "01750001";
    c.d.EquipesCourantes[1].NUMEROEQUIPE = k.equipeX;
    EcrireEquipeCourante(c.d, CleEquipe(1, 1), 1);
    c.d.FeuilleCourante.LETTRECLUBRECEVANT = k.avant;
    EnregistrerFeuille(c.d, 1);
    ChargerFeuille(c.d, 1);
    const std::string libelle = k.libelle ? std::string("<libelle>") + k.libelle + "</libelle>" : "";
    serveur.Repondre(kChemin,
                     "<rencontre><match><idcontrole>ABCDEF123</idcontrole></match><recevant><idequipe>5001"
                     "</idequipe><club>01750001</club>" +
                         libelle + "</recevant><visiteur><club>01750001</club></visiteur></rencontre>");
    ligne.bloquee = "OUI";
    const auto r = Rechercher("");
    const bool change = std::string(k.avant) != k.apres;
    EXPECT_EQ(r.succes, !change);
    EXPECT_EQ(r.message, change ? remise : "");
    EXPECT_EQ(c.d.FeuilleCourante.LETTRECLUBRECEVANT, k.apres);
    talvo::test::ClasseurRelu relu(c.racine.path(), c.d.CheminClasseur);
    ASSERT_TRUE(relu.lu);
    ChargerFeuille(relu.d, 1);
    if (change) {
      EXPECT_EQ(relu.d.FeuilleCourante.LETTRECLUBRECEVANT, k.apres);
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
