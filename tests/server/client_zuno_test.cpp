// The central server's client against the stand-in server: what each operation sends, the signed
// query the server verifies, the bytes of the answers, and every failure path.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "server/reponse.h"
#include "support/client_central.h"

namespace fs = std::filesystem;
using talvo::test::ClientCentral;
using talvo::test::Contient;

namespace {

// Drives the real client over HTTPS against a local server that records every request it handles.
// A test registers an answer for a path, sometimes with a switch that makes the server fail, then
// checks the returned text, the request received and the warnings shown. Reading the warnings
// through the fixture also empties them, so each check covers what happened since the previous
// one, whereas tests that look at the message list directly clear it themselves. Switches stay set
// on a path until they are changed, which makes the order of some cases matter.
std::string Lire(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

}  // namespace

// Calls five operations once each, then compares the recorded requests with a table in the same
// order. A call added or moved above needs the same change in the table.
TEST_F(ClientCentral, ChaqueOperationSaMethodeSonCheminSaRequete) {
  serveur.Repondre("/mobile/pxml/xml_equipe.php", "<liste/>");
  serveur.Repondre("/sportif/apirencontre/info_user.php", "<user/>");
  serveur.Repondre("/sportif/apirencontre/info_rencontres.php", "<liste/>");
  serveur.Repondre("/sportif/apirencontre/info_rencontre.php", "<rencontre/>");
  serveur.Repondre("/sportif/apirencontre/traitement_rencontre.php",
                   "<rencontre><traitement>1</traitement></rencontre>");
  // The letter picks the folder, M for /mobile/pxml/ and S for /sportif/apirencontre/, and .php is
  // added to the name.
  EXPECT_EQ(client->RequeteAPI("M", "xml_equipe", "&numclu=08750012&type="), "<liste/>");
  // The values hold characters that would break the query if sent raw: & and = become %26 and %3D,
  // and + becomes %2B. The single byte E9 leaves as the UTF-8 pair %C3%A9.
  EXPECT_EQ(client->RequeteAPI("S", "info_user",
                               talvo::Parametre("login", "a&b=c") + talvo::Parametre("password", "p+ %\xE9")),
            "<user/>");
  // This text has no leading & because nothing is put before it: the list is requested without the
  // authentication part.
  EXPECT_EQ(client->ListerRencontres("club=08750012&datedeb=01/09/2025&datefin=30/06/2026"), "<liste/>");
  EXPECT_EQ(client->RequeteCertificat("&idrencontre=12", "Poule A"), "<rencontre/>");
  // The result is returned because the answer holds traitement 1. With 0 the same call gives an
  // empty text and a warning.
  EXPECT_FALSE(client->EnvoyerTraitementRencontre("idcontrole=X&score=10", "Poule A").empty());
  EXPECT_TRUE(Messages().empty());

  struct Attendu {
    const char* methode;
    const char* chemin;
    const char* suite;  // what follows the authentication query (or the whole text without one)
    const char* authentification;
  };
  const Attendu attendus[] = {
      {"GET", "/mobile/pxml/xml_equipe.php", "&numclu=08750012&type=", "ok"},
      {"GET", "/sportif/apirencontre/info_user.php", "&login=a%26b%3Dc&password=p%2B%20%25%C3%A9", "ok"},
      {"GET", "/sportif/apirencontre/info_rencontres.php",
       "club=08750012&datedeb=01/09/2025&datefin=30/06/2026", "absente"},
      {"POST", "/sportif/apirencontre/info_rencontre.php", "&idrencontre=12", "ok"},
      {"POST", "/sportif/apirencontre/traitement_rencontre.php", "idcontrole=X&score=10", "absente"},
  };
  const auto requetes = serveur.Requetes();
  // Stops here if a request is missing or extra, since the loop indexes the table by the request's
  // position.
  ASSERT_EQ(requetes.size(), std::size(attendus));
  for (size_t i = 0; i < requetes.size(); ++i) {
    SCOPED_TRACE(attendus[i].chemin);
    EXPECT_EQ(requetes[i].methode, attendus[i].methode);
    EXPECT_EQ(requetes[i].chemin, attendus[i].chemin);
    EXPECT_EQ(requetes[i].authentification, attendus[i].authentification);
    const std::string& p = requetes[i].parametres;
    // Guards the subtraction below: with a text shorter than the expected ending, the unsigned
    // difference would wrap and substr would throw.
    ASSERT_GE(p.size(), std::strlen(attendus[i].suite));
    EXPECT_EQ(p.substr(p.size() - std::strlen(attendus[i].suite)), attendus[i].suite);
    if (std::string(attendus[i].authentification) == "ok") {
      EXPECT_EQ(p.rfind("serie=", 0), 0u) << p;
    }
    // One side is made a std::string so that the characters are compared. Two plain char pointers
    // would be compared by address.
    if (attendus[i].methode == std::string("POST")) {
      EXPECT_TRUE(Contient(requetes[i].entetes, "Content-Type: application/x-www-form-urlencoded"));
    }
  }
}

TEST_F(ClientCentral, RequeteSigneeDeLHorlogeEtDeLaSerieVerifieeParLeServeur) {
  serveur.Repondre("/mobile/pxml/xml_organisme.php", "<liste/>");
  // The clock counts in days: .5 is noon, and 1234 divided by the 86400000 milliseconds of a day
  // adds 1.234 seconds. The client writes it as year, month, day, hour, minute, second and
  // milliseconds, 20251209120001234.
  c.horloge.now = 46000.5 + 1234.0 / 86400000.0;  // 9 December 2025, 12:00:01.234
  // A second generator with the seed of the fixture's own one, so it draws the same values. The
  // two draws have to be made in the order in which the client makes its requests.
  talvo::SerieAleatoire memeSerie{7};
  const std::string premiere = talvo::TirerSerie(15, memeSerie);
  const std::string seconde = talvo::TirerSerie(15, memeSerie);
  ASSERT_FALSE(client->RequeteAPI("M", "xml_organisme", "&type=F").empty());
  ASSERT_FALSE(client->RequeteAPI("M", "xml_organisme", "&type=F").empty());
  const auto r = serveur.Requetes();
  ASSERT_EQ(r.size(), 2u);
  const std::string tm = "20251209120001234";
  // The proof is computed from the MD5 text of the key and from the time, so the key itself is not
  // in the query. As the clock is frozen, both requests carry the same proof and differ by their
  // series.
  const std::string tmc = talvo::HmacSha1Hexa(talvo::Md5Hexa(serveur.Cle()), tm);
  EXPECT_EQ(r[0].parametres, "serie=" + premiere + "&tm=" + tm + "&tmc=" + tmc + "&id=TA001&type=F");
  EXPECT_EQ(r[0].authentification, "ok");
  // a fresh series for every request
  EXPECT_EQ(r[1].parametres, "serie=" + seconde + "&tm=" + tm + "&tmc=" + tmc + "&id=TA001&type=F");
  EXPECT_NE(premiere, seconde);

  // a client with another key is refused by the server's check
  talvo::ReglagesServeur autre = Reglages();
  // The id and the clock stay the same and the key alone changes, so the 401 can come only from
  // the proof that the server recomputes.
  autre.cleApplication = "une autre cle";
  talvo::ClientZuno faux(c.d, fabrique, autre, serie);
  EXPECT_EQ(faux.RequeteAPI("M", "xml_organisme", "&type=F"), "");
  EXPECT_EQ(Messages(), std::vector<std::string>{talvo::cp(
                            "Attention erreur : Le serveur a refusé l'accès : vérifiez l'identifiant et la "
                            "clé de l'application (section SERVEUR_ZUNO).\r(HTTP/1.1 401 Unauthorized)")});
  EXPECT_EQ(serveur.Requetes().back().authentification, "refusee");
}

TEST_F(ClientCentral, OctetsLatin1GardesDansLesDeuxSens) {
  // The header announces UTF-8 but the name holds single Latin-1 bytes, which are not valid UTF-8.
  // The reader has to hand them back unchanged instead of rejecting or converting them.
  serveur.Repondre("/mobile/pxml/xml_recup_club.php",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><clubs><club><nom>\xC9toile "
                   "d'\xE9t\xE9</nom></club></clubs>");
  const std::string reponse = client->RequeteAPI("M", "xml_recup_club", talvo::Parametre("nom", "\xC9t\xE9"));
  talvo::ReponseServeur r;
  ASSERT_TRUE(r.Lire(reponse));
  EXPECT_EQ(r.Champ(0, "nom"), "\xC9toile d'\xE9t\xE9");
  // On the way out the same letters are sent as UTF-8: C9 becomes %C3%89 and E9 becomes %C3%A9.
  // The two directions are therefore not symmetrical.
  EXPECT_TRUE(Contient(serveur.Requetes().back().parametres, "&nom=%C3%89t%C3%A9"));
}

TEST_F(ClientCentral, ReponsesRefuseesOuRendues) {
  struct Cas {
    const char* reponse;
    bool rendue;
    const char* message;  // the one warning shown, "" for none
  };
  // A bare word and a well-formed web page are handed to the caller without a warning. The
  // server's bold error line and broken XML are held back, and the caller gets an empty text.
  const Cas cas[] = {
      {"erreur4", true, ""},
      {"<html><body><h1>Service indisponible</h1></body></html>", true, ""},
      {"<b>Attention erreur</b> : requete invalide", false, "Attention erreur : requete invalide"},
      {"<user><verification>1</user>", false,
       "La réponse du serveur n'est pas au format XML\rLa réponse du serveur est incomplète ou mal formée : "
       "une balise n'est pas refermée.\r(Start-end tags mismatch)"},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.reponse);
    serveur.Repondre("/mobile/pxml/xml_licence_c.php", k.reponse);
    const std::string r = client->RequeteAPI("M", "xml_licence_c", "&licence=1");
    EXPECT_EQ(r, k.rendue ? k.reponse : "");
    const auto m = Messages();
    if (*k.message == 0) {
      EXPECT_TRUE(m.empty());
    } else {
      // a broken XML text also shows the reader's reason first
      ASSERT_FALSE(m.empty());
      // The last message is the one compared, because broken XML leaves more than one.
      EXPECT_EQ(m.back(), talvo::cp(k.message));
    }
  }
  // The match list is stricter than the general request: a web page is refused here and its title
  // quoted, while the page in the table above was returned as it came.
  serveur.Repondre("/sportif/apirencontre/info_rencontres.php",
                   "<html><title>400 Bad Request</title></html>");
  EXPECT_EQ(client->ListerRencontres("club=1"), "");
  EXPECT_EQ(Messages(), std::vector<std::string>{talvo::cp(
                            "Le serveur a répondu par une page web au lieu des données attendues : 400 Bad "
                            "Request")});
}

