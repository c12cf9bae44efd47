/*
 * Checks the extraction of one sheet into a binder file of its own, and the deletion of a sheet
 * with the rows that hang on it. Child rows are tied to their sheet by key value, so extraction
 * has to renumber keys and player references together, and deletion has to walk the whole key
 * range. The fixture fills five sheets alike, which lets an untouched sheet serve as the measure
 * for another. Filters are switched on before most operations, because hidden rows must be copied
 * and deleted too.
 */
#include "core/extraction.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/classeur.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "support/classeur_builder.h"
#include "support/feuille_builder.h"
#include "support/requetes_fixture.h"

using namespace talvo;
using namespace talvo::test;
namespace fs = std::filesystem;

namespace {

// The tables under a sheet, by key column; true: keys F x 100 + 0..99, false: the sheet id.
struct Enfant {
  Table TablesClasseur::*table;
  const char* cle;
  bool centaine;
};
using T = TablesClasseur;
const Enfant kEnfants[] = {
    {&T::CDSequipes, "IDEQUIPE", true},   {&T::CDSjoueurEquipe, "IDJOUEUREQUIPE", true},
    {&T::CDSscores, "IDSCORE", true},     {&T::CDScartons, "IDCARTON", true},
    {&T::CDSarbitres, "IDARBITRE", true}, {&T::CDSreserves, "IDRESERVE", true},
    {&T::CDSpap, "IDPAP", true},          {&T::CDSpartie, "IDPARTIE", true},
    {&T::CDSverso, "IDVERSO", false},     {&T::CDSrapportRencontre, "IDrapportRencontre", false},
    {&T::CDSfrais, "IDFRAIS", false},
};
// Columns of a game that hold player keys. They must be renumbered with the players, except 0,
// which means no player and stays 0.
const char* const kReferences[] = {"IDJOUEURA",     "IDREMPLACANTA", "IDJOUEURX",
                                   "IDREMPLACANTX", "IDJOUEURDBLA",  "IDJOUEURDBLX"};

// Rows of sheet F left in the child tables.
int LignesDeFeuille(TDATA& d, int F) {
  int n = 0;
  for (const Enfant& e : kEnfants) {
    const Table& t = d.*e.table;
    if (!e.centaine) n += t.FindRow(e.cle, Ent(F)) >= 0;
    // The test on centaine is part of the loop condition, so tables keyed by the sheet id skip the
    // loop after the single lookup above.
    for (int k = 0; e.centaine && k <= 99; ++k) n += t.FindRow(e.cle, Ent(F * 100 + k)) >= 0;
  }
  // Signatures have no key derived from the sheet, so they are looked up by sheet and code. Code
  // 18, added by the fixture, is not counted.
  for (int code = 1; code <= 17; ++code)
    n += d.CDSsignatures.FindRow({"IDfeuille", "CODE"}, {Ent(F), Ent(code)}) >= 0;
  return n;
}

// Hides the rows of all binder tables through their first column.
void ToutFiltrer(TDATA& d) {
  for (auto m : kTablesClasseur) ToutCacher(d.*m, (d.*m).Fields()[0].name.c_str());
}

// Sheet 4 of five, full: every player line, game, referee offset 0..99, card, reserve, signature.
class Extraction : public ::testing::Test {
 protected:
  Classeur c;
  TDATA& d = c.d;
  void SetUp() override {
    OptionsFeuille o;
    o.arbitres = 100;
    o.cartons = 10;
    o.reserves = 4;
    o.signatures = 17;
    RemplirClasseur(d, 5, o);
    AjouterLigne(d.CDSregleCompo, Ent(8), 8);
    // One past the codes 1 to 17 that an extract carries, to show that it is left behind.
    AjouterSignature(d, 4, 18);
    // Game 3 of sheet 4 gets known references, so that the test can follow 405 to 105, 412 to 112
    // and 0 to 0.
    const int r = d.CDSpartie.FindRow("IDPARTIE", Ent(403));
    d.CDSpartie.Set(r, "IDJOUEURA", Ent(405));
    d.CDSpartie.Set(r, "IDREMPLACANTX", Ent(0));
    d.CDSpartie.Set(r, "IDREMPLACANTA", Ent(412));
  }
};

TEST_F(Extraction, UneFeuillePleineSeRelitCommeFeuilleUn) {
  ToutFiltrer(d);
  const fs::path chemin = c.racine / "extrait.zvq";
  const auto ecrit = ExtraireFeuille(d, 4, chemin);
  ASSERT_TRUE(ecrit);
  EXPECT_EQ(*ecrit, chemin);

  // A separate binder, so what is read below can come from the file alone.
  Classeur relu;
  std::string octets;
  ASSERT_TRUE(LireFichier(chemin, octets));
  ASSERT_TRUE(LireOctetsClasseur(relu.d, octets));
  TDATA& e = relu.d;

  ASSERT_EQ(e.CDSfeuilles.RowCount(), 1);
  EXPECT_EQ(e.CDSfeuilles.Get(0, "IDFEUILLE"), Ent(1));
  EXPECT_EQ(e.CDSfeuilles.Get(0, "PLACEonglet"), Ent(1));
  const int source = d.CDSfeuilles.FindRow("IDFEUILLE", Ent(4));
  for (const auto& f : d.CDSfeuilles.Fields()) {
    if (f.name == "IDFEUILLE" || f.name == "PLACEonglet") continue;
    EXPECT_EQ(e.CDSfeuilles.Get(0, f.name), d.CDSfeuilles.Get(source, f.name)) << f.name;
  }

  // every child row of sheet 4, and no other, re-keyed 100 + k (or 1), the rest of the row kept
  for (const Enfant& x : kEnfants) {
    const Table& s = d.*x.table;
    const Table& t = e.*x.table;
    int attendues = 0;
    for (int k = 0; k <= (x.centaine ? 99 : 0); ++k) {
      const int rs = s.FindRow(x.cle, Ent(x.centaine ? 400 + k : 4));
      const int rt = t.FindRow(x.cle, Ent(x.centaine ? 100 + k : 1));
      // A row must exist on both sides or on neither, so a key missing in the source must not
      // appear in the extract.
      ASSERT_EQ(rs >= 0, rt >= 0) << s.Name() << " " << k;
      if (rs < 0) continue;
      ++attendues;
      for (const auto& f : s.Fields()) {
        if (f.name == x.cle) continue;
        Value v = s.Get(rs, f.name);
        const bool reference =
            std::find_if(std::begin(kReferences), std::end(kReferences),
                         [&](const char* n) { return f.name == n; }) != std::end(kReferences);
        // Keeps the offset and moves it to sheet 1: 405 % 100 is 5, which gives 105.
        if (reference && std::get<int32_t>(v) != 0) v = Ent(100 + std::get<int32_t>(v) % 100);
        EXPECT_EQ(t.Get(rt, f.name), v) << s.Name() << " " << k << " " << f.name;
      }
    }
    // Catches surplus rows whose keys lie outside the range walked above.
    EXPECT_EQ(t.RowCount(), attendues) << s.Name();
  }
  EXPECT_EQ(e.CDSarbitres.RowCount(), 100);
  const int jeu = e.CDSpartie.FindRow("IDPARTIE", Ent(103));
  EXPECT_EQ(e.CDSpartie.Get(jeu, "IDJOUEURA"), Ent(105));
  EXPECT_EQ(e.CDSpartie.Get(jeu, "IDREMPLACANTA"), Ent(112));
  EXPECT_EQ(e.CDSpartie.Get(jeu, "IDREMPLACANTX"), Ent(0));

  // signatures 1..17 of the sheet, pictures kept; code 18 left out
  ASSERT_EQ(e.CDSsignatures.RowCount(), 17);
  for (int code = 1; code <= 17; ++code) {
    const int rs = d.CDSsignatures.FindRow({"IDfeuille", "CODE"}, {Ent(4), Ent(code)});
    const int rt = e.CDSsignatures.FindRow({"IDfeuille", "CODE"}, {Ent(1), Ent(code)});
    ASSERT_GE(rt, 0) << code;
    EXPECT_EQ(e.CDSsignatures.Get(rt, "SIGNATURE"), d.CDSsignatures.Get(rs, "SIGNATURE"));
  }
  // every licensee and every rule of the binder
  EXPECT_EQ(e.CDSinscrits.SaveToImage(), d.CDSinscrits.SaveToImage());
  EXPECT_EQ(e.CDSregleCompo.RowCount(), 2);
  EXPECT_GE(e.CDSregleCompo.FindRow("IDREGLECOMPO", Ent(8)), 0);

  // the extract loads as a binder of its own, and the binder itself did not change
  relu.d.CheminClasseur = chemin;
  EXPECT_TRUE(ChargerClasseur(relu.d));
  EXPECT_EQ(d.CDSfeuilles.RowCount(), 5);
  // Sheets 3 and 4 were filled alike, so equal counts show that extracting sheet 4 removed none of
  // its rows.
  EXPECT_EQ(LignesDeFeuille(d, 4), LignesDeFeuille(d, 3));
}

TEST_F(Extraction, RienPourUneFeuilleAbsenteOuUnCheminVide) {
  const fs::path chemin = c.racine / "absente.zvq";
  EXPECT_FALSE(ExtraireFeuille(d, 9, chemin));
  EXPECT_FALSE(fs::exists(chemin));
  // A refused extraction must leave nothing in the working tables, or the next one would start
  // with stray rows.
  for (auto m : kBlocsClasseurBis) EXPECT_EQ((d.*m).RowCount(), 0) << (d.*m).Name();
  EXPECT_FALSE(ExtraireFeuille(d, 4, fs::path()));
  // Appending an empty name gives a path that ends in a separator and so has no file name.
  EXPECT_FALSE(ExtraireFeuille(d, 4, c.racine / ""));
  // This sheet number times 100 does not fit in an int, so it must be turned down without deriving
  // child keys from it.
  EXPECT_FALSE(ExtraireFeuille(d, 2147483647, chemin));
  EXPECT_TRUE(c.messages.shown.empty());
}

TEST_F(Extraction, NomDeFichierRenduSur) {
  fs::create_directories(c.racine / "TALVOtalvo");
  const auto ecrit = ExtraireFeuille(d, 2, c.racine / "TALVOtalvo" / "Div 1: A*B?.zvq");
  ASSERT_TRUE(ecrit);
  EXPECT_EQ(ecrit->parent_path(), c.racine / "TALVOtalvo");
  // Only the file name is changed into a permitted one; the folder asked for is kept.
  EXPECT_EQ(ecrit->filename().string(), NomFichierSur("Div 1: A*B?.zvq"));
  EXPECT_TRUE(fs::is_regular_file(*ecrit));

  // A name of two dots would denote the parent folder; it is refused, and this time the user gets
  // one message.
  EXPECT_FALSE(ExtraireFeuille(d, 2, c.racine / "TALVOtalvo" / ".."));
  EXPECT_EQ(c.messages.shown.size(), 1u);
}

TEST_F(Extraction, SuppressionDeTouteLaFeuilleMalgreLesFiltres) {
  const int restantes = LignesDeFeuille(d, 3);
  // Makes sure the counts compared below stand for a well-filled sheet; with no rows the test
  // would prove nothing.
  ASSERT_GT(restantes, 200);
  const int inscrits = d.CDSinscrits.RowCount();
  ToutFiltrer(d);
  SupprimerFeuille(d, 2);
  EXPECT_EQ(d.CDSfeuilles.FindRow("IDFEUILLE", Ent(2)), -1);
  EXPECT_EQ(LignesDeFeuille(d, 2), 0);
  EXPECT_EQ(LignesDeFeuille(d, 3), restantes);
  EXPECT_EQ(LignesDeFeuille(d, 1), restantes);
  EXPECT_EQ(d.CDSfeuilles.RowCount(), 4);
  EXPECT_EQ(d.CDSinscrits.RowCount(), inscrits);
  EXPECT_EQ(d.CDSregleCompo.RowCount(), 2);

  // the sheet row already gone: its rows still go
  d.CDSfeuilles.DeleteRow(d.CDSfeuilles.FindRow("IDFEUILLE", Ent(5)));
  SupprimerFeuilleEtAnnexes(d, 5);
  EXPECT_EQ(LignesDeFeuille(d, 5), 0);
  EXPECT_EQ(LignesDeFeuille(d, 4), restantes);
}

TEST_F(Extraction, RegleDeCompositionGardeeTantQuUneFeuilleLaNomme) {
  const auto regle = [&](int F, int id) {
    d.CDSfeuilles.Set(d.CDSfeuilles.FindRow("IDFEUILLE", Ent(F)), "IDREGLECOMPO", Ent(id));
  };
  // Sheets 1 and 2 share rule 7, sheet 3 alone names rule 8, and sheets 4 and 5 name rule 1, which
  // has no row.
  regle(1, 7);
  regle(2, 7);
  regle(3, 8);
  regle(4, 1);
  regle(5, 1);
  ToutFiltrer(d);
  SupprimerFeuilleEtAnnexes(d, 1);
  EXPECT_GE(d.CDSregleCompo.FindRow("IDREGLECOMPO", Ent(7)), 0);  // sheet 2 still uses it
  SupprimerFeuilleEtAnnexes(d, 2);
  EXPECT_EQ(d.CDSregleCompo.FindRow("IDREGLECOMPO", Ent(7)), -1);
  // SupprimerFeuille leaves rules alone, so rule 8 stays although no sheet names it any more.
  // Removing an unused rule is the work of SupprimerFeuilleEtAnnexes.
  SupprimerFeuille(d, 3);
  EXPECT_GE(d.CDSregleCompo.FindRow("IDREGLECOMPO", Ent(8)), 0);
  SupprimerFeuilleEtAnnexes(d, 4);  // a rule id with no rule row
  // Rule 8 is the one left, and sheet 5 the one sheet.
  EXPECT_EQ(d.CDSregleCompo.RowCount(), 1);
  EXPECT_EQ(d.CDSfeuilles.RowCount(), 1);
}

}  // namespace
