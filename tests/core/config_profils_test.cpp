// Server profiles, contacts: loading answers, passwords kept out of the files.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/fichiers_config.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "support/temp_root.h"

namespace {

namespace fs = std::filesystem;
using talvo::Profil;
using Ligne = std::vector<std::pair<const char*, talvo::Value>>;

// Each test gets an empty configuration folder and a password store held in memory. The store is
// passed to each call that needs it, so a test can inspect its entries or make it unavailable.
class ConfigProfils : public ::testing::Test {
 protected:
  talvo::test::TempRoot racine;
  talvo::RecordingMessageService messages;
  TDATA d{racine.path(), messages};
  talvo::CoffreSecretsMemoire coffre;
  fs::path config = racine.path() / "TALVOconfig";

  void SetUp() override {
    CreerTablesConfiguration(d);
    fs::create_directories(config);
  }
  // Goes through Append and Post, as the program's own edits do, rather than setting cells of a
  // raw row.
  static void Ajouter(talvo::Table& t, const Ligne& v) {
    t.Append();
    for (const auto& [col, val] : v) t.FieldByName(col).SetValue(val);
    t.Post();
  }
  std::string Octets(const char* fichier) {
    std::string o;
    EXPECT_TRUE(talvo::LireFichier(config / fichier, o));
    return o;
  }
  // a file as an earlier version wrote it, from a scratch copy of the table
  void EcrireFichier(const talvo::Table& modele, const char* fichier, const std::vector<Ligne>& lignes) {
    talvo::Table t = modele;
    t.EmptyDataSet();
    for (const auto& l : lignes) Ajouter(t, l);
    ASSERT_TRUE(t.SaveToFile(config / fichier));
  }
};

TEST_F(ConfigProfils, DefaultAnswers) {
  using L = Ligne;
  struct Cas {
    const char* nom;
    std::vector<L> lignes;
    bool smtp, ftp;
  };
  // The two loads answer differently: a lone SMTP profile is accepted without being marked as
  // default, while FTP needs the mark. With two profiles, both need it.
  const Cas cas[] = {
      {"one without default", {L{{"SERVEUR", std::string("a")}, {"DEFAUT", false}}}, true, false},
      {"two without default",
       {L{{"SERVEUR", std::string("a")}}, L{{"SERVEUR", std::string("b")}}},
       false,
       false},
      {"second is default",
       {L{{"SERVEUR", std::string("a")}}, L{{"SERVEUR", std::string("b")}, {"DEFAUT", true}}},
       true,
       true},
      {"empty file", {}, false, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EcrireFichier(d.CDSsmtp, "smtp.kcfg", c.lignes);
    EcrireFichier(d.CDSftp, "ftp.kcfg", c.lignes);
    EXPECT_EQ(ChargerConfigSmtp(d, coffre), c.smtp);
    EXPECT_EQ(ChargerConfigFtp(d, coffre), c.ftp);
    // The profiles are loaded even when the answer is false, which only says that none can be
    // picked without asking.
    EXPECT_EQ(d.CDSsmtp.RowCount(), static_cast<int>(c.lignes.size()));
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ConfigProfils, MissingOrDamagedFileKeepsTheTable) {
  Ajouter(d.CDSftp, {{"SERVEUR", std::string("gardé")}, {"DEFAUT", true}});
  // A missing file is an ordinary state and is not reported, while the damaged one below is. Both
  // answer false and keep the rows in memory.
  EXPECT_FALSE(ChargerConfigFtp(d, coffre));
  EXPECT_EQ(d.CDSftp.RowCount(), 1);
  EXPECT_TRUE(messages.shown.empty());

  ASSERT_TRUE(talvo::EcrireFichierAtomique(config / "ftp.kcfg", "pas une table"));
  EXPECT_FALSE(ChargerConfigFtp(d, coffre));
  EXPECT_EQ(d.CDSftp.RowCount(), 1);
  EXPECT_TRUE(messages.Contient("ftp.kcfg est illisible"));
}

TEST_F(ConfigProfils, ClearPasswordOfAnOldFileMovesToTheStoreOnce) {
  EcrireFichier(d.CDSsmtp, "smtp.kcfg",
                {{{"SERVEUR", std::string("smtp.club")},
                  {"EMAIL", std::string("a@b")},
                  {"MDP", std::string("Zorglub")}},
                 {{"SERVEUR", std::string("autre")}, {"EMAIL", std::string("c@d")}}});
  EXPECT_FALSE(ChargerConfigSmtp(d, coffre));  // two profiles, no default
  // The store's key is built from the kind, the server and the e-mail address. Loading moves the
  // password there, rewrites the file without it and clears the field in memory; the second
  // profile had none, so it gets no entry and its password must be asked for.
  EXPECT_EQ(coffre.entrees.at("smtp/smtp.club/a@b"), "Zorglub");
  EXPECT_EQ(coffre.entrees.count("smtp/autre/c@d"), 0u);
  EXPECT_EQ(Octets("smtp.kcfg").find("Zorglub"), std::string::npos);
  EXPECT_TRUE(d.CDSsmtp.FieldByName("MDP").IsNull());
  talvo::MotDePasse m = talvo::MotDePasseProfil(d, Profil::Smtp, 0, coffre);
  EXPECT_FALSE(m.aDemander);
  EXPECT_EQ(m.valeur, "Zorglub");
  EXPECT_TRUE(talvo::MotDePasseProfil(d, Profil::Smtp, 1, coffre).aDemander);
}

TEST_F(ConfigProfils, WithoutStoreAnOldClearPasswordStaysUsable) {
  // With no store to move it to, the password must stay in the file; removing it on load would
  // lose the only copy.
  coffre.disponible = false;
  EcrireFichier(
      d.CDSproxy, "proxy.kcfg",
      {{{"SERVEUR", std::string("px")}, {"LOGIN", std::string("moi")}, {"MDP", std::string("Zorglub")}}});
  EXPECT_TRUE(talvo::ChargerProfils(d, Profil::Proxy, coffre));
  EXPECT_EQ(talvo::MotDePasseProfil(d, Profil::Proxy, 0, coffre).valeur, "Zorglub");
  EXPECT_NE(Octets("proxy.kcfg").find("Zorglub"), std::string::npos);  // not lost either
}

TEST_F(ConfigProfils, SavedFilesNeverHoldPasswords) {
  for (bool disponible : {true, false}) {
    SCOPED_TRACE(disponible);
    coffre.disponible = disponible;
    // The second round must not find the password stored by the first one.
    coffre.entrees.clear();
    d.CDSftp.EmptyDataSet();
    Ajouter(d.CDSftp, {{"SERVEUR", std::string("ftp.club")},
                       {"LOGIN", std::string("moi")},
                       {"MDP", std::string("Zorglub")},
                       {"DEFAUT", true}});
    ASSERT_TRUE(talvo::EnregistrerProfils(d, Profil::Ftp, coffre));
    EXPECT_EQ(Octets("ftp.kcfg").find("Zorglub"), std::string::npos);
    ASSERT_TRUE(ChargerConfigFtp(d, coffre));
    talvo::MotDePasse m = talvo::MotDePasseProfil(d, Profil::Ftp, 0, coffre);
    // Saving takes the password out of the file even when no store can receive it. In that case it
    // is lost after the next load, and the user has to be asked again.
    EXPECT_EQ(m.aDemander, !disponible);
    EXPECT_EQ(m.valeur, disponible ? "Zorglub" : "");
  }
}

TEST_F(ConfigProfils, RefusedSaveIsReported) {
  // Both saves fail for want of the folder, and each one shows its own message, hence the two
  // expected.
  fs::remove_all(config);
  Ajouter(d.CDSsmtp, {{"SERVEUR", std::string("s")}});
  EXPECT_FALSE(talvo::EnregistrerProfils(d, Profil::Smtp, coffre));
  EXPECT_FALSE(EnregistrerContacts(d));
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_TRUE(messages.Contient(talvo::cp("Modifications non enregistrées")));
}

TEST_F(ConfigProfils, ContactsGiveTheLastDefaultJA) {
  EXPECT_EQ(ChargerContacts(d), -1);
  Ajouter(d.CDScontacts, {{"NOM", std::string("A")}, {"JADEFAUT", int32_t{1}}});
  Ajouter(d.CDScontacts, {{"NOM", std::string("B")}});
  Ajouter(d.CDScontacts, {{"NOM", std::string("C")}, {"JADEFAUT", int32_t{1}}});
  ASSERT_TRUE(EnregistrerContacts(d));
  d.CDScontacts.EmptyDataSet();
  // A and C are both marked, and the answer is 3, for C: the last mark wins. -1 means that no
  // default was found.
  EXPECT_EQ(ChargerContacts(d), 3);
  EXPECT_EQ(d.CDScontacts.RowCount(), 3);
  fs::remove(config / "contacts.kcfg");
  EXPECT_EQ(ChargerContacts(d), -1);
  // Unlike the profiles, contacts are emptied when their file is missing.
  EXPECT_EQ(d.CDScontacts.RowCount(), 0);
}

TEST_F(ConfigProfils, SingleTableFileCreatedWhenMissing) {
  Ajouter(d.CDScontacts, {{"NOM", std::string("gardé")}});
  // The last argument asks for a missing file to be created. It is written with the table's 20
  // columns but no row, the answer is still false, and the row in memory stays out of the file.
  EXPECT_FALSE(talvo::ChargerFichierConfig(d, d.CDScontacts, "contacts.kcfg", true));
  EXPECT_EQ(d.CDScontacts.RowCount(), 1);
  talvo::Table lu("lu");
  ASSERT_TRUE(lu.LoadFromFile(config / "contacts.kcfg"));
  EXPECT_EQ(lu.FieldCount(), 20);
  EXPECT_EQ(lu.RowCount(), 0);
  // Now the file exists, so the load succeeds and its empty content replaces the row kept until
  // here.
  EXPECT_TRUE(talvo::ChargerFichierConfig(d, d.CDScontacts, "contacts.kcfg"));
  EXPECT_EQ(d.CDScontacts.RowCount(), 0);

  ASSERT_TRUE(talvo::EcrireFichierAtomique(config / "onglets.kcfg", std::string(3, '\0')));
  Ajouter(d.CDSonglets, {{"RG_POSITION", int32_t{2}}});
  // The creation option covers only a missing file: a damaged one is reported, and the table keeps
  // its row.
  EXPECT_FALSE(talvo::ChargerFichierConfig(d, d.CDSonglets, "onglets.kcfg", true));
  EXPECT_EQ(d.CDSonglets.RowCount(), 1);
  EXPECT_TRUE(messages.Contient("onglets.kcfg est illisible"));
}

}  // namespace
