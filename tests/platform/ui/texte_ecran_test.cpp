#include "platform/ui/texte_ecran.h"

#include <gtest/gtest.h>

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

}  // namespace
