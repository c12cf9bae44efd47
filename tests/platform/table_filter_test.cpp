#include <gtest/gtest.h>

#include "platform/table.h"

using namespace talvo;

namespace {

Table Licensees() {
  Table t("CDSinscrits");
  t.AddField("IDJOUEUREQUIPE", FieldKind::Integer);
  t.AddField("NOM", FieldKind::Text, 64);
  t.AddField("NUMEROCLUB", FieldKind::Text, 8);
  t.AddField("IDSCORE", FieldKind::Text, 5);
  t.AddField("SEL", FieldKind::Boolean);
  t.CreateDataSet();
  struct R {
    int id;
    const char* nom;
    const char* club;
    const char* score;
    bool sel;
  };
  const R rows[] = {
      {300, "DUPONT", "08950001", "30001", true},  {301, "D''ARC", "08950001", "30002", false},
      {399, "DUPUIS", "08950002", "30001", false}, {400, "MARTIN", "08950001", "40000", true},
      {12, "dupont", "08950002", "1200", false},   {500, "DUP*", "", "", false},
  };
  for (const auto& r : rows) {
    int i = t.AppendRow();
    t.Set(i, "IDJOUEUREQUIPE", r.id);
    t.Set(i, "NOM", std::string(r.nom));
    if (*r.club) t.Set(i, "NUMEROCLUB", std::string(r.club));
    if (*r.score) t.Set(i, "IDSCORE", std::string(r.score));
    t.Set(i, "SEL", r.sel);
  }
  return t;
}

std::vector<int> Visible(Table& t) {
  std::vector<int> ids;
  for (t.First(); !t.Eof(); t.Next()) ids.push_back(t.FieldByName("IDJOUEUREQUIPE").AsInteger());
  return ids;
}

}  // namespace

TEST(TableFilter, TextFormsSelectTheirRows) {
  struct Case {
    const char* text;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {"", {300, 301, 399, 400, 12, 500}},
      {"IDJOUEUREQUIPE = 300", {300}},
      {"IDJOUEUREQUIPE=300", {300}},
      {"IDJOUEUREQUIPE >= 300 and IDJOUEUREQUIPE < 400", {300, 301, 399}},
      {"idjoueurequipe <> 300 AND idjoueurequipe <= 301", {301, 12}},
      {"IDJOUEUREQUIPE > 399", {400, 500}},
      {"NOM = 'DUPONT'", {300}},
      {"NOM = 'D''''ARC'", {301}},        // stored names keep their doubled apostrophes
      {"NOM = 'DUP*'", {300, 399, 500}},  // a trailing * matches the start
      {"nom LIKE 'DUP%'", {300, 399, 500}},
      {"nom LIKE 'DUP%' AND NUMEROCLUB = '08950002'", {399}},
      {"NOM LIKE 'D%N%'", {300}},
      {"NOM LIKE 'DUP_IS'", {399}},
      {"NOM LIKE 'DUPONT'", {300}},
      {"(NUMEROCLUB = '08950001') AND (NOM = 'MARTIN')", {400}},
      {"((NUMEROCLUB = '08950001'))", {300, 301, 400}},
      {"IDSCORE = 30001", {300, 399}},  // a number compared with a text column
      {"IDSCORE = '1200'", {12}},
      {"SEL = True", {300, 400}},
      {"NUMEROCLUB = ''", {500}},  // an empty text matches the empty cells
      {"NUMEROCLUB = NULL", {500}},
      {"IDJOUEUREQUIPE = '399'", {399}},
      {"IDJOUEUREQUIPE = 12.0", {12}},
      {"NOM = 'x'' OR ''1''=''1'", {}},  // a quoted apostrophe is part of the value
  };
  Table t = Licensees();
  t.SetFiltered(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(t.SetFilterText(c.text)) << t.SetFilterText(c.text).message;
    EXPECT_EQ(Visible(t), c.ids);
    EXPECT_EQ(t.RecordCount(), static_cast<int>(c.ids.size()));
  }
  // switched off, every row shows; the filter stays set
  ASSERT_TRUE(t.SetFilterText("IDJOUEUREQUIPE = 300"));
  t.SetFiltered(false);
  EXPECT_EQ(t.RecordCount(), 6);
  t.SetFiltered(true);
  EXPECT_EQ(t.RecordCount(), 1);
  EXPECT_EQ(t.Get(5, "NOM"), Value(std::string("DUP*")));  // the row functions ignore the filter
}

TEST(TableFilter, UnreadableTextsFailAndChangeNothing) {
  const char* bad[] = {
      "NOM = 'DUPONT",           // quote not closed
      "NOM = 'A' OR NOM = 'B'",  // only AND
      "ABSENT = 1",              // unknown column
      "NOM",                     // no operator
      "NOM =",                   // no value
      "= 'A'",                   // no column
      "(NOM = 'A'",              // parenthesis not closed
      "NOM = 'A')",              // stray parenthesis
      "IDJOUEUREQUIPE = 'abc'",  // not a number
      "IDJOUEUREQUIPE = 1.2.3",  // not a number
      "NOM = 'A'; DROP TABLE",   // trailing text
      "NOM = 'A' AND",           // dangling AND
      "NOM LIKE 3",              // LIKE needs a text
      "NOM < NULL",              // NULL only with = or <>
      "NOM ! 'A'",
  };
  Table t = Licensees();
  t.SetFiltered(true);
  ASSERT_TRUE(t.SetFilterText("IDJOUEUREQUIPE = 300"));
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    Status s = t.SetFilterText(text);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.message.rfind("Filtre invalide : ", 0), 0u) << s.message;
    EXPECT_EQ(Visible(t), (std::vector<int>{300}));
  }
}

TEST(TableFilter, StructuredTermsCompareByTheColumnsKind) {
  Table t = Licensees();
  t.SetFilter(
      {{"IDJOUEUREQUIPE", FilterOp::Ge, std::string("301")}, {"NOM", FilterOp::Prefix, std::string("D")}});
  t.SetFiltered(true);
  EXPECT_EQ(Visible(t), (std::vector<int>{301, 399, 500}));
  t.SetFilter({{"NOM", FilterOp::Gt, std::string("DUPUIS")}});
  EXPECT_EQ(Visible(t), (std::vector<int>{400, 12}));  // byte order: lower case after upper case
  t.SetFilter({{"NOM", FilterOp::Like, std::string("%''%")}});
  EXPECT_EQ(Visible(t), (std::vector<int>{301}));
  t.SetFilter({});
  EXPECT_EQ(t.RecordCount(), 6);
}
