// The hyper-binder container: its bytes, the checks of a container from outside, packing the
// binder tabs and unpacking them again.
#include "core/hyperclasseur.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/fichiers.h"
#include "core/tdata.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "support/temp_root.h"

namespace fs = std::filesystem;
using talvo::cp;

namespace {

// Least significant byte first: 0x123456 gives 56 34 12 00. The cast to unsigned makes the shifts
// well defined for negative values, and -1 gives four FF bytes.
std::string Entier(int32_t v) {
  std::string o;
  for (int i = 0; i < 4; ++i) o.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  return o;
}

// A container of one member whose label, declared lengths and bytes are given.
std::string Conteneur(int32_t n, const std::string& libelle, int32_t l, int32_t s,
                      const std::string& octets) {
  // The declared lengths l and s are written as given, without looking at the real sizes, so a
  // test can make them disagree with the bytes that follow.
  return Entier(n) + Entier(l) + libelle + Entier(0x123456) + Entier(s) + octets;
}

// Members are initialised in the order of their declaration, so root and messages must stay above
// d, which is built from both. The message service records the texts in messages.shown, where the
// tests read them.
class HyperClasseur : public ::testing::Test {
 protected:
  talvo::test::TempRoot root;
  talvo::RecordingMessageService messages;
  TDATA d{root.path(), messages};
  fs::path dossier = root.path() / "TALVOclasseur";
  void SetUp() override { fs::create_directories(dossier); }

