// A .xls reads as its .xlsx twin does, cell for cell: formulas by their computed value (number,
// text, boolean, error), booleans VRAI/FAUX, dates, texts with leading zeros. The twins come from
// a spreadsheet program (tests/data/jumeaux_tableur.py made them) and from xlwt/openpyxl; damaged
// BIFF records are refused with their reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/excel/classeur_excel.h"
#include "platform/excel/lecteur_biff8.h"
#include "support/classeurs_test.h"
#include "support/temp_root.h"

namespace talvo::excel {
namespace {

// The text is kept in UTF-8 and goes through cp() before being compared, since cells hold code
// page 1252. Only purely ASCII lists may skip that step.
struct Attendu {
  const char* ref;
  std::string texte;  // UTF-8
};

// The check does not stop the test: after a failed read the caller still gets a workbook, so
// callers assert the number of sheets before using one.
Classeur Lire(const std::filesystem::path& chemin) {
  Classeur c;
  const Status s = LireClasseur(chemin, c);
  EXPECT_TRUE(s.ok) << chemin << " : " << s.message;
  return c;
}

// Same sheets, same names, same merged ranges, the same text in every cell.
void MemesCellules(const Classeur& xls, const Classeur& xlsx) {
  // Numero(i) is dereferenced for each sheet, so equal counts come first. A failure here leaves
  // only this helper and the calling test goes on.
  ASSERT_EQ(xls.NombreFeuilles(), xlsx.NombreFeuilles());
  for (int i = 1; i <= xls.NombreFeuilles(); ++i) {
    const Feuille& a = *xls.Numero(i);
    const Feuille& b = *xlsx.Numero(i);
    SCOPED_TRACE(b.nom);
    EXPECT_EQ(a.nom, b.nom);
    EXPECT_EQ(a.fusions, b.fusions);
    EXPECT_EQ(a.DerniereLigne(), b.DerniereLigne());
    EXPECT_EQ(a.DerniereColonne(), b.DerniereColonne());
    // The walk below visits the cells of b only; the equal count is what shows a cell that a has
    // in excess.
    EXPECT_EQ(a.NombreCellules(), b.NombreCellules());
    b.PourChaqueCellule([&a](int r, int k, const std::string& t) {
      EXPECT_EQ(a.Cellule(r, k), t) << "ligne " << r << ", colonne " << k;
    });
  }
}

// "é€" repeated 5000 times is 10000 characters, or 20000 bytes in 16 bits. A BIFF8 record holds at
// most 8224 bytes of data, so such a text has to run over several records.
std::string Repete(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

TEST(ValeursXls, ASpreadsheetProgramsXlsReadsAsItsXlsxTwin) {
  const auto dossier = std::filesystem::path(TALVO_SOURCE_DIR) / "tests/data";
  const Classeur xls = Lire(dossier / "jumeaux_tableur.xls");
  const Classeur xlsx = Lire(dossier / "jumeaux_tableur.xlsx");
  MemesCellules(xls, xlsx);
  ASSERT_EQ(xls.NombreFeuilles(), 2);
  EXPECT_EQ(xls.Numero(2)->nom, cp("Équipe 2"));
  // The comparison above shows that the twins agree, not that they are right, so both are also
  // held against fixed values.
  for (const Classeur* c : {&xls, &xlsx}) {
    const Feuille& f = *c->Numero(1);
    const std::vector<Attendu> cas = {{"A2", "0340123"},    {"B2", "Hélène Dupré"},
                                      {"C2", "512"},        {"D2", "2"},
                                      {"D3", "2"},          {"D4", "1"},
                                      {"A4", "0012"},       {"B4", "Paul Œillet"},
                                      {"E2", "19/12/2026"}, {"E3", "20/12/2026"},
                                      {"E4", "-1234"},      {"F2", "0340123"},
                                      {"F3", "154,25"},     {"G2", "VRAI"},
                                      {"H2", "FAUX"},       {"I2", "VRAI"},
                                      {"J2", "#DIV/0!"},    {"K2", ""},
                                      {"L2", "#N/A"},       {"M2", Repete("é€", 5000)}};
    for (const Attendu& a : cas) EXPECT_EQ(f.Cellule(a.ref), cp(a.texte)) << a.ref;
    const Feuille& g = *c->Numero(2);
    // Row n holds player n-1: A598 is player 0597. The final € needs 16-bit characters where é
    // fits in 8, so a reader that loses its place among the shared texts shows up in these late
    // rows.
    EXPECT_EQ(g.Cellule("A1"), cp("joueur n°0000 €"));
    EXPECT_EQ(g.Cellule("A598"), cp("joueur n°0597 €"));
    EXPECT_EQ(g.Cellule("A600"), cp("joueur n°0599 é"));
    EXPECT_EQ(g.Cellule("C1"), "fusion");
    EXPECT_EQ(g.Cellule("D4"), "-0,1");
    // A Plage is first row, first column, last row, last column, counted from 1: {1, 3, 2, 4} is
    // C1:D2.
    EXPECT_EQ(g.fusions, (std::vector<Plage>{{1, 3, 2, 4}}));
  }
}

TEST(ValeursXls, AnXlwtWorkbookReadsAsItsOpenpyxlTwin) {
  test::TempRoot root;
  test::FaireClasseur("valeurs", root / "v.xlsx");
  test::FaireClasseur("valeurs_xls", root / "v.xls");
  const Classeur xls = Lire(root / "v.xls");
  const Classeur xlsx = Lire(root / "v.xlsx");
  MemesCellules(xls, xlsx);
  ASSERT_EQ(xls.NombreFeuilles(), 2);
  const std::vector<Attendu> cas = {
      {"A1", "0340123"},
      {"B1", "Hélène Œillet"},
      {"C1", "3400024"},
      {"D1", "2,5"},
      {"E1", "-0,1"},
      {"A2", "VRAI"},
      {"B2", "FAUX"},
      {"C2", "1234567,125"},
      {"D2", "-7"},
      {"E2", "1e-05"},
      {"A3", "0012"},
      {"B3", "€ 5"},
      {"F1", "19/12/2026"},
      {"F2", "01/03/1900"},
      {"F3", "29/02/2020"},
      // written without a computed value: nothing to show until a spreadsheet program saves them
      {"C3", ""},
      {"D3", ""},
      {"E3", ""},
      {"A5", Repete("é€", 3000)},
      {"IV65536", "fin"}};
  for (const Attendu& a : cas) EXPECT_EQ(xls.Numero(1)->Cellule(a.ref), cp(a.texte)) << a.ref;
  EXPECT_EQ(xls.Numero(1)->DerniereLigne(), 65536);
  EXPECT_EQ(xls.Numero(1)->DerniereColonne(), 256);
}

TEST(ValeursXls, DamagedFilesGiveAReasonThroughTheChildProcess) {
  std::string sain;
  ASSERT_TRUE(LireFichier(std::filesystem::path(TALVO_SOURCE_DIR) / "tests/data/jumeaux_tableur.xls", sain));
  // the first sheet's entry, its position sent beyond the stream
  std::string ailleurs = sain;
  // The name sits 12 bytes after the start of its sheet entry: 4 of record header, 4 of position,
  // 2 of flags, 1 of length and 1 of character width.
  const size_t nom = ailleurs.find("Inscriptions");
  ASSERT_NE(nom, std::string::npos);
  // Keeps the subtraction below from wrapping round. The next check makes sure that the bytes
  // found really start a 0x0085 sheet entry and not another text with the same name.
  ASSERT_GE(nom, 12u);
  ASSERT_EQ(ailleurs.substr(nom - 12, 2), std::string("\x85\x00", 2));
  // The position field begins 4 bytes into the record, so at nom - 8. The bytes, low one first,
  // make 0x7FFFFFF0, far past the end of the stream.
  ailleurs.replace(nom - 8, 4, "\xF0\xFF\xFF\x7F");
  std::string endommage;
  ASSERT_TRUE(
      LireFichier(std::filesystem::path(TALVO_SOURCE_DIR) / "tests/data/xls_endommage.xls", endommage));
  const struct {
    const char* nom;
    std::string octets;
    const char* raison;  // UTF-8
  } cas[] = {
      {"first half", sain.substr(0, sain.size() / 2), "classeur .xls tronqué ou endommagé"},
      {"sheet beyond its stream", ailleurs, "feuille illisible : Inscriptions"},
      {"directory beyond the file", endommage, "classeur .xls tronqué ou endommagé"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    Classeur c;
    const Status s = LireOctetsXls(k.octets, c);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.message, cp(k.raison));
    // A refused file leaves no sheet behind, not even those that came before the damage.
    EXPECT_EQ(c.NombreFeuilles(), 0);
  }
}

// ---- hand-made BIFF8 streams

std::string Mot(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
// Low word first, as Mot puts the low byte first: 0x12345678 becomes 78 56 34 12.
std::string Long(uint32_t v) {
  return Mot(static_cast<uint16_t>(v & 0xFFFF)) + Mot(static_cast<uint16_t>(v >> 16));
}
// The length counts the data without the 4 header bytes and is held in 16 bits, so d must stay
// below 65536 bytes.
std::string Rec(uint16_t type, const std::string& d) {
  return Mot(type) + Mot(static_cast<uint16_t>(d.size())) + d;
}
// 20 bytes in all: a 4-byte header, two words and 12 zeros. Tests below rely on that size for
// their positions. genre is 0x0005 for the globals and 0x0010 for a worksheet; version 0x0600 is
// BIFF8.
std::string Bof(uint16_t genre, uint16_t version = 0x0600) {
  return Rec(0x0809, Mot(version) + Mot(genre) + std::string(12, '\0'));
}
std::string Eof() { return Rec(0x000A, ""); }
// Row and column count from 0 here, while the reader's references count from 1: Cell(0, 3) is D1.
// The last word is the index of the cell's format.
std::string Cell(uint16_t l, uint16_t c) { return Mot(l) + Mot(c) + Mot(0); }

// A workbook whose globals hold these records then one worksheet of these cell records.
std::string Classeur1(const std::string& globaux, const std::string& cellules) {
  const std::string nom = "R";
  // The sheet entry must give the offset of the sheet's BOF, which depends on the size of the
  // globals that contain it. They are built once with 0 to be measured, then again with the true
  // offset; the size stays the same because Long is always 4 bytes.
  auto avant = [&](uint32_t position) {
    return Bof(0x0005) + globaux +
           Rec(0x0085, Long(position) + std::string(2, '\0') + "\x01" + std::string(1, '\0') + nom) + Eof();
  };
  const uint32_t position = static_cast<uint32_t>(avant(0).size());
  return avant(position) + Bof(0x0010) + cellules + Eof();
}

// Text 0 announces three 8-bit characters, has "ab" in its record and é in the next, in 16 bits,
// giving "abé". Text 1 is "xy€é", wide from the start. Text 2, "cd", opens a record. The header of
// text 3 closes that record, and "ef" follows in the last one after a new width byte.
TEST(ValeursXls, RecordsAcrossContinuationsAndEachKindOfFormulaResult) {
  // shared texts across CONTINUE records: characters going on in the next one, whose first byte
  // gives their width again (16 bits); a text starting a record; a header ending one
  const std::string sst =
      Rec(0x00FC, Long(4) + Long(4) + Mot(3) + std::string(1, '\0') + "ab") +
      Rec(0x003C, "\x01" + Mot(0xE9) + Mot(4) + "\x01" + Mot('x') + Mot('y') + Mot(0x20AC) + Mot(0xE9)) +
      Rec(0x003C, Mot(2) + std::string(1, '\0') + "cd" + Mot(2) + std::string(1, '\0')) +
      Rec(0x003C, std::string(1, '\0') + "ef");
  std::string formule = Cell(0, 3);
  // A formula result ending in FF FF is not a number, and its first byte tells the kind. 0 is a
  // text, held by the 0x0207 record that must follow; 1 is a boolean and 2 an error, with the
  // value in the third byte. So 01 .. 01 reads VRAI and 02 .. 2A reads #N/A.
  const std::string texteFormule =
      formule + std::string("\0\0\0\0\0\0\xFF\xFF", 8) + Mot(0) + Long(0) + Mot(0);
  // An RK number keeps two flags in its low bits: 2 marks an integer and 1 a value to divide by
  // 100. (7 << 2) | 2 is 7, and (250 << 2) | 3 is 250 / 100, shown as "2,5". The 0x00BD record
  // packs such numbers for one row: row, first column, a format and a number per cell, last
  // column.
  const std::string cellules =
      Rec(0x00FD, Cell(0, 0) + Long(0)) + Rec(0x00FD, Cell(0, 1) + Long(1)) +
      Rec(0x00FD, Cell(3, 0) + Long(2)) + Rec(0x00FD, Cell(3, 1) + Long(3)) +
      Rec(0x027E, Cell(0, 2) + Long((3400024u << 2) | 2)) +                              // RK integer
      Rec(0x0006, texteFormule) + Rec(0x0207, Mot(4) + std::string(1, '\0') + "0340") +  // text result
      Rec(0x0006, Cell(1, 0) + std::string("\x01\0\x01\0\0\0\xFF\xFF", 8) + Mot(0) + Long(0) + Mot(0)) +
      Rec(0x0006, Cell(1, 1) + std::string("\x02\0\x2A\0\0\0\xFF\xFF", 8) + Mot(0) + Long(0) + Mot(0)) +
      Rec(0x0205, Cell(1, 2) + std::string("\0\0", 2)) +  // FALSE
      Rec(0x00BD, Mot(2) + Mot(0) + Mot(0) + Long((7u << 2) | 2) + Mot(0) + Long((250u << 2) | 3) + Mot(1)) +
      Rec(0x00E5, Mot(1) + Mot(4) + Mot(5) + Mot(0) + Mot(2));
  Classeur c;
  VersionBiff v;
  const Status s = LireFluxBiff8(Classeur1(sst, cellules), c, {}, v);
  ASSERT_TRUE(s.ok) << s.message;
  ASSERT_EQ(c.NombreFeuilles(), 1);
  const Feuille& f = *c.Numero(1);
  EXPECT_EQ(f.nom, "R");
  const std::vector<Attendu> cas = {{"A1", "abé"},  {"B1", "xy€é"}, {"C1", "3400024"}, {"D1", "0340"},
                                    {"A2", "VRAI"}, {"B2", "#N/A"}, {"C2", "FAUX"},    {"A3", "7"},
                                    {"B3", "2,5"},  {"A4", "cd"},   {"B4", "ef"}};
  for (const Attendu& a : cas) EXPECT_EQ(f.Cellule(a.ref), cp(a.texte)) << a.ref;
  // The record gives rows 4 to 5 and columns 0 to 2 counted from 0, which become rows 5 to 6 and
  // columns 1 to 3.
  EXPECT_EQ(f.fusions, (std::vector<Plage>{{5, 1, 6, 3}}));
}

TEST(ValeursXls, NumbersShowTheirCellsDateFormatInBothDateSystems) {
  // The width byte 0 means one byte per character, so the code must be plain ASCII here.
  auto format = [](uint16_t id, const std::string& code) {
    return Rec(0x041E, Mot(id) + Mot(static_cast<uint16_t>(code.size())) + std::string(1, '\0') + code);
  };
  auto xf = [](uint16_t ifmt) { return Rec(0x00E0, Mot(0) + Mot(ifmt) + std::string(16, '\0')); };
  // A cell names its format by the rank of the xf record, not by the format id. Ranks 0 to 4 lead
  // to ids 0, 14, 164, 165 and 15, in the order of cells A1 to E1.
  const std::string styles = format(164, "[$-40C]dd/mm/yyyy") + format(165, "0.00\"d\"") + format(14, "0.0") +
                             xf(0) + xf(14) + xf(164) + xf(165) + xf(15);
  std::string cellules;
  for (uint16_t k = 0; k < 6; ++k) {
    double v = 46375;
    uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    // The 8 bytes of the double go out low half first. Cell k uses format rank k, except the
    // sixth, whose rank 99 does not exist and must show the bare number.
    cellules += Rec(0x0203, Mot(0) + Mot(k) + Mot(k == 5 ? 99 : k) + Long(static_cast<uint32_t>(b)) +
                                Long(static_cast<uint32_t>(b >> 32)));
  }
  const struct {
    bool base1904;
    std::vector<Attendu> cas;
  } systemes[] = {
      // General; id 14 redefined as no date; our own date code; quoted "d" is no date; id 15; no such XF
      {false,
       {{"A1", "46375"},
        {"B1", "46375"},
        {"C1", "19/12/2026"},
        {"D1", "46375"},
        {"E1", "19/12/2026"},
        {"F1", "46375"}}},
      {true, {{"A1", "46375"}, {"C1", "20/12/2030"}, {"E1", "20/12/2030"}}},
  };
  for (const auto& k : systemes) {
    SCOPED_TRACE(k.base1904);
    Classeur c;
    VersionBiff v;
    // A 0x0022 record holding 1 selects the 1904 date system; without it dates count from 1900.
    // The same 46375 then falls 1462 days later: 19/12/2026 becomes 20/12/2030.
    const std::string globaux = (k.base1904 ? Rec(0x0022, Mot(1)) : std::string()) + styles;
    ASSERT_TRUE(LireFluxBiff8(Classeur1(globaux, cellules), c, {}, v).ok);
    for (const Attendu& a : k.cas) EXPECT_EQ(c.Numero(1)->Cellule(a.ref), a.texte) << a.ref;
  }
}

TEST(ValeursXls, DamagedRecordsAreRefusedWithTheirReason) {
  const std::string sst = Rec(0x00FC, Long(1) + Long(1) + Mot(2) + std::string(1, '\0') + "ab");
  // The sound stream from which the cut cases are taken. It is read successfully after the loop,
  // which shows that those refusals come from the cuts.
  const std::string bon = Classeur1(sst, Rec(0x00FD, Cell(0, 0) + Long(0)));
  // Each stream breaks one rule. Dropping 2 bytes leaves half of the final EOF header, and 10
  // bytes stop inside the 20-byte BOF. Text index 1 is asked of a table holding only index 0. A
  // count of 500 formatting runs is followed by a single letter. Position 20 is where the sheet
  // entry itself starts, so no BOF is found there.
  const struct {
    const char* nom;
    std::string flux;
    const char* raison;  // UTF-8, the start of the reason
  } cas[] = {
      {"cut in a header", bon.substr(0, bon.size() - 2), "classeur .xls endommagé"},
      {"cut in a record", bon.substr(0, 10), "classeur .xls endommagé"},
      {"text index beyond", Classeur1(sst, Rec(0x00FD, Cell(0, 0) + Long(1))),
       "classeur .xls endommagé : texte partagé absent"},
      {"short cell", Classeur1(sst, Rec(0x0203, Cell(0, 0) + "abc")),
       "classeur .xls endommagé dans la feuille R"},
      {"text longer than its record",
       Classeur1(sst, Rec(0x0204, Cell(0, 0) + Mot(900) + std::string(1, '\0') + "ab")),
       "classeur .xls endommagé dans la feuille R"},
      {"shared text cut",
       Classeur1(Rec(0x00FC, Long(1) + Long(1) + Mot(9) + std::string(1, '\0') + "ab"), ""),
       "classeur .xls endommagé : table des textes illisible"},
      {"runs beyond", Classeur1(Rec(0x00FC, Long(1) + Long(1) + Mot(1) + "\x08" + Mot(500) + "a"), ""),
       "classeur .xls endommagé : table des textes illisible"},
      {"sheet beyond the stream",
       Bof(0x0005) + Rec(0x0085, Long(99999) + Mot(0) + "\x01" + std::string(1, '\0') + "R") + Eof(),
       "feuille illisible : R"},
      {"sheet without its BOF",
       Bof(0x0005) + Rec(0x0085, Long(20) + Mot(0) + "\x01" + std::string(1, '\0') + "R") + Eof(),
       "feuille illisible : R"},
      {"range upside down", Classeur1(sst, Rec(0x00E5, Mot(1) + Mot(4) + Mot(3) + Mot(0) + Mot(0))),
       "plage fusionnée invalide dans la feuille R"},
      {"two sheets on the same records",
       [&] {
         // the globals, two sheet entries at one position, then the sheet
         const std::string onglet = "\x01" + std::string(1, '\0') + "R";
         // The offset just after the globals: 20 for the BOF, two entries of 4 header and 9 data
         // bytes, and 4 for the EOF, so 50. Both entries point there and would read the same sheet
         // twice.
         const size_t taille = 20 + 2 * (4 + 9) + 4;
         const std::string position = Long(static_cast<uint32_t>(taille)) + Mot(0);
         return Bof(0x0005) + Rec(0x0085, position + onglet) + Rec(0x0085, position + onglet) + Eof() +
                Bof(0x0010) + Rec(0x027E, Cell(0, 0) + Long(6)) + Eof();
       }(),
       "classeur .xls endommagé : feuilles entremêlées"},
      {"password", Classeur1(Rec(0x002F, std::string(6, '\0')), ""), "classeur protégé par un mot de passe"},
      {"no BOF", Rec(0x0001, "ab"), "classeur .xls endommagé"},
      {"empty", "", "classeur .xls endommagé"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    Classeur c;
    VersionBiff v;
    const Status s = LireFluxBiff8(k.flux, c, {}, v);
    EXPECT_FALSE(s.ok);
    // rfind from position 0 finds the reason only at the very start of the message, so further
    // detail may follow it.
    EXPECT_EQ(s.message.rfind(cp(k.raison), 0), 0u) << s.message;
    EXPECT_EQ(c.NombreFeuilles(), 0);
  }
  Classeur c;
  VersionBiff v;
  ASSERT_TRUE(LireFluxBiff8(bon, c, {}, v).ok);
  EXPECT_EQ(c.Numero(1)->Cellule("A1"), "ab");
  // an older BIFF is left to the library
  EXPECT_TRUE(LireFluxBiff8(Bof(0x0005, 0x0500) + Eof(), c, {}, v).ok);
  // The status is ok although the stream is not BIFF8, so a caller has to look at the version as
  // well before relying on the workbook.
  EXPECT_EQ(v, VersionBiff::Autre);
}

TEST(ValeursXls, LimitsOfTheWorkbookHold) {
  std::string cellules;
  // Twenty cells, A1 to A20, each holding the integer 1.
  for (uint16_t i = 0; i < 20; ++i) cellules += Rec(0x027E, Cell(i, 0) + Long((1u << 2) | 2));
  Limites l;
  l.cellulesMax = 10;
  Classeur c;
  VersionBiff v;
  EXPECT_EQ(LireFluxBiff8(Classeur1("", cellules), c, l, v).message, cp("trop de cellules dans le classeur"));
  // The limit is inclusive: 20 cells pass with a maximum of 20, where a maximum of 10 refused
  // them. The same workbook object serves again after the refusal.
  l.cellulesMax = 20;
  ASSERT_TRUE(LireFluxBiff8(Classeur1("", cellules), c, l, v).ok);
  EXPECT_EQ(c.Numero(1)->Cellule("A20"), "1");
}

}  // namespace
}  // namespace talvo::excel
