#pragma once
// Helpers shared by the table's sources (not part of the table's interface).
#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table.h"

namespace talvo::table_detail {

bool IsTextKind(FieldKind k);     // Text, Memo (compared as text, null as "")
bool IsNumericKind(FieldKind k);  // Integer, AutoInc, Boolean, Float, DateTime
bool EqualsNoCase(std::string_view a, std::string_view b);

inline CellView View(const Value& v) {
  switch (v.index()) {
    case 1:
      return std::get<1>(v);
    case 2:
      return std::get<2>(v);
    case 3:
      return std::get<3>(v);
    case 4:
      return std::string_view(std::get<4>(v));
    default:
      return {};
  }
}

// -1, 0, 1; nulls first. Texts compare byte by byte (case-sensitive).
int CompareCells(FieldKind k, const CellView& a, const CellView& b);

// Whether a cell of that kind satisfies one filter term.
bool MatchTerm(const FieldDef& def, const CellView& cell, const FilterTerm& t);

// Cells as rows store them: as the image holds them (texts and blobs behind their length),
// date-times as days. A value is converted to the column's kind first; null is not stored.
size_t TextPrefix(const FieldDef& f);  // length bytes of a text: 1 up to width 253, else 2
void EncodeCell(const FieldDef& f, const Value& converted, std::string& out);  // appends
CellView DecodeCell(const FieldDef& f, const char* p, size_t n);
// A row's block from one value a column (converted as needed).
void EncodeRow(const std::vector<FieldDef>& defs, const std::vector<Value>& dense, std::vector<char>& out);

// Bits set, without a library call where the processor has no counting instruction.
inline size_t Bits(uint64_t x) {
#if defined(__POPCNT__)
  return static_cast<size_t>(std::popcount(x));
#else
  x = x - ((x >> 1) & 0x5555555555555555u);
  x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<size_t>((x * 0x0101010101010101u) >> 56);
#endif
}

// Reading a row's block of bytes (see Table::Row).
inline uint64_t RowWord(const char* b, size_t w) {
  uint64_t m;
  std::memcpy(&m, b + 8 * w, 8);
  return m;
}
inline uint32_t RowU32(const char* b) {
  uint32_t v;
  std::memcpy(&v, b, 4);
  return v;
}
inline size_t HeldCells(const char* b, size_t words) {
  size_t n = 0;
  for (size_t w = 0; w < words; ++w) n += Bits(RowWord(b, w));
  return n;
}
// Where the held cell of column j lies in a row's block: its rank among the held cells, and their count.
struct Place {
  size_t k = 0, n = 0;
};
inline Place Where(const char* b, size_t words, size_t j) {
  Place at;
  const size_t w = j / 64;
  for (size_t i = 0; i < words; ++i) {
    const size_t c = Bits(RowWord(b, i));
    at.n += c;
    if (i < w) at.k += c;
  }
  at.k += Bits(RowWord(b, w) & ((uint64_t{1} << (j % 64)) - 1));
  return at;
}

// "%" any run, "_" one character; everything else literal.
bool LikeMatch(std::string_view text, std::string_view pattern);

// Parses the filter texts the program writes; fails without touching out.
Status ParseFilterText(std::string_view text, const std::vector<FieldDef>& fields, Filter& out);

}  // namespace talvo::table_detail
