// Binders, bases and configuration files carried to a transfer folder and taken in again, in
// temporary folders; names and links from the medium refused; failed copies reported.
#include "editions/transferts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/classeur.h"
#include "core/fichiers_config.h"
#include "core/format_conteneur.h"
#include "editions/octets_test.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"
#include "support/servers.h"

using talvo::cp;
using talvo::MsgButton;
namespace ed = talvo::editions;
namespace fs = std::filesystem;

namespace {

// Each test builds an installation in one temporary folder and a medium in another, writes known
// bytes on one side, runs an export or an import, and then compares the bytes on the other side.
// Questions asked during an import get the answers queued beforehand with Repondre, so these must
// be queued in the order in which the questions come. The last message shown tells whether the run
// ended as a success or as a warning naming the files left out. The final test needs no
// installation: it picks a removable volume from a small imitation of the system's block device
// tree.
std::string Lire(const fs::path& p) { return talvo::test::LireOctets(p); }

void Ecrire(const fs::path& p, const std::string& octets) { talvo::test::EcrireOctets(p, octets); }

// The bytes of a one-sheet binder of the store.
std::string OctetsUnClasseur() {
  talvo::test::Classeur c;
  talvo::test::FeuilleBuilder(c.d).Feuille(1, 4014).Joueurs(0).Joueurs(1);
  return talvo::OctetsClasseur(c.d);
}

// A licensee base whose first licensee was updated at maj.
std::string OctetsBase(TDATA& d, const std::string& maj) {
  // The store lends only its licensee table's structure; the row goes into a separate table, so d
  // itself gains no licensee. MAJ is the one value that varies between calls, which lets a test
  // make a base older than, newer than or level with another.
  talvo::Table t = talvo::SqueletteDe(d.CDSjoueurs);
  const int r = t.AppendRow();
  t.Set(r, "MAJ", maj);
  t.Set(r, "NOM", std::string("DUPONT"));
  return t.SaveToImage();
}

// The medium lies outside the installation's root, so a file found on one side can only have got
// there by a copy.
struct Installation : talvo::test::Classeur {
  talvo::test::DossierTemporaire support;
};

}  // namespace

TEST(TransfertVersSupport, DossiersNumerotesSousDossiersEtTag2) {
  Installation c;
  const std::string classeur = OctetsUnClasseur();
  Ecrire(c.d.Racine / "TALVOclasseur" / "a.zvq", classeur);
  Ecrire(c.d.Racine / "TALVOclasseur" / "saison" / "b.zvqH", "hyper");
  // Neither listing below may contain this file, since its extension is not that of a binder.
  Ecrire(c.d.Racine / "TALVOclasseur" / "notes.txt", "x");
  Ecrire(c.d.Racine / "TALVObasesClubs" / "01750001.cds", "base");
  Ecrire(talvo::DossierConfig(c.d) / "onglets.kcfg", "onglets");
  EXPECT_EQ(ed::ClasseursDuDisque(c.d, false), (std::vector<std::string>{"a.zvq"}));
  // With true, the binder of the subfolder is added, named relative to TALVOclasseur with a
  // forward slash. The same form is handed back in the request's classeurs.
  EXPECT_EQ(ed::ClasseursDuDisque(c.d, true), (std::vector<std::string>{"a.zvq", "saison/b.zvqH"}));

  const fs::path d0 = ed::CreerDossierTransfert(c.d, c.support.path());
  // A second call on the same medium moves on to number 1, so one transfer is not mixed into the
  // folder of another.
  const fs::path d1 = ed::CreerDossierTransfert(c.d, c.support.path());
  EXPECT_EQ(d0, c.support.path() / "transfertTalvo0");
  EXPECT_EQ(d1, c.support.path() / "transfertTalvo1");

  ed::DemandeExportTransfert q;
  q.destination = d0;
  q.classeurs = {"a.zvq", "saison/b.zvqH"};
  q.bases = {c.d.Racine / "TALVObasesClubs" / "01750001.cds"};
  // smtp.kcfg was not written above. A requested configuration file that does not exist is
  // reported through absents, and the export still returns true.
  q.configs = {"onglets.kcfg", "smtp.kcfg"};
  std::vector<std::string> absents;
  EXPECT_TRUE(ed::ExporterVersSupport(c.d, q, &absents));
  EXPECT_EQ(Lire(d0 / "a.zvq"), classeur);
  // A binder keeps its subfolder on the medium, whereas the base lands directly in the transfer
  // folder under its bare file name. "hyper" is no real binder content, so the export copies bytes
  // without judging them.
  EXPECT_EQ(Lire(d0 / "saison" / "b.zvqH"), "hyper");
  EXPECT_EQ(Lire(d0 / "01750001.cds"), "base");
  EXPECT_EQ(Lire(d0 / "onglets.kcfg"), "onglets");
  EXPECT_EQ(absents, (std::vector<std::string>{"smtp.kcfg"}));
  EXPECT_EQ(c.messages.shown.back().text,
            cp("Les fichiers ont été tranférés sur le dossier de destination "));

  // The request still lists the binders and the base; tag 2 alone keeps them out of d1.
  q.tag = 2;
  q.destination = d1;
  EXPECT_TRUE(ed::ExporterVersSupport(c.d, q));
  EXPECT_FALSE(fs::exists(d1 / "a.zvq"));
  EXPECT_FALSE(fs::exists(d1 / "01750001.cds"));
  EXPECT_TRUE(fs::exists(d1 / "onglets.kcfg"));

  q.destination.clear();
  EXPECT_FALSE(ed::ExporterVersSupport(c.d, q));
  EXPECT_EQ(c.messages.shown.back().text, cp("Vous n'avez pas choisi le dossier de destination \rAbandon"));
}