TEST_F(ClientCentral, ErreursDeTransportUnSeulAvertissement) {
  struct Cas {
    const char* interrupteur;
    const char* valeur;
    const char* debut;
  };
  // Each failure gives the French explanation first, then the technical reason in brackets after a
  // carriage return.
  const Cas cas[] = {
      {"status", "500",
       "Attention erreur : Le serveur est en panne ou surchargé : réessayez plus tard.\r(HTTP/1.1 500 "
       "Internal "
       "Server Error)"},
      {"status", "401",
       "Attention erreur : Le serveur a refusé l'accès : vérifiez l'identifiant et la clé de l'application "
       "(section SERVEUR_ZUNO).\r(HTTP/1.1 401 Unauthorized)"},
      {"status", "404",
       "Attention erreur : Le service demandé n'existe pas sur ce serveur : vérifiez l'adresse de la section "
       "SERVEUR_ZUNO.\r(HTTP/1.1 404 Not Found)"},
      {"close", "1",
       "Attention erreur : Le serveur a coupé la connexion sans répondre entièrement. Réessayez plus "
       "tard.\r(Empty reply from server)"}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.interrupteur);
    // The path is named after the switch, so the three status cases share one path and each
    // replaces the previous code, while the cut connection has its own and is not disturbed by a
    // status left behind.
    const std::string chemin = std::string("/mobile/pxml/xml_") + k.interrupteur + ".php";
    serveur.Repondre(chemin, "<liste/>");
    serveur.Regler(chemin, k.interrupteur, k.valeur);
    EXPECT_EQ(client->RequeteAPI("M", std::string("xml_") + k.interrupteur, ""), "");
    const auto m = Messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0], talvo::cp(k.debut));
  }

  // nothing listens: one warning after the tries, and the other operations say it their own way
  talvo::ReglagesServeur ferme = Reglages();
  // A free port with no listener makes the connection fail at once, a different failure from a
  // server that accepts and then hangs up.
  ferme.adresse = "127.0.0.1:" + std::to_string(talvo::test::PortLibre());
  talvo::ClientZuno absent(c.d, fabrique, ferme, serie);
  EXPECT_EQ(absent.RequeteAPI("M", "xml_organisme", "&type=F"), "");
  auto m = Messages();
  ASSERT_EQ(m.size(), 1u);
  // The common part of both warnings. The general request puts "Attention erreur : " before it and
  // the sending of a result puts "Erreur : ".
  const std::string refus = talvo::cp(
      "Le serveur ne répond pas : la connexion est refusée. Vérifiez l'adresse du serveur (adresse de la "
      "section SERVEUR_ZUNO) et la connexion à Internet.\r(");
  // Searching from position 0 tests how the text begins. The end is not compared whole because the
  // network library's wording includes details such as the port.
  EXPECT_EQ(m[0].rfind("Attention erreur : " + refus, 0), 0u) << m[0];
  EXPECT_TRUE(Contient(m[0], "Couldn't connect to server)")) << m[0];
  EXPECT_EQ(absent.EnvoyerTraitementRencontre("x=1", "Poule A"), "");
  m = Messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].rfind("Erreur : " + refus, 0), 0u) << m[0];
}

