/*
 * Converts between UTF-8 and the one-byte code page in both directions and checks the result byte
 * by byte, character by character and on damaged input. The conversion to the code page puts
 * question marks where it cannot keep the text, while file names get a gentler reading that keeps
 * valid UTF-8. A last test asks whether a text fits the page at all.
 */
#include "platform/cp1252.h"

#include <gtest/gtest.h>

#include <string>

using namespace talvo;

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
  for (int b = 0; b < 256; ++b) {
    const std::string octet(1, static_cast<char>(b));
    const std::string utf8 = Cp1252VersUtf8(octet);
    EXPECT_EQ(Utf8VersCp1252(utf8), octet) << "byte " << b;
  }
  std::string tous;
  for (int b = 0; b < 256; ++b) tous += static_cast<char>(b);
  // The joined string starts with a NUL byte, so this also proves that the length comes from the
  // string object and not from a terminator.
  EXPECT_EQ(Utf8VersCp1252(Cp1252VersUtf8(tous)), tous);
}

TEST(Cp1252, KnownCharacters) {
  struct Cas {
    unsigned char octet;
    const char* utf8;
  };
  // 0x81, 0x8D, 0x8F, 0x90 and 0x9D map to the control characters of the same number, which is
  // what lets these bytes survive a round trip.
  const Cas cas[] = {
      {0x41, "A"},      {0x80, "\u20AC"}, {0x81, "\u0081"}, {0x8C, "\u0152"}, {0x8D, "\u008D"},
      {0x8F, "\u008F"}, {0x90, "\u0090"}, {0x92, "\u2019"}, {0x96, "\u2013"}, {0x9C, "\u0153"},
      {0x9D, "\u009D"}, {0x9F, "\u0178"}, {0xA0, "\u00A0"}, {0xE9, "\u00E9"}, {0xFF, "\u00FF"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(Cp1252VersUtf8(std::string(1, static_cast<char>(c.octet))), c.utf8) << int(c.octet);
    EXPECT_EQ(Utf8VersCp1252(c.utf8), std::string(1, static_cast<char>(c.octet))) << int(c.octet);
  }
  // The expected literal is cut after \xE9 because the following "ca" are hex digits and would be
  // read as part of the escape.
  EXPECT_EQ(cp("Récapitulatif"),
            "R\xE9"
            "capitulatif");
}

TEST(Cp1252, OutsideCharactersAndMalformedInputBecomeQuestionMarks) {
  struct Cas {
    std::string utf8;
    std::string attendu;
  };
  const Cas cas[] = {
      {"a\u4E2Db", "a?b"},           // CJK
      {"\U0001F600", "?"},           // 4-byte character
      {"\u0100", "?"},               // just above Latin-1, not in the page
      {"x\xC3", "x?"},               // cut sequence at the end
      {"\xC3(", "?("},               // lead byte without continuation
      {"\x80z", "?z"},               // lone continuation byte
      {"\xC0\xAF", "??"},            // overlong "/"
      {"\xE0\x80\xAF", "???"},       // overlong 3-byte
      {"\xED\xA0\x80", "???"},       // surrogate
      {"\xF4\x90\x80\x80", "????"},  // above U+10FFFF
      {"\xFF\xFE", "??"},            // never valid
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cas) EXPECT_EQ(Utf8VersCp1252(c.utf8), c.attendu) << c.utf8;
}

TEST(Cp1252, EveryCharacterIsEitherItsByteOrAQuestionMark) {
  int tenus = 0;
  for (char32_t c = 1; c < 0x10000; ++c) {
    // Surrogates have no valid UTF-8 form, so they cannot take part in the count.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string utf8;
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      // For U+00E9, c >> 6 is 3 and the low six bits are 0x29, giving C3 A9.
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
    const std::string octet = Utf8VersCp1252(utf8);
    ASSERT_EQ(octet.size(), 1u) << static_cast<uint32_t>(c);
    // A question mark means "not in the page", except for the question mark itself, which must be
    // counted.
    if (octet == "?" && c != '?') continue;
    ++tenus;
    EXPECT_EQ(Cp1252VersUtf8(octet), utf8) << static_cast<uint32_t>(c);
  }
  EXPECT_EQ(tenus, 255);  // each byte but NUL has exactly one character
}

// A file name's bytes as text: UTF-8 kept, any other byte read in the code page.
TEST(Cp1252, FileNameBytesReadAsUtf8OrCodePage) {
  // In the mixed name the valid pair C3 A9 is kept while 80 and E9 are converted singly, so the
  // decision is taken along the name and not once for the whole of it.
  const struct {
    std::string octets, utf8;
    bool estUtf8;
  } cas[] = {
      {"baseClub_GEN\xC3\x8ATS.cds", "baseClub_GEN\xC3\x8ATS.cds", true},
      {"baseClub_DEL\xC9TOILE.cds", "baseClub_DEL\xC3\x89TOILE.cds", false},
      {"\x80\xE9t\xC3\xA9", "\xE2\x82\xAC\xC3\xA9t\xC3\xA9", false},  // both kinds in one name
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC", false},        // a surrogate is no UTF-8
      {"", "", true},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(Utf8Lisible(c.octets), c.utf8) << c.octets;
    EXPECT_EQ(EstUtf8(c.octets), c.estUtf8) << c.octets;
    // Whatever bytes came in, the text that comes out must be valid UTF-8.
    EXPECT_TRUE(EstUtf8(Utf8Lisible(c.octets))) << c.octets;
  }
}

TEST(Cp1252, TextsTheCodePageHoldsWhole) {
  const struct {
    const char* utf8;
    bool tient;
  } cas[] = {
      {"", true},
      {"Léo Lagrange", true},
      {"€ Ÿ œ « »", true},
      {"Salle 😀", false},       // an emoji
      {"Ωmega", false},         // another script
      {"\xC3", false},          // malformed
      {"\xEF\xBF\xBD", false},  // the replacement character
  };
  for (const auto& k : cas) EXPECT_EQ(talvo::TientEnCp1252(k.utf8), k.tient) << k.utf8;
}
