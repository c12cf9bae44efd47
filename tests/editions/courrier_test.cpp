// Mail sent to the local SMTP server: plain, with login, over STARTTLS and implicit TLS; refusals
// shown with the server's text; the message decoded as a mail reader would; abort while the server
// holds the end of the data.
#include "editions/courrier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

#include "editions/octets_test.h"
#include "platform/cp1252.h"
#include "server/connexion.h"
#include "support/servers.h"

using talvo::cp;
namespace ed = talvo::editions;
namespace fs = std::filesystem;
using talvo::test::ServeurSmtp;

namespace {

std::string Lire(const fs::path& p) { return talvo::test::LireOctets(p); }

void Ecrire(const fs::path& p, const std::string& octets) { talvo::test::EcrireOctets(p, octets); }

// The message as a mail reader sees it: "Subject", "Body", and each attachment saved in dossier.
std::map<std::string, std::string> Decoder(const std::string& eml, const fs::path& dossier) {
  fs::create_directories(dossier);
  Ecrire(dossier / "m.eml", eml);
  const std::string script =
      "import sys,email,email.policy,os\n"
      "m=email.message_from_bytes(open(sys.argv[1],'rb').read(),policy=email.policy.default)\n"
      "open(os.path.join(sys.argv[2],'subject'),'w',encoding='utf-8').write(str(m['subject']))\n"
      "open(os.path.join(sys.argv[2],'to'),'w',encoding='utf-8').write(str(m['to']))\n"
      "open(os.path.join(sys.argv[2],'date'),'w').write(m['date'].datetime.isoformat())\n"
      "open(os.path.join(sys.argv[2],'message-id'),'w').write(str(m['message-id']))\n"
      "b=m.get_body(('plain',))\n"
      "open(os.path.join(sys.argv[2],'body'),'w',encoding='utf-8').write(b.get_content())\n"
      "for a in m.iter_attachments():\n"
      "  open(os.path.join(sys.argv[2],'pj-'+a.get_filename()),'wb').write(a.get_content())\n";
  // If the script stops on a header it cannot read, the files after that point are not written.
  // The map then lacks those keys, and at() throws in the test that wants them.
  talvo::test::Executer({"/usr/bin/python3", "-c", script, (dossier / "m.eml").string(), dossier.string()},
                        dossier / "journal");
  std::map<std::string, std::string> r;
  // The keys are bare file names, so the raw message is there too, under "m.eml".
  for (const auto& e : fs::directory_iterator(dossier)) r[e.path().filename().string()] = Lire(e.path());
  return r;
}

// A mail without TLS or login, to two recipients; each test changes only the fields it is about.
// Subject and body are in code page 1252, so the UTF-8 text compared after decoding also proves
// the conversion.
ed::Courrier Base(const ServeurSmtp& s) {
  ed::Courrier c;
  c.serveur = "127.0.0.1";
  c.port = s.Port();
  c.expediteur = "club@exemple.fr";
  c.destinataires = {"ja@exemple.fr", "corres@exemple.fr"};
  c.objet = cp("Résultats de la journée");
  c.corps = cp("Bonjour\r\nVoici les résultats, été compris.\r\n");
  return c;
}

// Keeps the stages of a send in order, a run of equal ones counting once, so that repeated
// progress events do not disturb the checks. The callback holds this object's address: a Trace
// must outlive the send. It has no lock and serves only sends that run within the call.
struct Trace {
  std::vector<ed::EtapeEnvoi> etapes;
  ed::RapportEnvoi Rapport() {
    return [this](const ed::EvenementEnvoi& e) {
      if (etapes.empty() || etapes.back() != e.etape) etapes.push_back(e.etape);
    };
  }
};

}  // namespace