TEST(TransfertVersSupport, CopieRateeSignalee) {
  Installation c;
  Ecrire(c.d.Racine / "TALVOclasseur" / "a.zvq", OctetsUnClasseur());
  const fs::path d0 = ed::CreerDossierTransfert(c.d, c.support.path());
  // A non-empty folder already bears the target's name, so the copy can neither replace nor
  // overwrite it, whatever rights the test runs with.
  Ecrire(d0 / "a.zvq" / "occupe", "un dossier au nom du fichier");
  ed::DemandeExportTransfert q;
  q.destination = d0;
  // The second name climbs out of the binder folder. Both names are expected in one warning, so
  // the first failure must not end the run before the second is noted.
  q.classeurs = {"a.zvq", "../dehors.zvq"};
  EXPECT_FALSE(ed::ExporterVersSupport(c.d, q));
  const auto& m = c.messages.shown.back();
  EXPECT_EQ(m.kind, talvo::MsgKind::Warning);
  EXPECT_NE(m.text.find("a.zvq"), std::string::npos);
  EXPECT_NE(m.text.find("../dehors.zvq"), std::string::npos);
}

TEST(ImportDepuisSupport, DossierEtListe) {
  Installation c;
  EXPECT_TRUE(ed::DossierTransfertValide(c.support.path() / "transfertTalvo3"));
  // A path ending in a slash has an empty filename(), so the check has to look past it to find the
  // folder's name. The folder was not created here: the name is enough.
  EXPECT_TRUE(ed::DossierTransfertValide(c.support.path() / "transfertTalvo3/"));
  EXPECT_FALSE(ed::DossierTransfertValide(c.support.path()));
  EXPECT_FALSE(ed::DossierTransfertValide("/"));
  const fs::path s = c.support.path() / "transfertTalvo0";
  Ecrire(s / "A.ZVQ", "x");
  Ecrire(s / "b.cds", "x");
  Ecrire(s / "smtp.kcfg", "x");
  // Extensions match in either case, as A.ZVQ shows, but this configuration name must match
  // exactly. The two spellings are separate files only on a case-sensitive file system.
  Ecrire(s / "Smtp.kcfg", "x");
  Ecrire(s / "lisezmoi.txt", "x");
  Ecrire(s / "sous" / "c.zvq", "x");
  // The link has a binder's extension but leads outside the transfer folder. Listing it would
  // offer a file that is not on the medium.
  fs::create_symlink("/etc/passwd", s / "lien.zvq");
  auto noms = [](const std::vector<fs::path>& v) {
    std::vector<std::string> r;
    for (const auto& p : v) r.push_back(p.filename().string());
    // Directory iteration gives no fixed order, so the names are sorted before comparison;
    // capitals come first, hence A.ZVQ ahead of b.cds.
    std::sort(r.begin(), r.end());
    return r;
  };
  EXPECT_EQ(noms(ed::FichiersTransfert(s, false)), (std::vector<std::string>{"A.ZVQ", "b.cds", "smtp.kcfg"}));
  EXPECT_EQ(noms(ed::FichiersTransfert(s, true)),
            (std::vector<std::string>{"A.ZVQ", "b.cds", "c.zvq", "smtp.kcfg"}));
}

