// The installation's server settings: read from TALVO.kcfg, secrets moved into the store, and the
// private file store used when the desktop has none; the default proxy profile of the connections.
#include "server/reglages_serveur.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/fichiers_config.h"
#include "core/reglages.h"
#include "core/tables_configuration.h"
#include "platform/ini.h"
#include "platform/secret_store.h"
#include "server/connexion.h"
#include "server/services_serveur.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;

TEST(ReglagesServeur, SecretsEnClairDeplacesDansLeCoffre) {
  talvo::test::Classeur c;
  fs::create_directories(c.racine / "TALVOconfig");
  talvo::IniFile ini(talvo::CheminReglages(c.racine.path()));
  // The spaces around the address are there to be trimmed by the reading.
  ini.WriteString("SERVEUR_ZUNO", "adresse", " zuno.test:8443 ");
  ini.WriteString("SERVEUR_ZUNO", "idApplication", "TA001");
  // The reading keeps only the digest itself: the "SHA256:" prefix and the "=" padding at the end
  // are dropped.
  ini.WriteString("SERVEUR_ZUNO", "sftpEmpreinte", "SHA256:abcDEF+/12=");
  ini.WriteString("SERVEUR_ZUNO", "cleApplication", "cle secrete");
  ini.WriteString("SERVEUR_ZUNO", "cleBrouillage", "brouille");
  talvo::CoffreSecretsMemoire coffre;
  const talvo::ReglagesServeur r = talvo::LireReglagesServeur(c.racine.path(), coffre);
  EXPECT_EQ(r.adresse, "zuno.test:8443");
  EXPECT_EQ(r.idApplication, "TA001");
  // No port was written to the settings, so 3522 is the default.
  EXPECT_EQ(r.sftpPort, 3522);
  EXPECT_EQ(r.sftpEmpreinte, "abcDEF+/12");
  EXPECT_EQ(r.cleApplication, "cle secrete");
  EXPECT_EQ(r.cleBrouillage, "brouille");
  EXPECT_FALSE(r.sftpMotDePasse);
  // out of the file, into the store
  EXPECT_FALSE(ini.ValueExists("SERVEUR_ZUNO", "cleApplication"));
  EXPECT_FALSE(ini.ValueExists("SERVEUR_ZUNO", "cleBrouillage"));
  EXPECT_EQ(coffre.entrees.at(talvo::kSecretCleApplication), "cle secrete");
  // The key has left the settings by now, so this second reading can only find it in the store.
  // Without that, the key would work once and be lost at the next start.
  EXPECT_EQ(talvo::LireReglagesServeur(c.racine.path(), coffre).cleApplication, "cle secrete");

  // a store that cannot take it: the value stays where it was, and is used
  talvo::CoffreSecretsMemoire ferme;
  ferme.disponible = false;
  ini.WriteString("SERVEUR_ZUNO", "sftpMotDePasse", "mdp");
  EXPECT_EQ(talvo::LireReglagesServeur(c.racine.path(), ferme).sftpMotDePasse, "mdp");
}

TEST(ReglagesServeur, CoffreFichierPriveDuProprietaire) {
  talvo::test::Classeur c;
  const fs::path p = c.racine / "secrets.kcfg";
  talvo::CoffreSecretsFichier f(p);
  EXPECT_FALSE(f.Lire("zuno/cleApplication"));
  // An equals sign, a line break and a byte above 127 would each upset a plain key=value line. The
  // value must come back byte for byte, and the search for "a=b" further down shows that it is not
  // written as it stands.
  ASSERT_TRUE(f.Ecrire("zuno/cleApplication", "a=b\r\n\xE9"));
  EXPECT_EQ(f.Lire("zuno/cleApplication"), "a=b\r\n\xE9");
  // The mask drops the special bits; what remains must be exactly read and write for the owner
  // (0600), with nothing for the group or others.
  EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  std::ifstream lu(p, std::ios::binary);
  const std::string octets{std::istreambuf_iterator<char>(lu), {}};
  EXPECT_EQ(octets.find("a=b"), std::string::npos);
  ASSERT_TRUE(f.Effacer("zuno/cleApplication"));
  EXPECT_FALSE(f.Lire("zuno/cleApplication"));

  // without a desktop store, the file is used
  talvo::CoffreSecretsMemoire bureau;
  bureau.disponible = false;
  std::ostringstream journal;
  talvo::CoffreSecretsInstallation installation(bureau, p, journal);
  ASSERT_TRUE(installation.Ecrire("k", "v"));
  // The value is read through the older object on the same path, which shows that it does not
  // answer from what it knew before the other one wrote.
  EXPECT_EQ(f.Lire("k"), "v");
  EXPECT_TRUE(bureau.entrees.empty());
  // a desktop store that takes it again: there it goes, and the file's copy leaves
  bureau.disponible = true;
  talvo::CoffreSecretsInstallation suivante(bureau, p, journal);
  ASSERT_TRUE(suivante.Ecrire("k", "w"));
  EXPECT_EQ(bureau.entrees.at("k"), "w");
  // If the old "v" stayed in the file, it could come back in place of "w" on a day when the
  // desktop store is unavailable.
  EXPECT_FALSE(f.Lire("k"));
  EXPECT_EQ(suivante.Lire("k"), "w");
}