TEST(Courrier, MessageClairDecodeAvecDeuxPiecesIdentiques) {
  ServeurSmtp s;
  ASSERT_TRUE(s.Pret()) << s.Erreur();
  talvo::test::DossierTemporaire t;
  std::string pdf = "%PDF-1.4\n";
  // Multiples of 7 modulo 256 pass through all 256 byte values before repeating, since 7 and 256
  // share no factor. The piece therefore holds zero bytes, CR, LF and bytes above 127, which a
  // transfer as plain text would damage.
  for (int i = 0; i < 3000; ++i) pdf += static_cast<char>(i * 7);
  Ecrire(t.path() / "feuille 1.pdf", pdf);
  // An accented name with UTF-8 content, next to a name holding a blank: both names must come back
  // whole from the part headers.
  Ecrire(t.path() / "équipe.xml", "<x>\xc3\xa9</x>");
  ed::Courrier c = Base(s);
  c.pieces = {t.path() / "feuille 1.pdf", t.path() / "équipe.xml"};
  talvo::FabriqueConnexions f;
  std::atomic<bool> abandon{false};
  Trace trace;
  const ed::BilanEnvoi b = ed::EnvoyerCourrier(f, c, abandon, trace.Rapport());
  ASSERT_EQ(b.fin, ed::FinEnvoi::Transmis) << b.description;
  EXPECT_EQ(trace.etapes.front(), ed::EtapeEnvoi::Connecte);
  EXPECT_EQ(trace.etapes.back(), ed::EtapeEnvoi::Ferme);

  const auto recus = s.Recus();
  ASSERT_EQ(recus.size(), 1u);
  EXPECT_EQ(recus[0].expediteur, "club@exemple.fr");
  // These are the envelope's recipients as the server received them, one entry for each address.
  EXPECT_EQ(recus[0].destinataires, (std::vector<std::string>{"ja@exemple.fr", "corres@exemple.fr"}));
  EXPECT_TRUE(recus[0].login.empty());
  const auto m = Decoder(recus[0].donnees, t.path() / "lu");
  EXPECT_EQ(m.at("subject"), "Résultats de la journée");
  EXPECT_NE(m.at("body").find("été compris."), std::string::npos);
  EXPECT_EQ(m.at("pj-feuille 1.pdf"), pdf);
  EXPECT_EQ(m.at("pj-équipe.xml"), "<x>\xc3\xa9</x>");
}

// Every mail carries its date and an id of its own, as a mail reader parses them.
TEST(Courrier, DateEtIdentifiantDuMessage) {
  ServeurSmtp s;
  ASSERT_TRUE(s.Pret()) << s.Erreur();
  talvo::test::DossierTemporaire t;
  talvo::FabriqueConnexions f;
  std::atomic<bool> abandon{false};
  // The same mail goes out twice through one factory, so a difference between the two ids can only
  // come from the sending code.
  for (int i = 0; i < 2; ++i) ASSERT_EQ(ed::EnvoyerCourrier(f, Base(s), abandon).fin, ed::FinEnvoi::Transmis);
  const auto recus = s.Recus();
  ASSERT_EQ(recus.size(), 2u);
  std::vector<std::string> ids;
  for (int i = 0; i < 2; ++i) {
    const auto m = Decoder(recus[static_cast<size_t>(i)].donnees, t.path() / std::to_string(i));
    // Checked with ASSERT first, printing the raw message, because at() would throw without
    // showing it.
    ASSERT_TRUE(m.count("date")) << recus[static_cast<size_t>(i)].donnees;
    // a date with its offset: "2026-12-27T10:05:09+01:00"
    EXPECT_TRUE(std::regex_match(m.at("date"), std::regex(R"(20\d\d-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)")))
        << m.at("date");
    EXPECT_TRUE(std::regex_match(m.at("message-id"), std::regex(R"(<[0-9a-f]{32}\.\d+@exemple\.fr>)")))
        << m.at("message-id");
    ids.push_back(m.at("message-id"));
  }
  EXPECT_NE(ids[0], ids[1]);
  struct Cas {
    std::time_t t;
    long decalage;
    const char* texte;
  };
  // The offset is in seconds and shifts the printed time as well as the zone. 1798761600 is
  // midnight UTC on 1 January 2027, so 3600 prints 01:00 +0100. 1782864000 is midnight UTC on 1
  // July 2026; -16200 is minus 4 h 30, which goes back to 30 June, 19:30, and must print -0430.
  for (const Cas& k : {Cas{0, 0, "Thu, 01 Jan 1970 00:00:00 +0000"},
                       Cas{1798761600, 3600, "Fri, 01 Jan 2027 01:00:00 +0100"},
                       Cas{1782864000, -16200, "Tue, 30 Jun 2026 19:30:00 -0430"}})
    EXPECT_EQ(ed::DateEntete(k.t, k.decalage), k.texte);
  // A sender without an @ has no domain to lend, so a fixed one takes its place and the id keeps
  // its form.
  EXPECT_TRUE(std::regex_match(ed::IdentifiantMessage("sans arobase"),
                               std::regex(R"(<[0-9a-f]{32}\.\d+@talvo\.invalid>)")));
}

