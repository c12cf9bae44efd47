// The zip layer: its name rule and its extraction (what the updater and the workbook reader rely on).
#include "platform/zip/archive_zip.h"

#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "support/classeurs_test.h"
#include "support/temp_root.h"

namespace talvo::zip {
namespace {

TEST(ArchiveZip, EntryNamesThatStayInsideTheArchive) {
  for (const char* bon : {"xl/workbook.xml", "a", "a/b/", "..a/b", "a..b"})
    EXPECT_TRUE(NomEntreeSur(bon)) << bon;
  for (const char* mauvais : {"", "../x", "a/../../x", "a/..", "/etc/passwd", "a\\b", "C:/x", "c:x"})
    EXPECT_FALSE(NomEntreeSur(mauvais)) << mauvais;
  EXPECT_FALSE(NomEntreeSur(std::string_view("a\0b", 3)));
}

TEST(ArchiveZip, BytesThatAreNoArchive) {
  Archive a;
  EXPECT_FALSE(a.Ouvrir("pas une archive").ok);
  EXPECT_TRUE(a.Noms().empty());
  std::string lu;
  EXPECT_FALSE(a.Lire("x", lu).ok);
}

TEST(ArchiveZip, EveryEntryExtractedBelowTheFolder) {
  test::TempRoot root;
  // a workbook is a zip archive: its parts come out as files and folders
  test::FaireClasseur("brut", root / "a.xlsx");
  Archive a;
  ASSERT_TRUE(a.OuvrirFichier(root / "a.xlsx"));
  EXPECT_TRUE(a.Contient("xl/workbook.xml"));
  ASSERT_TRUE(a.ExtraireTout(root / "sortie"));
  std::string xml;
  ASSERT_TRUE(LireFichier(root / "sortie" / "xl" / "worksheets" / "sheet1.xml", xml));
  std::string direct;
  ASSERT_TRUE(a.Lire("xl/worksheets/sheet1.xml", direct));
  EXPECT_EQ(xml, direct);
  Archive b;
  test::FaireClasseur("remonte", root / "b.xlsx");
  EXPECT_EQ(b.OuvrirFichier(root / "b.xlsx").message, cp("nom d'entrée refusé : ../x"));
  EXPECT_FALSE(std::filesystem::exists(root / "x"));
}

}  // namespace
}  // namespace talvo::zip
