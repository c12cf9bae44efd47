/*
 * Checks the conversions between millimetres and pixels at a given number of dots per inch, with
 * their rounding and limits, and the screen figures that LireMetriquesEcran derives from raw
 * display values.
 */
#include "core/unites.h"

#include <gtest/gtest.h>

namespace {

TEST(Unites, Conversions) {
  EXPECT_EQ(MmEnPixelsX(25.4, 96), 96);
  EXPECT_DOUBLE_EQ(PixelsEnMmX(96, 96), 25.4);
  EXPECT_DOUBLE_EQ(PixelsEnMmY(300, 300), 25.4);
  EXPECT_DOUBLE_EQ(PixelsEnMmXReel(48.0, 96), 12.7);
  EXPECT_DOUBLE_EQ(PixelsEnMmYReel(0.5, 127), 0.1);
  EXPECT_EQ(MmEnPixelsY(120, 96), 454);                // 453.54
  EXPECT_EQ(MmEnPixelsX(0.5 * 25.4 / 96 * 5, 96), 2);  // 2.5 goes to the even 2
  EXPECT_EQ(MmEnPixelsX(0.5 * 25.4 / 96 * 7, 96), 4);  // 3.5 goes to 4
  EXPECT_EQ(MmEnPixelsX(-25.4, 96), -96);
  EXPECT_EQ(MmEnPixelsX(1e300, 96), 0);  // beyond any screen
  EXPECT_EQ(PixelsEnMmX(10, 0), 0.0);    // a display without figures
  // Going to millimetres and back must return the same pixel count, so a stored size does not
  // drift.
  for (int px : {0, 1, 17, 96, 1000, 4096})
    for (int dpi : {72, 96, 120, 144, 300}) EXPECT_EQ(MmEnPixelsX(PixelsEnMmX(px, dpi), dpi), px);
}

TEST(Unites, MetriquesEcran) {
  typeMetriquesEcran m;
  // An inch has 1440 twips: 1440 / 96 = 15 and 1440 / 120 = 12, then 1920 x 15 = 28800 and 1080 x
  // 12 = 12960.
  LireMetriquesEcran(m, {96, 120, 1920, 1080, 510, 287});
  EXPECT_DOUBLE_EQ(static_cast<double>(m.twipsParPixelX), 15.0);
  EXPECT_DOUBLE_EQ(static_cast<double>(m.twipsParPixelY), 12.0);
  EXPECT_EQ(m.largeurTwips, 28800);
  EXPECT_EQ(m.hauteurTwips, 12960);
  EXPECT_EQ(m.largeurMm, 510);
  EXPECT_EQ(m.hauteurMm, 287);
}

}  // namespace
