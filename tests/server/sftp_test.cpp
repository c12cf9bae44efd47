// The file server over SFTP against Debian's sshd on 127.0.0.1 (password login with the test
// account): download with its progress, upload and deletion of a rule file, and every refusal.
#include "server/sftp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/tables_configuration.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"
#include "support/reglages_sftp.h"
#include "support/servers.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps each byte as stored. A file that cannot be opened reads as an empty string, so
// a comparison with the expected contents fails instead of throwing.
std::string Lire(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// The stream does not create folders, so the parents are made first. It replaces earlier contents,
// and the temporary closes at the end of the statement, so the bytes are written before the next
// step reads them.
void Ecrire(const fs::path& p, const std::string& s) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << s;
}

// Gives TransfertServeur a connection state the test decides: setting oui to false simulates being
// offline without touching the machine's network.
class EnLigne : public talvo::EtatReseau {
 public:
  bool ConnexionInternet() const override { return oui; }
  bool oui = true;
};

struct Sftp : ::testing::Test {
  talvo::test::Classeur c;
  talvo::test::ServeurSftp serveur;
  talvo::FabriqueConnexions fabrique;
  EnLigne reseau;

  // A server that did not start is a failure, but a missing password only skips the test, since
  // the login cannot be tried at all.
  void SetUp() override {
    ASSERT_TRUE(serveur.Pret()) << serveur.Erreur();
    if (serveur.MotDePasse().empty())
      GTEST_SKIP() << "password login needs the test account (tests run as root)";
  }

  talvo::ReglagesServeur Reglages() const { return talvo::test::ReglagesSftp(serveur); }
};

}  // namespace

// A known size gives "received / total". With size 0, a label appears only at the very start: (0,
// 0) gives "0", while (70000, 0) gives no text.
TEST(ProgressionSftp, LibelleSelonLaTailleConnue) {
  EXPECT_EQ(talvo::TexteProgression(65536, 100000), "65536 / 100000");
  EXPECT_EQ(talvo::TexteProgression(100000, 100000), "100000 / 100000");
  EXPECT_EQ(talvo::TexteProgression(70000, 0), std::nullopt);  // size never reported: unchanged
  EXPECT_EQ(talvo::TexteProgression(0, 0), "0");
}

// The accepted names are one capital letter with two digits, or eight digits, directly under
// /reglesCompo. The refused ones each break one point: folder, "..", lower case, extension, or a
// ninth digit.
TEST(CiblesSftp, SeulesLesReglesDUnOrganisme) {
  EXPECT_TRUE(talvo::CibleAutorisee("/reglesCompo/L08.Rcfg"));
  EXPECT_TRUE(talvo::CibleAutorisee("/reglesCompo/08750012.Rcfg"));
  for (const char* refuse :
       {"/telechargements/TALVO.zip", "/reglesCompo/../telechargements/x.Rcfg", "/reglesCompo/l08.Rcfg",
        "/reglesCompo/L08.zip", "/param/param.ini", "/reglesCompo/123456789.Rcfg", "/L08.Rcfg"})
    EXPECT_FALSE(talvo::CibleAutorisee(refuse)) << refuse;
  // A folder name is recognised inside a longer text, so "param telechargements" leads to
  // /telechargements. An unknown folder falls back to the root, giving "/L08.Rcfg", a path that
  // CibleAutorisee refuses above.
  EXPECT_EQ(talvo::CheminEnvoi("reglesCompo", "L08.Rcfg"), "/reglesCompo/L08.Rcfg");
  EXPECT_EQ(talvo::CheminEnvoi("ailleurs", "L08.Rcfg"), "/L08.Rcfg");
  EXPECT_EQ(talvo::CheminEnvoi("param telechargements", "x"), "/telechargements/x");
}

