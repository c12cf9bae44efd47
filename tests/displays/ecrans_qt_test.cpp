// The real monitor list, run by its own test on an offscreen platform of five screens.
#include "platform/ui/ecrans_qt.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace talvo {
namespace {

TEST(EcransQt, CinqMoniteursDansLeurOrdre) {
  if (!std::getenv("TALVO_CINQ_ECRANS")) GTEST_SKIP() << "run on the five-screen platform";
  const std::vector<Ecran> v = EcransQt().Liste();
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v[1].gauche, 1280);
  EXPECT_EQ(v[1].largeur, 1024);
  EXPECT_EQ(v[4].gauche, 3904);
  EXPECT_EQ(v[4].hauteur, 480);
  EXPECT_FALSE(CopieEcran(v[2]).isNull());
}

}  // namespace
}  // namespace talvo
