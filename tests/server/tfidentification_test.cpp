// Both login windows, offscreen, with the stand-in central server: which message wins, a team pass
// without any request, rights by whole organism codes, and a server too slow for the window.
#include "server/ui/TFidentification.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "server/identification.h"
#include "server/ui/TFidentificationZudorud.h"
#include "support/client_central.h"

using talvo::test::ClientCentral;

namespace {

// The accepted answer. \xE9 is the single ISO-8859-1 byte of "é", as the XML header announces, and
// the domain mixes a comma and a semicolon so that both separators are met.
const char kUtilisateur[] =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><user><verification>1</verification>"
    "<domaine>D75,L08;08750012</domaine><nom>Dupr\xE9</nom><prenom>Jean-Luc</prenom></user>";

// Types the boxes and presses "Identification" once the window is up; exec() gives the tag, or
// 0 when the window stayed open (it is then closed by "Abandon", which gives -1).
template <class Fenetre>
int Identifier(Fenetre& f, std::initializer_list<std::pair<QLineEdit*, const char*>> saisies,
               bool* resteOuverte) {
  *resteOuverte = false;
  // Set before exec(), which blocks: the lambda then runs inside the window's own event loop,
  // while the locals it captures by reference still exist.
  QTimer::singleShot(0, &f, [&] {
    for (const auto& [e, t] : saisies) e->setText(QString::fromUtf8(t));
    f.BTNidentification->click();
    // The tag -1 is not enough to tell a refusal from a window that gave up by itself, as with a
    // slow server. Still being visible after the click marks the refusal.
    if (f.isVisible()) {
      *resteOuverte = true;
      f.BTNabandon->click();
    }
  });
  return f.exec();
}

}  // namespace

TEST_F(ClientCentral, IdentificationMessageDuDernierCasApplicable) {
  talvo::EtatConnexion e;
  TFidentification f(c.d, *client, e);
  struct Cas {
    const char *login, *mdp, *pass, *message;
  };
  // The third row fills all three boxes, so the first two rules both apply and the later one, on
  // the password, gives the message. In the last row a login made of spaces counts as empty.
  const Cas cas[] = {
      {"jean", "", "PASS1", "on ne peut pas avoir identifiant et pass équipe en même temps\rAbandon"},
      {"", "secret", "PASS1",
       "on ne peut pas avoir mot de passe ZUNOD v2 et pass équipe en même temps\rAbandon"},
      {"jean", "secret", "PASS1",
       "on ne peut pas avoir mot de passe ZUNOD v2 et pass équipe en même temps\rAbandon"},
      {"jean", "", "", "identifiant et mot de passe ZUNO v2 doivent être saisis\rAbandon"},
      {"  ", "secret", "", "identifiant et mot de passe ZUNO v2 doivent être saisis\rAbandon"},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.message);
    bool ouverte = false;
    EXPECT_EQ(
        Identifier(f, {{f.Eidentifiant, k.login}, {f.Epassword, k.mdp}, {f.EpassEquipe, k.pass}}, &ouverte),
        -1);
    EXPECT_TRUE(ouverte);
    // One message exactly on each turn: the list starts afresh although the same window and
    // fixture serve all the cases.
    EXPECT_EQ(Messages(), std::vector<std::string>{talvo::cp(k.message)});
  }
  // These checks are all made on the entries alone, before the server is asked.
  EXPECT_TRUE(serveur.Requetes().empty());
}

TEST_F(ClientCentral, IdentificationPassSeulSansRequete) {
  talvo::EtatConnexion e;
  // Rights left by an earlier login, which a team pass must erase.
  e.DomaineUtilisateur = "ancien";
  TFidentification f(c.d, *client, e);
  bool ouverte = true;
  // Tag 2 means a team pass, where an accepted login gives 1. The spaces around the pass are
  // trimmed before it is stored.
  EXPECT_EQ(Identifier(f, {{f.EpassEquipe, " mot-du-club "}}, &ouverte), 2);
  EXPECT_FALSE(ouverte);
  EXPECT_EQ(e.PassEquipeSaisi, "mot-du-club");
  EXPECT_EQ(e.LoginZuno, "");
  EXPECT_EQ(e.DomaineUtilisateur, "");
  EXPECT_TRUE(serveur.Requetes().empty());
  EXPECT_TRUE(Messages().empty());
  // shown again: the boxes are empty
  QTimer::singleShot(0, &f, [&] {
    EXPECT_EQ(f.EpassEquipe->text(), "");
    EXPECT_EQ(f.EpassEquipe->echoMode(), QLineEdit::Password);
    // Without this click exec() would not return and the test would hang.
    f.BTNabandon->click();
  });
  EXPECT_EQ(f.exec(), -1);
}

TEST_F(ClientCentral, IdentificationAccepteeOuRefusee) {
  const std::string chemin = "/sportif/apirencontre/info_user.php";
  // The answer tied to login=jean goes to that login; the plain path answers the others, so "paul"
  // gets verification 0.
  serveur.Repondre(chemin + "#login=jean", kUtilisateur);
  serveur.Repondre(chemin, "<user><verification>0</verification></user>");
  talvo::EtatConnexion e;
  TFidentification f(c.d, *client, e);
  bool ouverte = false;
  // The "&" in the password is deliberate: sent raw it would end the form pair and the server
  // would read "s". It must leave as %26 yet be kept unencoded in the connection state.
  EXPECT_EQ(Identifier(f, {{f.Eidentifiant, "jean"}, {f.Epassword, "s&cret"}}, &ouverte), 1);
  EXPECT_EQ(e.DomaineUtilisateur, "D75,L08;08750012");
  EXPECT_EQ(e.MotDePasseZuno, "s&cret");
  EXPECT_TRUE(talvo::test::Contient(serveur.Requetes().back().parametres, "&login=jean&password=s%26cret"));
  EXPECT_EQ(Identifier(f, {{f.Eidentifiant, "paul"}, {f.Epassword, "x"}}, &ouverte), -1);
  EXPECT_TRUE(ouverte);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Identification incorrecte.\rAbandon"});
}