TEST(Connexions, ProxyParDefautDesProfils) {
  talvo::test::Classeur c;
  CreerTablesConfiguration(c.d);
  fs::create_directories(c.racine / "TALVOconfig");
  talvo::CoffreSecretsMemoire coffre;
  EXPECT_EQ(talvo::ProxyParDefaut(c.d, coffre).serveur, "");  // no file
  talvo::Table& t = c.d.CDSproxy;
  auto ajouter = [&](const char* serveur, bool defaut, int port, const char* login, const char* mdp) {
    const int r = t.AppendRow();
    t.Set(r, "SERVEUR", std::string(serveur));
    t.Set(r, "DEFAUT", defaut);
    t.Set(r, "PORT", int32_t{port});
    t.Set(r, "LOGIN", std::string(login));
    t.Set(r, "MDP", std::string(mdp));
  };
  // The row that is not the default comes first, so taking the first profile would give autre.test
  // and fail.
  ajouter("autre.test", false, 80, "", "");
  ajouter("proxy.club.test", true, 3128, "jean", "secret");
  ASSERT_TRUE(talvo::EnregistrerProfils(c.d, talvo::Profil::Proxy, coffre));
  // The table is emptied so that the profile has to be read back from what was saved, with its
  // password, instead of from the rows still in memory.
  t.EmptyDataSet();
  const talvo::ProxyConnexion p = talvo::ProxyParDefaut(c.d, coffre);
  EXPECT_EQ(p.serveur, "proxy.club.test");
  EXPECT_EQ(p.port, 3128);
  EXPECT_EQ(p.login, "jean");
  EXPECT_EQ(p.motDePasse, "secret");
  // the connections take it
  talvo::FabriqueConnexions f;
  f.Reglages().proxy = p;
  EXPECT_TRUE(f.Nouvelle());
}

TEST(ServicesServeur, ReglagesRelusMemesClients) {
  talvo::test::Classeur c;
  CreerTablesConfiguration(c.d);
  fs::create_directories(c.racine / "TALVOconfig");
  talvo::CoffreSecretsMemoire coffre;
  talvo::EtatReseauSysteme systeme;
  talvo::ServicesServeur s(c.d, coffre, systeme);
  // The addresses are noted before the settings exist. Code that keeps a reference to a client
  // must find the same object after Configurer, which changes its settings in place.
  talvo::ClientZuno* client = &s.Client();
  talvo::ClientSftp* sftp = &s.Sftp();
  // Without settings the client gives a reason for refusing to work; once they are read again, an
  // empty Refus() says that it is ready.
  EXPECT_FALSE(s.Client().Refus().empty());
  talvo::IniFile ini(talvo::CheminReglages(c.racine.path()));
  ini.WriteString("SERVEUR_ZUNO", "adresse", "zuno.test");
  ini.WriteString("SERVEUR_ZUNO", "idApplication", "TA001");
  ini.WriteString("SERVEUR_ZUNO", "cleApplication", "cle");
  s.Configurer();
  EXPECT_EQ(&s.Client(), client);
  EXPECT_EQ(&s.Sftp(), sftp);
  EXPECT_EQ(s.Client().Refus(), "");
  EXPECT_EQ(s.Client().Reglages().adresse, "zuno.test");
}