TEST_F(ClientCentral, CertificatBoitesRouges) {
  struct Cas {
    const char* interrupteur;
    const char* valeur;
    const char* reponse;
    const char* message;
  };
  // For 401 and 400 the box gives advice on the login or the rights instead of the HTTP status.
  // The two others come with a normal status but a body that is of no use, one broken and one
  // empty.
  const Cas cas[] = {
      {"status", "401", "", "Le certificat n'a pas pu être récupéré\rMauvaise identification?"},
      {"status", "400", "",
       "Le certificat n'a pas pu être récupéré\rAvez-vous les droits pour remonter cette rencontre?\rDate de "
       "traitement dépassée?"},
      {nullptr, nullptr, "<rencontre><a></rencontre>",
       "Erreur lors de la recherche du certificat\rLa réponse du serveur n'est pas au format XML\rLa réponse "
       "du serveur est incomplète ou mal formée : une balise n'est pas refermée.\r(Start-end tags mismatch)"},
      {nullptr, nullptr, "",
       "Erreur lors de la recherche du certificat\rLe serveur n'a rien répondu : sa réponse est vide."},
  };
  const std::string chemin = "/sportif/apirencontre/info_rencontre.php";
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.message);
    serveur.Repondre(chemin, k.reponse);
    // The switch from the previous case is still active, so a case without one sets 200
    // explicitly. Otherwise the broken XML would be answered with the 400 before it.
    serveur.Regler(chemin, "status", k.valeur ? k.valeur : "200");
    EXPECT_EQ(client->RequeteCertificat("&idrencontre=5", "Poule A"), "");
    // Exactly one box per failure. The check stops the test when there is none, because the next
    // line takes the first element.
    ASSERT_EQ(c.messages.shown.size(), 1u);
    const talvo::Message& m = c.messages.shown[0];
    EXPECT_EQ(m.caption, "Recherche du certificat");
    EXPECT_EQ(m.text, "feuille : Poule A\r\r" + talvo::cp(k.message) + "\r");
    // White bold text on a red background is what sets this box apart from an ordinary warning.
    EXPECT_EQ(m.style.background, 0xFF4040u);
    EXPECT_EQ(m.style.textColour, 0xFFFFFFu);
    EXPECT_TRUE(m.style.bold);
    // The list is read directly here, which does not empty it, so it is cleared for the count of
    // the next case.
    c.messages.shown.clear();
  }
}

