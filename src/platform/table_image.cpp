// The binary table image: header, column descriptors, table attributes, row records.
// Written as current rows only (status 0, no change log); images with a change log load
// their current rows.
#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/table.h"
#include "platform/table_internal.h"

namespace talvo {

using table_detail::EncodeRow;
using table_detail::HeldCells;
using table_detail::RowU32;
using table_detail::RowWord;
using table_detail::TextPrefix;
using table_detail::Where;

namespace {

// Turns a table into its binary image and back, with stored rows so close to the image that their
// cells can be copied as a block. SaveToImage collects the column and table attributes first, as
// the header needs their size, then writes each row behind its status and state bytes.
// LoadFromImage checks the header, reads the columns through Reader and ReadAttr, walks the rows
// with a raw pointer and replaces fields_ last. Both rely on one layout of a row's buffer: 64-bit
// masks of the held columns, 32-bit end offsets of the held cells, then the cells.
constexpr uint32_t kSignature = 0xBDE01996u;
constexpr uint32_t kSignatureAlt = 0x0000ABCDu;
constexpr uint32_t kHeaderSize = 24;

// ReadAttr takes a type code apart as a size in the low 16 bits, a base type in the six bits
// above, then the varying and array bits. kTypeText1 is thus base 9, varying, size 1, and for a
// varying value the size is that of its length prefix. In the same way kTypeBlob has a prefix of 4
// bytes.
constexpr uint32_t kTypeText1 = 0x00490001u;
constexpr uint32_t kTypeText2 = 0x00490002u;
constexpr uint32_t kTypeInt32 = 0x00010004u;
constexpr uint32_t kTypeUInt16 = 0x00020002u;
constexpr uint32_t kTypeBool = 0x00030002u;
constexpr uint32_t kTypeFloat = 0x00040008u;
constexpr uint32_t kTypeDateTime = 0x00080008u;
constexpr uint32_t kTypeBlob = 0x004B0004u;

constexpr uint32_t kVarying = 0x00400000u;
constexpr uint32_t kArray = 0x00800000u;

constexpr double kMsPerDay = 86400000.0;
constexpr double kDaysToYear1 = 693594.0;  // days from 1 January of year 1 to 30 December 1899, plus one
constexpr double kMaxMs = (2958466.0 + kDaysToYear1) * kMsPerDay;  // 1 January 10000, midnight

// Days since 30 December 1899 (time as fraction, signed like the day) -> milliseconds since year 1.
double DateTimeToMs(double v) {
  // The fraction counts forward from midnight even for negative days: -1.25 is day -1 at 06:00,
  // giving (693594 - 1) * 86400000 + 21600000.
  double d = std::trunc(v);
  double t = std::round(std::fabs(v - d) * kMsPerDay);
  // Rounding can fill the whole day: 2.9999999999 gives t = 86400000 and is carried to day 3 at
  // midnight.
  if (t >= kMsPerDay) {
    d += 1;
    t -= kMsPerDay;
  }
  return (d + kDaysToYear1) * kMsPerDay + t;
}

double MsToDateTime(double ms) {
  double day = std::floor(ms / kMsPerDay);
  double t = ms - day * kMsPerDay;
  double d = day - kDaysToYear1;
  // Below day 0 the time is subtracted, so that day -1 at 06:00 comes back as -1.25 and not as
  // -0.75.
  return d >= 0 ? d + t / kMsPerDay : d - t / kMsPerDay;
}

// Null means that no SUBTYPE attribute is written. On loading, Autoinc, Text and Graphics separate
// the kinds that share a type code; a blob column with another subtype or none becomes Blob.
const char* Subtype(FieldKind k) {
  switch (k) {
    case FieldKind::AutoInc:
      return "Autoinc";
    case FieldKind::Memo:
      return "Text";
    case FieldKind::Blob:
      return "Binary";
    case FieldKind::Picture:
      return "Graphics";
    default:
      return nullptr;
  }
}

uint32_t TypeCode(const FieldDef& f) {
  switch (f.kind) {
    case FieldKind::Text:
      // SaveToImage copies text cells with the length prefix they are stored with, so this limit
      // has to agree with the prefix size used when rows are encoded. LoadFromImage refuses a
      // one-byte prefix on a wider column.
      return f.width <= 253 ? kTypeText1 : kTypeText2;
    case FieldKind::Integer:
    case FieldKind::AutoInc:
      return kTypeInt32;
    case FieldKind::Boolean:
      return kTypeBool;
    case FieldKind::Float:
      return kTypeFloat;
    case FieldKind::DateTime:
      return kTypeDateTime;
    case FieldKind::Memo:
    case FieldKind::Blob:
    case FieldKind::Picture:
      return kTypeBlob;
  }
  return kTypeInt32;
}

// Writes the low byte first on any machine, drops the bits above 16 and returns the place after
// the value, so that calls can be chained on p.
inline char* Put16(char* p, uint32_t v) {
  p[0] = static_cast<char>(v & 0xFF);
  p[1] = static_cast<char>((v >> 8) & 0xFF);
  return p + 2;
}
inline char* Put32(char* p, uint32_t v) {
  p[0] = static_cast<char>(v & 0xFF);
  p[1] = static_cast<char>((v >> 8) & 0xFF);
  p[2] = static_cast<char>((v >> 16) & 0xFF);
  p[3] = static_cast<char>((v >> 24) & 0xFF);
  return p + 4;
}
inline char* PutDouble(char* p, double d) {
  uint64_t u;
  std::memcpy(&u, &d, 8);
  p = Put32(p, static_cast<uint32_t>(u));
  return Put32(p, static_cast<uint32_t>(u >> 32));
}

void App16(std::string& s, uint32_t v) {
  char b[2];
  Put16(b, v);
  s.append(b, 2);
}
void App32(std::string& s, uint32_t v) {
  char b[4];
  Put32(b, v);
  s.append(b, 4);
}
void AppName(std::string& s, std::string_view n) {
  s += static_cast<char>(n.size());
  s.append(n);
}

// ---------------------------------------------------------------- reading

inline uint32_t Ld16(const unsigned char* p) { return p[0] | (static_cast<uint32_t>(p[1]) << 8); }
inline uint32_t Ld32(const unsigned char* p) {
  return p[0] | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline double LdDouble(const unsigned char* p) {
  const uint64_t u = Ld32(p) | (static_cast<uint64_t>(Ld32(p + 4)) << 32);
  double d;
  std::memcpy(&d, &u, 8);
  return d;
}

// A cursor over the image that does not check bounds itself. pos_ must stay at or below n_,
// otherwise Left() wraps to a huge value and Has() accepts sizes that are not there.
class Reader {
 public:
  explicit Reader(std::string_view b) : b_(reinterpret_cast<const unsigned char*>(b.data())), n_(b.size()) {}
  size_t Pos() const { return pos_; }
  size_t Size() const { return n_; }
  size_t Left() const { return n_ - pos_; }
  bool Has(uint64_t k) const { return k <= Left(); }
  void Seek(size_t p) { pos_ = p; }
  // Callers check Has() first.
  uint32_t U8() { return b_[pos_++]; }
  uint32_t U16() {
    uint32_t v = b_[pos_] | (static_cast<uint32_t>(b_[pos_ + 1]) << 8);
    pos_ += 2;
    return v;
  }
  uint32_t U32() {
    uint32_t v = b_[pos_] | (static_cast<uint32_t>(b_[pos_ + 1]) << 8) |
                 (static_cast<uint32_t>(b_[pos_ + 2]) << 16) | (static_cast<uint32_t>(b_[pos_ + 3]) << 24);
    pos_ += 4;
    return v;
  }
  uint64_t U64() {
    // Two statements fix the order of the reads; in one expression the compiler could evaluate
    // either U32 first.
    uint64_t lo = U32();
    uint64_t hi = U32();
    return lo | (hi << 32);
  }
  double F64() {
    uint64_t u = U64();
    double d;
    std::memcpy(&d, &u, 8);
    return d;
  }
  std::string_view Bytes(size_t k) {
    std::string_view s(reinterpret_cast<const char*>(b_ + pos_), k);
    pos_ += k;
    return s;
  }

 private:
  const unsigned char* b_;
  size_t n_;
  size_t pos_ = 0;
};

struct Attr {
  std::string name;
  bool isInt = false;
  int64_t num = 0;
  std::string_view bytes;  // a varying value
};

struct Failure {
  std::string why;
};

Failure Bad(std::string_view why) { return {cp("Image de table illisible : ") + std::string(why)}; }

// Reads one attribute; false with why set when it cannot be read.
bool ReadAttr(Reader& r, Attr& a, std::string& why) {
  // An attribute is a one-byte name length, the name, a 32-bit type, then a value whose extent
  // follows from the type and the counts in the data. One of no interest must still be read to its
  // exact end, or the next would start in the wrong place.
  if (!r.Has(1)) return why = cp("attribut tronqué"), false;
  uint32_t n = r.U8();
  if (!r.Has(uint64_t(n) + 4)) return why = cp("attribut tronqué"), false;
  a.name = std::string(r.Bytes(n));
  uint32_t type = r.U32();
  a.isInt = false;
  a.bytes = {};
  if ((type >> 24) != 0) return why = cp("attribut « ") + a.name + cp(" » de type non pris en charge"), false;
  const uint32_t size = type & 0xFFFF;
  const uint32_t base = (type >> 16) & 0x3F;
  auto prefixOk = [](uint32_t s) { return s == 1 || s == 2 || s == 4; };
  auto readPrefix = [&](uint32_t s) -> uint32_t { return s == 1 ? r.U8() : (s == 2 ? r.U16() : r.U32()); };
  if (type & kArray) {
    if (!r.Has(4)) return why = cp("attribut tronqué"), false;
    uint64_t count = r.U32();
    if (type & kVarying) {
      // prefixOk runs first and limits size to 4, so the 64-bit product cannot overflow. As each
      // element takes at least its prefix, an impossible count is refused before the loop.
      if (!prefixOk(size) || !r.Has(count * size))
        return why = cp("attribut « ") + a.name + cp(" » illisible"), false;
      for (uint64_t i = 0; i < count; ++i) {
        if (!r.Has(size)) return why = cp("attribut tronqué"), false;
        uint32_t len = readPrefix(size);
        if (!r.Has(len)) return why = cp("attribut tronqué"), false;
        r.Bytes(len);
      }
    } else {
      if (!r.Has(count * size)) return why = cp("attribut « ") + a.name + cp(" » tronqué"), false;
      r.Bytes(static_cast<size_t>(count * size));
    }
    return true;
  }
  if (type & kVarying) {
    if (!prefixOk(size) || !r.Has(size)) return why = cp("attribut « ") + a.name + cp(" » illisible"), false;
    uint32_t len = readPrefix(size);
    if (!r.Has(len)) return why = cp("attribut « ") + a.name + cp(" » tronqué"), false;
    a.bytes = r.Bytes(len);
    return true;
  }
  if (!r.Has(size)) return why = cp("attribut « ") + a.name + cp(" » tronqué"), false;
  if ((base == 1 || base == 2) && (size == 1 || size == 2 || size == 4)) {
    uint32_t u = size == 1 ? r.U8() : (size == 2 ? r.U16() : r.U32());
    a.isInt = true;
    // Base 1 is signed and base 2 unsigned: the two bytes FF FF give -1 for the first and 65535
    // for the second.
    if (base == 1) {
      a.num = size == 1 ? static_cast<int8_t>(u)
                        : (size == 2 ? static_cast<int16_t>(u) : static_cast<int32_t>(u));
    } else {
      a.num = u;
    }
    return true;
  }
  r.Bytes(size);
  return true;
}

std::string_view Unterminated(std::string_view s) {
  while (!s.empty() && s.back() == '\0') s.remove_suffix(1);
  return s;
}

// For the four columns of a state byte that hold a value (bits), the byte: 1 for each null one.
constexpr auto kNullState = [] {
  std::array<uint8_t, 16> t{};
  // The index has bit i set when column i of the four holds a value. 0101 in binary means columns
  // 1 and 3 are null, which sets bits 2 and 6 and gives 0x44.
  for (int held = 0; held < 16; ++held)
    for (int i = 0; i < 4; ++i)
      if (!((held >> i) & 1))
        t[static_cast<size_t>(held)] = static_cast<uint8_t>(t[static_cast<size_t>(held)] | (1 << (2 * i)));
  return t;
}();

// For up to 8 state bytes (32 columns, two bits each), the bits of the columns that hold a
// value (state 0); missing bytes count as columns that hold one.
inline uint64_t Filled(const unsigned char* state, size_t bytes) {
  uint64_t x = 0;
  std::memcpy(&x, state, std::min<size_t>(bytes, 8));
  // Or-ing both bits of a pair makes the states 1, 2 and 3 alike count as null. For the state byte
  // 0x44, x | (x >> 1) is 0x66 and the inverted, masked byte is 0x11: columns 0 and 2 hold a
  // value.
  uint64_t e = ~(x | (x >> 1)) & 0x5555555555555555u;  // bit 2i: column i is 00
  // The even bits are then packed together in steps of doubling width, 0x11 becoming 0x05, so that
  // bit i stands for column i.
  e = (e | (e >> 1)) & 0x3333333333333333u;
  e = (e | (e >> 2)) & 0x0F0F0F0F0F0F0F0Fu;
  e = (e | (e >> 4)) & 0x00FF00FF00FF00FFu;
  e = (e | (e >> 8)) & 0x0000FFFF0000FFFFu;
  e = (e | (e >> 16)) & 0x00000000FFFFFFFFu;
  return e;
}

struct ColRead {
  FieldDef def;
  int prefix = 0;  // text length prefix
};

}  // namespace

// ---------------------------------------------------------------- writing

std::string Table::SaveToImage() const {
  std::string meta;
  meta.reserve(64 + fields_.size() * 40);
  bool hasAutoInc = false;
  for (const auto& f : fields_) {
    std::string_view name = f.name;
    if (name.size() > 31) name = name.substr(0, 31);
    AppName(meta, name);
    App32(meta, TypeCode(f));
    App16(meta, f.flags);
    const char* sub = Subtype(f.kind);
    const bool width = f.kind == FieldKind::Text;
    // This count has to match the attributes appended below, since the reader loops by it. A text
    // column has no subtype, so the sum is 0 or 1 for the present kinds.
    App16(meta, (sub ? 1 : 0) + (width ? 1 : 0));
    if (sub) {
      AppName(meta, "SUBTYPE");
      App32(meta, kTypeText2);
      const size_t n = std::strlen(sub);
      // The stored length counts the final zero byte: Text is written as 5.
      App16(meta, static_cast<uint32_t>(n + 1));
      meta.append(sub, n);
      meta += '\0';
    }
    if (width) {
      AppName(meta, "WIDTH");
      App32(meta, kTypeUInt16);
      App16(meta, static_cast<uint32_t>(f.width));
    }
    if (f.kind == FieldKind::AutoInc) hasAutoInc = true;
  }
  App16(meta, hasAutoInc ? 1 : 0);
  if (hasAutoInc) {
    AppName(meta, "AUTOINCVALUE");
    App32(meta, kTypeInt32);
    App32(meta, static_cast<uint32_t>(autoInc_));
  }

  const size_t cols = fields_.size();
  const size_t stateBytes = (cols + 3) / 4;
  const size_t firstRow = kHeaderSize + meta.size();

  // Rows hold their cells as the image writes them: each row is its state and one copy, with
  // the date-times turned from days into milliseconds.
  const size_t words = Words();
  std::vector<size_t> dateCols;
  for (size_t j = 0; j < cols; ++j)
    if (fields_[j].kind == FieldKind::DateTime) dateCols.push_back(j);
  // A row with an empty buffer has no masks to read and stands for a row of nulls.
  auto held = [&](const Row& r) { return r.b.empty() ? 0 : HeldCells(r.b.data(), words); };
  size_t bound = firstRow;
  for (const auto& r : rows_) {
    const size_t n = held(r);
    // The last end offset is the total size of the cells. With 5 columns, of which an integer and
    // a boolean hold values, the ends are 4 and 6 and the row takes 1 + 2 + 6 = 9 bytes. The sum
    // has to cover all that is written through p below, as those writes are unchecked.
    bound += 1 + stateBytes + (n ? RowU32(r.b.data() + 8 * words + 4 * (n - 1)) : 0);
  }
  std::string out(bound, '\0');
  char* p = out.data();
  p = Put32(p, kSignature);
  p = Put16(p, 1);
  p = Put16(p, 0);
  p = Put32(p, kHeaderSize);
  p = Put16(p, static_cast<uint32_t>(cols));
  p = Put32(p, static_cast<uint32_t>(rows_.size()));
  // The offset field has 16 bits. When the attributes run past 65535, the flag with value 2 is
  // left out and the loader takes the rows as starting right after the attributes.
  const bool offsetFits = firstRow <= 65535;
  p = Put32(p, offsetFits ? 3 : 1);
  p = Put16(p, offsetFits ? static_cast<uint32_t>(firstRow) : 0);
  std::memcpy(p, meta.data(), meta.size());
  p = out.data() + firstRow;
  for (const auto& r : rows_) {
    const char* b = r.b.data();
    const size_t n = held(r);
    *p++ = 0;  // status: unchanged
    // state: 1 for the null columns, four columns a byte
    for (size_t sb = 0; sb < stateBytes; ++sb) {
      const size_t j = 4 * sb;
      uint32_t h = r.b.empty() ? 0 : static_cast<uint32_t>((RowWord(b, j / 64) >> (j % 64)) & 0xF);
      // Places past the last column count as held and come out as 00. With 5 columns the second
      // byte has one real column; if it is null, h is 0xE and the byte is 0x01.
      if (cols - j < 4) h = (h | (0xFu << (cols - j))) & 0xFu;  // past the last column
      p[sb] = static_cast<char>(kNullState[h]);
    }
    p += stateBytes;
    if (n == 0) continue;
    const char* ends = b + 8 * words;
    const size_t size = RowU32(ends + 4 * (n - 1));
    std::memcpy(p, ends + 4 * n, size);
    for (size_t j : dateCols) {
      const uint64_t m = RowWord(b, j / 64);
      if (!((m >> (j % 64)) & 1u)) continue;
      // Where gives the rank of column j among the held cells, and the end of the cell before it
      // is where this one starts. The value is changed in the copy, so the table's own row keeps
      // its days.
      const size_t k = Where(b, words, j).k;
      const size_t start = k ? RowU32(ends + 4 * (k - 1)) : 0;
      double days;
      std::memcpy(&days, p + start, 8);
      PutDouble(p + start, DateTimeToMs(days));
    }
    p += size;
  }
  const size_t pos = static_cast<size_t>(p - out.data());
  out.resize(pos);
  return out;
}

Status Table::SaveToFile(const std::filesystem::path& path) const {
  return EcrireFichierAtomique(path, SaveToImage());
}

// ---------------------------------------------------------------- reading

Status Table::LoadFromImage(std::string_view image) {
  // After a failure the table has no rows but keeps its former columns and counter, because
  // fields_ and autoInc_ are assigned after the last check.
  auto fail = [&](Failure f) {
    Cancel();
    rows_.clear();
    Invalidate();
    ResetCursor();
    return Status::Fail(std::move(f.why));
  };
  Reader r(image);
  if (image.empty()) return fail(Bad("image vide"));
  if (!r.Has(kHeaderSize)) return fail(Bad(cp("en-tête incomplet")));
  const uint32_t sig = r.U32();
  const uint32_t v1 = r.U16(), v2 = r.U16();
  if (sig == kSignature) {
    if (v1 > 3 || v2 > 3) return fail(Bad("version inconnue"));
  } else if (sig != kSignatureAlt) {
    return fail(Bad("signature inconnue"));
  }
  const uint32_t headerSize = r.U32();
  const uint32_t colCount = r.U16();
  const uint32_t rowCount = r.U32();
  const uint32_t flags = r.U32();
  const uint32_t firstRow = r.U16();
  if (headerSize < kHeaderSize || headerSize > r.Size()) return fail(Bad(cp("taille d'en-tête incohérente")));
  // The header may be longer than the 24 bytes known here; what follows them is skipped.
  r.Seek(headerSize);
  // A column takes at least 10 bytes: name length 1, name 1, type 4, flags 2, attribute count 2.
  // Refusing impossible counts here keeps reserve within what the image can hold.
  if (!r.Has(uint64_t(colCount) * 10)) return fail(Bad(cp("nombre de colonnes incohérent")));

  std::vector<ColRead> cols;
  cols.reserve(colCount);
  std::string why;
  Attr a;
  for (uint32_t c = 0; c < colCount; ++c) {
    if (!r.Has(1)) return fail(Bad(cp("colonnes tronquées")));
    const uint32_t len = r.U8();
    if (len == 0) return fail(Bad("nom de colonne vide"));
    if (!r.Has(uint64_t(len) + 8)) return fail(Bad(cp("colonnes tronquées")));
    std::string name(r.Bytes(len));
    if (name.size() > 31) name.resize(31);
    const uint32_t type = r.U32();
    const uint32_t cflags = r.U16();
    const uint32_t attrs = r.U16();
    int width = -1;
    std::string subtype;
    for (uint32_t k = 0; k < attrs; ++k) {
      if (!ReadAttr(r, a, why)) return fail(Bad(why));
      if (table_detail::EqualsNoCase(a.name, "WIDTH")) {
        if (!a.isInt || a.num < 0 || a.num > 65535)
          return fail(Bad(cp("largeur de la colonne « ") + name + cp(" » invalide")));
        width = static_cast<int>(a.num);
      } else if (table_detail::EqualsNoCase(a.name, "SUBTYPE")) {
        subtype = std::string(Unterminated(a.bytes));
      }
    }
    ColRead cr;
    cr.def.name = std::move(name);
    cr.def.flags = static_cast<uint16_t>(cflags);
    switch (type) {
      case kTypeText1:
      case kTypeText2:
        cr.prefix = type == kTypeText1 ? 1 : 2;
        if (width < 0) return fail(Bad(cp("colonne texte « ") + cr.def.name + cp(" » sans largeur")));
        if (width == 0 || (cr.prefix == 1 && width > 253))
          return fail(Bad(cp("largeur de la colonne « ") + cr.def.name + cp(" » invalide")));
        cr.def.kind = FieldKind::Text;
        cr.def.width = width;
        break;
      case kTypeInt32:
        cr.def.kind =
            table_detail::EqualsNoCase(subtype, "Autoinc") ? FieldKind::AutoInc : FieldKind::Integer;
        if (cr.def.kind == FieldKind::AutoInc) cr.def.flags |= 2;
        break;
      case kTypeBool:
        cr.def.kind = FieldKind::Boolean;
        break;
      case kTypeFloat:
        cr.def.kind = FieldKind::Float;
        break;
      case kTypeDateTime:
        cr.def.kind = FieldKind::DateTime;
        break;
      case kTypeBlob:
        if (table_detail::EqualsNoCase(subtype, "Text"))
          cr.def.kind = FieldKind::Memo;
        else if (table_detail::EqualsNoCase(subtype, "Graphics"))
          cr.def.kind = FieldKind::Picture;
        else
          cr.def.kind = FieldKind::Blob;
        break;
      default:
        return fail(Bad(cp("type inconnu pour la colonne « ") + cr.def.name + cp(" »")));
    }
    cols.push_back(std::move(cr));
  }

  if (!r.Has(2)) return fail(Bad(cp("attributs de table tronqués")));
  const uint32_t tableAttrs = r.U16();
  bool hasCounter = false;
  int32_t counter = 1;
  for (uint32_t k = 0; k < tableAttrs; ++k) {
    if (!ReadAttr(r, a, why)) return fail(Bad(why));
    if (table_detail::EqualsNoCase(a.name, "AUTOINCVALUE") && a.isInt) {
      hasCounter = true;
      // An unsigned attribute can reach 4294967295, which is held at INT32_MAX instead of wrapping
      // to a negative number.
      counter = static_cast<int32_t>(std::clamp<int64_t>(a.num, INT32_MIN, INT32_MAX));
    }
  }
  if (flags & 2) {
    if (firstRow < r.Pos() || firstRow > r.Size()) return fail(Bad(cp("position des lignes incohérente")));
    r.Seek(firstRow);
  }

  const size_t C = cols.size();
  const size_t stateBytes = (C + 3) / 4;
  // A row takes at least its status and state bytes, so a count the image cannot hold is refused
  // before rows_ grows.
  if (!r.Has(uint64_t(rowCount) * (1 + stateBytes))) return fail(Bad(cp("nombre de lignes incohérent")));
  // Rows are decoded in place, reusing the storage of the rows the table held: on failure the
  // table is left without rows anyway.
  Cancel();
  Invalidate();
  rows_.reserve(rowCount);
  // Rows below kept are new; those from kept on are still the old ones, reused as buffers until
  // the resize after the loop drops them.
  size_t kept = 0;
  const std::string truncated = cp("ligne tronquée");
  enum : uint8_t { kText1, kText2, kI32, kBool, kF64, kDT, kLong };
  struct Dec {
    uint8_t cls;
    size_t width;
    bool otherPrefix = false;  // a text whose length size is not the one the column writes
  };
  std::vector<Dec> dec(C);
  for (size_t j = 0; j < C; ++j) {
    const FieldDef& d = cols[j].def;
    switch (d.kind) {
      case FieldKind::Text:
        // A column of width 100 may come with 2-byte prefixes, while TypeCode gives that width one
        // byte; when TextPrefix disagrees with the image, rows holding such a text are rebuilt.
        dec[j] = {cols[j].prefix == 1 ? kText1 : kText2, static_cast<size_t>(d.width),
                  static_cast<size_t>(cols[j].prefix) != TextPrefix(d)};
        break;
      case FieldKind::Integer:
      case FieldKind::AutoInc:
        dec[j] = {kI32, 0};
        break;
      case FieldKind::Boolean:
        dec[j] = {kBool, 0};
        break;
      case FieldKind::Float:
        dec[j] = {kF64, 0};
        break;
      case FieldKind::DateTime:
        dec[j] = {kDT, 0};
        break;
      default:
        dec[j] = {kLong, 0};
        break;
    }
  }
  const unsigned char* p = reinterpret_cast<const unsigned char*>(image.data()) + r.Pos();
  const unsigned char* const end = reinterpret_cast<const unsigned char*>(image.data()) + image.size();
  auto left = [&]() { return static_cast<size_t>(end - p); };
  // A row is checked cell by cell, then kept as one copy of its cells (with its masks and the
  // cells' ends): rows hold their cells as the image does. A row whose texts are longer than their
  // column, empty without their zero byte or of the other length size, or whose booleans are
  // neither 0 nor 1, is rebuilt cell by cell instead.
  std::vector<FieldDef> defs;  // for rebuilt rows only
  const size_t W = (C + 63) / 64;
  std::vector<uint64_t> words(std::max<size_t>(W, 1));
  std::vector<uint32_t> ends(C);
  std::vector<uint32_t> dates(C);  // where the row's date-times start
  for (uint32_t i = 0; i < rowCount; ++i) {
    if (left() < 1 + stateBytes) return fail(Bad(truncated));
    // The status is acted on after the cells have been walked: a row has no stored length, so
    // walking it is the way to find the next one. A bad cell in a deleted row therefore fails the
    // load as well.
    const uint32_t status = *p++;
    const unsigned char* state = p;
    p += stateBytes;
    // Which columns hold a value (state 0), 64 a word; the columns past the last are cut off.
    for (size_t w = 0; w < W; ++w) {
      const size_t first = w * 16, bytes = std::min<size_t>(stateBytes - first, 16);
      uint64_t m = Filled(state + first, bytes);
      if (bytes > 8) m |= Filled(state + first + 8, bytes - 8) << 32;
      const size_t inWord = std::min<size_t>(64, C - w * 64);
      // Filled reports absent columns as held, so they must be cleared or the walk below would
      // read cells that do not exist. With 5 columns the mask is 0x1F. A full word is left alone,
      // as a shift by 64 is undefined.
      if (inWord < 64) m &= (uint64_t{1} << inWord) - 1;
      words[w] = m;
    }
    const unsigned char* const cells = p;
    size_t k = 0, nd = 0;
    bool rebuild = false;
    for (size_t w = 0; w < W; ++w)
      for (uint64_t m = words[w]; m != 0; m &= m - 1) {
        // The lowest set bit gives the next held column and m & (m - 1) clears it, so cells are
        // met in column order, the order they are stored in.
        const size_t j = w * 64 + static_cast<size_t>(std::countr_zero(m));
        switch (dec[j].cls) {
          case kText1:
          case kText2: {
            const size_t pre = dec[j].cls == kText1 ? 1 : 2;
            if (left() < pre) return fail(Bad(truncated));
            const size_t len = pre == 1 ? p[0] : Ld16(p);
            p += pre;
            if (left() < len) return fail(Bad(truncated));
            if (len == 0 || len > dec[j].width || dec[j].otherPrefix) rebuild = true;
            p += len;
            break;
          }
          case kI32:
          case kF64: {
            const size_t size = dec[j].cls == kI32 ? 4 : 8;
            if (left() < size) return fail(Bad(truncated));
            p += size;
            break;
          }
          case kBool:
            if (left() < 2) return fail(Bad(truncated));
            if (Ld16(p) > 1) rebuild = true;  // true written otherwise than 1
            p += 2;
            break;
          case kDT: {
            if (left() < 8) return fail(Bad(truncated));
            // The range test is negated as a whole so that a NaN, for which both comparisons are
            // false, is refused too.
            const double v = LdDouble(p);
            // whole milliseconds from 1 January of year 1 to the end of 9999
            if (!(v >= kMsPerDay && v <= kMaxMs) || v != std::floor(v))
              return fail(Bad(cp("date invalide dans la colonne « ") + cols[j].def.name + cp(" »")));
            dates[nd++] = static_cast<uint32_t>(p - cells);
            p += 8;
            break;
          }
          default: {
            if (left() < 4) return fail(Bad(truncated));
            const size_t len = Ld32(p);
            p += 4;
            if (left() < len) return fail(Bad(truncated));
            p += len;
            break;
          }
        }
        // The end offsets have 32 bits and could not describe a longer row.
        if (static_cast<size_t>(p - cells) > UINT32_MAX) return fail(Bad(cp("ligne trop longue")));
        ends[k++] = static_cast<uint32_t>(p - cells);
      }
    const size_t n = k;  // held cells
    // Rows deleted or hidden by the change log are read past, not kept.
    if ((status & 0x23) != 0) continue;
    if (kept == rows_.size()) rows_.emplace_back();
    std::vector<char>& b = rows_[kept++].b;
    if (n == 0) {
      b.clear();
      continue;
    }
    if (rebuild) {
      if (defs.empty())
        for (const auto& c : cols) defs.push_back(c.def);
      std::vector<Value> dense(C);
      size_t start = 0, kk = 0;
      for (size_t w = 0; w < W; ++w)
        for (uint64_t m = words[w]; m != 0; m &= m - 1) {
          const size_t j = w * 64 + static_cast<size_t>(std::countr_zero(m));
          const char* c = reinterpret_cast<const char*>(cells) + start;
          const size_t end = ends[kk++], len = end - start;
          start = end;
          if (dec[j].cls == kText1 || dec[j].cls == kText2) {
            const size_t pre = dec[j].cls == kText1 ? 1 : 2;
            std::string_view t(c + pre, len - pre);
            // A single zero byte is the stored form of an empty text.
            if (t.size() == 1 && t[0] == '\0') t = {};
            dense[j] = std::string(t.substr(0, dec[j].width));
          } else if (dec[j].cls == kDT) {
            dense[j] = MsToDateTime(LdDouble(reinterpret_cast<const unsigned char*>(c)));
          } else if (dec[j].cls == kI32) {
            dense[j] = static_cast<int32_t>(Ld32(reinterpret_cast<const unsigned char*>(c)));
          } else if (dec[j].cls == kBool) {
            dense[j] = Ld16(reinterpret_cast<const unsigned char*>(c)) != 0;
          } else if (dec[j].cls == kF64) {
            dense[j] = LdDouble(reinterpret_cast<const unsigned char*>(c));
          } else {
            dense[j] = std::string(c + 4, len - 4);
          }
        }
      EncodeRow(defs, dense, b);
      continue;
    }
    const size_t size = static_cast<size_t>(p - cells);
    // For 5 columns with an integer and a boolean held this is 8 + 4 * 2 + 6 = 22 bytes. The
    // resize comes before taking the pointer, because it may move the buffer.
    b.resize(8 * W + 4 * n + size);
    char* to = b.data();
    std::memcpy(to, words.data(), 8 * W);
    std::memcpy(to + 8 * W, ends.data(), 4 * n);
    to += 8 * W + 4 * n;
    std::memcpy(to, cells, size);
    for (size_t d = 0; d < nd; ++d) {
      // Read from the image and written over the copy; a date-time has 8 bytes in both forms, so
      // the ends stay right.
      const double days = MsToDateTime(LdDouble(cells + dates[d]));
      std::memcpy(to + dates[d], &days, 8);
    }
  }
  rows_.resize(kept);

  fields_.clear();
  fields_.reserve(C);
  bool hasAutoInc = false;
  int32_t maxAuto = 0;
  // The definitions move in now that no check remains, as the error messages above still take
  // column names from cols.
  for (size_t j = 0; j < C; ++j) fields_.push_back(std::move(cols[j].def));
  for (size_t j = 0; j < C; ++j) {
    if (fields_[j].kind != FieldKind::AutoInc) continue;
    hasAutoInc = true;
    for (const auto& row : rows_) {
      const table_detail::CellView cell = At(row, j);
      if (const auto* v = std::get_if<int32_t>(&cell)) maxAuto = std::max(maxAuto, *v);
    }
  }
  // A counter in the image wins over the rows. Otherwise it is one above the highest value, so 3
  // and 7 give 8; with negative values alone it is 1, and so it is for a highest value of
  // INT32_MAX, which has no successor.
  autoInc_ = hasCounter ? counter : (hasAutoInc && maxAuto < INT32_MAX ? maxAuto + 1 : 1);
  state_ = TableState::Browse;
  Invalidate();
  ResetCursor();
  return Status::Ok();
}

Status Table::LoadFromFile(const std::filesystem::path& path) {
  std::string bytes;
  // A file that cannot be read leaves the table as a bad image does: without rows, with its
  // columns.
  Status s = LireFichier(path, bytes);
  if (!s) {
    Cancel();
    rows_.clear();
    Invalidate();
    ResetCursor();
    return s;
  }
  return LoadFromImage(bytes);
}

}  // namespace talvo
