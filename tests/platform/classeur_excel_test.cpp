// The workbook layer read back on workbooks made at test time (openpyxl, xlwt, hand-made parts,
// our own writer), and refusing hostile archives with their reason.
#include "platform/excel/classeur_excel.h"

#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "support/classeurs_test.h"
#include "support/temp_root.h"

namespace talvo::excel {
namespace {

using talvo::test::FaireClasseur;

// One expected cell. Verifier converts the text with cp() before comparing, because the cells hold
// cp1252 text.
struct Attendu {
  const char* ref;
  const char* texte;  // UTF-8
};

class ClasseurExcel : public ::testing::Test {
 protected:
  test::TempRoot root;
  // Makes a workbook of the given kind and reads it back. EXPECT is used because ASSERT needs a
  // function returning void; after a failed read the Classeur is still returned, so the sheet
  // count should be checked before Numero is dereferenced.
  Classeur Lire(const std::string& genre, const std::string& ext = ".xlsx") {
    const auto chemin = root / (genre + ext);
    FaireClasseur(genre, chemin);
    Classeur c;
    const Status s = LireClasseur(chemin, c);
    EXPECT_TRUE(s.ok) << s.message;
    return c;
  }
};

void Verifier(const Feuille& f, const std::vector<Attendu>& cas) {
  for (const Attendu& a : cas) EXPECT_EQ(f.Cellule(a.ref), cp(a.texte)) << a.ref;
}

// Cells come back as text in French form: decimal comma, day first, and a whole number such as
// 3400024 without decimals or exponent. Z99 lies beyond the last row and must read as empty rather
// than fail.
const std::vector<Attendu> kTypes = {
    {"A1", "Dupont"},     {"B1", "Hélène"}, {"A2", "3400024"}, {"A3", "2,5"},
    {"A4", "29/02/2020"}, {"A5", ""},       {"A6", ""},        {"A7", "après un trou"},
    {"B7", ""},           {"C7", "-0,1"},   {"Z99", ""}};

TEST_F(ClasseurExcel, EveryCellKindOfAnOpenpyxlWorkbookAndItsXlsTwin) {
  for (const char* ext : {".xlsx", ".xls", ".xlsm"}) {
    SCOPED_TRACE(ext);
    const Classeur c = Lire(std::string(ext) == ".xls" ? "types_xls" : "types", ext);  // .xlsm: as .xlsx
    ASSERT_EQ(c.NombreFeuilles(), 2);
    EXPECT_EQ(c.Numero(1)->nom, cp("Données"));
    EXPECT_EQ(c.Numero(2)->nom, cp("Équipe 2"));
    ASSERT_NE(c.Nommee(cp("Équipe 2")), nullptr);
    EXPECT_EQ(c.Nommee(cp("Équipe 2"))->Cellule(2, 2), "x");
    // Sheets are numbered from 1, so 3 is the first number past the end here and gives null.
    EXPECT_EQ(c.Numero(3), nullptr);
    Verifier(*c.Numero(1), kTypes);
    EXPECT_EQ(c.Numero(1)->DerniereLigne(), 7);
  }
}

TEST_F(ClasseurExcel, SharedRichInlineFormulaAndDateCellsOfAHandMadePackage) {
  // A line break inside a cell comes back as CR, a boolean as a French word and an error as its
  // code.
  const std::vector<Attendu> communs = {
      {"A1", "simple"}, {"B1", "riche en gras"}, {"C1", "ligne\rdeux"}, {"A2", "3"},
      {"B2", "ab"},     {"C2", "en ligne"},      {"D2", "#N/A"},        {"C3", "FAUX"}};
  Classeur c = Lire("brut");
  ASSERT_EQ(c.NombreFeuilles(), 1);
  Verifier(*c.Numero(1), communs);
  Verifier(*c.Numero(1), {{"A3", "01/01/1900"}, {"B3", "29/02/2020"}});
  // The expected dates fit the same serials counted from another epoch: 1 is 01/01/1900 or
  // 02/01/1904, and 43890 is 29/02/2020 or, 1462 days later, 01/03/2024. The other cells must not
  // depend on the date system.
  c = Lire("brut1904");
  Verifier(*c.Numero(1), communs);
  Verifier(*c.Numero(1), {{"A3", "02/01/1904"}, {"B3", "01/03/2024"}});
}

TEST_F(ClasseurExcel, HostileOrDamagedArchivesAreRefusedWithTheirReason) {
  const struct {
    const char* genre;
    const char* raison;
  } cas[] = {{"bombe", "taux de compression suspect"},
             {"remonte", "nom d'entrée refusé : ../x"},
             {"absolu", "nom d'entrée refusé : /x"},
             {"relation", "relation hors du paquet"},
             {"tronque", "archive tronquée ou endommagée"}};
  for (const auto& k : cas) {
    SCOPED_TRACE(k.genre);
    const auto chemin = root / (std::string(k.genre) + ".xlsx");
    FaireClasseur(k.genre, chemin);
    Classeur c;
    const Status s = LireClasseur(chemin, c);
    EXPECT_FALSE(s.ok);
    // The reason is searched for inside the message, so the text around it may vary. The count of
    // 0 below shows that a refusal leaves no partly read workbook.
    EXPECT_NE(s.message.find(cp(k.raison)), std::string::npos) << s.message;
    EXPECT_EQ(c.NombreFeuilles(), 0);
  }
}

TEST_F(ClasseurExcel, NotAWorkbookAndMissingFile) {
  Classeur c;
  // Plain text under an .xlsx name is refused for its content, with a message distinct from that
  // of a missing file.
  ASSERT_TRUE(EcrireFichierAtomique(root / "texte.xlsx", "nom;prenom\n"));
  EXPECT_EQ(LireClasseur(root / "texte.xlsx", c).message,
            cp("ce n'est pas un classeur Excel (.xlsx, .xlsm ou .xls)"));
  EXPECT_EQ(LireClasseur(root / "absent.xlsx", c).message, cp("fichier introuvable"));
  EXPECT_FALSE(LireOctetsXls(std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "tronqué", c).ok);
}

TEST_F(ClasseurExcel, AnXlsThatBreaksTheLibraryIsRefusedAndTheProgramGoesOn) {
  // found by the fuzz target: the library reads out of bounds on it
  Classeur c;
  const Status s = LireClasseur(std::filesystem::path(TALVO_SOURCE_DIR) / "tests/data/xls_endommage.xls", c);
  // Both outcomes pass, since the library may read this file or give up on it. What counts is that
  // a refusal carries its reason and leaves no sheets, and that the process survives to read the
  // next workbook.
  if (!s.ok) {
    EXPECT_EQ(s.message.rfind(cp("classeur .xls"), 0), 0u) << s.message;
    EXPECT_EQ(c.NombreFeuilles(), 0);
  }
  // and the next workbook reads as before
  EXPECT_EQ(Lire("types_xls", ".xls").NombreFeuilles(), 2);
}

TEST_F(ClasseurExcel, WrittenWorkbookReadsBackInBothMemoryModes) {
  std::vector<FeuilleEcrite> f(2);
  f[0].nom = "vide";
  f[1].nom = cp("Équipe: 1/2");  // forbidden characters replaced
  // The empty second row must keep its place, or 0612 would move from A3 to A2. The leading zero
  // shows that the value is written as text; a number would read back as 612.
  f[1].lignes = {{cp("nom"), "", cp("tel Mob ")}, {}, {"0612", cp("Hélène"), ""}};
  for (bool constante : {false, true}) {
    SCOPED_TRACE(constante);
    const auto chemin = root / "ecrit.xlsx";
    ASSERT_TRUE(EcrireClasseur(chemin, f, constante));
    Classeur c;
    ASSERT_TRUE(LireClasseur(chemin, c));
    ASSERT_EQ(c.NombreFeuilles(), 2);
    EXPECT_EQ(c.Numero(1)->NombreCellules(), 0u);
    const Feuille& g = *c.Numero(2);
    // The colon and the slash, which Excel forbids in sheet names, each become an underscore,
    // while the spaces and the accent stay.
    EXPECT_EQ(g.nom, cp("Équipe_ 1_2"));
    Verifier(g, {{"A1", "nom"}, {"B1", ""}, {"C1", "tel Mob "}, {"A3", "0612"}, {"B3", "Hélène"}});
  }
  // no temporary left beside it
  int fichiers = 0;
  // Both passes write to the same path, so a single regular file must remain.
  for (const auto& e : std::filesystem::directory_iterator(root.path())) fichiers += e.is_regular_file();
  EXPECT_EQ(fichiers, 1);
}

TEST(ReferencesEtNombres, CellReferencesNumbersAndSerialDates) {
  // The row comes out first, then the column: M4 gives 4 and 13. XFD1048576 is the last cell of an
  // .xlsx sheet, at column 16384, so XFE1 and A1048577 fall just outside it. A0 fails because rows
  // start at 1.
  int l = 0, c = 0;
  EXPECT_TRUE(ReferenceCellule("M4", l, c));
  EXPECT_EQ(l, 4);
  EXPECT_EQ(c, 13);
  EXPECT_TRUE(ReferenceCellule("XFD1048576", l, c));
  for (const char* faux : {"", "A", "4", "a1", "A0", "XFE1", "A1048577", "A1B", "AAAA1"})
    EXPECT_FALSE(ReferenceCellule(faux, l, c)) << faux;
  // 0.1 + 0.2 is stored as 0.30000000000000004, so the text has to be rounded to fewer digits to
  // give 0,3.
  const struct {
    double v;
    const char* t;
  } nombres[] = {{3400024, "3400024"}, {2.5, "2,5"},      {-0.1, "-0,1"}, {0, "0"},
                 {1e20, "1e+20"},      {0.1 + 0.2, "0,3"}};
  for (const auto& n : nombres) EXPECT_EQ(TexteNombre(n.v), n.t);
  EXPECT_EQ(TexteDateSerie(1, false), "01/01/1900");
  EXPECT_EQ(TexteDateSerie(59, false), "28/02/1900");
  // 1900 was not a leap year, but Excel's numbering gives serial 60 to a 29/02/1900. Dropping that
  // day would shift the dates after it; 61 has to be 01/03/1900.
  EXPECT_EQ(TexteDateSerie(60, false), "29/02/1900");
  EXPECT_EQ(TexteDateSerie(61, false), "01/03/1900");
  EXPECT_EQ(TexteDateSerie(0, true), "");
  EXPECT_EQ(TexteDateSerie(1, true), "02/01/1904");
  // The last date with a four-digit year; the next serial gives an empty text.
  EXPECT_EQ(TexteDateSerie(2958465, false), "31/12/9999");
  EXPECT_EQ(TexteDateSerie(2958466, false), "");
}

}  // namespace
}  // namespace talvo::excel