// Each failure of the server in the red box of the certificate step: what happened in French, then
// the library's own words; a web page answered in place of XML by its title, never its markup.
TEST_F(ClientCentral, PannesNommeesEnFrancaisDansLaBoiteRouge) {
  talvo::ClientZuno impatient(c.d, fabrique, Reglages(), serie);
  // Shortens the wait on a client of this test alone, so the delayed answer runs over the limit
  // quickly and the fixture's client keeps its own setting.
  impatient.limiteRequeteMs = 1000;
  struct Cas {
    const char* interrupteur;
    const char* valeur;
    const char* reponse;
    const char* francais;
    const char* bibliotheque;
  };
  // Neither page closes its tags, so both fail as XML first. The first one has a title, which is
  // quoted. The second has none, so its text is used, with the line break tag turned into a space.
  const Cas cas[] = {
      {"delay", "3", "<rencontre/>", "Le serveur n'a pas répondu à temps : l'échange a été interrompu.",
       "(Operation timed out after"},
      {nullptr, nullptr,
       "<html><head><title>502 Bad Gateway</title></head><body><h1>502 Bad Gateway</h1><hr><center>nginx"
       "</center>",
       "La réponse du serveur n'est pas au format XML\rLe serveur a répondu par une page web au lieu des "
       "données attendues : 502 Bad Gateway\r",
       nullptr},
      {nullptr, nullptr, "<p>Maintenance en cours<br>Revenez plus tard",
       "La réponse du serveur n'est pas au format XML\rMaintenance en cours Revenez plus tard\r", nullptr},
      // last: the switch stays
      {"close", "1", "<rencontre/>", "Le serveur a coupé la connexion sans répondre entièrement.",
       "(Empty reply from server)"},
  };
  const std::string chemin = "/sportif/apirencontre/info_rencontre.php";
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.francais);
    serveur.Repondre(chemin, k.reponse);
    // Removes the delay left by the first case before the switch of the current one is set.
    // Without this, the page cases would time out too.
    serveur.Regler(chemin, "delay", "");
    if (k.interrupteur) serveur.Regler(chemin, k.interrupteur, k.valeur);
    EXPECT_EQ(impatient.RequeteCertificat("&idrencontre=5", "Poule A"), "");
    ASSERT_EQ(c.messages.shown.size(), 1u);
    // A copy, because clearing the list on the next line destroys the message it came from.
    const std::string texte = c.messages.shown[0].text;
    c.messages.shown.clear();
    EXPECT_EQ(texte.rfind("feuille : Poule A\r\rErreur lors de la recherche du certificat\r", 0), 0u)
        << texte;
    EXPECT_TRUE(Contient(texte, talvo::cp(k.francais))) << texte;
    if (k.bibliotheque) {
      // Checks the order inside the box: the French sentence must come before the library's words.
      EXPECT_LT(texte.find(talvo::cp(k.francais)), texte.find(k.bibliotheque)) << texte;
    }
    EXPECT_EQ(texte.find('<'), std::string::npos) << texte;
  }
}

