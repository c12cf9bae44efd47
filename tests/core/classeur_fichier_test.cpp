// The binder file: blocks, loading, saving with the read-only refusal and the double backup,
// damaged and truncated files, and saves interrupted by a killed process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <random>

#include "core/classeur.h"
#include "core/format_conteneur.h"
#include "core/tdata.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "support/classeur_builder.h"
#include "support/temp_root.h"

namespace fs = std::filesystem;
using talvo::cp;

namespace {

// The expected texts stand here as readable source and go through cp() where they are compared,
// since the messages hold single-byte accents. Their lines part with a bare \r.
const char* const kLectureSeule =
    "Le classeur a été mis en lecture seule\rimpossible d'enregistrer les modifications s'il y en a eu";
const char* const kAbsent = "Le fichier de sauvegarde n'existe plus\rClé USB enlevée?\rAbandon";

// EXPECT is used because the ASSERT macros need a function that returns void. After a failed read
// the test goes on with whatever s holds.
std::string Lire(const fs::path& p) {
  std::string s;
  EXPECT_TRUE(talvo::LireFichier(p, s).ok) << p;
  return s;
}

// A failed ASSERT here marks the test as failed but leaves this helper alone, so the calling test
// still runs its next lines.
void Ecrire(const fs::path& p, std::string_view s) { ASSERT_TRUE(talvo::EcrireFichierAtomique(p, s).ok); }

// (offset, length) of each block, walking the whole buffer
std::vector<std::pair<size_t, size_t>> Blocs(std::string_view b) {
  // A block is a 4-byte length followed by that many bytes. A first length of 10 gives the pair
  // (4, 10) and puts the next length at offset 14.
  std::vector<std::pair<size_t, size_t>> v;
  size_t pos = 0;
  while (pos + 4 <= b.size()) {
    uint32_t n = 0;
    std::memcpy(&n, b.data() + pos, 4);
    // The loop condition guarantees pos + 4 <= b.size(), so this subtraction cannot wrap, whereas
    // adding n to pos first could hide an oversized length.
    if (n > b.size() - pos - 4) break;
    v.emplace_back(pos + 4, n);
    pos += 4 + n;
  }
  // Leftover bytes too short for a length, or a length running past the end, stop the walk early
  // and fail here. An empty buffer passes with no blocks.
  EXPECT_EQ(pos, b.size());
  return v;
}

class ClasseurFichier : public ::testing::Test {
 protected:
  // root and messages must stay declared before d, which is built from both, and members are
  // destroyed in reverse order.
  talvo::test::TempRoot root;
  talvo::RecordingMessageService messages;
  TDATA d{root.path(), messages};
  fs::path chemin = root / "classeur.zvq";
  void SetUp() override {
    CreerTablesClasseur(d);
    d.CheminClasseur = chemin.string();
  }
  std::string Contenu() const { return talvo::OctetsClasseur(d); }
};

TEST_F(ClasseurFichier, EmptyBinderIsFifteenStructureOnlyBlocks) {
  ASSERT_TRUE(EnregistrerClasseur(d, 0));
  const std::string b = Lire(chemin);
  const auto blocs = Blocs(b);
  ASSERT_EQ(blocs.size(), 15u);
  for (size_t k = 0; k < 15; ++k) {
    // kBlocsClasseur holds pointers to members of TDATA, and its order is the order of the blocks:
    // block k must carry the columns of table k.
    const talvo::Table& modele = d.*talvo::kBlocsClasseur[k];
    SCOPED_TRACE(modele.Name());
    talvo::Table t;
    ASSERT_TRUE(t.LoadFromImage(std::string_view(b).substr(blocs[k].first, blocs[k].second)).ok);
    EXPECT_EQ(t.RowCount(), 0);
    ASSERT_EQ(t.FieldCount(), modele.FieldCount());
    for (int c = 0; c < t.FieldCount(); ++c) {
      EXPECT_EQ(t.Fields()[c].name, modele.Fields()[c].name);
      EXPECT_EQ(t.Fields()[c].kind, modele.Fields()[c].kind);
      EXPECT_EQ(t.Fields()[c].width, modele.Fields()[c].width);
    }
  }
  ASSERT_TRUE(ChargerClasseur(d));
  for (auto m : talvo::kBlocsClasseur) EXPECT_EQ((d.*m).RowCount(), 0);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ClasseurFichier, FullBinderRoundTripsAndTrailingBytesAreIgnored) {
  talvo::test::RemplirClasseur(d, 3);
  const std::string avant = Contenu();
  ASSERT_TRUE(EnregistrerClasseur(d, 0));
  EXPECT_EQ(Lire(chemin), avant);
  // The explicit length 11 keeps the zero bytes, which would otherwise end the string. The tail
  // reads as a block length of 16 followed by just 7 bytes, so a loader that went on past the last
  // block would meet a broken one.
  Ecrire(chemin, avant + std::string("\x10\0\0\0garbage", 11));
  // Emptied first, so that the rows compared below can only come from the file.
  ViderTablesClasseur(d);
  ASSERT_TRUE(ChargerClasseur(d));
  EXPECT_EQ(Contenu(), avant);
  // Three sheets of 20 player lines each.
  EXPECT_EQ(d.CDSjoueurEquipe.RowCount(), 60);
  // indexes belong to the tables: selecting the tab order after a load works
  d.CDSfeuilles.SetIndexName("idxPlaceFeuille");
  d.CDSfeuilles.First();
  EXPECT_EQ(d.CDSfeuilles.FieldByName("IDFEUILLE").AsInteger(), 1);
}

TEST_F(ClasseurFichier, DoubleBackupCopy) {
  struct Cas {
    const char* nom;
    bool reglage, dossierPresent;
    int mode;
    bool copie;
  };
  // A copy is expected when the setting is filled, its folder exists and the mode is 0. The third
  // case meets both folder conditions, so mode 3 alone accounts for the missing copy.
  const Cas cas[] = {
      {"folder present", true, true, 0, true},
      {"folder missing", true, false, 0, false},
      {"one-file mode", true, true, 3, false},
      {"no folder set", false, true, 0, false},
  };
  talvo::test::RemplirClasseur(d, 1);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // The case's index in the array gives it a folder of its own, so a copy made by the first case
    // cannot be found by a later one.
    const fs::path dossier = root / (std::string("copie-") + std::to_string(&c - cas));
    if (c.dossierPresent) fs::create_directories(dossier);
    d.DossierDoubleSauvegarde = c.reglage ? dossier.string() + "/" : "";
    // Without this, a save that wrote nothing would still find the previous case's identical bytes
    // at line of comparison below.
    fs::remove(chemin);
    ASSERT_TRUE(EnregistrerClasseur(d, c.mode));
    EXPECT_EQ(Lire(chemin), Contenu());
    EXPECT_EQ(fs::exists(dossier / "classeur.zvq"), c.copie);
    if (c.copie) {
      EXPECT_EQ(Lire(dossier / "classeur.zvq"), Contenu());
    }
  }
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(d.CheminClasseur, chemin.string());
}

