/*
 * Checks the file helpers by running them on files under a temporary root: splitting names,
 * turning version text into numbers, reading sizes, dates and the read-only state, copying and
 * deleting. The fixture's P builds the text path that the helpers take, while Ecrire and Lire
 * reach the same file through standard streams, so what a helper did is judged by other means than
 * the helpers for copying or deleting. Tests on names and versions touch no file and do without
 * the fixture.
 */
#include "core/fichiers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <ctime>
#include <fstream>

#include "core/dates.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "support/temp_root.h"

namespace fs = std::filesystem;
using talvo::cp;

namespace {

// GoogleTest builds a new fixture object for each test, so every test has its own root and may
// reuse names such as "a.txt" or "d/h.txt".
class Fichiers : public ::testing::Test {
 protected:
  std::string P(const std::string& rel) const { return TexteChemin(root.path()) + "/" + rel; }
  // The parent folders come first because ofstream does not create them. The stream is a temporary
  // that closes at the end of its statement, so the bytes can be read from the next line on.
  void Ecrire(const std::string& rel, const std::string& contenu) const {
    const fs::path p = CheminSysteme(P(rel));
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << contenu;
  }
  // A missing file gives an empty string here, so comparing with non-empty text also proves that
  // the file exists.
  std::string Lire(const std::string& rel) const {
    std::ifstream f(CheminSysteme(P(rel)), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  bool Existe(const std::string& rel) const { return fs::exists(CheminSysteme(P(rel))); }
  talvo::test::TempRoot root;
};

// Only the last extension goes ("b.x.zvq" gives "b.x"), and a dot inside a folder name is not one.
// SansDernierPoint leaves a final dot in place: "abc." stays as it is.
TEST(FichiersNoms, PartiesDuNom) {
  EXPECT_EQ(NomFichierSansExtension("/a/b.zvq"), "b");
  EXPECT_EQ(NomFichierSansExtension("/a.d/b"), "b");
  EXPECT_EQ(NomFichierSansExtension("b.x.zvq"), "b.x");
  EXPECT_EQ(SansExtension("dir.v2/file"), "dir.v2/file");
  EXPECT_EQ(SansExtension("dir/file.txt"), "dir/file");
  EXPECT_EQ(SansExtension("file"), "file");
  EXPECT_EQ(SansDernierPoint("a.b.c"), "a.b");
  EXPECT_EQ(SansDernierPoint("abc"), "abc");
  EXPECT_EQ(SansDernierPoint("abc."), "abc.");
}

TEST(FichiersNoms, Versions) {
  EXPECT_EQ(VersionEnNombre("7.2.15.0"), 7 * 10000 + 2 * 100 + 15);
  EXPECT_EQ(VersionEnNombre("10.0.3"), 100003);
  EXPECT_EQ(VersionEnNombre("10.b.3"), 100003);
  EXPECT_EQ(VersionEnNombre("7.2"), 70200);
  EXPECT_EQ(VersionEnNombre(""), 0);
  EXPECT_EQ(VersionEnNombre("99999999999999.1.1"), 101);  // over-long part counts 0
  // The value depends on the build, so only its shape is checked: the fallback text, or four parts
  // separated by three dots.
  const std::string v = VersionProgramme();
  EXPECT_TRUE(v == "Version Inconnue" || NombreOccurrences(".", v) == 3) << v;
}

TEST_F(Fichiers, TailleEtLectureSeule) {
  Ecrire("vide.txt", "");
  Ecrire("d/cinq.txt", "12345");
  Ecrire("d/six.dat", "123456");
  EXPECT_EQ(TailleFichier(P("absent")), -1);
  EXPECT_EQ(TailleFichier(P("vide.txt")), 0);
  EXPECT_EQ(TailleFichier(P("d/cinq.txt")), 5);
  // The last name may be a mask, and the size is that of the matching file. A mask without a match
  // gives -1 like an absent file, which keeps 0 for a file that exists and is empty.
  EXPECT_EQ(TailleFichier(P("d/*.dat")), 6);
  EXPECT_EQ(TailleFichier(P("d/*.zvq")), -1);
  EXPECT_FALSE(FichierEnLectureSeule(P("vide.txt")));
  EXPECT_FALSE(FichierEnLectureSeule(P("absent")));
  // By default fs::permissions replaces the whole mode, so this call takes away the write right
  // that the file had two lines earlier.
  fs::permissions(CheminSysteme(P("vide.txt")), fs::perms::owner_read | fs::perms::group_read);
  EXPECT_TRUE(FichierEnLectureSeule(P("vide.txt")));
}

TEST_F(Fichiers, DatesDeFichier) {
  EXPECT_EQ(DateModificationFichier(P("absent")), 0);
  EXPECT_EQ(DateCreationFichier(P("absent")), 0);
  Ecrire(cp("é.txt"), "x");
  // 1/1/1970 in local time
  const time_t zero = 0;
  struct tm local {};
  localtime_r(&zero, &local);
  // Dates are day numbers with the time as a fraction, so the zone offset in seconds is divided by
  // 86400: one hour east of UTC gives 25569 + 0.041667.
  const double epoque = 25569.0 + static_cast<double>(local.tm_gmtoff) / 86400.0;
  EXPECT_NEAR(FileTimeEnDateLocale(116444736000000000LL), epoque, 1e-9);
  // an odd second of last write is read down to the even one
  const auto t =
      std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(1700000001)));
  // 1700000001 is odd, so the expected date is built from 1700000000. Adding 11644473600 seconds
  // moves to the file-time origin, and the factor 10000000 turns seconds into units of 100 ns.
  fs::last_write_time(CheminSysteme(P(cp("é.txt"))), t);
  const double attendu = FileTimeEnDateLocale((1700000000LL + 11644473600LL) * 10000000LL);
  // 1e-7 day is under 9 ms, while one second is about 1.16e-5 day, so a missed rounding would fail
  // here.
  EXPECT_NEAR(DateModificationFichier(P(cp("é.txt"))), attendu, 1e-7);
  // the creation date given back is the one read
  const double creation = EncoderDate(2020, 3, 4) + 0.5;
  FixerDateFichier(P(cp("é.txt")), creation);
  EXPECT_NEAR(DateCreationFichier(P(cp("é.txt"))), creation, 1.0 / 86400.0);
  // FAIL() is reached only if nothing is thrown; without it, a silent return would pass as a
  // success.
  try {
    FixerDateFichier(P("absent.zvq"), creation);
    FAIL();
  } catch (const ErreurEntreeSortie& e) {
    EXPECT_EQ(e.what(), cp("Le fichier \"") + P("absent.zvq") + cp("\" n'existe pas !"));
  }
}

TEST_F(Fichiers, CopieAvecDossier) {
  Ecrire("src.txt", "neuf");
  // The last argument set to true means that an existing destination is refused. The folders a/b/c
  // do not exist yet and are made by the copy.
  EXPECT_TRUE(CopierFichierAvecDossier(P("src.txt"), P("a/b/c/dst.txt"), true));
  EXPECT_EQ(Lire("a/b/c/dst.txt"), "neuf");
  // Different content in the destination tells a refused copy ("ancien" stays) from one that went
  // through ("neuf").
  Ecrire("a/b/c/dst.txt", "ancien");
  EXPECT_FALSE(CopierFichierAvecDossier(P("src.txt"), P("a/b/c/dst.txt"), true));
  EXPECT_EQ(Lire("a/b/c/dst.txt"), "ancien");
  EXPECT_TRUE(CopierFichierAvecDossier(P("src.txt"), P("a/b/c/dst.txt"), false));
  EXPECT_EQ(Lire("a/b/c/dst.txt"), "neuf");
  EXPECT_FALSE(CopierFichierAvecDossier(P("absent"), P("x.txt"), false));
  EXPECT_FALSE(CopierFichierAvecDossier(P("src.txt"), P("src.txt"), false));
  EXPECT_EQ(Lire("src.txt"), "neuf");
  // One entry after three attempts: neither the refused copy nor the successful ones left a
  // temporary file beside dst.txt.
  EXPECT_EQ(std::distance(fs::directory_iterator(CheminSysteme(P("a/b/c"))), fs::directory_iterator()), 1);
}

TEST_F(Fichiers, SuppressionDansLaRacineSeulement) {
  // A second root outside the first holds a witness file; the link and the climbing paths below
  // try to reach it.
  talvo::test::TempRoot dehors;
  std::ofstream(dehors / "garde.txt") << "x";
  Ecrire("d/f.tmp", "1");
  Ecrire("d/g.tmp", "2");
  Ecrire("d/h.txt", "3");
  Ecrire("e/sous/f", "4");
  fs::create_directory_symlink(dehors.path(), CheminSysteme(P("lien")));

  EXPECT_TRUE(SupprimerSansConfirmation(P("d/*.tmp"), root.path()));
  EXPECT_FALSE(Existe("d/f.tmp"));
  EXPECT_TRUE(Existe("d/h.txt"));
  EXPECT_TRUE(SupprimerSansConfirmation(P("e"), root.path()));
  EXPECT_FALSE(Existe("e"));
  EXPECT_TRUE(SupprimerSansConfirmation(P("lien"), root.path()));  // the link, not its target
  EXPECT_TRUE(fs::exists(dehors / "garde.txt"));

  EXPECT_FALSE(SupprimerSansConfirmation(P("absent"), root.path()));
  EXPECT_FALSE(SupprimerSansConfirmation(TexteChemin(root.path()), root.path()));
  // "d/.." names the root itself once resolved, so it is refused like the root's own path on the
  // line above.
  EXPECT_FALSE(SupprimerSansConfirmation(P("d/.."), root.path()));
  EXPECT_FALSE(SupprimerSansConfirmation(TexteChemin(dehors / "garde.txt"), root.path()));
  // This path begins with the text of the root yet leaves it, so a plain comparison of prefixes
  // would let it through.
  EXPECT_FALSE(SupprimerSansConfirmation(P("../") + TexteChemin(dehors.path().filename()), root.path()));
  EXPECT_TRUE(fs::exists(dehors / "garde.txt"));
  EXPECT_TRUE(Existe("d/h.txt"));
}

TEST_F(Fichiers, CopieShell) {
  Ecrire("a.txt", "A");
  Ecrire("b.txt", "B");
  Ecrire("rep/x/y.txt", "Y");
  fs::create_directories(CheminSysteme(P("cible")));

  // The destination is an existing folder, so the copy goes inside it under the source's name.
  EXPECT_TRUE(CopierShellSilencieux(P("a.txt"), P("cible")));
  EXPECT_EQ(Lire("cible/a.txt"), "A");
  EXPECT_TRUE(CopierShellSilencieux(P("a.txt"), P("cible")));  // renamed beside the first copy
  EXPECT_EQ(Lire("cible/a - Copie.txt"), "A");
  EXPECT_TRUE(CopierShellSilencieuxBis(P("a.txt"), P("cible")));
  EXPECT_EQ(Lire("cible/a - Copie (2).txt"), "A");

  EXPECT_FALSE(CopierShell(P("b.txt"), P("cible/a.txt"), FOF_SILENT));  // no consent to replace: kept
  EXPECT_EQ(Lire("cible/a.txt"), "A");
  // FOF_NOCONFIRMATION is what grants the replacement that the previous call was denied;
  // FOF_SILENT alone does not.
  EXPECT_TRUE(CopierShellBis(P("b.txt"), P("cible/a.txt"), FOF_SILENT | FOF_NOCONFIRMATION));
  EXPECT_EQ(Lire("cible/a.txt"), "B");

  // "masque" does not exist beforehand: with a mask as source the destination is taken as a folder
  // and created.
  EXPECT_TRUE(CopierShell(P("*.txt"), P("masque"), FOF_SILENT));
  EXPECT_EQ(Lire("masque/a.txt"), "A");
  EXPECT_EQ(Lire("masque/b.txt"), "B");

  EXPECT_TRUE(CopierShell(P("rep"), P("cible"), FOF_SILENT));
  EXPECT_EQ(Lire("cible/rep/x/y.txt"), "Y");
  EXPECT_FALSE(CopierShell(P("rep"), P("rep/x"), FOF_SILENT | FOF_NOCONFIRMATION));  // never into itself
  EXPECT_FALSE(Existe("rep/x/rep"));
  EXPECT_FALSE(CopierShell(P("absent.txt"), P("cible"), FOF_SILENT));
  // a copy that cannot be written says so: a folder stands where its temporary file goes
  fs::create_directories(CheminSysteme(P("plein/a.txt.~copie") + std::to_string(::getpid())));
  // The temporary name ends with the process id, so the blocking folder has to be named with
  // getpid() of this same run.
  EXPECT_FALSE(CopierShellSilencieux(P("a.txt"), P("plein/a.txt")));
  EXPECT_FALSE(Existe("plein/a.txt"));
  EXPECT_FALSE(CopierShell(P("a.txt"), P("a.txt"), FOF_SILENT | FOF_NOCONFIRMATION));
  EXPECT_EQ(Lire("a.txt"), "A");
}

}  // namespace