  // A failed ASSERT leaves only this helper, not the test that called it, so a caller that depends
  // on the file needs ASSERT_NO_FATAL_FAILURE around the call.
  void Membre(const std::string& nom, const std::string& octets) {
    ASSERT_TRUE(talvo::EcrireFichierAtomique(dossier / CheminSysteme(nom), octets));
  }
  // a.zvq packed into h.zvqH as "NEW", then "OLD" written where the unpacking puts it back
  void EmballerPuisRemplacer() {
    Membre("a.zvq", "NEW");
    d.CheminHyperClasseur = root.path() / "h.zvqH";
    d.ListeOngletsClasseurs = {{"a", "a.zvq", 0}};
    ASSERT_EQ(talvo::EmballerHyperClasseur(d), talvo::IssueEmballage::Emballe);
    Membre("a.zvq", "OLD");
    // Set a second time because a successful packing empties the path, and unpacking needs it.
    d.CheminHyperClasseur = root.path() / "h.zvqH";
  }
  // The result of LireFichier is dropped, so a failed read shows only in the comparison made by
  // the caller.
  std::string Lire(const fs::path& p) {
    std::string s;
    talvo::LireFichier(p, s);
    return s;
  }
};

TEST_F(HyperClasseur, PackThenUnpackGivesBackTabsBytesAndDate) {
  // The length is given because the data begins with a zero byte, where a constructor from a plain
  // C string would stop.
  const std::string binaire("\x00\x01\xFF zvq\r\n", 8);
  Membre("a.zvq", binaire);
  // 70000 bytes is more than a 16-bit length can express (65535), so this member needs the wider
  // length field.
  Membre(cp("équipe 2.zvq"), std::string(70000, 'x'));
  d.CheminHyperClasseur = root.path() / "jour.zvqH";
  d.DateHyperClasseur = 46000.5;
  d.ListeOngletsClasseurs = {{cp("Poule A // tour 1"), "a.zvq", 0x0A0B0C},
                             {talvo::kClasseurVide, "", 0x111111},
                             {cp("équipe 2"), cp("équipe 2.zvq"), 0xC8B7CC}};

  // Success moves the binders: the members leave the folder, and both the path and the tab list
  // are emptied.
  ASSERT_EQ(talvo::EmballerHyperClasseur(d), talvo::IssueEmballage::Emballe);
  EXPECT_FALSE(fs::exists(dossier / "a.zvq"));
  EXPECT_TRUE(d.CheminHyperClasseur.empty());
  EXPECT_TRUE(d.ListeOngletsClasseurs.empty());
  ASSERT_TRUE(fs::exists(root.path() / "jour.zvqH"));

  d.CheminHyperClasseur = root.path() / "jour.zvqH";
  ASSERT_TRUE(talvo::DeballerHyperClasseur(d));
  ASSERT_EQ(d.ListeOngletsClasseurs.size(), 2u);  // the empty binder tab is never packed
  // the caption keeps its " // ": the label is cut at its last one
  EXPECT_EQ(d.ListeOngletsClasseurs[0].legende, cp("Poule A // tour 1"));
  EXPECT_EQ(d.ListeOngletsClasseurs[0].fichier, "a.zvq");
  EXPECT_EQ(d.ListeOngletsClasseurs[0].couleur, 0x0A0B0C);
  EXPECT_EQ(d.ListeOngletsClasseurs[1].fichier, cp("équipe 2.zvq"));
  EXPECT_EQ(d.ListeOngletsClasseurs[1].couleur, 0xC8B7CC);
  EXPECT_EQ(Lire(dossier / "a.zvq"), binaire);
  EXPECT_EQ(Lire(dossier / CheminSysteme(cp("équipe 2.zvq"))), std::string(70000, 'x'));
  // Unpacking is the reverse move: once the members are back in the folder, the container is gone.
  EXPECT_FALSE(fs::exists(root.path() / "jour.zvqH"));
  // 46000.5 is noon of its day; the tolerance of 1/86400 day allows for a date kept to the second.
  EXPECT_NEAR(d.DateHyperClasseur, 46000.5, 1.0 / 86400);
  EXPECT_TRUE(messages.shown.empty());
}

// Having nothing to pack is a result of its own, distinct from a failure. The tab and the path
// stay, whereas a successful packing clears them.
TEST_F(HyperClasseur, OnlyEmptyTabsWriteNothingAndKeepTheState) {
  d.CheminHyperClasseur = root.path() / "jour.zvqH";
  d.ListeOngletsClasseurs = {{talvo::kClasseurVide, "", 0}};
  EXPECT_EQ(talvo::EmballerHyperClasseur(d), talvo::IssueEmballage::Rien);
  EXPECT_FALSE(fs::exists(root.path() / "jour.zvqH"));
  EXPECT_EQ(d.ListeOngletsClasseurs.size(), 1u);
  EXPECT_FALSE(d.CheminHyperClasseur.empty());
}

// No member may be removed before the whole container has been written. The two cases break this
// at different points: the first when writing the container, the second when reading a member.
TEST_F(HyperClasseur, UnwritableContainerOrUnreadableMemberKeepsEveryMember) {
  Membre("a.zvq", "AAAA");
  Membre("b.zvq", "BBBB");
  fs::create_directories(root.path() / "fige");
  d.ListeOngletsClasseurs = {{"a.zvq", "a.zvq", 1}, {"b.zvq", "b.zvq", 2}};
  struct Cas {
    const char* nom;
    std::function<void()> preparer;
  };
  // The cases run in this order on the same state, and the second adds a third tab, which is why
  // the checks ask for at least two tabs rather than an exact number.
  for (const Cas& c : std::vector<Cas>{
           {"read-only folder",
            [&] {
              d.CheminHyperClasseur = root.path() / "fige" / "x.zvqH";
              fs::permissions(root.path() / "fige", fs::perms::owner_read | fs::perms::owner_exec);
            }},
           {"missing member",
            [&] {
              // Gives back the rights taken by the first case, then moves the target to a writable
              // folder, so that only the absent c.zvq can cause the failure.
              fs::permissions(root.path() / "fige", fs::perms::owner_all);
              d.CheminHyperClasseur = root.path() / "x.zvqH";
              d.ListeOngletsClasseurs.push_back({"c.zvq", "c.zvq", 3});
            }},
       }) {
    SCOPED_TRACE(c.nom);
    if (::geteuid() == 0 && std::string(c.nom) == "read-only folder") continue;  // root writes anyway
    c.preparer();
    messages.shown.clear();
    EXPECT_EQ(talvo::EmballerHyperClasseur(d), talvo::IssueEmballage::Echec);
    EXPECT_EQ(Lire(dossier / "a.zvq"), "AAAA");
    EXPECT_EQ(Lire(dossier / "b.zvq"), "BBBB");
    EXPECT_FALSE(d.CheminHyperClasseur.empty());
    EXPECT_GE(d.ListeOngletsClasseurs.size(), 2u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(cp("Les classeurs restent dans le dossier TALVOclasseur")),
              std::string::npos);
  }
}

TEST_F(HyperClasseur, HostileOrTruncatedContainersAreRefusedBeforeAnyWrite) {
  const std::string ok = "a // b.zvq";
  struct Cas {
    const char* nom;
    std::string octets;
  };
  // In the cases about names the declared length matches the label exactly ("x // evil.sh" is 12
  // characters), so they get past the length checks and are refused for the name itself. The huge
  // count announces 2147483647 members with 40 bytes behind it. The last case holds one complete
  // member, then stops just after the label length of the second.
  const std::vector<Cas> cas{
      {"empty", ""},
      {"count zero", Entier(0)},
      {"negative count", Entier(-3)},
      {"huge count", Entier(0x7FFFFFFF) + std::string(40, 'z')},
      {"label beyond the end", Conteneur(1, ok, 500, 4, "DATA")},
      {"negative label", Conteneur(1, ok, -1, 4, "DATA")},
      {"member beyond the end", Conteneur(1, ok, static_cast<int32_t>(ok.size()), 9999, "DATA")},
      {"negative member", Conteneur(1, ok, static_cast<int32_t>(ok.size()), -5, "DATA")},
      {"climbs out", Conteneur(1, "x // ../../.bashrc.zvq", 22, 4, "DATA")},
      {"absolute", Conteneur(1, "x // /tmp/evil.zvq", 18, 4, "DATA")},
      {"backslash", Conteneur(1, "x // ..\\evil.zvq", 16, 4, "DATA")},
      {"not a binder", Conteneur(1, "x // evil.sh", 12, 4, "DATA")},
      {"control character", Conteneur(1, std::string("x // a\nb.zvq"), 12, 4, "DATA")},
      {"second member truncated",
       Entier(2) + Entier(static_cast<int32_t>(ok.size())) + ok + Entier(0) + Entier(4) + "DATA" + Entier(3)},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const fs::path p = root.path() / "recu.zvqH";
    ASSERT_TRUE(talvo::EcrireFichierAtomique(p, c.octets));
    d.CheminHyperClasseur = p;
    messages.shown.clear();
    EXPECT_FALSE(talvo::DeballerHyperClasseur(d));
    // Also covers the last case: its first member is complete, yet it must not be written, so the
    // whole container is checked before the first write.
    EXPECT_TRUE(fs::is_empty(dossier));
    EXPECT_EQ(Lire(p), c.octets);  // the container is kept
    // A refusal clears the path in memory although the container stays on disk.
    EXPECT_TRUE(d.CheminHyperClasseur.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    // rfind with position 0 returns 0 only if the message starts with this text.
    EXPECT_EQ(messages.shown[0].text.rfind(
                  cp("Le fichier ") + TexteChemin(p) + cp(" n'est pas un hyperclasseur lisible.\r"), 0),
              0u);
    // "\rAbandon" is 8 characters long, hence the 8 taken from the end.
    EXPECT_EQ(messages.shown[0].text.substr(messages.shown[0].text.size() - 8), "\rAbandon");
  }
  // The climbing label, taken from TALVOclasseur, goes up through the root to its parent, so that
  // is where an escaped file would have landed.
  EXPECT_FALSE(fs::exists(root.path().parent_path() / ".bashrc.zvq"));
}

TEST_F(HyperClasseur, AnExistingMemberIsCopiedAsideWithAWarning) {
  ASSERT_NO_FATAL_FAILURE(EmballerPuisRemplacer());
  ASSERT_TRUE(talvo::DeballerHyperClasseur(d));
  EXPECT_EQ(Lire(dossier / "a.zvq"), "NEW");
  // The copy is recognised by its content, not its name: every file other than a.zvq is read, and
  // exactly one must hold "OLD".
  int copies = 0;
  for (const auto& e : fs::directory_iterator(dossier))
    if (e.path().filename() != "a.zvq") copies += Lire(e.path()) == "OLD";
  EXPECT_EQ(copies, 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, cp("ATTENTION le fichier.\r") + TexteChemin(dossier / "a.zvq") +
                                        cp("\rexistait déjà, une copie a été effectuée"));
}

// Without its copy aside, the file on disk is never replaced, and no copy is claimed.
TEST_F(HyperClasseur, AnExistingMemberThatCannotBeCopiedIsKept) {
  ASSERT_NO_FATAL_FAILURE(EmballerPuisRemplacer());
  // a folder where the copy's temporary file goes
  fs::create_directories(dossier / ("a - Copie.zvq.~copie" + std::to_string(::getpid())));
  // The path is noted before the call because unpacking may clear it in d, and the container must
  // be looked for afterwards.
  const fs::path conteneur = d.CheminHyperClasseur;
  EXPECT_FALSE(talvo::DeballerHyperClasseur(d));
  EXPECT_EQ(Lire(dossier / "a.zvq"), "OLD");
  EXPECT_TRUE(fs::exists(conteneur));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            cp("ATTENTION le fichier.\r") + TexteChemin(dossier / "a.zvq") +
                cp("\rexiste déjà et n'a pas pu être copié : il est gardé tel quel.\rAbandon"));
}

// The eight colours are used in turn, so nine tabs are needed to see the cycle restart: the ninth
// takes palette[8 % 8], the first colour. Each added tab becomes the active one, which leaves
// index 8 at the end.
TEST_F(HyperClasseur, TabsAddedFromTheFolderTakeThePaletteAndAreRefusedTwiceOrOutside) {
  d.CheminHyperClasseur = root.path() / "h.zvqH";
  for (int k = 0; k < 9; ++k) {
    Membre("c" + std::to_string(k) + ".zvq", "x");
    ASSERT_TRUE(talvo::AjouterOngletClasseur(d, dossier / ("c" + std::to_string(k) + ".zvq")));
  }
  const int palette[] = {0xD1C4F8, 0x6F8AFC, 0x4AD9FD, 0x7BDFD1, 0xAFBFB8, 0xC8B7CC, 0xCFDBED, 0xEAEBD0};
  for (int k = 0; k < 9; ++k)
    EXPECT_EQ(d.ListeOngletsClasseurs[static_cast<size_t>(k)].couleur, palette[k % 8]);
  EXPECT_EQ(d.OngletClasseurActif, 8);
  EXPECT_FALSE(talvo::AjouterOngletClasseur(d, dossier / "c3.zvq"));
  EXPECT_TRUE(messages.Contient(cp("cet onglet existe déjà")));
  fs::create_directories(dossier / "sous");
  // Being somewhere below TALVOclasseur is not enough; the file has to sit directly in it.
  EXPECT_FALSE(talvo::AjouterOngletClasseur(d, dossier / "sous" / "c.zvq"));
  EXPECT_TRUE(
      messages.Contient(cp("Le fichier sélectionné n'appartient pas au dossier TALVOclasseur\rAbandon")));
  // Neither refusal added a tab.
  EXPECT_EQ(d.ListeOngletsClasseurs.size(), 9u);
}

}  // namespace
