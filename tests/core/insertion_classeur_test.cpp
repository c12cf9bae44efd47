// Inserting another binder into the open one: new ids and tab places, every row re-keyed, the
// refusals that leave the binder file as it was.
#include "core/insertion_classeur.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/tdata.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "support/classeur_builder.h"
#include "support/temp_root.h"

namespace fs = std::filesystem;
using talvo::cp;
using talvo::Value;

namespace {

Value I(int v) { return Value(static_cast<int32_t>(v)); }

// One TDATA serves for both binders in turn. EcrireAutre fills the tables, saves them and empties
// them again, so it has to run before OuvrirActuel, whose rows stay in memory as the open binder.
class InsertionClasseur : public ::testing::Test {
 protected:
  talvo::test::TempRoot root;
  talvo::RecordingMessageService messages;
  TDATA d{root.path(), messages};
  fs::path dossier = root.path() / "TALVOclasseur";
  const talvo::test::OptionsFeuille o{
      .joueurs = 20, .parties = 4, .arbitres = 2, .cartons = 1, .reserves = 1, .signatures = 2};

  void SetUp() override {
    fs::create_directories(dossier);
    CreerTablesClasseur(d);
  }

  // The other binder: sheets 1, 2 and 5 stored in that order, a licensee shared with the open one.
  void EcrireAutre(const fs::path& p, int feuilles = 3) {
    const int ids[] = {1, 2, 5};
    // The first three sheets take their ids from the table and later ones k + 4, so the fourth (k
    // = 3) gets id 7. At least three sheets are needed, since the next step looks up a game of
    // sheet 5.
    for (int k = 0; k < feuilles; ++k) talvo::test::AjouterFeuille(d, k < 3 ? ids[k] : k + 4, k + 1, o);
    // game 1 of sheet 5: player A is line 3 of team A, no substitute
    const int p5 = d.CDSpartie.FindRow("IDPARTIE", I(500));
    d.CDSpartie.Set(p5, "IDJOUEURA", I(503));
    d.CDSpartie.Set(p5, "IDREMPLACANTA", I(0));
    // Licensee 1 is in both binders, filled from 900 here and from 100 in the open one; licensee
    // 77 exists only here.
    talvo::test::AjouterLigne(d.CDSinscrits, I(1), 900);
    talvo::test::AjouterLigne(d.CDSinscrits, I(77), 901);
    ASSERT_TRUE(EnregistrerClasseurSous(d, p, 3));
    ViderTablesClasseur(d);
  }
  // The open binder: 4 sheets, the largest id 7.
  void OuvrirActuel() {
    // The ids have gaps (2, 4 and 5 are free), which shows whether new sheets fill them or start
    // after the largest.
    const int ids[] = {1, 3, 6, 7};
    for (int k = 0; k < 4; ++k) talvo::test::AjouterFeuille(d, ids[k], k + 1, o);
    talvo::test::AjouterLigne(d.CDSinscrits, I(1), 100);
    d.CheminClasseur = dossier / "actuel.zvq";
    ASSERT_TRUE(EnregistrerClasseur(d, 3));
  }
  std::string Octets(const fs::path& p) {
    std::string s;
    talvo::LireFichier(p, s);
    return s;
  }
};

TEST_F(InsertionClasseur, SheetsTakeTheNextIdsAndPlacesWithEveryRowRekeyed) {
  EcrireAutre(dossier / "autre.zvq");
  const std::string autre = Octets(dossier / "autre.zvq");
  OuvrirActuel();
  // Read before the insertion, to compare with what is left once the two lists of licensees are
  // merged.
  const Value nom = d.CDSinscrits.Get(d.CDSinscrits.FindRow("IDLICENCIE", I(1)), 1);
  // Queues the answer to the file question that InsererClasseur asks, so it must come before the
  // call.
  messages.RepondreFichier(dossier / "autre.zvq");

  ASSERT_TRUE(talvo::InsererClasseur(d));

  // The tables are emptied and loaded again, so the checks below look at the saved file and not at
  // rows left in memory.
  ViderTablesClasseur(d);
  ASSERT_TRUE(ChargerClasseur(d));  // what the file holds
  // New ids follow on from 7 in stored order, not by a fixed shift: 1, 2 and 5 become 8, 9 and 10,
  // at places 5, 6 and 7 after the four sheets already there.
  for (const auto& [id, place] : std::vector<std::pair<int, int>>{{8, 5}, {9, 6}, {10, 7}}) {
    const int r = d.CDSfeuilles.FindRow("IDFEUILLE", I(id));
    ASSERT_GE(r, 0) << id;
    EXPECT_EQ(d.CDSfeuilles.Get(r, "PLACEonglet"), I(place));
  }
  EXPECT_EQ(NombreFeuilles(d), 7);
  // Row ids are the sheet id times 100 plus a rank, so sheet 5 becoming 10 turns 501 into 1001 and
  // game 500 into 1000. References follow the same rule: player 503 becomes 1003.
  EXPECT_GE(d.CDSequipes.FindRow("IDEQUIPE", I(1001)), 0);
  EXPECT_GE(d.CDSjoueurEquipe.FindRow("IDJOUEUREQUIPE", I(1019)), 0);
  const int p = d.CDSpartie.FindRow("IDPARTIE", I(1000));
  ASSERT_GE(p, 0);
  EXPECT_EQ(d.CDSpartie.Get(p, "IDJOUEURA"), I(1003));
  // 0 stands for no substitute, so it must stay 0; shifted like an id, it would point at a row.
  EXPECT_EQ(d.CDSpartie.Get(p, "IDREMPLACANTA"), I(0));
  EXPECT_GE(d.CDSsignatures.FindRow({"IDfeuille", "CODE"}, {I(9), I(2)}), 0);
  EXPECT_GE(d.CDSverso.FindRow("IDVERSO", I(10)), 0);
  EXPECT_GE(d.CDSfrais.FindRow("IDFRAIS", I(8)), 0);
  // the licensee of both binders once, with the open binder's values; the other one added
  int uns = 0;
  for (int r = 0; r < d.CDSinscrits.RowCount(); ++r) uns += d.CDSinscrits.Get(r, "IDLICENCIE") == I(1);
  EXPECT_EQ(uns, 1);
  EXPECT_EQ(d.CDSinscrits.Get(d.CDSinscrits.FindRow("IDLICENCIE", I(1)), 1), nom);
  EXPECT_GE(d.CDSinscrits.FindRow("IDLICENCIE", I(77)), 0);
  EXPECT_EQ(d.CDSregleCompo.RowCount(), 0);  // neither binder had a rule: no empty row
  // The inserted binder is only read: its bytes are those noted before.
  EXPECT_EQ(Octets(dossier / "autre.zvq"), autre);
}

TEST_F(InsertionClasseur, RowsLeftAtTheNewKeysAreReplacedNotDoubled) {
  EcrireAutre(dossier / "autre.zvq");
  OuvrirActuel();
  // a card and a referee of no sheet, left at the keys of sheet 8
  talvo::test::AjouterLigne(d.CDScartons, I(800), 1);
  talvo::test::AjouterLigne(d.CDSarbitres, I(801), 1);
  messages.RepondreFichier(dossier / "autre.zvq");
  ASSERT_TRUE(talvo::InsererClasseur(d));
  // FindRow would stop at the first match and hide a double, so the rows are counted.
  int cartons = 0, arbitres = 0;
  for (int r = 0; r < d.CDScartons.RowCount(); ++r) cartons += d.CDScartons.Get(r, "IDCARTON") == I(800);
  for (int r = 0; r < d.CDSarbitres.RowCount(); ++r) arbitres += d.CDSarbitres.Get(r, "IDARBITRE") == I(801);
  EXPECT_EQ(cartons, 1);
  EXPECT_EQ(arbitres, 1);
}

// The chosen file is the open binder itself: ids 1, 3, 6 and 7 come in again as 8 to 11, which
// gives 8 sheets and a largest id of 11.
TEST_F(InsertionClasseur, ABinderIntoItselfDoublesItsSheets) {
  OuvrirActuel();
  messages.RepondreFichier(d.CheminClasseur);
  ASSERT_TRUE(talvo::InsererClasseur(d));
  EXPECT_EQ(NombreFeuilles(d), 8);
  EXPECT_EQ(IdFeuilleMax(d), 11);
}

TEST_F(InsertionClasseur, RefusalsLeaveTheBinderFileByteIdentical) {
  // The limit is on the ids, not on the number of sheets: 4 + 44 is only 48 sheets, but the
  // largest id would be 51.
  EcrireAutre(dossier / "grand.zvq", 44);  // ids 1, 2, 5, then 7..47: 7 + 44 > 50
  OuvrirActuel();
  const std::string avant = Octets(d.CheminClasseur);
  struct Cas {
    const char* nom;
    std::function<void()> preparer;
    std::string message;
  };
  const std::vector<Cas> cas{
      {"over fifty sheets", [&] { messages.RepondreFichier(dossier / "grand.zvq"); },
       cp("Impossible, vous avez atteint les limites du logiciel")},
      {"read-only binder",
       [&] {
         // The oversized binder is offered here too, yet the message expected is the one about the
         // read-only file.
         fs::permissions(d.CheminClasseur, fs::perms::owner_read);
         messages.RepondreFichier(dossier / "grand.zvq");
       },
       cp("Le classeur a été mis en lecture seule")},
      {"cancelled", [&] { messages.RepondreFichier(std::nullopt); }, ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    messages.shown.clear();
    // An answer left unused by one case would otherwise be taken by the next, and "cancelled"
    // would no longer test a cancelled question.
    messages.reponsesFichier.clear();
    c.preparer();
    EXPECT_FALSE(talvo::InsererClasseur(d));
    EXPECT_EQ(Octets(d.CheminClasseur), avant);
    EXPECT_EQ(NombreFeuilles(d), 4);
    // The cancelled case has no text to look for; its check is that the call returns false and
    // changes nothing.
    if (!c.message.empty()) {
      EXPECT_TRUE(messages.Contient(c.message));
    }
    // Makes the file writable again, so that a later case is not refused for the rights set by an
    // earlier one.
    fs::permissions(d.CheminClasseur, fs::perms::owner_read | fs::perms::owner_write);
  }
  // Without a path there is no open binder, even though the sheets are still in the tables.
  d.CheminClasseur.clear();
  EXPECT_FALSE(talvo::InsererClasseur(d));
  EXPECT_TRUE(messages.Contient(cp("Aucun classeur chargé.\rAbandon\r")));
}

}  // namespace