TEST_F(ClasseurFichier, ReadOnlyBinderIsRefusedWithoutCopy) {
  const fs::path dossier = root / "copie";
  fs::create_directories(dossier);
  d.DossierDoubleSauvegarde = dossier.string() + "/";
  Ecrire(chemin, "ancien");
  // The write bit goes for owner, group and others alike, while reading stays possible for the
  // check of the old content.
  fs::permissions(chemin, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  talvo::test::RemplirClasseur(d, 1);
  EXPECT_FALSE(EnregistrerClasseur(d, 0));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, cp(kLectureSeule));
  EXPECT_EQ(messages.shown[0].kind, talvo::MsgKind::Warning);
  EXPECT_EQ(Lire(chemin), "ancien");
  EXPECT_FALSE(fs::exists(dossier / "classeur.zvq"));

  // only the copy read-only: the binder is written, the copy refused and reported as the copy
  fs::permissions(chemin, fs::perms::owner_write, fs::perm_options::add);
  Ecrire(dossier / "classeur.zvq", "copie");
  fs::permissions(dossier / "classeur.zvq", fs::perms::owner_write, fs::perm_options::remove);
  // Cleared so that the count of one below belongs to the second save and not to the refusal
  // above.
  messages.shown.clear();
  // The answer tells whether the binder itself was written; a refused copy shows up as a message
  // and does not turn it to false.
  EXPECT_TRUE(EnregistrerClasseur(d, 0));
  EXPECT_EQ(Lire(chemin), Contenu());
  EXPECT_EQ(Lire(dossier / "classeur.zvq"), "copie");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, cp("Copie de sauvegarde non enregistrée : ") +
                                        (dossier / "classeur.zvq").string() +
                                        cp("\rla copie a été mise en lecture seule\rLe classeur lui-même est "
                                           "enregistré."));
}

// A copy that the system refuses names the copy and its reason; the binder is saved.
TEST_F(ClasseurFichier, RefusedBackupCopyIsReportedAsTheCopy) {
  const fs::path dossier = root / "copie";
  fs::create_directories(dossier / "classeur.zvq");  // a folder in the copy's place
  d.DossierDoubleSauvegarde = dossier.string() + "/";
  talvo::test::RemplirClasseur(d, 1);
  EXPECT_TRUE(EnregistrerClasseur(d, 0));
  EXPECT_EQ(Lire(chemin), Contenu());
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string& texte = messages.shown[0].text;
  // rfind with position 0 tries a match at the very start only, so a result of 0 means the text
  // begins with this prefix.
  EXPECT_EQ(
      texte.rfind(cp("Copie de sauvegarde non enregistrée : ") + (dossier / "classeur.zvq").string(), 0), 0u)
      << texte;
  EXPECT_NE(texte.find(cp("c'est un dossier")), std::string::npos) << texte;
  EXPECT_EQ(texte.find(cp("Modifications non enregistrées")), std::string::npos) << texte;
}