// Each failure says in French what happened and what to check, the library's and the server's
// words after it.
TEST(Courrier, EchecsNommesEnFrancais) {
  talvo::test::DossierTemporaire autre;
  std::string e;
  // A certificate unrelated to the server's: used as the authority in the second case, it cannot
  // vouch for the server.
  ASSERT_TRUE(talvo::test::CreerCertificat(autre.path(), e)) << e;
  ServeurSmtp s(true, ServeurSmtp::Securite::StartTls);
  ASSERT_TRUE(s.Pret()) << s.Erreur();
  struct Cas {
    const char* nom;
    const char* francais;
    const char* apres;  // the words of the library or of the server that follow
  };
  // The French text ends with a line break and an opening parenthesis: what the library or the
  // server said comes after it.
  const Cas cas[] = {
      {"mot de passe",
       "Le serveur a refusé l'identification : vérifiez l'identifiant et le mot de passe du profil de "
       "messagerie.\r(",
       "535"},
      {"autorite",
       "Le certificat du serveur n'est pas reconnu : la connexion n'est pas sûre et a été refusée. Vérifiez "
       "le "
       "serveur et le port du profil de messagerie et le fichier d'autorité fichierCA de la section "
       "SERVEUR_ZUNO.\r(",
       "SSL certificate problem"},
      {"personne",
       "Le serveur ne répond pas : la connexion est refusée. Vérifiez le serveur et le port du profil de "
       "messagerie et la connexion à Internet.\r(",
       "Couldn't connect to server"},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    // Every case starts from settings that are right for this server, then spoils exactly one
    // according to its name, so the message can only be about that one.
    ed::Courrier c = Base(s);
    c.ssl = true;
    c.authentification = true;
    c.login = s.Utilisateur();
    c.motDePasse = s.MotDePasse();
    talvo::ReglagesConnexion r;
    r.fichierCA = s.CertificatCA().string();
    const std::string nom = k.nom;
    if (nom == "mot de passe") c.motDePasse = "faux";
    if (nom == "autorite") r.fichierCA = (autre.path() / "cert.pem").string();
    // Nothing listens on this port, so the connection itself is refused, before TLS or login.
    if (nom == "personne") c.port = talvo::test::PortLibre();
    talvo::FabriqueConnexions f(r);
    std::atomic<bool> abandon{false};
    std::vector<std::string> erreurs;
    const ed::BilanEnvoi b = ed::EnvoyerCourrier(f, c, abandon, [&](const ed::EvenementEnvoi& ev) {
      if (ev.etape == ed::EtapeEnvoi::Erreur) erreurs.push_back(ev.description);
    });
    EXPECT_EQ(b.fin, ed::FinEnvoi::Echec);
    // rfind limited to position 0 is a "starts with". The descriptions are in code page 1252,
    // hence cp around the expected text.
    EXPECT_EQ(b.description.rfind(cp(k.francais), 0), 0u) << b.description;
    EXPECT_NE(b.description.find(k.apres), std::string::npos) << b.description;
    // The failure is reported once, in the same words as the final result: whoever follows the
    // events and whoever reads the result see one text.
    EXPECT_EQ(erreurs, std::vector<std::string>{b.description});
  }
  // One server served all three cases, so this covers them together: no failure left a message
  // behind.
  EXPECT_TRUE(s.Recus().empty());
}

