/*
 * Checks the creation of the data folders on temporary roots. CreerDossiers makes them in the
 * order of kDossiersDonnees and returns the name of the first one it could not make, or nothing
 * when all are there. CreationDossiers does the same for a TDATA, and turns a failure into a
 * warning box and an outcome that depends on the folder. The obstacles are real ones: files, links
 * and access rights.
 */
#include "mainwindow/demarrage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "core/tdata.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "support/temp_root.h"

namespace fs = std::filesystem;
using talvo::CreerDossiers;
using talvo::IssueDossiers;
using talvo::kDossiersDonnees;

namespace {

void Fichier(const fs::path& p) { std::ofstream(p) << "x"; }

}  // namespace

// The second call finds every folder in place: this counts as success, and what they contain is
// kept.
TEST(Demarrage, CreeLesSeizeDossiersEtRecommenceSansRien) {
  talvo::test::TempRoot root;
  EXPECT_EQ(CreerDossiers(root.path()), std::nullopt);
  for (const char* nom : kDossiersDonnees) EXPECT_TRUE(fs::is_directory(root / nom)) << nom;
  Fichier(root / "TALVOconfig" / "TALVO.kcfg");
  EXPECT_EQ(CreerDossiers(root.path()), std::nullopt);
  EXPECT_TRUE(fs::exists(root / "TALVOconfig" / "TALVO.kcfg"));
}

TEST(Demarrage, RacineManquanteCreeeAvecSesParents) {
  talvo::test::TempRoot root;
  const auto racine = root / "a/b";
  EXPECT_EQ(CreerDossiers(racine), std::nullopt);
  EXPECT_TRUE(fs::is_directory(racine / "TALVOdiapos"));
}

// The order is part of the behaviour, since the first failure stops the creation and is the one
// reported. TALVOconfig comes last, so a failure there leaves the fifteen others made.
TEST(Demarrage, OrdreDesDossiers) {
  const std::vector<std::string> attendu{
      "TALVOzuno",     "TALVOcsv",        "TALVOtableaux", "TALVOtalvo",      "TALVOclasseur", "TALVOhtml",
      "TALVOxml",      "TALVObasesClubs", "TALVOpdf",      "TALVOtemporaire", "TALVOpapmr",    "TALVOexcel",
      "TALVOarbitres", "TALVObluetooth",  "TALVOdiapos",   "TALVOconfig"};
  EXPECT_EQ(std::vector<std::string>(kDossiersDonnees.begin(), kDossiersDonnees.end()), attendu);
}

// A name taken by a file stops creation there: the folders before it exist, none after it.
TEST(Demarrage, ArretAuPremierEchecDansLOrdre) {
  // Takes the first folder, two from the middle and the last. With k = 5, TALVOhtml is blocked:
  // the folders 0 to 4 exist, 6 to 15 do not.
  for (size_t k : {size_t{0}, size_t{5}, size_t{7}, size_t{15}}) {
    talvo::test::TempRoot root;
    Fichier(root / kDossiersDonnees[k]);
    EXPECT_EQ(CreerDossiers(root.path()), std::string(kDossiersDonnees[k]));
    for (size_t i = 0; i < kDossiersDonnees.size(); ++i) {
      if (i == k) continue;
      EXPECT_EQ(fs::is_directory(root / kDossiersDonnees[i]), i < k) << k << " " << kDossiersDonnees[i];
    }
  }
}

// A link counts as the folder when its target is one. A link whose target is absent is a failure,
// and the target is not created through it.
TEST(Demarrage, LiensVersDossierAcceptesLienMortRefuse) {
  talvo::test::TempRoot root;
  fs::create_directory(root / "ailleurs");
  fs::create_directory_symlink(root / "ailleurs", root / "TALVOzuno");
  fs::create_directory_symlink(root / "absent", root / "TALVOcsv");
  EXPECT_EQ(CreerDossiers(root.path()), std::string("TALVOcsv"));
  EXPECT_FALSE(fs::exists(root / "absent"));
}

TEST(Demarrage, DossierExistantEnLectureSeuleNeBloquePas) {
  talvo::test::TempRoot root;
  fs::create_directory(root / "TALVOconfig");
  fs::permissions(root / "TALVOconfig", fs::perms::owner_read | fs::perms::owner_exec);
  // The folder only has to exist; its rights are not tested, and the others are created beside it
  // in the root.
  EXPECT_EQ(CreerDossiers(root.path()), std::nullopt);
  fs::permissions(root / "TALVOconfig", fs::perms::owner_all);
}

TEST(Demarrage, ParentEnLectureSeule) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  talvo::test::TempRoot root;
  const auto racine = root / "lecture";
  fs::create_directory(racine);
  fs::permissions(racine, fs::perms::owner_read | fs::perms::owner_exec);
  // The root exists but nothing can be created in it, so the failure is reported on the first
  // folder of the list.
  EXPECT_EQ(CreerDossiers(racine), std::string("TALVOzuno"));
  fs::permissions(racine, fs::perms::owner_all);
}

TEST(Demarrage, RacineQuiEstUnFichier) {
  talvo::test::TempRoot root;
  Fichier(root / "exe");
  // The name returned is that of the first folder, not of the root that is the real obstacle.
  EXPECT_EQ(CreerDossiers(root / "exe"), std::string("TALVOzuno"));
}

TEST(Demarrage, AvertissementEtIssue) {
  struct Cas {
    const char* bloque;  // nullptr: nothing in the way
    IssueDossiers issue;
  };
  // Only TALVOconfig ends the application; another folder, here TALVOhtml, gives Arret. The
  // warning has the same wording for both.
  for (const Cas& c : {Cas{nullptr, IssueDossiers::Ok}, Cas{"TALVOhtml", IssueDossiers::Arret},
                       Cas{"TALVOconfig", IssueDossiers::FinApplication}}) {
    talvo::test::TempRoot root;
    if (c.bloque) Fichier(root / c.bloque);
    talvo::RecordingMessageService messages;
    TDATA d(root.path(), messages);
    EXPECT_EQ(talvo::CreationDossiers(d), c.issue);
    if (!c.bloque) {
      EXPECT_TRUE(messages.shown.empty());
      continue;
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, talvo::MsgKind::Warning);
    EXPECT_EQ(messages.shown[0].text, talvo::cp("impossible de créer le dossier ") + c.bloque);
  }
}

TEST(Demarrage, Legende) {
  // The spaces are part of the caption: six before the name, and two before the version.
  EXPECT_EQ(talvo::LegendeFenetre("2.5.1.7"), "      T.A.L.V.O.   logiciel version  2.5.1.7");
}