TEST_F(ClasseurFichier, RefusedOrPointlessSavesAnswerFalse) {
  struct Cas {
    std::string chemin;
    bool message;
  };
  // An empty path and a path ending in a slash name no file, and the save answers false without a
  // word. A file name inside a folder that does not exist is a real attempt that failed, so the
  // user is told once.
  const Cas cas[] = {
      {"", false},
      {(root / "dossier").string() + "/", false},
      {(root / "absent" / "classeur.zvq").string(), true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.chemin);
    messages.shown.clear();
    d.CheminClasseur = c.chemin;
    EXPECT_FALSE(EnregistrerClasseur(d, 0));
    EXPECT_EQ(messages.Contient(cp("Modifications non enregistrées")), c.message);
    EXPECT_EQ(messages.shown.size(), c.message ? 1u : 0u);
  }
  EXPECT_FALSE(EnregistrerClasseurBis(d, root / "absent" / "bis.zvq"));
  EXPECT_FALSE(EnregistrerClasseurBis(d, ""));
}

TEST_F(ClasseurFichier, DoubleBackupFolderReadFromTheSettings) {
  // No settings file exists yet at this point, and the folder must then read as empty.
  LireDossierDoubleSauvegarde(d);
  EXPECT_EQ(d.DossierDoubleSauvegarde, "");
  fs::create_directories(root / "TALVOconfig");
  // The accent is written as the raw byte E9 and must come back as that same byte, with no
  // conversion on the way.
  Ecrire(root / "TALVOconfig" / "TALVO.kcfg", "[DOSSIER_DOUBLE_SAUVEGARDE]\r\ndossier=/media/cl\xE9/\r\n");
  LireDossierDoubleSauvegarde(d);
  EXPECT_EQ(d.DossierDoubleSauvegarde, "/media/cl\xE9/");
}

TEST_F(ClasseurFichier, SaveUnderAnotherPathKeepsTheOpenBinder) {
  talvo::test::RemplirClasseur(d, 2);
  ASSERT_TRUE(EnregistrerClasseurSous(d, root / "classeur_N.zvq"));
  EXPECT_EQ(d.CheminClasseur, chemin.string());
  // Nothing has been saved at the open binder's path in this test, so a file there would mean the
  // save went to both places.
  EXPECT_FALSE(fs::exists(chemin));
  EXPECT_EQ(Lire(root / "classeur_N.zvq"), Contenu());
}

TEST_F(ClasseurFichier, SecondSetLoadsAndSavesItsOwnTables) {
  talvo::test::RemplirClasseur(d, 2);
  ASSERT_TRUE(EnregistrerClasseur(d, 0));
  ASSERT_TRUE(ChargerClasseurBis(d, chemin));
  // The second argument picks the second set of tables. Its bytes must equal those of the main set
  // it was loaded from.
  EXPECT_EQ(talvo::OctetsClasseur(d, true), Contenu());
  ASSERT_TRUE(EnregistrerClasseurBis(d, root / "bis.zvq"));
  EXPECT_EQ(Lire(root / "bis.zvq"), Contenu());
  ViderTablesClasseurBis(d);
  EXPECT_EQ(d.CDSfeuilles1.RowCount(), 0);
  EXPECT_EQ(d.CDSfeuilles.RowCount(), 2);
  EXPECT_FALSE(ChargerClasseurBis(d, root / "absent.zvq"));
  EXPECT_TRUE(messages.Contient(cp("absent.zvq est illisible")));
}

TEST_F(ClasseurFichier, LoadRefusedDuringTabRemovalAndMissingFileReported) {
  talvo::test::RemplirClasseur(d, 1);
  const std::string avant = Contenu();
  // The file is missing too, yet no message appears: the flag is tested before the file is looked
  // for. With the flag cleared, the same call reports the absence.
  d.SuppressionOngletEnCours = true;
  EXPECT_FALSE(ChargerClasseur(d));
  EXPECT_TRUE(messages.shown.empty());
  d.SuppressionOngletEnCours = false;
  EXPECT_FALSE(ChargerClasseur(d));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, cp(kAbsent));
  EXPECT_EQ(Contenu(), avant);
}

