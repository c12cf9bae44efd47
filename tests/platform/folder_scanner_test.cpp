/*
 * Runs the folder scanner over a small tree and compares the ordered list of its file and folder
 * events with the expected one. Handlers are attached first, then Execute walks the tree and calls
 * them as it goes. The tests cover several masks, the depth limit, links and the start and end
 * events; mask matching is also checked by itself.
 */
#include "platform/folder_scanner.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_root.h"

namespace fs = std::filesystem;

namespace {

// Builds a fresh tree for each test, three levels deep with two extensions mixed, so that order,
// filter and depth all show in the events.
class Scruteur : public ::testing::Test {
 protected:
  Scruteur() {
    for (const char* f : {"b.zvq", "a.txt", "c.zvq", "s1/d.zvq", "s1/e.txt", "s1/s2/f.zvq", "s3/g.txt"}) {
      fs::create_directories((root / f).parent_path());
      std::ofstream(root / f) << "x";
    }
    base = root.path().string();
  }
  // Runs a scan and gives the events as "F <path below the root>" / "D <path>".
  std::vector<std::string> Scanner(TScruteDossier& s) {
    std::vector<std::string> ev;
    // base has no final slash, so the shortened names start with "/" and do not depend on where
    // the temporary root lies.
    const auto rel = [&](const std::string& n) { return n.substr(base.size()); };
    s.OnFichier = [&](TScruteDossier&, const std::string& n) { ev.push_back("F " + rel(n)); };
    s.OnDossier = [&](TScruteDossier&, const std::string& n) { ev.push_back("D " + rel(n)); };
    s.Execute();
    return ev;
  }
  talvo::test::TempRoot root;
  std::string base;
};

using V = std::vector<std::string>;

TEST_F(Scruteur, ProfondeurDAbordMasqueParMasque) {
  TScruteDossier s;
  s.Dossier = base + "/";
  // Within a folder the masks are applied one after the other, so b and c come before a. The files
  // of a folder precede its subfolders, and each subfolder is finished before the next.
  s.Filtre = "*.zvq;*.txt";
  EXPECT_EQ(Scanner(s), (V{"F /b.zvq", "F /c.zvq", "F /a.txt", "D /s1", "F /s1/d.zvq", "F /s1/e.txt",
                           "D /s1/s2", "F /s1/s2/f.zvq", "D /s3", "F /s3/g.txt"}));
}

TEST_F(Scruteur, FichierDeDeuxMasquesDeuxFois) {
  TScruteDossier s;
  s.Dossier = base;
  // a.txt fits both masks and is reported once for each.
  s.Filtre = "*.*;*.txt";
  // Subfolders are still reported here, but not entered.
  s.SousDossier = false;
  EXPECT_EQ(Scanner(s), (V{"F /a.txt", "F /b.zvq", "F /c.zvq", "F /a.txt", "D /s1", "D /s3"}));
}

TEST_F(Scruteur, Profondeur) {
  struct {
    int max;
    V attendu;
  } cas[] = {
      {0, {"F /b.zvq", "F /c.zvq", "D /s1", "D /s3"}},
      {1, {"F /b.zvq", "F /c.zvq", "D /s1", "F /s1/d.zvq", "D /s1/s2", "D /s3"}},
      {-1, {"F /b.zvq", "F /c.zvq", "D /s1", "F /s1/d.zvq", "D /s1/s2", "F /s1/s2/f.zvq", "D /s3"}},
  };
  for (const auto& c : cas) {
    TScruteDossier s;
    s.Dossier = base;
    // The upper-case mask must still find the lower-case names.
    s.Filtre = "*.ZVQ";
    s.MaxPenetration = c.max;
    EXPECT_EQ(Scanner(s), c.attendu) << c.max;
  }
}

TEST_F(Scruteur, LiensEtEvenements) {
  // If the folder link were followed, h.zvq would appear in the events.
  talvo::test::TempRoot dehors;
  std::ofstream(dehors / "h.zvq") << "x";
  fs::create_directory_symlink(dehors.path(), root / "lien");
  fs::create_symlink(root / "b.zvq", root / "lien.zvq");
  TScruteDossier s;
  int debut = 0, fin = 0;
  bool refuse = false;
  // The scanner has no folder or filter until this handler runs, so Execute must call it before
  // reading either.
  s.OnExecute = [&](TScruteDossier& x) {
    ++debut;
    x.Dossier = base;  // handlers set the folder here
    x.Filtre = "*.zvq";
  };
  s.OnFinExecute = [&](TScruteDossier& x) {
    ++fin;
    EXPECT_FALSE(x.EnCours());
  };
  std::vector<std::string> ev;
  s.OnFichier = [&](TScruteDossier& x, const std::string& n) {
    EXPECT_TRUE(x.EnCours());
    // A second Execute during a scan must return false and leave the scan undisturbed; the counts
    // of 1 below show that it does not fire the start and end events again.
    refuse = !x.Execute();
    ev.push_back(n.substr(base.size()));
  };
  s.OnDossier = [&](TScruteDossier&, const std::string& n) { ev.push_back("D " + n.substr(base.size())); };
  EXPECT_TRUE(s.Execute());
  // a link to a file counts; a link to a folder is neither reported nor followed
  EXPECT_EQ(ev,
            (V{"/b.zvq", "/c.zvq", "/lien.zvq", "D /s1", "/s1/d.zvq", "D /s1/s2", "/s1/s2/f.zvq", "D /s3"}));
  EXPECT_TRUE(refuse);
  EXPECT_EQ(debut, 1);
  EXPECT_EQ(fin, 1);
  TScruteDossier absent;
  absent.Dossier = base + "/absent";
  EXPECT_TRUE(Scanner(absent).empty());
}

}  // namespace

TEST(Masques, NomsDeFichiers) {
  // A mask must cover the whole name, whatever the case. "?" needs exactly one character, and
  // "*.*" also accepts a name without a dot.
  struct {
    const char* nom;
    const char* masque;
    bool ok;
  } cas[] = {
      {"a.zvq", "*.zvq", true}, {"A.ZVQ", "*.zvq", true}, {"a.zvq.txt", "*.zvq", false},
      {"sans", "*.*", true},    {"sans", "*", true},      {"ab.txt", "?b.*", true},
      {"b.txt", "?b.*", false}, {"x", "x", true},         {"xy", "x", false},
      {"aXbXc", "a*b*c", true}, {"aXbX", "a*b*c", false}, {"", "*", true},
  };
  for (const auto& c : cas)
    EXPECT_EQ(talvo::CorrespondMasque(c.nom, c.masque), c.ok) << c.nom << " " << c.masque;
}
