/*
 * Covers how the root folder is found, how arbitrary text becomes a file name, and how a name is
 * joined to a folder without leaving it.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/temp_root.h"

using namespace talvo;
namespace fs = std::filesystem;

TEST(Paths, RacineFromEnvironmentElseExecutableFolder) {
  test::TempRoot root;
  EXPECT_EQ(ResoudreRacine(), root.path());
  const std::string avant = root.path().string();
  unsetenv("TALVO_RACINE");
  EXPECT_EQ(ResoudreRacine(), DossierExecutable());
  // The test program's own name serves as proof of the folder, so renaming the binary means
  // changing this line.
  EXPECT_TRUE(fs::exists(DossierExecutable() / "talvo_platform_tests"));
  // Later tests in this process see the same environment, so the variable is put back.
  setenv("TALVO_RACINE", avant.c_str(), 1);
}

TEST(Paths, NomFichierSurCleansEveryDangerousCharacter) {
  struct Cas {
    std::string entree;
    std::string attendu;
  };
  // Each bad character gives one underscore, so CR LF gives two. Dots are kept when other
  // characters remain, but a name made only of dots, or an empty one, becomes "_".
  const Cas cas[] = {
      {"Feuille 12", "Feuille 12"},
      {"../../.bashrc", ".._.._.bashrc"},
      {"a/b\\c", "a_b_c"},
      {"/etc/passwd", "_etc_passwd"},
      {std::string("a\0b", 3), "a_b"},
      {"x\ty\r\n", "x_y__"},
      {"a:b*c?d\"e<f>g|h", "a_b_c_d_e_f_g_h"},
      {"", "_"},
      {".", "_"},
      {"..", "_"},
      {"...", "_"},
      {"\x81", "_"},
      {"\xC9quipe", "\u00C9quipe"},  // stored text becomes a UTF-8 name
  };
  for (const auto& c : cas) EXPECT_EQ(NomFichierSur(c.entree), c.attendu) << c.entree;
}

TEST(Paths, NomFichierSurCapsLengthOnWholeCharacters) {
  // That makes 600 bytes for a limit of 255. As 255 is odd, a cut exactly there would split a
  // character, hence the check for an even size.
  const std::string longue(300, '\xE9');  // 2 bytes each in UTF-8
  const std::string nom = NomFichierSur(longue);
  EXPECT_LE(nom.size(), 255u);
  EXPECT_EQ(nom.size() % 2, 0u);
  EXPECT_EQ(NomFichierSur(std::string(400, 'a')).size(), 255u);
}

TEST(Paths, CheminDansRefusesEveryEscape) {
  test::TempRoot root;
  const fs::path dossier = root.path() / "TALVOclasseur";
  fs::create_directories(dossier);
  fs::create_directories(root.path() / "dehors");
  fs::create_symlink(root.path() / "dehors", dossier / "lien");
  // The target f.zvq is never created, so a link that leads nowhere must be refused too.
  fs::create_symlink(root.path() / "dehors" / "f.zvq", dossier / "lienfichier.zvq");

  // Separators are refused here and not replaced, unlike a colon, which becomes an underscore
  // below.
  const char* refuses[] = {"",         ".",           "..",   "../x.zvq",       "a/b.zvq",
                           "a\\b.zvq", "/etc/passwd", "lien", "lienfichier.zvq"};
  for (const char* n : refuses) EXPECT_FALSE(CheminDans(dossier, n).has_value()) << n;
  EXPECT_FALSE(CheminDans(dossier, std::string("a\0b", 3)).has_value());

  // The file does not exist yet: a path for a new file is allowed.
  const auto ok = CheminDans(dossier, "Mon classeur.zvq");
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(*ok, dossier / "Mon classeur.zvq");
  const auto slash = CheminDans(dossier.string() + "/", "x:y.zvq");
  ASSERT_TRUE(slash.has_value());
  EXPECT_EQ(slash->filename(), "x_y.zvq");
}