// Why an answer is of no use, as the upload's boxes say it: never markup, never nothing.
TEST(ReponseServeur, RaisonDUneReponseInutilisable) {
  struct Cas {
    const char* texte;
    const char* raison;
  };
  // Spaces and line ends count as an empty answer. A short word is its own reason, a page without
  // any text gets the general sentence, and a marked-up error loses its tags. The last text lacks
  // just the final > and is reported as malformed.
  const Cas cas[] = {
      {" \r\n", "Le serveur n'a rien répondu : sa réponse est vide."},
      {"erreur4", "erreur4"},
      {"<br>", "Le serveur a répondu par une page web au lieu des données attendues."},
      {"<b>Attention erreur</b> : rencontre close", "Attention erreur : rencontre close"},
      {"<rencontre><traitement>1</traitement></rencontre",
       "La réponse du serveur est mal formée : ce ne sont pas des données XML lisibles.\r(Error parsing end "
       "element tag)"},
  };
  for (const Cas& k : cas) EXPECT_EQ(talvo::RaisonReponse(k.texte), talvo::cp(k.raison)) << k.texte;
}

// The reader's reasons, as the lists of the server show them.
TEST(ReponseServeur, RaisonsEnFrancais) {
  struct Cas {
    const char* texte;
    const char* raison;
  };
  // The two pages are well formed and are still refused as data. The first is named by its title
  // and not by its paragraph. The second has no title: the script is skipped, even with a tag
  // inside its string, and the run of spaces in the heading becomes one.
  const Cas cas[] = {
      {"<?xml version=\"1.0\"?>",
       "La réponse du serveur est vide : elle ne contient aucune donnée.\r(No document element found)"},
      {"<a/><b/>",
       "La réponse du serveur contient plusieurs documents au lieu d'un seul.\r(More than one document "
       "element)"},
      {"<liste><club></liste>",
       "La réponse du serveur est incomplète ou mal formée : une balise n'est pas refermée.\r(Start-end tags "
       "mismatch)"},
      {"<html><head><title>Erreur 500</title></head><body><p>Oups</p></body></html>",
       "Le serveur a répondu par une page web au lieu des données attendues : Erreur 500"},
      {"<!DOCTYPE html><html><body><script>var a = '<b>';</script><h1>Service   "
       "indisponible</h1></body></html>",
       "Le serveur a répondu par une page web au lieu des données attendues : Service indisponible"},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.texte);
    talvo::ReponseServeur r;
    EXPECT_FALSE(r.Lire(k.texte));
    EXPECT_EQ(r.Erreur(), talvo::cp(k.raison));
  }
}

