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

namespace {

constexpr uint32_t kSignature = 0xBDE01996u;
constexpr uint32_t kSignatureAlt = 0x0000ABCDu;
constexpr uint32_t kHeaderSize = 24;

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
  double d = std::trunc(v);
  double t = std::round(std::fabs(v - d) * kMsPerDay);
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
  return d >= 0 ? d + t / kMsPerDay : d - t / kMsPerDay;
}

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

inline char* Put8(char* p, uint32_t v) {
  *p = static_cast<char>(v & 0xFF);
  return p + 1;
}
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

// Reuses the string a cell already holds.
void AssignText(Value& v, std::string_view s) {
  if (auto* p = std::get_if<std::string>(&v))
    p->assign(s.data(), s.size());
  else
    v.emplace<std::string>(s);
}

// The k-th cell of a row being read: over the row's old cell, or a new one at its end.
template <class T>
inline void PutCell(std::vector<Value>& cells, size_t k, T v) {
  if (k < cells.size())
    cells[k] = v;
  else
    cells.emplace_back(std::in_place_type<T>, v);
}
inline void PutText(std::vector<Value>& cells, size_t k, std::string_view t) {
  if (k >= cells.size()) {
    cells.emplace_back(std::in_place_type<std::string>, t);
    return;
  }
  if (auto* s = std::get_if<std::string>(&cells[k]); s && t.size() <= s->capacity()) {
    // in the room the old text leaves: no allocation, no overlap with the image
    s->resize(t.size());
    if (!t.empty()) std::memcpy(s->data(), t.data(), t.size());
    return;
  }
  AssignText(cells[k], t);
}

// For a state byte, the bits of its four columns that hold a value (state 0).
constexpr auto kFilled = [] {
  std::array<uint8_t, 256> t{};
  for (int x = 0; x < 256; ++x)
    for (int i = 0; i < 4; ++i)
      if (((x >> (2 * i)) & 3) == 0)
        t[static_cast<size_t>(x)] = static_cast<uint8_t>(t[static_cast<size_t>(x)] | (1 << i));
  return t;
}();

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
    App16(meta, (sub ? 1 : 0) + (width ? 1 : 0));
    if (sub) {
      AppName(meta, "SUBTYPE");
      App32(meta, kTypeText2);
      const size_t n = std::strlen(sub);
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

  // One pass over the cells: each row gets room for its largest encoding before it is written.
  enum : uint8_t { kI32, kBool, kF64, kDT, kText1, kText2, kLong };
  struct Col {
    uint8_t cls;
    uint8_t want;  // variant index the column's cells hold
  };
  std::vector<Col> cc(cols);
  size_t fixedMax = 1 + stateBytes;
  std::vector<size_t> longCols;
  for (size_t j = 0; j < cols; ++j) {
    const FieldDef& f = fields_[j];
    switch (f.kind) {
      case FieldKind::Integer:
      case FieldKind::AutoInc:
        cc[j] = {kI32, 1}, fixedMax += 4;
        break;
      case FieldKind::Boolean:
        cc[j] = {kBool, 2}, fixedMax += 2;
        break;
      case FieldKind::Float:
        cc[j] = {kF64, 3}, fixedMax += 8;
        break;
      case FieldKind::DateTime:
        cc[j] = {kDT, 3}, fixedMax += 8;
        break;
      case FieldKind::Text:
        cc[j] = {f.width <= 253 ? kText1 : kText2, 4};
        fixedMax += f.width <= 253 ? 1 + 255 : 2 + 65535;
        break;
      default:
        cc[j] = {kLong, 4}, fixedMax += 4, longCols.push_back(j);
        break;
    }
  }

  std::string out;
  out.resize(firstRow + rows_.size() * std::min<size_t>(fixedMax, 1 + stateBytes + 8 * cols));
  char* p = out.data();
  p = Put32(p, kSignature);
  p = Put16(p, 1);
  p = Put16(p, 0);
  p = Put32(p, kHeaderSize);
  p = Put16(p, static_cast<uint32_t>(cols));
  p = Put32(p, static_cast<uint32_t>(rows_.size()));
  const bool offsetFits = firstRow <= 65535;
  p = Put32(p, offsetFits ? 3 : 1);
  p = Put16(p, offsetFits ? static_cast<uint32_t>(firstRow) : 0);
  std::memcpy(p, meta.data(), meta.size());
  size_t pos = firstRow;
  Value tmp;
  const Value none;
  for (const auto& r : rows_) {
    size_t need = fixedMax;
    for (size_t j : longCols)
      if (const auto* s = std::get_if<std::string>(&r.At(j))) need += s->size();
    if (out.size() - pos < need) out.resize(std::max(out.size() * 2, pos + need));  // new bytes are zero
    p = out.data() + pos;
    *p++ = 0;  // status: unchanged
    char* state = p;
    p += stateBytes;
    size_t k = 0;
    for (size_t j = 0; j < cols; ++j) {
      const Value* c = r.Has(j) ? &r.cells[k++] : &none;
      if (c->index() != cc[j].want && c->index() != 0) {
        tmp = Table::Convert(fields_[j], *c);
        c = &tmp;
      }
      if (c->index() == 0) {
        state[j / 4] = static_cast<char>(state[j / 4] | (1 << (2 * (j % 4))));
        continue;
      }
      switch (cc[j].cls) {
        case kI32:
          p = Put32(p, static_cast<uint32_t>(*std::get_if<int32_t>(c)));
          break;
        case kBool:
          p = Put16(p, *std::get_if<bool>(c) ? 1 : 0);
          break;
        case kF64:
          p = PutDouble(p, *std::get_if<double>(c));
          break;
        case kDT:
          p = PutDouble(p, DateTimeToMs(*std::get_if<double>(c)));
          break;
        case kText1:
        case kText2: {
          const std::string& s = *std::get_if<std::string>(c);
          const bool one = cc[j].cls == kText1;
          const size_t n = std::min<size_t>(s.size(), one ? 255 : 65535);
          if (n == 0) {
            p = one ? Put8(p, 1) : Put16(p, 1);
            *p++ = 0;
            break;
          }
          p = one ? Put8(p, static_cast<uint32_t>(n)) : Put16(p, static_cast<uint32_t>(n));
          std::memcpy(p, s.data(), n);
          p += n;
          break;
        }
        default: {
          const std::string& s = *std::get_if<std::string>(c);
          p = Put32(p, static_cast<uint32_t>(s.size()));
          if (!s.empty()) std::memcpy(p, s.data(), s.size());
          p += s.size();
          break;
        }
      }
    }
    pos = static_cast<size_t>(p - out.data());
  }
  out.resize(pos);
  return out;
}

