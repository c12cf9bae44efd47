/*
 * Drives a table in memory through its two interfaces and checks that they agree. Cursor calls
 * such as Locate see the rows that the active index and filter show, while calls that take a row
 * number count the stored rows from 0 and ignore both. Cursor writes need a pending row, opened by
 * Edit, Insert or Append and closed by Post or Cancel; Set changes a stored cell at once. Several
 * tests fill a table with Players, run a sequence of calls, then compare the IDs that Walk
 * collects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/table.h"

using namespace talvo;

namespace {

// Players: ID, NOM (text 64), PRENOM (text 15), RANG (integer), IDSCORE (text 5).
Table Players(std::initializer_list<std::tuple<int, const char*, const char*>> rows) {
  Table t("CDSjoueurs");
  t.AddField("ID", FieldKind::Integer);
  t.AddField("NOM", FieldKind::Text, 64);
  t.AddField("PRENOM", FieldKind::Text, 15);
  t.AddField("IDSCORE", FieldKind::Text, 5);
  t.AddIndex("idxNom", "NOM");
  t.AddIndex("idxNomPrenom", "NOM;PRENOM");
  t.AddIndex("idxIDdesc", "ID", true);
  t.CreateDataSet();
  for (const auto& [id, nom, prenom] : rows) {
    // No index is active yet, so the rows are stored in list order and the first one in the list
    // is row 0 for Get, Set and FindRow.
    t.Append();
    t.FieldByName("ID").SetInteger(id);
    if (nom) t.FieldByName("NOM").SetString(nom);
    if (prenom) t.FieldByName("PRENOM").SetString(prenom);
    t.Post();
  }
  return t;
}

std::vector<int> Walk(Table& t) {
  std::vector<int> ids;
  // Eof turns true only when Next tries to leave the last row, so that row is collected too, and
  // an empty table gives an empty list. The cursor stays at the end afterwards; a test that goes
  // on must place it again.
  for (t.First(); !t.Eof(); t.Next()) ids.push_back(t.FieldByName("ID").AsInteger());
  return ids;
}

}  // namespace

TEST(TableEngine, NewTableIsOpenEmptyAndKeepsItsStructure) {
  Table t = Players({});
  EXPECT_TRUE(t.Active());
  EXPECT_EQ(t.State(), TableState::Browse);
  EXPECT_EQ(t.FieldCount(), 4);
  EXPECT_TRUE(t.IsEmpty());
  EXPECT_TRUE(t.Eof());
  EXPECT_TRUE(t.Bof());
  // RecNo counts the visible rows from 1, which leaves 0 to mean that there is no current row.
  EXPECT_EQ(t.RecNo(), 0);
  // Column names ignore case and positions count from 0, so NOM is 1. An absent name gives -1 here
  // but an exception from FieldByName.
  EXPECT_EQ(t.FieldIndex("nom"), 1);
  EXPECT_EQ(t.FieldIndex("ABSENT"), -1);
  EXPECT_TRUE(t.FieldByName("NOM").IsNull());
  EXPECT_THROW(t.FieldByName("ABSENT"), std::out_of_range);
  EXPECT_THROW(t.FieldByName("NOM").SetString("X"), std::logic_error);  // outside edit or insert
}

TEST(TableEngine, ValuesAreConvertedAndTextIsCutToWidth) {
  Table t = Players({});
  t.Append();
  t.FieldByName("IDSCORE").SetString("123456");
  t.FieldByName("NOM").SetInteger(42);
  t.FieldByName("ID").SetString(" 17 ");
  t.Post();
  EXPECT_EQ(t.FieldByName("IDSCORE").AsString(), "12345");
  EXPECT_EQ(t.FieldByName("IDSCORE").AsInteger(), 12345);
  EXPECT_EQ(t.FieldByName("NOM").AsString(), "42");
  EXPECT_EQ(t.FieldByName("ID").AsInteger(), 17);
  EXPECT_EQ(t.FieldByName("ID").AsString(), "17");
  EXPECT_TRUE(t.FieldByName("PRENOM").IsNull());
  // Null reads as an empty text or as 0, so only IsNull tells it from a real empty or zero value.
  EXPECT_EQ(t.FieldByName("PRENOM").AsString(), "");
  EXPECT_EQ(t.FieldByName("PRENOM").AsInteger(), 0);
  t.Set(0, "IDSCORE", std::string("ABCDEFG"));
  EXPECT_EQ(std::get<std::string>(t.Get(0, "IDSCORE")), "ABCDE");
  t.Set(0, "ID", std::string("pas un nombre"));
  EXPECT_TRUE(t.FieldByName("ID").IsNull());
  t.Edit();
  t.Fields(1).Clear();
  t.Post();
  EXPECT_TRUE(t.FieldByName("NOM").IsNull());

  struct Case {
    FieldKind kind;
    Value in;
    Value stored;
  };
  // The width is 2 in each case: false becomes the text False, cut to Fa, while a Memo ignores the
  // width and keeps 1.5 whole. In dates the fraction counts forward from midnight even below zero,
  // so -693593.5 is noon on the first day allowed. 2958466 is the day after the last one and is
  // stored as null.
  const Case cases[] = {
      {FieldKind::Integer, 2.5, int32_t{2}},       {FieldKind::Integer, true, int32_t{1}},
      {FieldKind::Integer, std::string(""), {}},   {FieldKind::Boolean, std::string("True"), true},
      {FieldKind::Boolean, int32_t{0}, false},     {FieldKind::Float, std::string("1,5"), 1.5},
      {FieldKind::Float, int32_t{3}, 3.0},         {FieldKind::Memo, 1.5, std::string("1.5")},
      {FieldKind::Text, false, std::string("Fa")}, {FieldKind::DateTime, {}, {}},
      {FieldKind::DateTime, -693593.5, -693593.5}, {FieldKind::DateTime, 2958466.0, {}},
      {FieldKind::DateTime, std::nan(""), {}},     {FieldKind::Float, std::string("x"), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Table::Convert({"X", c.kind, 2, 0}, c.in), c.stored);
}

TEST(TableEngine, IndexesOrderTheCursor) {
  Table t = Players({{1, "MARTIN", "Paul"},
                     {2, "DURAND", "Zoe"},
                     {3, "martin", "Anne"},
                     {4, "DURAND", "Alain"},
                     {5, nullptr, "Sans"},
                     {6, "MARTIN", "Paul"}});
  struct Case {
    const char* index;
    std::vector<int> ids;
  };
  // Rows 2 and 4 share DURAND: idxNom leaves them in stored order, idxNomPrenom puts Alain (4)
  // before Zoe (2). Rows 1 and 6 are equal in both columns, so they keep their stored order in
  // both indexes.
  const Case cases[] = {
      {"", {1, 2, 3, 4, 5, 6}},
      {"idxNom", {5, 2, 4, 1, 6, 3}},  // empty first, upper case before lower case, ties stable
      {"idxNomPrenom", {5, 4, 2, 1, 6, 3}},
      {"idxIDdesc", {6, 5, 4, 3, 2, 1}},
      {"IDXNOM", {5, 2, 4, 1, 6, 3}},  // names of indexes ignore case
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    t.SetIndexName(c.index);
    EXPECT_EQ(Walk(t), c.ids);
  }
  EXPECT_THROW(t.SetIndexName("idxAbsent"), std::out_of_range);

  // the cursor stays on its row when the order changes, and an edited row moves to its place
  t.SetIndexName("idxNom");
  ASSERT_TRUE(t.Locate("ID", int32_t{3}));
  t.SetIndexName("");
  EXPECT_EQ(t.FieldByName("ID").AsInteger(), 3);
  // Row 3 was sixth under idxNom and is third in stored order: RecNo follows the order while the
  // current row stays the same.
  EXPECT_EQ(t.RecNo(), 3);
  t.SetIndexName("idxNom");
  t.Edit();
  t.FieldByName("NOM").SetString("AAA");
  t.Post();
  EXPECT_EQ(t.FieldByName("ID").AsInteger(), 3);
  // AAA sorts after the empty name of row 5 and before DURAND, hence place 2.
  EXPECT_EQ(t.RecNo(), 2);
}

TEST(TableEngine, CursorAndEditProtocol) {
  Table t = Players({{1, "A", nullptr}, {2, "B", nullptr}, {3, "C", nullptr}});
  // walking both ways
  t.Last();
  // Last raises Eof although the cursor still sits on a row: the loop below reads ID 3 there.
  EXPECT_TRUE(t.Eof());
  std::vector<int> back;
  // Bof turns true only when Prior tries to leave the first row, so ID 1 is collected as well.
  for (t.Last(); !t.Bof(); t.Prior()) back.push_back(t.FieldByName("ID").AsInteger());
  EXPECT_EQ(back, (std::vector<int>{3, 2, 1}));

  // insert goes before the current row, and the cursor sits on the posted row
  t.SetRecNo(2);
  t.Insert();
  EXPECT_EQ(t.State(), TableState::Insert);
  EXPECT_TRUE(t.FieldByName("ID").IsNull());
  t.FieldByName("ID").SetInteger(9);
  t.Post();
  EXPECT_EQ(t.RecNo(), 2);
  EXPECT_EQ(Walk(t), (std::vector<int>{1, 9, 2, 3}));

  // cancel leaves the row as it was
  t.First();
  t.Edit();
  t.FieldByName("NOM").SetString("Z");
  EXPECT_EQ(t.FieldByName("NOM").AsString(), "Z");
  t.Cancel();
  EXPECT_EQ(t.FieldByName("NOM").AsString(), "A");
  t.Append();
  t.Cancel();
  EXPECT_EQ(t.RecordCount(), 4);

  // moving posts a pending edit
  t.Edit();
  // Cancelling the Append took the cursor back to the first row, so this edit lands in stored row
  // 0, which is read below.
  t.FieldByName("NOM").SetString("Y");
  t.Next();
  EXPECT_EQ(t.State(), TableState::Browse);
  EXPECT_EQ(std::get<std::string>(t.Get(0, "NOM")), "Y");

  // delete moves to the next row; deleting the last one ends the walk
  t.SetRecNo(2);
  t.Delete();
  EXPECT_EQ(t.FieldByName("ID").AsInteger(), 2);
  t.Last();
  t.Delete();
  EXPECT_TRUE(t.Eof());
  EXPECT_EQ(Walk(t), (std::vector<int>{1, 2}));

  // deleting while walking backwards from the last row removes exactly the matching rows
  Table u = Players(
      {{0, "x", nullptr}, {1, "a", nullptr}, {0, "y", nullptr}, {0, "z", nullptr}, {2, "b", nullptr}});
  // There is no Prior after a Delete, because the cursor has already moved to the following row.
  // Here deleting z brings it back to ID 2, which is tested again before Prior reaches y. The loop
  // ends because each pass either removes a row or steps back.
  for (u.Last(); !u.Bof();) {
    if (u.FieldByName("ID").AsInteger() == 0)
      u.Delete();
    else
      u.Prior();
  }
  EXPECT_EQ(Walk(u), (std::vector<int>{1, 2}));

  // a bookmark brings the cursor back after a walk
  t.SetRecNo(2);
  // CurrentRow gives the stored row number, which Get accepts too. The number holds only while no
  // row before it is deleted, since later rows then shift down by one.
  const int mark = t.CurrentRow();
  EXPECT_EQ(t.Get(mark, "ID"), Value(int32_t{2}));
  t.Last();
  EXPECT_TRUE(t.GotoRow(mark));
  EXPECT_EQ(t.FieldByName("ID").AsInteger(), 2);
  EXPECT_FALSE(t.GotoRow(99));

  // edit on an empty table inserts
  Table e = Players({});
  e.Edit();
  EXPECT_EQ(e.State(), TableState::Insert);
  e.FieldByName("ID").SetInteger(5);
  e.Post();
  EXPECT_EQ(e.RecordCount(), 1);
}

TEST(TableEngine, EmptyDataSetKeepsStructureIndexesAndFilter) {
  Table t = Players({{1, "A", nullptr}, {2, "B", nullptr}});
  t.SetIndexName("idxNom");
  ASSERT_TRUE(t.SetFilterText("ID = 2"));
  t.SetFiltered(true);
  t.EmptyDataSet();
  // RowCount ignores the filter, so 0 proves that the rows are gone and not merely hidden by ID =
  // 2.
  EXPECT_EQ(t.RowCount(), 0);
  EXPECT_EQ(t.FieldCount(), 4);
  EXPECT_EQ(t.IndexDefs().size(), 3u);
  EXPECT_EQ(t.IndexName(), "idxNom");
  EXPECT_TRUE(t.Filtered());
  EXPECT_EQ(t.GetFilter().size(), 1u);
  EXPECT_TRUE(t.Active());
}

TEST(TableEngine, AutoIncrementNumbersEveryInsertedRow) {
  Table t("t");
  t.AddField("ID", FieldKind::AutoInc);
  t.AddField("V", FieldKind::Integer);
  t.CreateDataSet();
  // AutoIncValue is the next number to be given, not the last one used.
  EXPECT_EQ(t.AutoIncValue(), 1);
  t.Append();
  t.FieldByName("ID").SetInteger(50);  // ignored: the table numbers it
  t.Post();
  EXPECT_EQ(t.FieldByName("ID").AsInteger(), 1);
  EXPECT_EQ(t.Get(t.AppendRow(), 0), Value(int32_t{2}));
  t.Set(1, "ID", int32_t{77});
  EXPECT_EQ(t.Get(1, 0), Value(int32_t{2}));
  t.DeleteRow(1);
  t.EmptyDataSet();
  t.Append();
  t.Post();
  EXPECT_EQ(t.FieldByName("ID").AsInteger(), 3);  // numbers are never given twice
  EXPECT_EQ(t.AutoIncValue(), 4);
}

TEST(TableEngine, LocateAndFindRow) {
  Table t =
      Players({{1, "DUPONT", "Jean"}, {2, "DUPONT", "Paul"}, {3, "D'ARC", "Jeanne"}, {4, "DUPONT", "Paul"}});
  t.First();
  // Both columns must match. Rows 2 and 4 qualify, and the first in visible order is taken.
  EXPECT_TRUE(t.Locate({"NOM", "PRENOM"}, {std::string("DUPONT"), std::string("Paul")}));
  EXPECT_EQ(t.FieldByName("ID").AsInteger(), 2);
  EXPECT_FALSE(t.Locate("NOM", std::string("dupont")));  // case matters
  EXPECT_EQ(t.FieldByName("ID").AsInteger(), 2);         // a failed locate does not move
  EXPECT_TRUE(t.Locate("ID", std::string("3")));         // the value follows the column's kind
  EXPECT_EQ(t.FieldByName("NOM").AsString(), "D'ARC");
  EXPECT_FALSE(t.Locate("PRENOM", std::string("Jeanne et plus encore")));  // not cut to the width
  EXPECT_THROW(t.Locate("ABSENT", int32_t{1}), std::out_of_range);

  // locate sees the visible rows in index order; the row functions see every row
  t.SetIndexName("idxIDdesc");
  ASSERT_TRUE(t.SetFilterText("ID < 4"));
  t.SetFiltered(true);
  EXPECT_TRUE(t.Locate("PRENOM", std::string("Paul")));
  // The visible order is 3, 2, 1, so of the two rows named Paul only ID 2 can be reached.
  EXPECT_EQ(t.FieldByName("ID").AsInteger(), 2);
  EXPECT_FALSE(t.Locate("ID", int32_t{4}));
  EXPECT_EQ(t.FindRow("ID", int32_t{4}), 3);
  EXPECT_EQ(t.FindRow({"NOM", "PRENOM"}, {std::string("DUPONT"), std::string("Paul")}), 1);
  EXPECT_EQ(t.FindRow("ID", int32_t{5}), -1);
  EXPECT_EQ(t.RowCount(), 4);
  EXPECT_EQ(t.RecordCount(), 3);
  t.DeleteRow(0);
  // Deleting row 0 shifts the later rows down: ID 4 goes from row 3 to row 2.
  EXPECT_EQ(t.FindRow("ID", int32_t{4}), 2);
  EXPECT_EQ(t.FieldByName("ID").AsInteger(), 2);  // the cursor keeps its row
}

// A column added to a table that holds rows is null in each; rows keep their cells when the
// count of columns passes 64.
TEST(TableEngine, ColumnAddedToFilledRowsIsNull) {
  Table t("t");
  // These 63 columns and the three added below take the count across 64 while rows already exist.
  for (int c = 0; c < 63; ++c) t.AddField("C" + std::to_string(c), FieldKind::Text, 10);
  t.CreateDataSet();
  const int r = t.AppendRow();
  t.Set(r, 0, std::string("premier"));
  t.Set(r, 62, std::string("dernier"));
  t.AppendRow();
  for (int c = 63; c < 66; ++c) {
    t.AddField("C" + std::to_string(c), FieldKind::Integer);
    EXPECT_TRUE(t.IsNull(r, c));
  }
  t.Set(r, 65, 65);
  EXPECT_EQ(t.GetText(r, 0), "premier");
  EXPECT_EQ(t.GetText(r, 62), "dernier");
  EXPECT_EQ(t.GetText(r, 65), "");  // not a text
  EXPECT_EQ(t.Get(r, 65), Value(int32_t{65}));
  EXPECT_TRUE(t.IsNull(1, 0));
  Table u("t");
  ASSERT_TRUE(u.LoadFromImage(t.SaveToImage()));
  EXPECT_EQ(u.GetText(r, 62), "dernier");
  EXPECT_EQ(u.Get(r, 65), Value(int32_t{65}));
  EXPECT_TRUE(u.IsNull(r, 64));
}

TEST(TableEngine, AppendRowOfValuesConvertsAndNumbers) {
  Table t("t");
  t.AddField("ID", FieldKind::AutoInc);
  t.AddField("NOM", FieldKind::Text, 3);
  t.AddField("N", FieldKind::Integer);
  t.AddField("B", FieldKind::Boolean);
  t.CreateDataSet();
  // Three values for four columns: B gets none and stays null. The 99 is dropped because a counter
  // column takes its number from the table, and DUPONT is cut to width 3.
  EXPECT_EQ(t.AppendRow({Value(int32_t{99}), Value(std::string("DUPONT")), Value(std::string("12"))}), 0);
  EXPECT_EQ(t.AppendRow({}), 1);
  EXPECT_EQ(t.Get(0, 0), Value(int32_t{1}));  // numbered by the table
  EXPECT_EQ(t.GetText(0, 1), "DUP");
  EXPECT_EQ(t.Get(0, 2), Value(int32_t{12}));
  EXPECT_TRUE(t.IsNull(0, 3));
  EXPECT_EQ(t.Get(1, 0), Value(int32_t{2}));
  EXPECT_TRUE(t.IsNull(1, 1));
}

// Looking a row up by a value finds what the filter's equality keeps.
TEST(TableEngine, FindRowAgreesWithTheFilterEquality) {
  struct Case {
    FieldKind kind;
    Value cell, key;
  };
  const Case cases[] = {
      {FieldKind::Text, std::string(""), Value()},
      {FieldKind::Text, Value(), Value()},
      {FieldKind::Text, std::string("x"), Value()},
      {FieldKind::Text, std::string("42"), int32_t{42}},
      {FieldKind::Text, Value(), std::string("")},
      {FieldKind::Memo, std::string("a b"), std::string("a b")},
      {FieldKind::Integer, int32_t{3}, std::string("3")},
      {FieldKind::Integer, int32_t{3}, std::string("3.0")},
      {FieldKind::Integer, int32_t{3}, std::string("x")},
      {FieldKind::Integer, Value(), Value()},
      {FieldKind::Integer, Value(), int32_t{0}},
      {FieldKind::Boolean, true, int32_t{1}},
      {FieldKind::Boolean, false, std::string("False")},
      {FieldKind::Float, 1.5, std::string("1,5")},
      {FieldKind::DateTime, 45000.25, 45000.25},
      {FieldKind::Float, 2.0, int32_t{2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " cell " << c.cell.index() << " key "
                                    << c.key.index());
    Table t("t");
    t.AddField("X", c.kind, 10);
    t.CreateDataSet();
    t.Set(t.AppendRow(), 0, c.cell);
    t.SetFilter({{"X", FilterOp::Eq, c.key}});
    t.SetFiltered(true);
    // Found at row 0 must go with one visible row, and not found with none. Comparing the two
    // searches with each other spares the cases an expected result.
    EXPECT_EQ(t.FindRow("X", c.key) == 0, t.RecordCount() == 1);
  }
}