// With a login: accepted; refused with the server's own text.
TEST(Courrier, AuthentificationAccepteeOuRefusee) {
  // The first argument makes the server ask for a login.
  ServeurSmtp s(true);
  ASSERT_TRUE(s.Pret()) << s.Erreur();
  talvo::FabriqueConnexions f;
  std::atomic<bool> abandon{false};
  ed::Courrier c = Base(s);
  c.authentification = true;
  c.login = s.Utilisateur();
  c.motDePasse = s.MotDePasse();
  Trace ok;
  ASSERT_EQ(ed::EnvoyerCourrier(f, c, abandon, ok.Rapport()).fin, ed::FinEnvoi::Transmis);
  // The login stage must show up among the events, not only the success at the end.
  EXPECT_NE(std::find(ok.etapes.begin(), ok.etapes.end(), ed::EtapeEnvoi::Authentifie), ok.etapes.end());
  ASSERT_EQ(s.Recus().size(), 1u);
  EXPECT_EQ(s.Recus()[0].login, "talvo");

  c.motDePasse = " " + s.MotDePasse();  // sent as typed: a blank is part of the password
  Trace refus;
  const ed::BilanEnvoi b = ed::EnvoyerCourrier(f, c, abandon, refus.Rapport());
  EXPECT_EQ(b.fin, ed::FinEnvoi::Echec);
  // 535 is the SMTP reply code for refused credentials; finding it shows that the server's answer
  // reaches the user.
  EXPECT_NE(b.description.find("535"), std::string::npos) << b.description;
  EXPECT_EQ(refus.etapes.back(), ed::EtapeEnvoi::Erreur);
  // Still the one message of the accepted send.
  EXPECT_EQ(s.Recus().size(), 1u);
}

// STARTTLS and implicit TLS with the server's authority; another authority is refused, and no
// plain text is tried instead.
TEST(Courrier, TlsVerifieSansRepli) {
  talvo::test::DossierTemporaire autre;
  std::string e;
  ASSERT_TRUE(talvo::test::CreerCertificat(autre.path(), e)) << e;
  for (const auto securite : {ServeurSmtp::Securite::StartTls, ServeurSmtp::Securite::TlsImplicite}) {
    ServeurSmtp s(true, securite);
    ASSERT_TRUE(s.Pret()) << s.Erreur();
    ed::Courrier c = Base(s);
    c.ssl = true;
    c.authentification = true;
    c.login = s.Utilisateur();
    c.motDePasse = s.MotDePasse();
    std::atomic<bool> abandon{false};
    // the test server's port stands for 465
    if (securite == ServeurSmtp::Securite::TlsImplicite) c.portTlsImplicite = s.Port();
    talvo::ReglagesConnexion r;
    r.fichierCA = s.CertificatCA().string();
    talvo::FabriqueConnexions f(r);
    ASSERT_EQ(ed::EnvoyerCourrier(f, c, abandon).fin, ed::FinEnvoi::Transmis);
    ASSERT_EQ(s.Recus().size(), 1u);

    // The same mail and the same server, only the authority differs, so the refusal can come from
    // nothing but the certificate check.
    talvo::ReglagesConnexion mauvais;
    mauvais.fichierCA = (autre.path() / "cert.pem").string();
    talvo::FabriqueConnexions fm(mauvais);
    EXPECT_EQ(ed::EnvoyerCourrier(fm, c, abandon).fin, ed::FinEnvoi::Echec);
    // The count has not moved: after the refusal no message arrived by any other way, in clear
    // included.
    EXPECT_EQ(s.Recus().size(), 1u);
  }
}

