// Secrets on a desktop whose session bus has no secret service: the server settings' keys, the
// team passes scrambled with one of them, the passwords of the mail, FTP and proxy profiles. None
// stays in clear, the log says once where they went, and the next run finds each of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/fichiers_config.h"
#include "core/reglages.h"
#include "core/tables_configuration.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/secret_store.h"
#include "server/pass_equipes.h"
#include "server/reglages_serveur.h"
#include "support/bus_sans_coffre.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;
using talvo::cp;
using talvo::Profil;

namespace {

std::string Octets(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// One run of the program: the desktop's store of the session bus, the installation's file.
struct Execution {
  std::ostringstream journal;
  talvo::CoffreSecretsInstallation coffre;
  explicit Execution(const fs::path& racine)
      : coffre(talvo::CoffreSecrets::Systeme(), racine / "TALVOconfig" / "secrets.kcfg", journal) {}
};

struct SansServiceDuBureau : ::testing::Test {
  talvo::test::BusSansCoffre bus;
  talvo::test::Classeur c;
  fs::path config = c.racine / "TALVOconfig";
  void SetUp() override {
    ASSERT_TRUE(bus.Pret());
    // a session bus: the desktop's store is tried first
    ASSERT_TRUE(talvo::CoffreSecrets::Systeme().Disponible());
    fs::create_directories(config);
    CreerTablesConfiguration(c.d);
  }
  void SansClair(const std::string& valeur) {
    for (const fs::path& f : fs::directory_iterator(config))
      EXPECT_EQ(Octets(f).find(valeur), std::string::npos) << valeur << " in " << f.filename();
  }
};

TEST_F(SansServiceDuBureau, ReglagesDuServeurEtPassEquipes) {
  talvo::IniFile ini(talvo::CheminReglages(c.racine.path()));
  struct Cle {
    const char* nom;
    std::string valeur;
  };
  const Cle cles[] = {{"cleApplication", cp("clé d'application")},
                      {"sftpMotDePasse", "mdp sftp 2026"},
                      {"cleBrouillage", "brouille-4711"}};
  for (const Cle& k : cles) ini.WriteString("SERVEUR_ZUNO", k.nom, k.valeur);
  auto valeurs = [](const talvo::ReglagesServeur& r) {
    return std::vector<std::string>{r.cleApplication.value_or("-"), r.sftpMotDePasse.value_or("-"),
                                    r.cleBrouillage.value_or("-")};
  };
  const std::vector<std::string> attendu{cles[0].valeur, cles[1].valeur, cles[2].valeur};
  talvo::LignePassEquipe l;
  l.idEquipe = "4711";
  l.ancien = "pass serveur";
  l.nouveau = cp("pass élu");
  {
    Execution premiere(c.racine.path());
    const talvo::ReglagesServeur r = talvo::LireReglagesServeur(c.racine.path(), premiere.coffre);
    EXPECT_EQ(valeurs(r), attendu);
    const std::string journal = premiere.journal.str();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), '\n'), 1) << journal;
    EXPECT_NE(journal.find((config / "secrets.kcfg").string()), std::string::npos) << journal;
    ASSERT_TRUE(talvo::EnregistrerPassEquipes(c.d, "03400024", *r.cleBrouillage, {l}));
  }
  for (const Cle& k : cles) {
    EXPECT_FALSE(ini.ValueExists("SERVEUR_ZUNO", k.nom)) << k.nom;
    SansClair(k.valeur);
  }
  SansClair(l.ancien);
  EXPECT_EQ(fs::status(config / "secrets.kcfg").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  Execution suivante(c.racine.path());
  const talvo::ReglagesServeur r = talvo::LireReglagesServeur(c.racine.path(), suivante.coffre);
  EXPECT_EQ(valeurs(r), attendu);
  const auto pass = talvo::LirePassEquipe(c.d, "03400024", 4711, r.cleBrouillage.value_or(""));
  ASSERT_TRUE(pass);
  EXPECT_EQ(pass->ancien, l.ancien);
  EXPECT_EQ(pass->nouveau, l.nouveau);
}

