// The zip layer's name rule (what the updater and the workbook reader both rely on).
#include "platform/zip/archive_zip.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace talvo::zip