TEST_F(ClientCentral, ResultatsJugesParTraitement) {
  const std::string chemin = "/sportif/apirencontre/traitement_rencontre.php";
  // This refusal arrives as correct XML with a normal HTTP status, so the traitement value is what
  // tells it from a success. The server's reason is shown under the sheet's name.
  serveur.Repondre(chemin,
                   "<rencontre><traitement>0</traitement><erreur>Rencontre close</erreur></rencontre>");
  EXPECT_EQ(client->EnvoyerTraitementRencontre("a=1", "Poule A"), "");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Poule A\rRencontre close"});
  // accepted, whatever words the messages hold
  const std::string accepte =
      "<rencontre><traitement>1</traitement><erreur></erreur><message>aucune erreur</message></rencontre>";
  serveur.Repondre(chemin, accepte);
  // The empty erreur element and the word "erreur" in the message must not count as a refusal. The
  // caller gets the whole answer, unchanged.
  EXPECT_EQ(client->EnvoyerTraitementRencontre("a=1", "Poule A"), accepte);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ClientCentral, TelechargementRenommeSeulementEnCasDeSucces) {
  serveur.Repondre("/sportif/talvo/param/param.ini", "[VERSION]\r\nnum=2\r\n");
  const fs::path local = c.racine / "param.ini";
  // A download takes a full address, unlike the other calls, which build theirs from the settings.
  const auto ok = client->TelechargerFichierHTTPS(
      "https://" + serveur.Adresse() + "/sportif/talvo/param/param.ini", local);
  ASSERT_TRUE(ok.ok) << ok.message;
  EXPECT_EQ(Lire(local), "[VERSION]\r\nnum=2\r\n");
  const fs::path absent = c.racine / "absent.rtf";
  // Nothing is registered for this path, so the server answers 404. The reason comes back in the
  // result and not in a window, which is why no message is expected at the end.
  const auto ko =
      client->TelechargerFichierHTTPS("https://" + serveur.Adresse() + "/telechargements/absent.rtf", absent);
  EXPECT_FALSE(ko.ok);
  EXPECT_EQ(ko.message, talvo::cp("Le service demandé n'existe pas sur ce serveur : vérifiez l'adresse de la "
                                  "section SERVEUR_ZUNO.\r(HTTP/1.1 404 Not Found)"));
  EXPECT_FALSE(fs::exists(absent));
  // no temporary file left behind
  std::vector<fs::path> fichiers;
  // Lists the whole folder, so a leftover under whatever temporary name would show up next to
  // param.ini.
  for (const auto& e : fs::directory_iterator(c.racine.path())) fichiers.push_back(e.path());
  EXPECT_EQ(fichiers, std::vector<fs::path>{local});
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ClientCentral, CertificatHorsAutoriteRefuse) {
  serveur.Repondre("/mobile/pxml/xml_organisme.php", "<liste/>");
  talvo::test::DossierTemporaire autre;
  std::string e;
  ASSERT_TRUE(talvo::test::CreerCertificat(autre.path(), e)) << e;
  talvo::FabriqueConnexions mefiante;
  // This client trusts just the certificate created above, which did not sign the local server's
  // one.
  mefiante.Reglages().fichierCA = (autre.path() / "cert.pem").string();
  talvo::ClientZuno client2(c.d, mefiante, Reglages(), serie);
  EXPECT_EQ(client2.RequeteAPI("M", "xml_organisme", "&type=F"), "");
  const auto m = Messages();
  ASSERT_EQ(m.size(), 1u);
  // Only the beginning is compared: the TLS library's own reason follows in the bracket, and its
  // wording can vary.
  EXPECT_EQ(
      m[0].rfind(talvo::cp("Attention erreur : Le certificat du serveur n'est pas reconnu : la connexion "
                           "n'est pas sûre et a été refusée. Vérifiez l'adresse du serveur (adresse de "
                           "la section SERVEUR_ZUNO) et le fichier d'autorité fichierCA de la section "
                           "SERVEUR_ZUNO.\r(SSL certificate problem: "),
                 0),
      0u)
      << m[0];
  // The connection is dropped during the TLS exchange, before any query is sent, so the signed
  // text does not reach a server that was not recognised.
  EXPECT_TRUE(serveur.Requetes().empty());
}