// secrets.kcfg cannot be written (a folder in its place): the keys stay in clear in TALVO.kcfg and
// are used, and the log says that, not that they are kept in that file.
TEST_F(SansServiceDuBureau, FichierDesSecretsImpossibleAEcrire) {
  fs::create_directories(config / "secrets.kcfg");
  talvo::IniFile ini(talvo::CheminReglages(c.racine.path()));
  ini.WriteString("SERVEUR_ZUNO", "cleApplication", "cle en clair");
  ini.WriteString("SERVEUR_ZUNO", "cleBrouillage", "brouille-4711");
  Execution e(c.racine.path());
  const talvo::ReglagesServeur r = talvo::LireReglagesServeur(c.racine.path(), e.coffre);
  EXPECT_EQ(r.cleApplication, "cle en clair");
  EXPECT_EQ(r.cleBrouillage, "brouille-4711");
  EXPECT_EQ(ini.ReadString("SERVEUR_ZUNO", "cleApplication", ""), "cle en clair");
  EXPECT_EQ(ini.ReadString("SERVEUR_ZUNO", "cleBrouillage", ""), "brouille-4711");
  const std::string journal = e.journal.str();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), '\n'), 1) << journal;
  EXPECT_EQ(journal.find("sont gardés"), std::string::npos) << journal;
  EXPECT_NE(journal.find((config / "secrets.kcfg").string() + " impossible à écrire"), std::string::npos)
      << journal;
  EXPECT_NE(journal.find("restent où ils étaient"), std::string::npos) << journal;
}

// Per profile kind: a password an older version left in clear in the file, and one saved now.
TEST_F(SansServiceDuBureau, MotsDePasseDesProfils) {
  struct Cas {
    Profil p;
    const char* login;
    std::string ancien, nouveau;
  };
  const Cas cas[] = {{Profil::Smtp, "EMAIL", cp("mél-été"), "smtp-neuf"},
                     {Profil::Ftp, "LOGIN", "ftp-ancien", "ftp-neuf"},
                     {Profil::Proxy, "LOGIN", "proxy-ancien", "proxy-neuf"}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(talvo::FichierProfils(k.p));
    talvo::Table& t = talvo::TableProfils(c.d, k.p);
    auto ajouter = [&](const char* serveur, const std::string& mdp) {
      const int r = t.AppendRow();
      t.Set(r, "SERVEUR", std::string(serveur));
      t.Set(r, k.login, std::string("jean"));
      t.Set(r, "MDP", mdp);
    };
    ajouter("ancien.test", k.ancien);
    std::ofstream(config / talvo::FichierProfils(k.p), std::ios::binary) << t.SaveToImage();
    t.EmptyDataSet();
    {
      Execution premiere(c.racine.path());
      ASSERT_TRUE(talvo::ChargerProfils(c.d, k.p, premiere.coffre));
      ajouter("neuf.test", k.nouveau);
      ASSERT_TRUE(talvo::EnregistrerProfils(c.d, k.p, premiere.coffre));
    }
    SansClair(k.ancien);
    SansClair(k.nouveau);
    t.EmptyDataSet();
    Execution suivante(c.racine.path());
    ASSERT_TRUE(talvo::ChargerProfils(c.d, k.p, suivante.coffre));
    ASSERT_EQ(t.RowCount(), 2);
    for (int r = 0; r < 2; ++r) {
      const talvo::MotDePasse m = talvo::MotDePasseProfil(c.d, k.p, r, suivante.coffre);
      EXPECT_FALSE(m.aDemander) << r;
      EXPECT_EQ(m.valeur, r == 0 ? k.ancien : k.nouveau);
    }
  }
}

}  // namespace
