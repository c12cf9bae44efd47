/*
 * Compares the system clock with a separate calculation made from the C library's local time, then
 * reads the tick counter twice to see that it does not run backwards.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace talvo;

TEST(Horloge, SystemDateIsLocalDaysSince1899) {
  const double d = Horloge::Systeme().Maintenant();
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // days since 30/12/1899 of today's local date, by the civil calendar
  const int y = local.tm_year + 1900 - (local.tm_mon < 2 ? 1 : 0);
  const int m = (local.tm_mon + 10) % 12;  // March = 0
  // Years begin in March so that the leap day comes last; (153 * m + 2) / 5 is the days before
  // month m, 31 for April (m = 1).
  const long jours = 365L * y + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + local.tm_mday - 1;
  const long jours1899 = 365L * 1899 + 1899 / 4 - 1899 / 100 + 1899 / 400 + (153 * 9 + 2) / 5 + 30 - 1;
  const double heure = (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
  // Five seconds of slack cover the gap between the two clock reads.
  EXPECT_NEAR(d, static_cast<double>(jours - jours1899) + heure, 5.0 / 86400.0);
}

TEST(Horloge, TickCountMovesForward) {
  const uint32_t a = Horloge::Systeme().TickCount();
  const uint32_t b = Horloge::Systeme().TickCount();
  EXPECT_LT(static_cast<uint32_t>(b - a), 1000u);  // modular difference survives the wrap
}