// Every cut of a binder, at block boundaries, inside block lengths and at random offsets, fails
// cleanly: the previous tables stay, the user is told, and no binder stays open.
TEST_F(ClasseurFichier, TruncatedOrDamagedFileKeepsThePreviousTables) {
  talvo::test::RemplirClasseur(d, 3);
  const std::string plein = Contenu();
  ViderTablesClasseur(d);
  // The tables in place differ from the binder being cut (one sheet with 4 players and 2 games
  // against three full sheets), so even a partly applied load would change Contenu().
  talvo::test::RemplirClasseur(d, 1, {.joueurs = 4, .parties = 2});
  const std::string avant = Contenu();

  std::vector<size_t> coupes{0, 1, 3};
  // Four cuts per block: before its length, inside the length, just after it, and halfway through
  // the data. For the first block these are 0, 2, 4 and 4 + n / 2.
  for (const auto& [debut, n] : Blocs(plein)) {
    coupes.push_back(debut - 4);
    coupes.push_back(debut - 2);
    coupes.push_back(debut);
    coupes.push_back(debut + n / 2);
  }
  std::mt19937 gen(42);
  // The fixed seed gives the same cuts on each run, and the remainder stays below plein.size(), so
  // the whole binder is never taken for a cut.
  for (int k = 0; k < 120; ++k) coupes.push_back(gen() % plein.size());
  for (size_t coupe : coupes) {
    // Zero comes from the list and from the first block's debut - 4. The empty content is tried
    // further down, through a file.
    if (coupe == 0) continue;
    SCOPED_TRACE(coupe);
    ASSERT_FALSE(talvo::LireOctetsClasseur(d, std::string_view(plein).substr(0, coupe)).ok);
    ASSERT_EQ(Contenu(), avant);
  }
  // through the file, with the message, for the boundaries and a damaged image
  std::string abime = plein;
  // The first byte of the seventh image changes while the block lengths stay right, so the load
  // has to fail on the image and not on the walk through the blocks.
  abime[Blocs(plein)[6].first] ^= 0x5A;
  // An empty file, a file that ends cleanly after fourteen whole blocks, and one of full length
  // with the damaged image.
  for (const std::string& fichier : {std::string(), plein.substr(0, Blocs(plein)[14].first - 4), abime}) {
    messages.shown.clear();
    // Set again in each round, because a failed load empties the path.
    d.CheminClasseur = chemin.string();
    Ecrire(chemin, fichier);
    EXPECT_FALSE(ChargerClasseur(d));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text.rfind(cp("Le fichier classeur.zvq est illisible\r"), 0), 0u);
    EXPECT_TRUE(messages.shown[0].text.ends_with(cp("\rAbandon")));
    EXPECT_TRUE(d.CheminClasseur.empty());
    EXPECT_EQ(Contenu(), avant);
    EXPECT_FALSE(EnregistrerClasseur(d, 0));  // nothing left to write over the damaged file
    EXPECT_EQ(Lire(chemin), fichier);
  }
}

// A process killed at any moment of a save leaves the old binder or the new one, whole.
TEST_F(ClasseurFichier, SaveKilledMidwayLeavesAWholeBinder) {
  talvo::test::RemplirClasseur(d, 2);
  ASSERT_TRUE(EnregistrerClasseur(d, 0));
  const std::string ancien = Contenu();
  // The parent holds three sheets in memory while the file still holds two. The child inherits the
  // three, so its first completed save turns the old bytes into the new ones.
  talvo::test::AjouterFeuille(d, 3, 3);
  const std::string nouveau = Contenu();
  ASSERT_NE(ancien, nouveau);
  std::mt19937 gen(7);
  for (int k = 0; k < 40; ++k) {
    const pid_t pid = fork();
    // This must come before the kill: a failed fork returns -1, and kill(-1, SIGKILL) would signal
    // every process the user may signal.
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child never leaves this loop, so it cannot run the rest of the test a second time; the
      // parent's signal is its one way out.
      for (;;) EnregistrerClasseur(d, 0);
    }
    // A pause from 0 to just under 20 ms makes the signal land at varying points of the repeated
    // saves.
    usleep(gen() % 20000);
    kill(pid, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is gone before the file is read, and leaves no zombie behind.
    waitpid(pid, &status, 0);
    const std::string b = Lire(chemin);
    ASSERT_TRUE(b == ancien || b == nouveau) << "attempt " << k << ", " << b.size() << " bytes";
    // A separate TDATA does the load, so d keeps the new content for the next child.
    TDATA autre(root.path(), messages);
    CreerTablesClasseur(autre);
    autre.CheminClasseur = d.CheminClasseur;
    ASSERT_TRUE(ChargerClasseur(autre));
    // After an even attempt the old binder is put back, so the next child starts again from old to
    // new. After an odd one the file stays as the kill left it, and saving over the new bytes gets
    // tried too.
    if (k % 2 == 0) {
      ASSERT_TRUE(talvo::EcrireFichierAtomique(chemin, ancien).ok);
    }
  }
}

}  // namespace