// Lines holding separators or line ends are refused before anything is sent.
TEST(Courrier, DestinatairesRefuses) {
  // Each of these would turn one recipient into something else: two addresses, an extra SMTP
  // command after the line end, an address with brackets of its own, or nothing at all.
  for (const char* a : {"a@b.fr, c@d.fr", "a@b.fr;c@d.fr", "a@b.fr\r\nRCPT TO:<x@y.fr>", "<a@b.fr>", "  "}) {
    EXPECT_TRUE(ed::RefusDestinataire(a).has_value()) << a;
  }
  // Blanks around a single address are tolerated.
  EXPECT_FALSE(ed::RefusDestinataire(" a@b.fr ").has_value());
  ServeurSmtp s;
  ASSERT_TRUE(s.Pret()) << s.Erreur();
  ed::Courrier c = Base(s);
  // The first address is good, but one bad entry stops the whole mail, so nobody receives it in
  // part.
  c.destinataires = {"a@b.fr", "x@y.fr,z@w.fr"};
  talvo::FabriqueConnexions f;
  std::atomic<bool> abandon{false};
  EXPECT_EQ(ed::EnvoyerCourrier(f, c, abandon).fin, ed::FinEnvoi::Echec);
  EXPECT_TRUE(s.Recus().empty());
}

TEST(Courrier, EnteteEncodeSansFinDeLigne) {
  EXPECT_EQ(ed::MotEntete("Simple"), "Simple");
  // Without its CR and LF the text stays within one header and cannot open a Bcc line of its own.
  EXPECT_EQ(ed::MotEntete("A\r\nBcc: x"), "ABcc: x");
  // é is E9 in code page 1252 and C3 A9 in UTF-8, and those two bytes in base64 are "w6k=". Plain
  // ASCII, as in the first case, stays unencoded.
  EXPECT_EQ(ed::MotEntete(cp("é")), "=?UTF-8?B?w6k=?=");
}

// The server holds the end of DATA: the abort ends the send, nothing is stored, nothing reported sent.
TEST(Courrier, AbandonPendantLesDonnees) {
  ServeurSmtp s(false, ServeurSmtp::Securite::Aucune, true);
  ASSERT_TRUE(s.Pret()) << s.Erreur();
  talvo::FabriqueConnexions f;
  std::vector<ed::EtapeEnvoi> etapes;
  // The list and its mutex are declared before the send, so they are destroyed after it and the
  // callback cannot reach them once gone. The lock is needed because events may come while the
  // test thread runs.
  std::mutex m;
  ed::EnvoiAsynchrone envoi(f, Base(s), [&](const ed::EvenementEnvoi& e) {
    std::lock_guard l(m);
    etapes.push_back(e.etape);
  });
  // the server says when the message has reached it
  for (int i = 0; i < 20000 && !fs::exists(s.MarqueBlocage()) && !envoi.Termine(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The wait also ends after 20000 rounds or if the send finishes early; only the marker proves
  // that the abort will fall in the held phase.
  ASSERT_TRUE(fs::exists(s.MarqueBlocage()));
  EXPECT_FALSE(envoi.Termine());
  envoi.Abandonner();
  const ed::BilanEnvoi b = envoi.Attendre();
  // An abort is a result of its own, distinct from a failure.
  EXPECT_EQ(b.fin, ed::FinEnvoi::Abandon);
  EXPECT_TRUE(s.Recus().empty());
  std::lock_guard l(m);
  // Ferme is the last stage of a successful send, so seeing it here would report an aborted mail
  // as sent.
  EXPECT_EQ(std::count(etapes.begin(), etapes.end(), ed::EtapeEnvoi::Ferme), 0);
}