TEST(ImportDepuisSupport, ClasseursBasesEtConfiguration) {
  Installation c;
  const fs::path s = c.support.path() / "transfertTalvo0";
  const std::string classeur = OctetsUnClasseur();
  Ecrire(s / "sous" / "nouveau.zvq", classeur);
  Ecrire(s / "existant.zvq", classeur);
  Ecrire(c.d.Racine / "TALVOclasseur" / "existant.zvq", "ancien");
  Ecrire(s / "MAJUSCULES.ZVQ", classeur);
  Ecrire(s / "abime.zvq", "pas un classeur");
  // On this platform a backslash is an ordinary character in a file name, so this is a single file
  // inside s. Code that took the backslash for a separator would read it as a path to the parent
  // folder.
  Ecrire(s / "..\\x.zvq", classeur);
  Ecrire(s / "a\\b.cds", OctetsBase(c.d, "01/01/2025 10:00:00"));
  Ecrire(s / "egale.cds", OctetsBase(c.d, "01/02/2025 10:00:00"));
  Ecrire(c.d.Racine / "TALVObasesClubs" / "egale.cds", OctetsBase(c.d, "01/02/2025 10:00:00") + "");
  Ecrire(s / "ancienne.cds", OctetsBase(c.d, "01/02/2025 10:00:00"));
  // The disk's base dates from 2026 and the medium's from 2025, so the import must leave the
  // disk's bytes as they are.
  const std::string recente = OctetsBase(c.d, "03/01/2026 10:00:00");
  Ecrire(c.d.Racine / "TALVObasesClubs" / "ancienne.cds", recente);
  Ecrire(s / "onglets.kcfg", "importe");
  Ecrire(talvo::DossierConfig(c.d) / "onglets.kcfg", "local");
  fs::create_symlink(s / "existant.zvq", s / "lien.zvq");

  // tag 2: only configuration files
  c.messages.Repondre(MsgButton::Yes);  // "Ecraser"
  std::vector<fs::path> coches = ed::FichiersTransfert(s, true);
  // FichiersTransfert leaves links out, so this one is added by hand to prove that the import does
  // its own check on the paths it receives.
  coches.push_back(s / "lien.zvq");
  // True is expected even with damaged and badly named files in the selection: tag 2 passes over
  // binders and bases, so these do not count as refusals.
  EXPECT_TRUE(ed::ImporterDepuisSupport(c.d, 2, coches));
  EXPECT_FALSE(fs::exists(c.d.Racine / "TALVOclasseur" / "nouveau.zvq"));
  EXPECT_EQ(Lire(talvo::DossierConfig(c.d) / "onglets.kcfg"), "importe");

  // The first import overwrote this file. Different local bytes are put back so that the renaming
  // below can be seen to keep both versions.
  Ecrire(talvo::DossierConfig(c.d) / "onglets.kcfg", "local");
  c.messages.shown.clear();
  c.messages.Repondre(MsgButton::No);     // existant.zvq: keep the disk's binder
  c.messages.Repondre(MsgButton::Retry);  // "Renommer"
  // False reports the refused files, yet the valid ones still get in, as the next checks show.
  EXPECT_FALSE(ed::ImporterDepuisSupport(c.d, 1, coches));
  // The binder came from the subfolder sous but arrives at the top of TALVOclasseur.
  EXPECT_EQ(Lire(c.d.Racine / "TALVOclasseur" / "nouveau.zvq"), classeur);
  EXPECT_EQ(Lire(c.d.Racine / "TALVOclasseur" / "existant.zvq"), "ancien");
  EXPECT_FALSE(fs::exists(c.d.Racine / "TALVOclasseur" / "MAJUSCULES.ZVQ"));
  EXPECT_FALSE(fs::exists(c.d.Racine / "TALVOclasseur" / "abime.zvq"));
  EXPECT_FALSE(fs::exists(c.d.Racine / "TALVOclasseur" / "lien.zvq"));
  EXPECT_FALSE(fs::exists(c.d.Racine / "TALVOclasseur" / "..\\x.zvq"));
  EXPECT_FALSE(fs::exists(c.d.Racine / "TALVObasesClubs" / "a\\b.cds"));
  EXPECT_EQ(Lire(c.d.Racine / "TALVObasesClubs" / "ancienne.cds"), recente);
  EXPECT_TRUE(fs::exists(c.d.Racine / "TALVObasesClubs" / "egale.cds"));
  EXPECT_EQ(Lire(talvo::DossierConfig(c.d) / "onglets.kcfg"), "local");
  // Renaming leaves the local file alone and gives the newcomer the suffix (2).
  EXPECT_EQ(Lire(talvo::DossierConfig(c.d) / "onglets (2).kcfg"), "importe");
  // what was refused is listed, and no success is said
  const auto& fin = c.messages.shown.back();
  EXPECT_EQ(fin.kind, talvo::MsgKind::Warning);
  for (const char* nom : {"abime.zvq", "..\\x.zvq", "a\\b.cds", "lien.zvq"})
    EXPECT_NE(fin.text.find(nom), std::string::npos) << nom;
  EXPECT_FALSE(c.messages.Contient(cp("Transfert terminé.")));
}

