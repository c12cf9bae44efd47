// Merged ranges of a workbook: written with the rows' look and the columns' widths, read back as
// they are, numbers kept as numbers, and a damaged range refused with its reason.
#include <gtest/gtest.h>

#include <map>

#include "platform/cp1252.h"
#include "platform/excel/classeur_excel.h"
#include "platform/excel/parties_xlsx.h"
#include "support/temp_root.h"

namespace talvo::excel {
namespace {

// Wraps one sheet's XML in the smallest workbook the reader accepts: the root relationship leads
// to workbook.xml, whose rId1 leads through its own relationships to sheet1.xml. Only the sheet
// varies between calls.
Status LireFeuilleXml(const std::string& feuille, Classeur& c) {
  std::map<std::string, std::string, std::less<>> parties = {
      {"_rels/.rels",
       "<Relationships><Relationship Id=\"rId1\" Type=\"x/officeDocument\" Target=\"xl/workbook.xml\"/>"
       "</Relationships>"},
      {"xl/workbook.xml",
       "<workbook xmlns:r=\"r\"><sheets><sheet name=\"R\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
       "</Relationships>"},
      {"xl/worksheets/sheet1.xml", feuille}};
  SourceParties p;
  // The transparent std::less<> of the map allows a lookup by string_view. Both lambdas refer to
  // the local map, so they may be used only until this function returns.
  p.contient = [&](std::string_view n) { return parties.find(n) != parties.end(); };
  p.lire = [&](std::string_view n, std::string& o) {
    const auto it = parties.find(n);
    if (it == parties.end()) return Status::Fail("absente");
    o = it->second;
    return Status::Ok();
  };
  return LirePartiesXlsx(p, c);
}

}  // namespace

TEST(FusionsExcel, EcritesPuisRelues) {
  test::TempRoot root;
  // Ranges are given as first row, first column, last row, last column: {5, 2, 6, 3} is B5:C6,
  // which lies below the three written rows and must be kept all the same.
  FeuilleEcrite f{"R",
                  {{"Titre"}, {"Club 1", "3"}, {"03400024", "-2", "007"}},
                  {{1, 1, 1, 6}, {5, 2, 6, 3}},
                  {{1, 25}, {2, 15}},
                  {{1, {"Arial", 14, true, true}}, {2, {"", 12, true, false}}}};
  f.nombres = true;
  // Column A is declared as text, so "03400024" keeps its leading zero although numbers are turned
  // on. "007" lies outside that column and must come back unchanged too.
  f.colonnesTexte = {1};
  const auto p = root / "f.xlsx";
  ASSERT_TRUE(EcrireClasseur(p, {f}));
  Classeur c;
  ASSERT_TRUE(LireClasseur(p, c));
  ASSERT_EQ(c.NombreFeuilles(), 1);
  EXPECT_EQ(c.feuilles[0].fusions, (std::vector<Plage>{{1, 1, 1, 6}, {5, 2, 6, 3}}));
  EXPECT_EQ(c.feuilles[0].Cellule("A1"), "Titre");
  EXPECT_EQ(c.feuilles[0].Cellule("B2"), "3");
  EXPECT_EQ(c.feuilles[0].Cellule("A3"), "03400024");
  EXPECT_EQ(c.feuilles[0].Cellule("B3"), "-2");
  EXPECT_EQ(c.feuilles[0].Cellule("C3"), "007");
}

TEST(FusionsExcel, PlagesAbimeesRefusees) {
  const std::string debut = "<worksheet><sheetData/><mergeCells>";
  // In turn: a single cell, corners in reverse order, a column past the last one, a row zero and
  // an empty reference.
  for (const char* ref : {"A1", "B2:A1", "A1:ZZZZ1", "A0:B1", ""}) {
    Classeur c;
    const Status s = LireFeuilleXml(debut + "<mergeCell ref=\"" + ref + "\"/></mergeCells></worksheet>", c);
    EXPECT_FALSE(s) << ref;
    // The message is in the code page, so the accented text searched for is converted first.
    EXPECT_NE(s.message.find(cp("plage fusionnée invalide")), std::string::npos) << s.message;
  }
  Classeur c;
  // The same wrapping with a good range is accepted, which shows that the refusals above come from
  // the reference alone.
  ASSERT_TRUE(LireFeuilleXml(debut + "<mergeCell ref=\"A2:F2\"/></mergeCells></worksheet>", c));
  EXPECT_EQ(c.feuilles[0].fusions, (std::vector<Plage>{{2, 1, 2, 6}}));
}

}  // namespace talvo::excel
