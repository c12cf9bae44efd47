#include "platform/ui/texte_ecran.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/cp1252.h"

using namespace talvo;

namespace {

TEST(TexteEcran, LesTextesStockesVontEtReviennentSansPerte) {
  EXPECT_EQ(VersEcran(cp("Hélène D'ARC été")), QString::fromUtf8("Hélène D'ARC été"));
  EXPECT_EQ(VersEcran("\x80"), QString::fromUtf8("€"));
  for (int b = 1; b < 256; ++b) {
    const std::string s(1, static_cast<char>(b));
    EXPECT_EQ(Stocke(VersEcran(s)), s) << b;
  }
}

TEST(TexteEcran, SaisieHorsDuCodePageDevientPointDInterrogation) {
  EXPECT_EQ(Stocke(QString::fromUtf8("€ ok 漢")), "\x80 ok ?");
  EXPECT_EQ(Stocke(QString()), "");
}

TEST(TexteEcran, MessagesAvecRetoursALaLigne) {
  EXPECT_EQ(TexteEcran("a\r\nb\rc\nd"), QString("a\nb\nc\nd"));
  EXPECT_EQ(VersEcran("a\rb"), QString("a\rb"));  // an edit box keeps what is stored
}

// A path shown on screen never fails: a name an older version wrote in the code page shows as
// typed, and what a window gives back is a UTF-8 name.
TEST(TexteEcran, PathsOfAnyBytesShownAndTakenBack) {
  const struct {
    std::string octets;
    const char* ecran;
  } cas[] = {
      {"/d/baseClub_DEL\xC9TOILE.cds", "/d/baseClub_DELÉTOILE.cds"},
      {"/d/baseClub_GEN\xC3\x8ATS.cds", "/d/baseClub_GENÊTS.cds"},
      {"/d/\x80", "/d/€"},
  };
  for (const auto& c : cas) {
    QString vu;
    EXPECT_NO_THROW(vu = CheminEcran(std::filesystem::path(c.octets))) << c.octets;
    EXPECT_EQ(vu, QString::fromUtf8(c.ecran));
  }
  QString seul;
  seul.append(QChar(0xD800));  // a lone surrogate
  std::filesystem::path p;
  EXPECT_NO_THROW(p = CheminSaisi(QString("a") + seul));
  EXPECT_TRUE(EstUtf8(p.string()));
  EXPECT_EQ(CheminSaisi(QString::fromUtf8("/d/é")).string(), "/d/\xC3\xA9");
}

}  // namespace