TEST_F(ClientCentral, SansReglageAucuneRequete) {
  talvo::ReglagesServeur vide = Reglages();
  // Makes the key absent, which is not the same as an empty key. The client has to stop before it
  // opens a connection, because it could not sign the query.
  vide.cleApplication.reset();
  talvo::ClientZuno sansCle(c.d, fabrique, vide, serie);
  EXPECT_EQ(sansCle.RequeteAPI("M", "xml_organisme", "&type=F"), "");
  const auto m = Messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_TRUE(Contient(m[0], talvo::cp("clé de l'application")));
  EXPECT_TRUE(serveur.Requetes().empty());
}

TEST_F(ClientCentral, ParLeProxyParDefaut) {
  serveur.Repondre("/mobile/pxml/xml_organisme.php", "<liste/>");
  // a proxy that does not answer: the request does not go round it
  talvo::FabriqueConnexions parProxy;
  // The server's authority is set correctly, so the proxy is the one obstacle left. A certificate
  // error here would hide what the test is about.
  parProxy.Reglages().fichierCA = serveur.CertificatCA().string();
  parProxy.Reglages().proxy.serveur = "127.0.0.1";
  parProxy.Reglages().proxy.port = talvo::test::PortLibre();
  talvo::ClientZuno client2(c.d, parProxy, Reglages(), serie);
  EXPECT_EQ(client2.RequeteAPI("M", "xml_organisme", "&type=F"), "");
  ASSERT_EQ(Messages().size(), 1u);
  // The server is running and could be reached directly, so an empty list shows that the client
  // did not fall back to a direct connection when the proxy failed.
  EXPECT_TRUE(serveur.Requetes().empty());
}
