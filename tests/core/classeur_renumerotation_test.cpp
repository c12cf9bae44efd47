// Renumbering the sheets in tab order, the one-sheet copy into the second set, and the removal of
// sheets without an id.
#include <gtest/gtest.h>

#include "core/classeur.h"
#include "core/tdata.h"
#include "support/classeur_builder.h"
#include "support/temp_root.h"

namespace {

using talvo::Value;

// Value is a variant, and two variants are equal only when they hold the same alternative, so
// expected numbers must be int32_t.
Value I(int v) { return Value(static_cast<int32_t>(v)); }

class ClasseurRenumerotation : public ::testing::Test {
 protected:
  talvo::test::TempRoot root;
  talvo::RecordingMessageService messages;
  TDATA d{root.path(), messages};
  void SetUp() override { CreerTablesClasseur(d); }

  // Without a column name the first column is read. The score keys are texts and go through stoi,
  // the others must be integers: a null value would throw, so the column has to be filled in each
  // row.
  static std::vector<int> Cles(const talvo::Table& t, const char* col = nullptr) {
    std::vector<int> v;
    const int c = col ? t.FieldIndex(col) : 0;
    for (int r = 0; r < t.RowCount(); ++r) {
      const Value& x = t.Get(r, c);
      v.push_back(std::holds_alternative<std::string>(x) ? std::stoi(std::get<std::string>(x))
                                                         : std::get<int32_t>(x));
    }
    return v;
  }
};

TEST_F(ClasseurRenumerotation, SheetsTakeTheirTabPlaceAndCarryEveryRow) {
  const talvo::test::OptionsFeuille o{
      .joueurs = 20, .parties = 3, .arbitres = 2, .cartons = 1, .reserves = 1, .signatures = 2};
  // The arguments are the sheet's id and its tab place. Ids 7, 2 and 5 at places 3, 1 and 2 must
  // become 3, 1 and 2, so insertion order, id order and tab order all differ.
  talvo::test::AjouterFeuille(d, 7, 3, o);
  talvo::test::AjouterFeuille(d, 2, 1, o);
  talvo::test::AjouterFeuille(d, 5, 2, o);
  d.CDSfeuilles.Set(0, "ONGLET", Value(std::string("sept")));
  d.CDSpartie.Set(0, "IDJOUEURA", I(712));
  // Zero refers to no line of the sheet and must stay 0, where a plain shift by hundreds would
  // give 300.
  d.CDSpartie.Set(0, "IDJOUEURX", I(0));
  const Value memo = d.CDSverso.Get(0, "RAPPORTJA");

  RenumeroterClasseur(d);

  EXPECT_EQ(Cles(d.CDSfeuilles), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Cles(d.CDSfeuilles, "PLACEonglet"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(std::get<std::string>(d.CDSfeuilles.Get(2, "ONGLET")), "sept");
  EXPECT_EQ(Cles(d.CDSequipes), (std::vector<int>{100, 101, 200, 201, 300, 301}));
  EXPECT_EQ(Cles(d.CDSscores), (std::vector<int>{100, 101, 102, 200, 201, 202, 300, 301, 302}));
  EXPECT_EQ(Cles(d.CDSverso), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(d.CDSverso.Get(2, "RAPPORTJA"), memo);
  // Two signatures share one sheet number, so that key repeats and CODE tells them apart.
  EXPECT_EQ(Cles(d.CDSsignatures), (std::vector<int>{1, 1, 2, 2, 3, 3}));
  EXPECT_EQ(Cles(d.CDSsignatures, "CODE"), (std::vector<int>{1, 2, 1, 2, 1, 2}));
  EXPECT_EQ(d.CDSjoueurEquipe.RowCount(), 60);
  // Game 700, whose players were set above, is looked up under its new key 300.
  const int p = d.CDSpartie.FindRow("IDPARTIE", I(300));
  ASSERT_GE(p, 0);
  EXPECT_EQ(d.CDSpartie.Get(p, "IDJOUEURA"), I(312));
  EXPECT_EQ(d.CDSpartie.Get(p, "IDJOUEURX"), I(0));
  EXPECT_EQ(d.CDSpartie.Get(p, "IDJOUEURDBLA"), I(301));
  // The second set must be empty once the renumbering is over.
  for (auto m : talvo::kTablesClasseurBis) EXPECT_EQ((d.*m).RowCount(), 0);
}

TEST_F(ClasseurRenumerotation, ABinderInTabOrderComesBackUnchanged) {
  talvo::test::RemplirClasseur(d, 4);
  const std::string avant = talvo::OctetsClasseur(d);
  RenumeroterClasseur(d);
  // A plain comparison keeps the two binary images out of the output when they differ.
  EXPECT_TRUE(talvo::OctetsClasseur(d) == avant);
}

TEST_F(ClasseurRenumerotation, OrphansAndKeysOutOfRangeAreDropped) {
  // Sheet 4 is the only one, at place 1. Keys 902, 903 and 950 point to sheet 9 and must go; 425
  // and 412 point to sheet 4 but to lines it does not have.
  talvo::test::AjouterFeuille(d, 4, 1, {.parties = 2, .arbitres = 0});
  talvo::test::AjouterLigne(d.CDSscores, Value(std::string("902")), 1);  // sheet 9 does not exist
  talvo::test::AjouterLigne(d.CDScartons, I(903), 1);
  talvo::test::AjouterLigne(d.CDSarbitres, I(950), 1);
  talvo::test::AjouterLigne(d.CDSverso, I(9), 1);
  // The key column is named because it is not the first one in this table.
  talvo::test::AjouterLigne(d.CDSjoueurEquipe, I(425), 1, "IDJOUEUREQUIPE");  // beyond the 20 player lines
  talvo::test::AjouterLigne(d.CDScartons, I(412), 1);                         // beyond the card lines
  RenumeroterClasseur(d);
  EXPECT_EQ(Cles(d.CDSscores), (std::vector<int>{100, 101}));
  EXPECT_TRUE(Cles(d.CDSarbitres).empty());
  EXPECT_EQ(Cles(d.CDSverso), (std::vector<int>{1}));
  EXPECT_EQ(d.CDSjoueurEquipe.RowCount(), 20);
  EXPECT_EQ(Cles(d.CDScartons), (std::vector<int>{100, 101}));
}

TEST_F(ClasseurRenumerotation, EveryRefereeKeyFrom0To99IsKept) {
  // A hundred referees fill the whole range of the last two digits, 600 to 699, which must become
  // 100 to 199 with no gap.
  talvo::test::AjouterFeuille(d, 6, 1, {.parties = 1, .arbitres = 100});
  RenumeroterClasseur(d);
  const std::vector<int> cles = Cles(d.CDSarbitres);
  ASSERT_EQ(cles.size(), 100u);
  EXPECT_EQ(cles.front(), 100);
  EXPECT_EQ(cles[51], 151);
  EXPECT_EQ(cles.back(), 199);
}

TEST_F(ClasseurRenumerotation, FiltersLeftByAWindowHideNothing) {
  talvo::test::RemplirClasseur(d, 3);
  // The first two filters let a single key through and the third asks for a negative VERSO. Rows
  // lost to them would show in the counts below: 3 sheets, 3 x 50 scores and 3 x 10 referees.
  const std::pair<talvo::Table*, const char*> filtres[] = {
      {&d.CDSfeuilles, "IDFEUILLE = 2"}, {&d.CDSscores, "IDSCORE = '101'"}, {&d.CDSarbitres, "VERSO = -5"}};
  for (const auto& [t, f] : filtres) {
    ASSERT_TRUE(t->SetFilterText(f).ok) << f;
    t->SetFiltered(true);
  }
  RenumeroterClasseur(d);
  EXPECT_EQ(d.CDSfeuilles.RowCount(), 3);
  EXPECT_EQ(d.CDSscores.RowCount(), 150);
  EXPECT_EQ(d.CDSarbitres.RowCount(), 30);
  EXPECT_EQ(d.CDSfeuilles.RecordCount(), 3);  // the set is emptied and refilled: no filter left
}

// a binder written with fewer sheet columns is carried column by column under their names
TEST_F(ClasseurRenumerotation, OlderSheetLayoutIsCarriedByColumnName) {
  talvo::Table ancien("CDSfeuilles");
  ancien.AddField("ONGLET", talvo::FieldKind::Text, 30);
  ancien.AddField("PLACEonglet", talvo::FieldKind::Integer);
  ancien.AddField("IDFEUILLE", talvo::FieldKind::Integer);
  ancien.CreateDataSet();
  // Sheet 9 has place 1 and sheet 4 place 2, so they become 1 and 2. The id is the third column
  // here, and a copy by position would take the tab's name for it.
  for (int k : {9, 4}) {
    const int r = ancien.AppendRow();
    ancien.Set(r, 0, Value("tab" + std::to_string(k)));
    ancien.Set(r, 1, I(k == 9 ? 1 : 2));
    ancien.Set(r, 2, I(k));
  }
  ASSERT_TRUE(d.CDSfeuilles.LoadFromImage(ancien.SaveToImage()).ok);
  RenumeroterClasseur(d);
  // Loading the image replaced the created layout with these three columns, and the renumbering
  // must not bring the others back.
  ASSERT_EQ(d.CDSfeuilles.FieldCount(), 3);
  EXPECT_EQ(Cles(d.CDSfeuilles, "IDFEUILLE"), (std::vector<int>{1, 2}));
  EXPECT_EQ(d.CDSfeuilles.Get(0, "ONGLET"), Value(std::string("tab9")));
  EXPECT_EQ(d.CDSfeuilles.Get(1, "PLACEonglet"), I(2));
}

TEST_F(ClasseurRenumerotation, OneSheetCopiedIntoTheSecondSet) {
  talvo::test::RemplirClasseur(d, 3);
  CopierFeuilleRenumerotee(d, 2, 1);
  EXPECT_EQ(Cles(d.CDSfeuilles1), (std::vector<int>{1}));
  EXPECT_EQ(d.CDSpartie1.RowCount(), 50);
  EXPECT_EQ(Cles(d.CDSpartie1).front(), 100);
  // Each sheet has 20 player lines, so row 20 of the main set is the first line of sheet 2.
  EXPECT_EQ(d.CDSjoueurEquipe1.Get(0, 3), d.CDSjoueurEquipe.Get(20, 3));
  EXPECT_EQ(d.CDSregleCompo1.RowCount(), 1);
  // The composition rule keeps its own id, which is no sheet key.
  EXPECT_EQ(d.CDSregleCompo1.Get(0, 0), I(7));
  EXPECT_EQ(d.CDSfeuilles.RowCount(), 3);  // the main set is left as it was
}

TEST_F(ClasseurRenumerotation, SheetsWithoutAnIdAreRemoved) {
  // A zero and an empty id follow each other, so a removal that steps forward after deleting a row
  // would miss the second. Sheets 3 and 4 must stay, in that order.
  for (const Value& id : {I(3), I(0), Value(), I(4), I(0)}) {
    const int r = d.CDSfeuilles.AppendRow();
    d.CDSfeuilles.Set(r, 0, id);
  }
  d.CDSfeuilles.SetFiltered(true);
  SupprimerFeuillesSansId(d);
  EXPECT_EQ(Cles(d.CDSfeuilles), (std::vector<int>{3, 4}));
  EXPECT_FALSE(d.CDSfeuilles.Filtered());
}

}  // namespace
