/*
 * Converts text between code page 1252 and UTF-8 one character at a time, keeping no state between
 * calls. Outwards, a byte becomes a code point, through a table for 0x80-0x9F, and is then
 * encoded. Inwards, one shared decoder gives a code point and the length it used, or length 0 for
 * malformed bytes. The conversion, the two tests and the readable form are the same loop over that
 * decoder, and differ in what they do with length 0 and with characters the code page lacks.
 */
#include "platform/cp1252.h"

#include <array>
#include <cstdint>
#include <utility>

namespace talvo {
namespace {

// Characters of bytes 0x80-0x9F; the undefined bytes keep their own C1 control.
constexpr std::array<char32_t, 32> kHaut = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

char32_t VersUnicode(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) return kHaut[b - 0x80];
  return b;
}

// The inverse of VersUnicode, or -1 when no byte holds the character. U+0080 gives -1 because byte
// 0x80 means U+20AC, while U+0081 is found at index 1 and gives 0x81.
int VersOctet(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (size_t i = 0; i < kHaut.size(); ++i)
    if (kHaut[i] == c) return static_cast<int>(0x80 + i);
  return -1;
}

// Stops at three bytes: it is only given results of VersUnicode, the largest of which is U+2122.
void AjouterUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string Cp1252VersUtf8(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size() + cp1252.size() / 2);
  for (char ch : cp1252) AjouterUtf8(out, VersUnicode(static_cast<unsigned char>(ch)));
  return out;
}

namespace {

// The character of the well-formed UTF-8 sequence at utf8[i] and its length; length 0 when the
// bytes there are not one (bad lead byte, missing continuation, overlong form, surrogate).
std::pair<char32_t, size_t> SequenceUtf8(std::string_view utf8, size_t i) {
  const size_t n = utf8.size();
  // The bound is tested before the byte is read, so a sequence cut by the end of the text counts
  // as malformed.
  auto suite = [&](size_t k) { return k < n && (static_cast<unsigned char>(utf8[k]) & 0xC0) == 0x80; };
  auto bits = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(utf8[k]) & 0x3Fu); };
  const auto b = static_cast<unsigned char>(utf8[i]);
  if (b < 0x80) return {b, 1};
  // Leads 0xC0 and 0xC1 could only be overlong forms of ASCII, so they are left out. C3 A9 gives
  // (3 << 6) | 0x29 = U+00E9.
  if (b >= 0xC2 && b <= 0xDF && suite(i + 1)) return {((b & 0x1Fu) << 6) | bits(i + 1), 2};
  if (b >= 0xE0 && b <= 0xEF && suite(i + 1) && suite(i + 2)) {
    const char32_t c = ((b & 0x0Fu) << 12) | (bits(i + 1) << 6) | bits(i + 2);
    if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
    return {c, 3};
  }
  if (b >= 0xF0 && b <= 0xF4 && suite(i + 1) && suite(i + 2) && suite(i + 3)) {
    const char32_t c = ((b & 0x07u) << 18) | (bits(i + 1) << 12) | (bits(i + 2) << 6) | bits(i + 3);
    // F0 80 80 80 would be an overlong form, and F4 90 80 80 lies past the last code point.
    if (c < 0x10000 || c > 0x10FFFF) return {0, 0};
    return {c, 4};
  }
  return {0, 0};
}

}  // namespace

std::string Utf8VersCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const auto [c, len] = SequenceUtf8(utf8, i);
    if (len == 0) {  // malformed: one "?" for the bad lead byte, go on with the next
      out += '?';
      ++i;
      continue;
    }
    const int o = VersOctet(c);
    // One "?" for the whole character, however many bytes it took.
    out += o < 0 ? '?' : static_cast<char>(o);
    i += len;
  }
  return out;
}

bool TientEnCp1252(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    const auto [c, len] = SequenceUtf8(utf8, i);
    if (len == 0 || VersOctet(c) < 0) return false;
    i += len;
  }
  return true;
}

std::string Utf8Lisible(std::string_view octets) {
  std::string out;
  out.reserve(octets.size() + octets.size() / 2);
  for (size_t i = 0; i < octets.size();) {
    const auto [c, len] = SequenceUtf8(octets, i);
    if (len == 0) {
      // A lone 0xE9 comes out as the two bytes of U+00E9. No byte lacks a character, so the result
      // is well-formed UTF-8 whatever the input.
      AjouterUtf8(out, VersUnicode(static_cast<unsigned char>(octets[i])));
      ++i;
      continue;
    }
    out.append(octets.substr(i, len));
    i += len;
  }
  return out;
}

bool EstUtf8(std::string_view octets) {
  for (size_t i = 0; i < octets.size();) {
    const size_t len = SequenceUtf8(octets, i).second;
    if (len == 0) return false;
    i += len;
  }
  return true;
}

}  // namespace talvo
