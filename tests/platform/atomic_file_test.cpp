/*
 * Checks the file layer on real files in a temporary folder: replacing a whole file, reading it,
 * appending it to a string and comparing it with expected bytes. Failures come back as a Status
 * with a readable message, so the tests match how it starts and the reason it contains. The write
 * tests rest on an all-or-nothing rule: after a failure the old content is still there and the
 * folder holds no extra entry.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/cp1252.h"
#include "support/temp_root.h"

using namespace talvo;
namespace fs = std::filesystem;

namespace {
// Counting the entries exposes a temporary file that a write did not remove, as one too many.
size_t Entrees(const fs::path& d) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(d)) ++n;
  return n;
}
}  // namespace

TEST(AtomicFile, WritesReplacesAndReadsBack) {
  test::TempRoot root;
  const fs::path f = root / "TALVO.kcfg";
  // The length is given because the literal holds a NUL, where the string would otherwise end.
  const std::string binaire("a\0\xFF\r\n", 5);
  ASSERT_TRUE(EcrireFichierAtomique(f, "ancien contenu plus long"));
  ::chmod(f.c_str(), 0600);
  ASSERT_TRUE(EcrireFichierAtomique(f, binaire));
  // Old content in the output shows that LireFichier replaces it instead of adding to it.
  std::string lu = "reste";
  ASSERT_TRUE(LireFichier(f, lu));
  EXPECT_EQ(lu, binaire);
  // The mode set between the two writes must survive the replacement; a new file with default
  // permissions could open the content to other users.
  EXPECT_EQ(fs::status(f).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Entrees(root.path()), 1u);  // no temporary left behind
  ASSERT_TRUE(EcrireFichierAtomique(f, ""));
  ASSERT_TRUE(LireFichier(f, lu));
  EXPECT_TRUE(lu.empty());
}

TEST(AtomicFile, FailuresGiveReadableReasonsAndKeepTheOldFile) {
  test::TempRoot root;
  const std::string prefixe = cp("Impossible d'écrire le fichier ");

  // A missing parent folder is an error and is not created. Searching with rfind at position 0
  // tests only the start of the message.
  Status s = EcrireFichierAtomique(root / "absent/x.zvq", "x");
  EXPECT_FALSE(s);
  EXPECT_EQ(s.message.rfind(prefixe, 0), 0u) << s.message;
  EXPECT_NE(s.message.find("absent/x.zvq"), std::string::npos);
  EXPECT_NE(s.message.find("introuvable"), std::string::npos);

  fs::create_directories(root / "dossier");
  s = EcrireFichierAtomique(root / "dossier", "x");
  EXPECT_FALSE(s);

  if (::geteuid() != 0) {  // root writes anywhere
    const fs::path ro = root / "lecture";
    fs::create_directories(ro);
    ASSERT_TRUE(EcrireFichierAtomique(ro / "f.kcfg", "garde"));
    fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
    s = EcrireFichierAtomique(ro / "f.kcfg", "perdu");
    EXPECT_FALSE(s);
    EXPECT_NE(s.message.find(cp("accès refusé")), std::string::npos) << s.message;
    // Write permission comes back because the file cannot be deleted from this folder without it.
    fs::permissions(ro, fs::perms::owner_all);
    std::string lu;
    ASSERT_TRUE(LireFichier(ro / "f.kcfg", lu));
    EXPECT_EQ(lu, "garde");
    EXPECT_EQ(Entrees(ro), 1u);
  }
}

TEST(AtomicFile, ShortWriteKeepsTheOldFile) {
  test::TempRoot root;
  const fs::path f = root / "base.kpap";
  ASSERT_TRUE(EcrireFichierAtomique(f, "ancien"));
  // the file size limit makes the disk look full after 16 bytes
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  // The limit applies to the child alone, so the other tests are not affected. SIGXFSZ must be
  // ignored because its default action kills the process; ignored, it lets the write past 16 bytes
  // return an error that can be reported.
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &lim);
    const Status s = EcrireFichierAtomique(f, std::string(1000, 'n'));
    ::_exit(!s && s.message.find("Impossible d'") == 0 ? 0 : 1);
  }
  int etat = 0;
  ASSERT_EQ(::waitpid(pid, &etat, 0), pid);
  EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
  std::string lu;
  ASSERT_TRUE(LireFichier(f, lu));
  EXPECT_EQ(lu, "ancien");
  EXPECT_EQ(Entrees(root.path()), 1u);
}

TEST(AtomicFile, LireFichierReportsMissingFile) {
  test::TempRoot root;
  // Unlike AjouterFichier, a failed LireFichier empties its output, so old content cannot pass for
  // the file's.
  std::string lu = "x";
  const Status s = LireFichier(root / "absent.zvq", lu);
  EXPECT_FALSE(s);
  EXPECT_TRUE(lu.empty());
  EXPECT_EQ(s.message.rfind("Impossible de lire le fichier ", 0), 0u);
  EXPECT_NE(s.message.find("introuvable"), std::string::npos);
  EXPECT_FALSE(LireFichier(root.path(), lu));
}

TEST(AtomicFile, AppendingKeepsWhatCameBeforeAndAFailureLeavesItAsItWas) {
  test::TempRoot root;
  const fs::path f = root / "membre.zvq";
  const std::string grand(200000, 'g');  // beyond one read
  ASSERT_TRUE(EcrireFichierAtomique(f, grand + "fin"));
  std::string o = "tete";
  ASSERT_TRUE(AjouterFichier(f, o));
  EXPECT_EQ(o, "tete" + grand + "fin");
  o = "tete";
  EXPECT_FALSE(AjouterFichier(root / "absent.zvq", o));
  EXPECT_FALSE(AjouterFichier(root.path(), o));
  EXPECT_EQ(o, "tete");
}

TEST(AtomicFile, VerifyingTellsTheExactBytesFromAnyOther) {
  test::TempRoot root;
  const fs::path f = root / "jour.zvqH";
  std::string octets(150000, 'a');
  octets[149999] = 'z';
  ASSERT_TRUE(EcrireFichierAtomique(f, octets));
  EXPECT_TRUE(VerifierFichier(f, octets));
  std::string autre = octets;
  autre[149999] = 'y';  // last byte, in the last piece read
  const std::string relu = cp("Le fichier relu ne correspond pas à ce qui a été écrit.");
  // The expected texts have another last byte, one byte less, one byte more, or none. A matching
  // prefix is therefore not enough: the lengths must agree too.
  for (const std::string& attendu : {autre, octets.substr(0, 149999), octets + "x", std::string()}) {
    const Status s = VerifierFichier(f, attendu);
    EXPECT_FALSE(s);
    EXPECT_EQ(s.message, relu);
  }
  const Status s = VerifierFichier(root / "absent.zvqH", octets);
  EXPECT_FALSE(s);
  EXPECT_EQ(s.message.rfind("Impossible de lire le fichier ", 0), 0u);
}
