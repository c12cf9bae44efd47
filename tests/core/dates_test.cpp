/*
 * Checks the conversion, validation and comparison of day/month/year dates, the age category and
 * the timed wait. Dates as numbers count days, with the time of day as the fraction. Functions
 * that depend on today take a test clock, built here by Le, so results do not vary with the day of
 * the run. Several functions come in two forms: one throws ErreurConversion on unreadable text,
 * the one ending in Sur returns an empty result.
 */
#include "core/dates.h"

#include <gtest/gtest.h>

#include "core/texte.h"

namespace {

// A clock stopped at the given day; heure is a fraction of a day, so the default 0.5 is noon.
talvo::HorlogeTest Le(int a, int m, int j, double heure = 0.5) {
  talvo::HorlogeTest h;
  h.now = EncoderDate(a, m, j) + heure;
  return h;
}

TEST(Dates, FormesTriables) {
  EXPECT_EQ(DateEnAAAAMMJJ(" 5/9/2023 "), "2023/09/05");
  EXPECT_EQ(DateEnAAAAMMJJ("15/10/1999"), "1999/10/15");
  EXPECT_EQ(DateEnAAMMJJ("15/10/1999"), "99/10/15");
  EXPECT_EQ(DateEnAAMMJJ("5/9/2023"), "23/09/05");
  EXPECT_EQ(DateEnAAMMJJ("5/9/7"), "07/09/05");
  // Day and month are kept and the year comes from the clock: 21 becomes 2026.
  EXPECT_EQ(DateAnneeCourante("5/9/21", Le(2026, 12, 19)), "05/09/2026");
  EXPECT_EQ(DateEnTexte(EncoderDate(2024, 2, 29) + 0.75), "29/02/2024");
  // Day zero is 30/12/1899, which puts 1 January 1900 at 2.
  EXPECT_DOUBLE_EQ(EncoderDate(1899, 12, 30), 0.0);
  EXPECT_DOUBLE_EQ(EncoderDate(1900, 1, 1), 2.0);
  EXPECT_DOUBLE_EQ(EncoderDate(2024, 1, 1), 45292.0);
}

TEST(Dates, Validite) {
  struct {
    const char* s;
    bool ok;
  } cas[] = {
      {"05/09/2023", true},  {"5/9/2023", true},    {"29/02/2024", true},       {"29/02/2023", false},
      {"31/04/2024", false}, {"00/01/2024", false}, {"01/13/2024", false},      {"", false},
      {"a/b/c", false},      {"01/01", false},      {"05/09/2023 12:30", true}, {"05-09-2023", false},
      {"5/9/23", true},
  };
  for (const auto& c : cas) EXPECT_EQ(EstDateValide(c.s), c.ok) << c.s;
}

TEST(Dates, JoursEntreDates) {
  // Dashes are read here although EstDateValide refuses them, and the result is a distance without
  // sign.
  EXPECT_EQ(JoursEntreDates("01/01/2024", "31-12-2023"), 1);
  EXPECT_EQ(JoursEntreDates("31-12-2023", "01/01/2024"), 1);
  EXPECT_EQ(JoursEntreDates("01/01/2024 23:59", "01/01/2024"), 0);
  // 2024 is a leap year: 28 to 29 February, then to 1 March.
  EXPECT_EQ(JoursEntreDates("1/3/2024", "28/2/2024"), 2);
  EXPECT_EQ(JoursEntreDates("01/01/2025", "01/01/2024"), 366);
  EXPECT_EQ(JoursDepuisDate("10/06/2024", Le(2024, 6, 15, 0.99)), 5);
  EXPECT_EQ(JoursDepuisDate("20/06/2024", Le(2024, 6, 15, 0.99)), 5);
  for (const char* faux : {"31/02/2024", "", "aa/01/2024", "01/01/20x4"}) {
    EXPECT_THROW(JoursEntreDates(faux, "01/01/2024"), ErreurConversion) << faux;
    EXPECT_FALSE(JoursEntreDatesSur(faux, "01/01/2024").has_value()) << faux;
  }
  EXPECT_EQ(JoursEntreDatesSur("02/01/2024", "01/01/2024"), 1);
}

// The expected values follow the clock's year minus the birth year, plus one from July on. Born in
// 2010, that is 14 in June 2024 and 15 in July. Results of 0, or of 122 as for 1902, have no
// category.
TEST(Dates, CategorieAgeSelonLaSaison) {
  struct {
    const char* naissance;
    int mois;  // in 2024
    const char* code;
    const char* libelle;
  } cas[] = {
      {"01/01/2010", 6, "C1", "Moins de 14 ans"},
      {"01/01/2010", 7, "C2", "Moins de 15 ans"},
      {"31/12/2010", 12, "C2", "Moins de 15 ans"},
      {"5/9/2010", 6, "C1", "Moins de 14 ans"},
      {"01/01/2024", 6, "", ""},
      {"01/01/2025", 7, "", ""},
      {"01/01/2023", 6, "P", "Moins de 09 ans"},
      {"01/01/2015", 6, "P", "Moins de 09 ans"},
      {"01/01/2014", 6, "B1", "Moins de 10 ans"},
      {"01/01/2005", 6, "J4", "Moins de 19 ans"},
      {"01/01/2004", 6, "S", "Moins de 40 ans"},
      {"01/01/1984", 6, "S", "Moins de 40 ans"},
      {"01/01/1983", 6, "V1", "Moins de 50 ans"},
      {"01/01/1944", 6, "V4", "Moins de 80 ans"},
      {"01/01/1943", 6, "V5", "80 ans et plus"},
      {"01/01/1903", 6, "V5", "80 ans et plus"},
      {"01/01/1902", 6, "", ""},
      {"01/01/2010 00:00:00", 6, "C1", "Moins de 14 ans"},
  };
  for (const auto& c : cas) {
    const auto h = Le(2024, c.mois, 15);
    EXPECT_EQ(CategorieAge(c.naissance, 1, h), c.code) << c.naissance << " " << c.mois;
    EXPECT_EQ(CategorieAge(c.naissance, 2, h), c.libelle) << c.naissance << " " << c.mois;
  }
  // The season turns exactly at midnight before 1 July.
  EXPECT_EQ(CategorieAge("01/01/2010", 1, Le(2024, 6, 30, 0.999)), "C1");
  EXPECT_EQ(CategorieAge("01/01/2010", 1, Le(2024, 7, 1, 0.0)), "C2");
  EXPECT_THROW(CategorieAge("01/01/abcd", 1, Le(2024, 6, 1)), ErreurConversion);
  EXPECT_THROW(CategorieAge("", 1, Le(2024, 6, 1)), ErreurConversion);
  EXPECT_EQ(CategorieAgeSur("", 1, Le(2024, 6, 1)), "");
}

TEST(Dates, AttendreSecondes) {
  talvo::HorlogeTest h = Le(2024, 1, 1);
  int appels = 0;
  EXPECT_TRUE(AttendreSecondes(0, h, [&] { ++appels; }));
  EXPECT_EQ(appels, 0);
  const double debut = h.now;
  // Time moves only through this callback, half a second per call, so three seconds take six
  // calls. A callback that left the clock alone would not let the wait end.
  EXPECT_TRUE(AttendreSecondes(3, h, [&] {
    ++appels;
    h.now += 0.5 / 86400.0;
  }));
  EXPECT_EQ(appels, 6);
  EXPECT_NEAR((h.now - debut) * 86400.0, 3.0, 1e-3);
}

}  // namespace
