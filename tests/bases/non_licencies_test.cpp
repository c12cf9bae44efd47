// The base of players without a licence built from workbooks, what its picker lists, and its
// deletions; baseNL.knl read back after each change.
#include "bases/non_licencies.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/fichiers_annexes.h"
#include "core/tables_configuration.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "support/classeurs_test.h"
#include "support/feuille_builder.h"

using talvo::cp;

namespace {

// Builds the base of unlicensed players from small workbooks made on the spot, in a fresh
// workspace for each test. The usual path is to write a workbook, build the base from chosen
// sheets, reload it from disk and then compare clubs and players. The reload is what separates
// data that was saved from data that merely sits in memory.
struct NonLicencies : ::testing::Test {
  talvo::test::Classeur c;
  TDATA& d = c.d;
  NonLicencies() {
    CreerTablesConfiguration(d);
    // the data folders start-up creates
    for (const char* dossier : {"TALVOconfig", "TALVObasesClubs", "TALVOexcel"})
      std::filesystem::create_directories(c.racine / dossier);
  }

  // Sheets are written as name=rows, with ";" between rows and "|" between cells. For a player the
  // cells are name, first name, licence, licence date and birth date.
  std::filesystem::path Classeur(const std::string& nom, const std::vector<std::string>& feuilles) {
    const auto p = c.racine / nom;
    talvo::test::FaireClasseur("feuilles", p, feuilles);
    return p;
  }
  // Both tables are emptied first, so whatever is seen afterwards came from the file. ASSERT_TRUE
  // leaves this helper but not the calling test, which goes on with its own checks.
  void Relire() {
    d.CDSclubNL.EmptyDataSet();
    d.CDSnonLicencies.EmptyDataSet();
    ASSERT_TRUE(ChargerBaseNonLicencies(d));
  }
  // Joins each player's fields with "|" so that one string comparison covers them all; an empty
  // field shows as two adjacent bars. An empty prefix keeps the whole club.
  std::vector<std::string> Joueurs(int club, const std::string& prefixe = {}) {
    std::vector<std::string> l;
    for (const LigneNL& x : JoueursNonLicencies(d, club, prefixe))
      l.push_back(x.nom + "|" + x.prenom + "|" + x.licence + "|" + x.dateLicence + "|" + x.dateNaissance);
    return l;
  }
};

TEST_F(NonLicencies, BuildingTwiceReusesTheClubAndKeepsOnePlayerPerName) {
  const auto p1 =
      Classeur("nl1.xlsx", {" Club de l'Ouest =dupont|jean||31/02/2020|;durand|marc|L7|01/09/2024|;"
                            "dupont|jean|L1||;martin|paul|||01/01/2000",
                            "Vide=;ignore|ceci"});
  // The club takes the sheet's name trimmed and in capitals, which is how the second workbook's
  // lower-case sheet finds the same club.
  ASSERT_TRUE(ConstruireBaseNonLicencies(d, p1, {cp(" Club de l'Ouest "), "Vide"}));
  EXPECT_TRUE(c.messages.Contient(cp("Base sauvegardée")));
  // the error file names the row and the date
  std::string erreurs;
  ASSERT_TRUE(talvo::LireFichier(FichierErreursNL(d), erreurs));
  EXPECT_EQ(erreurs, "DUPONT Jean 31/02/2020 n'est pas une date correcte.\r\n");
  const auto p2 = Classeur("nl2.xlsx", {"club de l'ouest=dupuis|anne"});
  ASSERT_TRUE(ConstruireBaseNonLicencies(d, p2, {"club de l'ouest"}));
  EXPECT_FALSE(std::filesystem::exists(FichierErreursNL(d)));  // no error this time
  Relire();
  const auto clubs = ClubsNonLicencies(d);
  ASSERT_EQ(clubs.size(), 2u);
  EXPECT_EQ(clubs[0].club, "CLUB DE L'OUEST");
  EXPECT_EQ(clubs[1].club, "VIDE");
  const int ouest = std::stoi(clubs[0].id);
  EXPECT_TRUE(Joueurs(std::stoi(clubs[1].id)).empty());  // an empty A1 adds the club and no player
  const auto j = Joueurs(ouest);
  ASSERT_EQ(j.size(), 4u);
  EXPECT_EQ(j[0], "DUPONT|Jean|L1||");  // the later row's values
  EXPECT_EQ(j[1], "DUPUIS|Anne|4||");   // no licence: his own id
  EXPECT_EQ(j[2], "DURAND|Marc|L7|01/09/2024|");
  // Paul's missing licence is replaced by his id, 3 and not 4: the repeated Jean updated his entry
  // without using up an id, so Anne, added by the second workbook, gets 4.
  EXPECT_EQ(j[3], "MARTIN|Paul|3||01/01/2000");
  EXPECT_EQ(Joueurs(ouest, "DU"), (std::vector<std::string>{j[0], j[1], j[2]}));
  EXPECT_EQ(LignesClubsNonLicencies(d)[0], "CLUB DE L'OUEST  (id = " + clubs[0].id + ")");
  // The id is read back out of the displayed line, so the "(id = ...)" ending is relied on and not
  // just decoration.
  EXPECT_EQ(IdClubDeLigne(LignesClubsNonLicencies(d)[1]), std::stoi(clubs[1].id));
}

TEST_F(NonLicencies, AWorksheetGoneIsNamedAndTheOthersAreBuilt) {
  const auto p = Classeur("nl.xlsx", {"A=bon|joueur"});
  // A missing sheet does not fail the build: the result is still true, and the warning names what
  // was skipped.
  ASSERT_TRUE(ConstruireBaseNonLicencies(d, p, {"B", "A"}));
  EXPECT_TRUE(
      c.messages.Contient(cp("Ces feuilles ne sont plus dans le classeur, elles ont été ignorées :\rB")));
  Relire();
  EXPECT_EQ(ClubsNonLicencies(d).size(), 1u);
  EXPECT_FALSE(ConstruireBaseNonLicencies(d, c.racine / "absent.xlsx", {"A"}));
  EXPECT_EQ(c.messages.shown.back().text, "Le fichier n'existe pas");
  // The content begins with the signature of a zip archive, as an .xlsx does, so the file is
  // refused for what follows and not for its first bytes.
  ASSERT_TRUE(talvo::EcrireFichierAtomique(c.racine / "faux.xlsx", "PK\x03\x04 pas une archive"));
  EXPECT_FALSE(ConstruireBaseNonLicencies(d, c.racine / "faux.xlsx", {"A"}));
  EXPECT_NE(c.messages.shown.back().text.find(cp("Le fichier Excel faux.xlsx est illisible :\r")),
            std::string::npos);
  EXPECT_EQ(ClubsNonLicencies(d).size(), 1u);  // nothing changed
}

TEST_F(NonLicencies, PreviewDeletionAndEmptying) {
  const auto p = Classeur("nl.xlsx", {"Ouest=dupont|jean|1|02/02/2020|03/03/2010;martin|paul", "Est=x|y"});
  const auto apercu = ApercuFeuilleNonLicencies(d, p, " ouest ");
  ASSERT_EQ(apercu.size(), 2u);
  // The requested sheet name is trimmed but keeps its case in a preview, whereas the player's name
  // is already in capitals.
  EXPECT_EQ(apercu[0].club, "ouest");
  EXPECT_EQ(apercu[0].nom, "DUPONT");
  EXPECT_EQ(apercu[0].dateNaissance, "03/03/2010");
  EXPECT_TRUE(ApercuFeuilleNonLicencies(d, p, "Nord").empty());
  EXPECT_TRUE(ClubsNonLicencies(d).empty());  // a preview writes nothing
  ASSERT_TRUE(ConstruireBaseNonLicencies(d, p, {"Ouest", "Est"}));
  // EST sorts before OUEST, so it is entry 0 although its sheet comes second.
  const int est = std::stoi(ClubsNonLicencies(d)[0].id);
  // Refusing returns false and leaves the club in place, which the accepted deletion just after
  // depends on.
  c.messages.Repondre(talvo::MsgButton::No);
  EXPECT_FALSE(SupprimerClubNonLicencie(d, est));
  c.messages.Repondre(talvo::MsgButton::Yes);
  ASSERT_TRUE(SupprimerClubNonLicencie(d, est));
  EXPECT_TRUE(c.messages.Contient(cp("club supprimé")));
  Relire();
  ASSERT_EQ(ClubsNonLicencies(d).size(), 1u);
  // The club's player goes with it: three players were built and the two of Ouest remain.
  EXPECT_EQ(d.CDSnonLicencies.RowCount(), 2);
  c.messages.Repondre(talvo::MsgButton::Yes);
  ASSERT_TRUE(ViderBaseNonLicencies(d));
  Relire();
  EXPECT_EQ(d.CDSclubNL.RowCount(), 0);
  EXPECT_EQ(d.CDSnonLicencies.RowCount(), 0);
}

// A base that cannot be written: the save's warning, never "club supprimé" nor "Base vidée".
TEST_F(NonLicencies, AChangeThatCannotBeWrittenIsNeverToldDone) {
  const auto p = Classeur("nl.xlsx", {"Ouest=dupont|jean", "Est=x|y"});
  ASSERT_TRUE(ConstruireBaseNonLicencies(d, p, {"Ouest", "Est"}));
  const int est = std::stoi(ClubsNonLicencies(d)[0].id);
  const auto base = c.racine / "TALVObasesClubs" / "baseNL.knl";
  std::filesystem::remove(base);
  // The inner folder keeps the directory from being empty, so a file cannot simply be renamed over
  // it.
  std::filesystem::create_directories(base / "x");  // a folder where the file was
  // Pairs each command with the success message that must not appear when the save fails.
  const std::pair<const char*, std::function<bool()>> commandes[] = {
      {"club supprimé", [&] { return SupprimerClubNonLicencie(d, est); }},
      {"Base vidée", [&] { return ViderBaseNonLicencies(d); }},
  };
  for (const auto& [fait, commande] : commandes) {
    SCOPED_TRACE(fait);
    // Messages left by the build or by the previous command would otherwise satisfy or spoil the
    // two checks.
    c.messages.shown.clear();
    c.messages.Repondre(talvo::MsgButton::Yes);
    commande();
    EXPECT_FALSE(c.messages.Contient(cp(fait)));
    EXPECT_TRUE(c.messages.Contient(cp("Modifications non enregistrées")));
  }
}

}  // namespace