// A file with credentials is confirmed by name, even when none exists yet.
TEST(ImportDepuisSupport, IdentifiantsConfirmes) {
  Installation c;
  const fs::path s = c.support.path() / "transfertTalvo0";
  Ecrire(s / "smtp.kcfg", "profils");
  c.messages.Repondre(MsgButton::No);
  // Answering No writes nothing but is not a failure, so the call still returns true.
  EXPECT_TRUE(ed::ImporterDepuisSupport(c.d, 2, {s / "smtp.kcfg"}));
  EXPECT_FALSE(fs::exists(talvo::DossierConfig(c.d) / "smtp.kcfg"));
  EXPECT_NE(c.messages.shown[0].text.find("smtp.kcfg"), std::string::npos);
  c.messages.Repondre(MsgButton::Yes);
  EXPECT_TRUE(ed::ImporterDepuisSupport(c.d, 2, {s / "smtp.kcfg"}));
  EXPECT_EQ(Lire(talvo::DossierConfig(c.d) / "smtp.kcfg"), "profils");
  EXPECT_EQ(c.messages.shown.back().text, cp("Transfert terminé."));
}

TEST(SupportAmovible, PremierDisqueAmovible) {
  talvo::test::DossierTemporaire sys;
  Ecrire(sys.path() / "block" / "sda" / "removable", "0\n");
  Ecrire(sys.path() / "block" / "sdb" / "removable", "1\n");
  // A partition's name must be reduced to its disk's: sdb1 gives sdb, but mmcblk0p1 gives mmcblk0.
  // Dropping only the final digits would leave mmcblk0p, which has no entry here.
  Ecrire(sys.path() / "block" / "mmcblk0" / "removable", "1\n");
  const std::vector<ed::Volume> v = {
      {"/", "/dev/sda1"}, {"/media/cle", "/dev/sdb1"}, {"/media/carte", "/dev/mmcblk0p1"}};
  // Two volumes are removable; the order of the list decides, so the key wins over the card.
  EXPECT_EQ(ed::PremierSupportAmovible(v, sys.path()), fs::path("/media/cle"));
  EXPECT_EQ(ed::PremierSupportAmovible({v[0], v[2]}, sys.path()), fs::path("/media/carte"));
  // None of these qualifies: sda's flag is 0, proc is no device path, and /dev/../sdb must be
  // rejected even though its last part names a removable disk.
  EXPECT_FALSE(
      ed::PremierSupportAmovible({v[0], {"/proc", "proc"}, {"/x", "/dev/../sdb"}}, sys.path()).has_value());
}