TEST_F(ClientCentral, IdentificationServeurTropLent) {
  const std::string chemin = "/sportif/apirencontre/info_user.php";
  serveur.Repondre(chemin, kUtilisateur);
  serveur.Regler(chemin, "delay", "5");
  talvo::EtatConnexion e;
  TFidentification f(c.d, *client, e);
  // Shortened so that the window's limit runs out before the delayed answer arrives.
  f.limiteMs = 300;
  bool ouverte = true;
  EXPECT_EQ(Identifier(f, {{f.Eidentifiant, "jean"}, {f.Epassword, "secret"}}, &ouverte), -1);
  // The window closed by itself, so the -1 does not come from the helper's "Abandon".
  EXPECT_FALSE(ouverte);
  ASSERT_EQ(c.messages.shown.size(), 1u);
  EXPECT_EQ(c.messages.shown[0].kind, talvo::MsgKind::Information);
  EXPECT_EQ(
      c.messages.shown[0].text,
      talvo::cp(
          "La connexion au serveur ZUNO est anormalement longue. \rLe serveur est certainement encombré "
          "\rAbandonnez et retentez ultérieurement."));
  // The answer being served is an accepted one; coming too late, it must give no rights.
  EXPECT_EQ(e.DomaineUtilisateur, "");
}

TEST(DroitsOrganisme, MotsEntiersDuDomaine) {
  struct Cas {
    const char *domaine, *code;
    bool droit;
  };
  // A code counts only as a whole word between separators: "D7" is the start of D75, "L08" the
  // start of L081 and "D75" the end of xD75, all refused. Comma, semicolon and space each
  // separate, and an empty code has no right even in an empty domain.
  const Cas cas[] = {{"D75,L08", "D75", true}, {"D75,L08", "D7", false},
                     {"D75,L08", "L08", true}, {"D75 L081", "L08", false},
                     {"xD75", "D75", false},   {"D75", "", false},
                     {"", "", false},          {"08750012;D75", "08750012", true}};
  for (const Cas& k : cas)
    EXPECT_EQ(talvo::DomaineContient(k.domaine, k.code), k.droit) << k.domaine << " " << k.code;
  // A department, a region, "FEDE" and an eight-digit club number pass.
  for (const char* bon : {"D75", "L08", "FEDE", "08750012"})
    EXPECT_TRUE(talvo::CodeOrganismeValide(bon)) << bon;
  // Length and characters are strict: "0875001" is one digit short, and a trailing space is
  // refused, not trimmed.
  for (const char* mauvais : {"D7", "", "../x", "D75 ", "0875001"})
    EXPECT_FALSE(talvo::CodeOrganismeValide(mauvais)) << mauvais;
}

TEST_F(ClientCentral, IdentificationOrganisme) {
  serveur.Repondre("/sportif/apirencontre/info_user.php", kUtilisateur);
  talvo::EtatConnexion e;
  TFidentificationZudorud f(c.d, *client, e);
  bool ouverte = false;
  // the messages: the last applicable one wins
  EXPECT_EQ(Identifier(f, {{f.Elogin, ""}, {f.Epassword, ""}, {f.EcodeOrga, ""}}, &ouverte), -1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Le code organisme est obligatoire."});
  EXPECT_TRUE(serveur.Requetes().empty());

  // "D7" is not "D75": refused, every entry emptied, the window still open
  EXPECT_EQ(Identifier(f, {{f.Elogin, "jean"}, {f.Epassword, "secret"}, {f.EcodeOrga, "D7"}}, &ouverte), -1);
  EXPECT_TRUE(ouverte);
  EXPECT_EQ(Messages(), std::vector<std::string>{talvo::cp("Identifiant incorrect ou profil non autorisé.")});
  // The server accepted this login; it is the code missing from its domain that refuses it, and
  // nothing of the attempt stays in the state.
  EXPECT_FALSE(e.OrganismeConnecte);
  EXPECT_EQ(e.codeOrganisme, "");

  // The code typed in lower case is raised before it is looked up in the domain, so "d75" finds
  // D75 and is stored that way.
  EXPECT_EQ(Identifier(f, {{f.Elogin, "jean"}, {f.Epassword, "secret"}, {f.EcodeOrga, "d75"}}, &ouverte), 1);
  EXPECT_TRUE(e.OrganismeConnecte);
  EXPECT_EQ(e.codeOrganisme, "D75");
  // The sender is the surname followed by the initials of the first name: "Jean-Luc" gives JL, the
  // hyphen starting a new initial.
  EXPECT_EQ(e.nomEmetteur, "DUPR\xE9 JL");  // the ASCII letters upper-cased, as the bases do
  EXPECT_TRUE(Messages().empty());
  // shown again: login and code kept, the password not
  QTimer::singleShot(0, &f, [&] {
    EXPECT_EQ(f.Elogin->text(), "jean");
    EXPECT_EQ(f.Epassword->text(), "");
    f.BTNabandon->click();
  });
  EXPECT_EQ(f.exec(), -1);
  // Giving up on the second showing leaves no organism connected, although the first one had been
  // accepted.
  EXPECT_FALSE(e.OrganismeConnecte);
}