Status Table::SaveToFile(const std::filesystem::path& path) const {
  return EcrireFichierAtomique(path, SaveToImage());
}

// ---------------------------------------------------------------- reading

Status Table::LoadFromImage(std::string_view image) {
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
  r.Seek(headerSize);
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
      counter = static_cast<int32_t>(std::clamp<int64_t>(a.num, INT32_MIN, INT32_MAX));
    }
  }
  if (flags & 2) {
    if (firstRow < r.Pos() || firstRow > r.Size()) return fail(Bad(cp("position des lignes incohérente")));
    r.Seek(firstRow);
  }

  const size_t C = cols.size();
  const size_t stateBytes = (C + 3) / 4;
  if (!r.Has(uint64_t(rowCount) * (1 + stateBytes))) return fail(Bad(cp("nombre de lignes incohérent")));
  // Rows are decoded in place, reusing the storage of the rows the table held: on failure the
  // table is left without rows anyway.
  Cancel();
  Invalidate();
  rows_.reserve(rowCount);
  size_t kept = 0;
  const std::string truncated = cp("ligne tronquée");
  enum : uint8_t { kText1, kText2, kI32, kBool, kF64, kDT, kLong };
  struct Dec {
    uint8_t cls;
    size_t width;
  };
  std::vector<Dec> dec(C);
  for (size_t j = 0; j < C; ++j) {
    const FieldDef& d = cols[j].def;
    switch (d.kind) {
      case FieldKind::Text:
        dec[j] = {cols[j].prefix == 1 ? kText1 : kText2, static_cast<size_t>(d.width)};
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
  auto text = [&](size_t n) {
    std::string_view t(reinterpret_cast<const char*>(p), n);
    p += n;
    return t;
  };
  std::vector<uint64_t> words((C + 63) / 64 + (C == 0 ? 1 : 0));
  for (uint32_t i = 0; i < rowCount; ++i) {
    if (left() < 1 + stateBytes) return fail(Bad(truncated));
    const uint32_t status = *p++;
    const unsigned char* state = p;
    p += stateBytes;
    // Which columns hold a value (state 0), 64 a word; the columns past the last are cut off.
    for (size_t w = 0; w < words.size(); ++w) {
      uint64_t m = 0;
      const size_t first = w * 16, last = std::min(stateBytes, first + 16);
      for (size_t b = first; b < last; ++b) m |= uint64_t{kFilled[state[b]]} << (4 * (b - first));
      const size_t inWord = std::min<size_t>(64, C - w * 64);
      if (inWord < 64) m &= (uint64_t{1} << inWord) - 1;
      words[w] = m;
    }
    // Only the cells that hold a value are kept, in place of the row's old ones.
    std::vector<Value>* out = nullptr;
    if ((status & 0x23) == 0) {
      if (kept == rows_.size()) rows_.emplace_back();
      Row& row = rows_[kept++];
      row.bits = words[0];
      size_t used = words.size();
      while (used > 1 && words[used - 1] == 0) --used;
      row.more.assign(words.begin() + 1, words.begin() + static_cast<std::ptrdiff_t>(used));
      size_t filled = 0;
      for (uint64_t m : words) filled += static_cast<size_t>(std::popcount(m));
      if (row.cells.size() > filled) row.cells.resize(filled);
      row.cells.reserve(filled);
      out = &row.cells;
    }
    size_t k = 0;
    for (size_t w = 0; w < words.size(); ++w)
      for (uint64_t m = words[w]; m != 0; m &= m - 1) {
        const size_t j = w * 64 + static_cast<size_t>(std::countr_zero(m));
        switch (dec[j].cls) {
          case kText1:
          case kText2: {
            const size_t pre = dec[j].cls == kText1 ? 1 : 2;
            if (left() < pre) return fail(Bad(truncated));
            const size_t n = pre == 1 ? p[0] : Ld16(p);
            p += pre;
            if (left() < n) return fail(Bad(truncated));
            std::string_view t = text(n);
            if (!out) break;
            if (n == 1 && t[0] == '\0') t = {};
            if (t.size() > dec[j].width) t = std::string_view(t.data(), dec[j].width);
            PutText(*out, k++, t);
            break;
          }
          case kI32: {
            if (left() < 4) return fail(Bad(truncated));
            const int32_t v = static_cast<int32_t>(Ld32(p));
            p += 4;
            if (out) PutCell(*out, k++, v);
            break;
          }
          case kBool: {
            if (left() < 2) return fail(Bad(truncated));
            const bool v = Ld16(p) != 0;
            p += 2;
            if (out) PutCell(*out, k++, v);
            break;
          }
          case kF64:
          case kDT: {
            if (left() < 8) return fail(Bad(truncated));
            double v = LdDouble(p);
            p += 8;
            if (dec[j].cls == kDT) {
              // whole milliseconds from 1 January of year 1 to the end of 9999
              if (!(v >= kMsPerDay && v <= kMaxMs) || v != std::floor(v))
                return fail(Bad(cp("date invalide dans la colonne « ") + cols[j].def.name + cp(" »")));
              v = MsToDateTime(v);
            }
            if (out) PutCell(*out, k++, v);
            break;
          }
          default: {
            if (left() < 4) return fail(Bad(truncated));
            const size_t n = Ld32(p);
            p += 4;
            if (left() < n) return fail(Bad(truncated));
            std::string_view t = text(n);
            if (out) PutText(*out, k++, t);
            break;
          }
        }
      }
  }
  rows_.resize(kept);

  fields_.clear();
  fields_.reserve(C);
  bool hasAutoInc = false;
  int32_t maxAuto = 0;
  for (size_t j = 0; j < C; ++j) {
    if (cols[j].def.kind == FieldKind::AutoInc) {
      hasAutoInc = true;
      for (const auto& row : rows_)
        if (const auto* v = std::get_if<int32_t>(&row.At(j))) maxAuto = std::max(maxAuto, *v);
    }
    fields_.push_back(std::move(cols[j].def));
  }
  autoInc_ = hasCounter ? counter : (hasAutoInc && maxAuto < INT32_MAX ? maxAuto + 1 : 1);
  state_ = TableState::Browse;
  Invalidate();
  ResetCursor();
  return Status::Ok();
}

Status Table::LoadFromFile(const std::filesystem::path& path) {
  std::string bytes;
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