TEST_F(Sftp, TelechargementAvecProgression) {
  std::string contenu(100000, 'x');
  // The repeating alphabet reveals blocks written in the wrong order, which 100000 equal bytes
  // would hide.
  for (size_t i = 0; i < contenu.size(); ++i) contenu[i] = static_cast<char>('a' + i % 26);
  Ecrire(serveur.Fichiers() / "telechargements" / "basePAPMRD.kpap", contenu);
  talvo::ClientSftp client(c.d, fabrique, Reglages());
  std::vector<std::pair<int64_t, int64_t>> etapes;
  client.progression = [&](int64_t recu, int64_t taille) { etapes.emplace_back(recu, taille); };
  const fs::path local = c.racine / "TALVOpapmr" / "basePAPMRD.kpap";
  fs::create_directories(local.parent_path());
  // An older, shorter file is already in place, so the download must replace it; appending to it
  // or leaving it would fail the comparison.
  Ecrire(local, "ancienne base");
  ASSERT_EQ(client.TelechargerFichierSFTP("/telechargements/basePAPMRD.kpap", local), "");
  EXPECT_EQ(Lire(local), contenu);
  ASSERT_FALSE(etapes.empty());
  EXPECT_EQ(etapes.back(), (std::pair<int64_t, int64_t>{100000, 100000}));
  // Strictly greater: a progress call that repeats the previous count fails, including a second
  // one at 100000.
  for (size_t i = 1; i < etapes.size(); ++i) EXPECT_GT(etapes[i].first, etapes[i - 1].first);
  EXPECT_TRUE(c.messages.shown.empty());

  // a missing remote file: the older local file stays, nothing else is written
  const std::string e = client.TelechargerFichierSFTP("/telechargements/nouveautes.rtf", local);
  EXPECT_EQ(e.rfind(talvo::cp("impossible de télécharger le fichier /telechargements/nouveautes.rtf\r"), 0),
            0u)
      << e;
  EXPECT_EQ(Lire(local), contenu);
  // One entry in the folder means that neither the successful download nor the failed one left a
  // partial or temporary file beside the local copy.
  EXPECT_EQ(std::distance(fs::directory_iterator(local.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(Sftp, EnvoiPuisDestructionDUneRegle) {
  const fs::path local = c.racine / "TALVOconfig" / "L08.Rcfg";
  Ecrire(local, "regles de la ligue");
  fs::create_directories(serveur.Fichiers() / "reglesCompo");
  talvo::ClientSftp client(c.d, fabrique, Reglages());
  // Action 2 uploads: the local file comes first, then the remote folder, and the file keeps its
  // name. Action 3 deletes: the local path is empty and the next argument is the whole remote
  // path.
  EXPECT_EQ(talvo::TransfertServeur(client, reseau, 2, local, "reglesCompo", true), talvo::kTransfertFait);
  EXPECT_EQ(Lire(serveur.Fichiers() / "reglesCompo" / "L08.Rcfg"), "regles de la ligue");
  EXPECT_EQ(talvo::TransfertServeur(client, reseau, 3, {}, "reglesCompo/L08.Rcfg", true),
            talvo::kTransfertFait)
      << (c.messages.shown.empty() ? std::string() : c.messages.shown.back().text);
  EXPECT_FALSE(fs::exists(serveur.Fichiers() / "reglesCompo" / "L08.Rcfg"));
  EXPECT_TRUE(c.messages.shown.empty());
  // deleting it again: the file is missing, tag 10, no box when messages are off
  EXPECT_EQ(talvo::TransfertServeur(client, reseau, 3, {}, "reglesCompo/L08.Rcfg", false),
            talvo::kTransfertRefuseServeur);
  EXPECT_TRUE(c.messages.shown.empty());
}

TEST_F(Sftp, RefusSansConnexionNiCible) {
  const fs::path local = c.racine / "TALVO.zip";
  Ecrire(local, "archive");
  // The server's copy differs from the local one, so an upload that got through would show in its
  // contents, and a deletion would make it read as empty.
  Ecrire(serveur.Fichiers() / "telechargements" / "TALVO.zip", "officielle");
  talvo::ClientSftp client(c.d, fabrique, Reglages());
  // other targets: refused before any connection
  EXPECT_EQ(talvo::TransfertServeur(client, reseau, 2, local, "telechargements", false),
            talvo::kTransfertErreur);
  EXPECT_EQ(talvo::TransfertServeur(client, reseau, 3, {}, "telechargements/TALVO.zip", false),
            talvo::kTransfertErreur);
  EXPECT_EQ(Lire(serveur.Fichiers() / "telechargements" / "TALVO.zip"), "officielle");
  EXPECT_TRUE(c.messages.shown.empty());
  // no Internet: 20 at once
  reseau.oui = false;
  // Messages are switched on here, yet no box is expected: being offline is reported by the return
  // value alone.
  EXPECT_EQ(talvo::TransfertServeur(client, reseau, 2, local, "reglesCompo", true),
            talvo::kTransfertSansInternet);
  EXPECT_TRUE(c.messages.shown.empty());
}

TEST_F(Sftp, CleDHoteEpinglee) {
  const fs::path local = c.racine / "L08.Rcfg";
  Ecrire(local, "regles");
  fs::create_directories(serveur.Fichiers() / "reglesCompo");
  // Two pins that must fail: one of the right length with the wrong characters, and none at all.
  // The second shows that a missing fingerprint refuses the server instead of accepting whichever
  // key it presents.
  for (const std::string& empreinte : {std::string(serveur.EmpreinteHote().size(), 'A'), std::string()}) {
    SCOPED_TRACE(empreinte);
    talvo::ReglagesServeur r = Reglages();
    r.sftpEmpreinte = empreinte;
    talvo::ClientSftp client(c.d, fabrique, r);
    EXPECT_NE(talvo::TransfertServeur(client, reseau, 2, local, "reglesCompo", true), talvo::kTransfertFait);
    // The download is called on the client directly, so the pin is checked for both directions and
    // not only through TransfertServeur. The upload and the download together may show just one
    // box.
    EXPECT_NE(client.TelechargerFichierSFTP("/reglesCompo/L08.Rcfg", c.racine / "lu.Rcfg"), "");
    EXPECT_FALSE(fs::exists(serveur.Fichiers() / "reglesCompo" / "L08.Rcfg"));
    EXPECT_FALSE(fs::exists(c.racine / "lu.Rcfg"));
    // the box names the failure, never the password
    ASSERT_EQ(c.messages.shown.size(), 1u);
    // The password cannot be empty here, because SetUp skips the test in that case; searching for
    // an empty string would match at position 0 and fail this check.
    EXPECT_EQ(c.messages.shown[0].text.find(serveur.MotDePasse()), std::string::npos);
    // Emptied so that the second fingerprint also starts from zero boxes.
    c.messages.shown.clear();
  }
}
