// A club base file written by an earlier version (tests/data) is listed, imported and written back
// to the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "bases/bases_clubs.h"
#include "core/tdata.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "support/feuille_builder.h"

namespace fs = std::filesystem;

namespace {

using talvo::cp;

// Points into the source tree, so a rewrite of the reference changes the file kept with the tests,
// not a temporary copy.
const fs::path kReference = fs::path(TALVO_SOURCE_DIR) / "tests" / "data" / "baseClub_PPCNORD.cds";

using Champs = std::vector<std::pair<const char*, std::string>>;

// The base of the reference file: two licensees of one club, accented names.
void EcrireReference(TDATA& d) {
  // Starts from the binder's licensee table to get its field layout, then drops its rows.
  talvo::Table t = d.CDSinscrits;
  t.EmptyDataSet();
  // The two rows fill different optional fields: the first has a category and no transfer date,
  // the second the reverse. The image therefore covers both set and unset fields.
  const std::vector<std::pair<int, Champs>> lignes = {
      {17,
       {{"NUMEROLICENCE", "7512345"},
        {"NOM", cp("LÉVÊQUE")},
        {"PRENOM", cp("Zoé")},
        {"POINTSCLASSEMENTS", "1234"},
        {"CATEGORIE", "S"},
        {"SEXE", "F"},
        {"NUMEROCLUB", "01750001"},
        {"NOMCLUB", "PPC NORD"},
        {"CLUBCOURT", "PPCN"},
        {"MAJ", "01/11/2025 10:00:00"}}},
      {18,
       {{"NUMEROLICENCE", "7512346"},
        {"NOM", "DURAND"},
        {"PRENOM", cp("Jérôme")},
        {"POINTSCLASSEMENTS", "987"},
        {"DATEMUTATION", "15/07/2025"},
        {"SEXE", "M"},
        {"NUMEROCLUB", "01750001"},
        {"NOMCLUB", "PPC NORD"},
        {"CLUBCOURT", "PPCN"},
        {"MAJ", "01/11/2025 10:00:00"}}},
  };
  for (const auto& [id, champs] : lignes) {
    const int r = t.AppendRow();
    // The identifier is stored as a 32-bit integer, the type that the FindRow call of the test
    // searches with; the other fields are texts.
    t.Set(r, "IDLICENCIE", int32_t{id});
    for (const auto& [nom, valeur] : champs) t.Set(r, nom, valeur);
  }
  // A failed ASSERT leaves this helper only; the test body then goes on to its own read of the
  // file.
  ASSERT_TRUE(talvo::EcrireFichierAtomique(kReference, t.SaveToImage()).ok);
}

// TALVO_ECRIRE_REFERENCES=1 writes the reference file again from today's code (a format change only).
TEST(BaseClubReference, SeLitSImporteEtSeReecritOctetPourOctet) {
  talvo::test::Classeur c;
  TDATA& d = c.d;
  // Rewriting comes before the read, so the checks below then run on the new file.
  if (std::getenv("TALVO_ECRIRE_REFERENCES")) EcrireReference(d);
  std::string avant;
  ASSERT_TRUE(talvo::LireFichier(kReference, avant).ok);

  // The bytes are placed unchanged in the binder's own base folder, where the list and the import
  // look for them.
  const fs::path p = DossierBasesClubs(d) / kReference.filename();
  fs::create_directories(p.parent_path());
  ASSERT_TRUE(talvo::EcrireFichierAtomique(p, avant).ok);
  talvo::Table t = d.CDSinscrits;
  ASSERT_TRUE(LireBaseClub(d, p, t));
  // Comparing whole images catches a change of layout, field order or encoding that a comparison
  // of values could miss.
  EXPECT_EQ(t.SaveToImage(), avant);

  // The list is built before the import, so the two names below are found while the base is on
  // disk alone.
  ConstruireListeBases(d);
  EXPECT_EQ(NomClubBase(d, "01750001"), "PPC NORD");
  EXPECT_EQ(NomCourtClubBase(d, "01750001"), "PPCN");
  ASSERT_TRUE(ImporterBaseDansClasseur(d, p.string()));
  ASSERT_EQ(d.CDSinscrits.RecordCount(), 2);
  // The row is found by identifier, so the test does not depend on the order in which the import
  // adds rows.
  const int r = d.CDSinscrits.FindRow("IDLICENCIE", talvo::Value{int32_t{17}});
  ASSERT_GE(r, 0);
  EXPECT_EQ(std::get<std::string>(d.CDSinscrits.Get(r, "NOM")), cp("LÉVÊQUE"));
  EXPECT_EQ(std::get<std::string>(d.CDSinscrits.Get(r, "PRENOM")), cp("Zoé"));
  EXPECT_EQ(CompterInscritsClub(d, "01750001"), 2);
}

}  // namespace
