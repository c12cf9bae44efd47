/*
 * An in-memory table with typed columns, a filter, sort indexes, a cursor and an edit buffer. Rows
 * are kept packed in rows_ and decoded when read; view_ lists the numbers of the rows that pass
 * the filter, in index order, and BuildView remakes it when it is out of date. Edits go to
 * buffer_, one value per column, until Post packs them into a row, and cursor moves post a pending
 * edit first. The cursor is kept both as a place in the view and as a row number, so it can follow
 * its row through a rebuild. Access by row number works on rows_ directly, past filter, cursor and
 * buffer.
 */
#include "platform/table.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/table_internal.h"

namespace talvo {

namespace table_detail {

// Blobs and pictures count as text because they too are held as byte strings; the remaining kinds,
// booleans and dates included, compare as numbers.
bool IsTextKind(FieldKind k) {
  return k == FieldKind::Text || k == FieldKind::Memo || k == FieldKind::Blob || k == FieldKind::Picture;
}

bool IsNumericKind(FieldKind k) { return !IsTextKind(k); }

// Changes ASCII letters only, whatever the locale, so accented letters of the code page still
// differ by case in column and index names.
static char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace table_detail

using namespace table_detail;

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Strips "+" by hand since from_chars does not take it. The whole text must be a number that fits:
// "12a" gives nothing.
std::optional<int64_t> ParseInt(std::string_view s) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// Decimal point or comma.
std::optional<double> ParseDouble(std::string_view s) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  // The limit keeps the copy inside buf.
  if (s.empty() || s.size() > 64) return std::nullopt;
  char buf[65];
  // "1,5" becomes "1.5". A text with both marks, such as "1.234,5", becomes "1.234.5", where
  // parsing stops early and gives nothing.
  for (size_t i = 0; i < s.size(); ++i) buf[i] = s[i] == ',' ? '.' : s[i];
  double v = 0;
  auto [p, ec] = std::from_chars(buf, buf + s.size(), v);
  if (ec != std::errc() || p != buf + s.size()) return std::nullopt;
  return v;
}

std::optional<bool> ParseBool(std::string_view s) {
  s = Trim(s);
  if (EqualsNoCase(s, "true") || s == "1" || s == "-1") return true;
  if (EqualsNoCase(s, "false") || s == "0") return false;
  return std::nullopt;
}

int32_t ClampRound(double v) {
  if (!std::isfinite(v)) return 0;
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The
  // limits are applied before the cast, which is undefined for a value out of range.
  v = std::nearbyint(v);
  if (v >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (v <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(v);
}

std::string FormatDouble(double v) {
  char buf[64];
  // Fifteen significant digits hide binary noise: 0.1 + 0.2 comes out as "0.3". The decimal mark
  // is a point in any locale.
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
  if (ec != std::errc()) return {};
  return std::string(buf, p);
}

std::string ToText(const CellView& v) {
  // The index is the position of the type in the variant: 0 null, 1 integer, 2 boolean, 3 double,
  // 4 text. The other switches on index() rely on the same order.
  switch (v.index()) {
    case 1:
      return std::to_string(std::get<int32_t>(v));
    case 2:
      return std::get<bool>(v) ? "True" : "False";
    case 3:
      return FormatDouble(std::get<double>(v));
    case 4:
      return std::string(std::get<std::string_view>(v));
    default:
      return {};
  }
}

// The cell as text, without a copy when it is one.
std::string_view TextOf(const CellView& v, std::string& scratch) {
  // The view returned points into the cell or into scratch, so both must outlive it. Comparing two
  // cells takes two scratch strings, or the second conversion would overwrite the first.
  if (const auto* s = std::get_if<std::string_view>(&v)) return *s;
  scratch = ToText(v);
  return scratch;
}

std::optional<double> ToDouble(const CellView& v) {
  switch (v.index()) {
    case 1:
      return std::get<int32_t>(v);
    case 2:
      return std::get<bool>(v) ? 1.0 : 0.0;
    case 3:
      return std::get<double>(v);
    case 4:
      return ParseDouble(std::get<std::string_view>(v));
    default:
      return std::nullopt;
  }
}

std::optional<int32_t> ToInt(const CellView& v) {
  switch (v.index()) {
    case 1:
      return std::get<int32_t>(v);
    case 2:
      return std::get<bool>(v) ? 1 : 0;
    case 3:
      // Gives null for infinity and NaN, where ClampRound alone would give 0.
      if (!std::isfinite(std::get<double>(v))) return std::nullopt;
      return ClampRound(std::get<double>(v));
    case 4: {
      const std::string_view s = std::get<std::string_view>(v);
      // Whole numbers are tried first and clamped: "5000000000" gives INT32_MAX. "12,6" fails
      // here, is read as 12.6 on the next line and rounds to 13.
      if (auto i = ParseInt(s)) return static_cast<int32_t>(std::clamp<int64_t>(*i, INT32_MIN, INT32_MAX));
      if (auto d = ParseDouble(s); d && std::isfinite(*d)) return ClampRound(*d);
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

std::optional<bool> ToBool(const CellView& v) {
  switch (v.index()) {
    case 1:
      return std::get<int32_t>(v) != 0;
    case 2:
      return std::get<bool>(v);
    case 3:
      return std::get<double>(v) != 0.0;
    case 4:
      // Stricter than the integer case: the number 2 is true, while the text "2" gives nothing.
      return ParseBool(std::get<std::string_view>(v));
    default:
      return std::nullopt;
  }
}

Value ToValue(const CellView& v) {
  switch (v.index()) {
    case 1:
      return std::get<int32_t>(v);
    case 2:
      return std::get<bool>(v);
    case 3:
      return std::get<double>(v);
    case 4:
      // Copies the text, so the value stays valid after the row's bytes change.
      return std::string(std::get<std::string_view>(v));
    default:
      return {};
  }
}

}  // namespace

// ---------------------------------------------------------------- comparisons

int table_detail::CompareCells(FieldKind k, const CellView& a, const CellView& b) {
  const bool an = a.index() == 0, bn = b.index() == 0;
  // Two nulls are equal and a null comes before any value, so nulls lead an ascending index and
  // end a descending one.
  if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
  if (IsTextKind(k)) {
    std::string sa, sb;
    // Bytes compare as unsigned values, without language rules: "B" comes before "a", and an
    // accented letter after "z".
    const int c = TextOf(a, sa).compare(TextOf(b, sb));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  if (a.index() == 1 && b.index() == 1) {
    int32_t x = std::get<int32_t>(a), y = std::get<int32_t>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  // A value that cannot be read as a number takes part as 0.
  double x = ToDouble(a).value_or(0), y = ToDouble(b).value_or(0);
  return x < y ? -1 : (x > y ? 1 : 0);
}

bool table_detail::LikeMatch(std::string_view text, std::string_view pat) {
  // iterative match with one backtrack point for the last '%'
  size_t t = 0, p = 0, starP = std::string_view::npos, starT = 0;
  // Going back to the last "%" is enough, since a later "%" can absorb whatever an earlier one
  // might have taken. With "%ab" on "aab", the "a" at 0 matches but "b" fails at 1; the "%" then
  // swallows one character, and "ab" matches from 1.
  while (t < text.size()) {
    if (p < pat.size() && (pat[p] == '_' || (pat[p] != '%' && pat[p] == text[t]))) {
      ++t;
      ++p;
    } else if (p < pat.size() && pat[p] == '%') {
      starP = p++;
      starT = t;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == '%') ++p;
  // The text is used up; what is left of the pattern may only be "%" signs, which match nothing at
  // all.
  return p == pat.size();
}

bool table_detail::MatchTerm(const FieldDef& def, const CellView& cell, const FilterTerm& t) {
  const bool text = IsTextKind(def.kind);
  if (t.value.index() == 0) {
    // For text kinds an empty text and a null are the same to a filter. Matches keeps the same
    // rule for Locate and FindRow.
    bool empty = cell.index() == 0 || (text && cell.index() == 4 && std::get<std::string_view>(cell).empty());
    if (t.op == FilterOp::Eq) return empty;
    if (t.op == FilterOp::Ne) return !empty;
    return false;
  }
  const CellView lit = View(t.value);
  if (t.op == FilterOp::Prefix || t.op == FilterOp::Like) {
    // A null number matches no pattern, while a null text is treated as "" and so matches "%".
    if (cell.index() == 0 && !text) return false;
    std::string sl, sc;
    const std::string_view l = TextOf(lit, sl), s = TextOf(cell, sc);
    // Numbers are matched by their text form: 12 has the prefix "1".
    if (t.op == FilterOp::Prefix) return s.substr(0, l.size()) == l;
    return LikeMatch(s, l);
  }
  int c;
  if (text) {
    std::string sl, sc;
    const int r = TextOf(cell, sc).compare(TextOf(lit, sl));
    c = r < 0 ? -1 : (r > 0 ? 1 : 0);
  } else {
    // A null number differs from any given value but is neither below nor above it.
    if (cell.index() == 0) return t.op == FilterOp::Ne;
    auto x = ToDouble(cell);
    auto y = ToDouble(lit);
    // A literal that is no number matches no row of a numeric column, even under Ne.
    if (!x || !y) return false;
    c = *x < *y ? -1 : (*x > *y ? 1 : 0);
  }
  switch (t.op) {
    case FilterOp::Eq:
      return c == 0;
    case FilterOp::Ne:
      return c != 0;
    case FilterOp::Lt:
      return c < 0;
    case FilterOp::Le:
      return c <= 0;
    case FilterOp::Gt:
      return c > 0;
    case FilterOp::Ge:
      return c >= 0;
    default:
      return false;
  }
}

// ---------------------------------------------------------------- conversion

Value Table::Convert(const FieldDef& def, const Value& value) {
  // Null passes through for every kind; further down, a value that cannot be converted becomes
  // null as well, without an error.
  if (value.index() == 0) return value;
  const CellView v = View(value);
  switch (def.kind) {
    case FieldKind::Text: {
      std::string s = ToText(v);
      // The width counts bytes, which are characters in code page 1252.
      if (def.width > 0 && s.size() > static_cast<size_t>(def.width))
        s.resize(static_cast<size_t>(def.width));
      return s;
    }
    case FieldKind::Memo:
    case FieldKind::Blob:
    case FieldKind::Picture:
      return ToText(v);
    case FieldKind::Integer:
    case FieldKind::AutoInc:
      if (auto i = ToInt(v)) return *i;
      return {};
    case FieldKind::Boolean:
      if (auto b = ToBool(v)) return *b;
      return {};
    case FieldKind::Float:
      if (auto d = ToDouble(v)) return *d;
      return {};
    case FieldKind::DateTime:  // 1 January of year 1 to 31 December 9999
      // Both bounds are excluded, which lets in any time of the last day: 2958465.5 passes and
      // 2958466 does not. NaN fails the comparisons and becomes null.
      if (auto d = ToDouble(v); d && *d > -693594.0 && *d < 2958466.0) return *d;
      return {};
  }
  return {};
}

// Does the work of Convert but leaves a value that already has the right type where it is, which
// spares a copy of long texts.
void Table::ConvertInPlace(const FieldDef& def, Value& v) {
  switch (v.index()) {
    case 0:
      return;
    case 1:
      if (def.kind == FieldKind::Integer || def.kind == FieldKind::AutoInc) return;
      break;
    case 2:
      if (def.kind == FieldKind::Boolean) return;
      break;
    case 3:
      // DateTime is left out although it is also a double: it must go through Convert for its
      // range check.
      if (def.kind == FieldKind::Float) return;
      break;
    case 4:
      if (def.kind == FieldKind::Text) {
        auto& s = std::get<std::string>(v);
        if (s.size() > static_cast<size_t>(def.width)) s.resize(static_cast<size_t>(def.width));
        return;
      }
      if (IsTextKind(def.kind)) return;
      break;
  }
  v = Convert(def, v);
}

// Null and unreadable values give 0.
int32_t EntierDe(const Value& v) { return ToInt(View(v)).value_or(0); }

std::string TexteDe(const Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return ToText(View(v));
}

// ---------------------------------------------------------------- Field

const FieldDef& Field::Def() const { return t_->fields_.at(static_cast<size_t>(i_)); }
bool Field::IsNull() const { return t_->Cell(i_).index() == 0; }
// Null reads as 0 here, as in the other typed getters with their own default; IsNull tells the two
// apart.
int32_t Field::AsInteger() const { return ToInt(t_->Cell(i_)).value_or(0); }
std::string Field::AsString() const { return ToText(t_->Cell(i_)); }
bool Field::AsBoolean() const { return ToBool(t_->Cell(i_)).value_or(false); }
double Field::AsFloat() const { return ToDouble(t_->Cell(i_)).value_or(0.0); }
double Field::AsDateTime() const { return AsFloat(); }
Value Field::AsValue() const { return ToValue(t_->Cell(i_)); }
void Field::SetInteger(int32_t v) { SetValue(Value(v)); }
void Field::SetString(std::string_view v) { SetValue(Value(std::string(v))); }
void Field::SetBoolean(bool v) { SetValue(Value(v)); }
void Field::SetFloat(double v) { SetValue(Value(v)); }
void Field::SetDateTime(double v) { SetValue(Value(v)); }
void Field::Clear() { SetValue(Value()); }

void Field::SetValue(const Value& v) {
  // Comes first because Slot throws outside edit or insert; a write to a numbered column is thus
  // also refused there, and ignored inside an edit.
  Value& slot = t_->Slot(i_);
  const FieldDef& d = Def();
  if (d.kind == FieldKind::AutoInc) return;  // numbered by the table
  slot = Table::Convert(d, v);
}

// ---------------------------------------------------------------- structure

Table::Table(std::string name) : name_(std::move(name)) {}

void Table::AddField(std::string name, FieldKind kind, int width) {
  if (name.empty()) throw std::invalid_argument("table " + name_ + ": column without a name");
  if (name.size() > 31) name.resize(31);
  if (kind == FieldKind::Text) {
    if (width < 1)
      throw std::invalid_argument("table " + name_ + ": text column " + name + " without a width");
    width = std::min(width, 65535);
  } else {
    width = 0;
  }
  // Taken before the column is added, to see whether the mask grows. The 65th column takes it from
  // 1 word to 2, and 8 zero bytes then go in at offset 8, after the old mask. An empty row buffer
  // already means that all cells are null and is left alone.
  const size_t words = Words();
  fields_.push_back({std::move(name), kind, width, 0});
  // buffer_ must keep one value per column while an edit is open.
  if (state_ == TableState::Edit || state_ == TableState::Insert) buffer_.emplace_back();
  // the new column is null in every row; rows gain a mask word when the count passes a 64
  if (Words() != words)
    for (Row& r : rows_)
      if (!r.b.empty()) r.b.insert(r.b.begin() + static_cast<std::ptrdiff_t>(8 * words), 8, '\0');
}

void Table::AddIndex(std::string name, std::string fields, bool descending) {
  // The column list is not checked here; it is split and looked up when the view is sorted.
  indexDefs_.push_back({std::move(name), std::move(fields), descending});
  Invalidate();
}

void Table::CreateDataSet() {
  rows_.clear();
  // Numbering starts again here, whereas EmptyDataSet keeps the counter going.
  autoInc_ = 1;
  state_ = TableState::Browse;
  // A pending edit is dropped, not posted.
  buffer_.clear();
  editRow_ = insertBefore_ = -1;
  Invalidate();
  ResetCursor();
}

int Table::FieldWidth(std::string_view name) const {
  const int i = FieldIndex(name);
  if (i < 0 || fields_[static_cast<size_t>(i)].kind != FieldKind::Text) return 0;
  return fields_[static_cast<size_t>(i)].width;
}

int Table::FieldIndex(std::string_view name) const {
  // The first match wins when two columns differ only by ASCII case.
  for (size_t i = 0; i < fields_.size(); ++i)
    if (EqualsNoCase(fields_[i].name, name)) return static_cast<int>(i);
  return -1;
}

void Table::SetIndexName(std::string_view name) {
  // Posts a pending edit before the order changes.
  Browse();
  if (name.empty()) {
    indexName_.clear();
  } else {
    auto it = std::find_if(indexDefs_.begin(), indexDefs_.end(),
                           [&](const IndexDef& d) { return EqualsNoCase(d.name, name); });
    if (it == indexDefs_.end()) throw std::out_of_range("table " + name_ + ": no index " + std::string(name));
    indexName_ = it->name;
  }
  // No ResetCursor here, unlike the filter setters: the cursor stays on its row and BuildView
  // finds its new position.
  Invalidate();
}

void Table::EmptyDataSet() {
  // Cancelled rather than posted, as its row is about to go.
  if (state_ == TableState::Edit || state_ == TableState::Insert) Cancel();
  rows_.clear();
  Invalidate();
  ResetCursor();
}

// ---------------------------------------------------------------- filter

void Table::SetFilter(Filter f) {
  Browse();
  filter_ = std::move(f);
  Invalidate();
  ResetCursor();
}

Status Table::SetFilterText(std::string_view text) {
  Filter f;
  // Parsed into a local filter, so a faulty text leaves the current filter, the cursor and any
  // pending edit as they were.
  Status s = ParseFilterText(text, fields_, f);
  if (!s) return s;
  SetFilter(std::move(f));
  return Status::Ok();
}

void Table::SetFiltered(bool on) {
  Browse();
  filtered_ = on;
  Invalidate();
  ResetCursor();
}

// ---------------------------------------------------------------- view and cursor

void Table::BuildView() const {
  if (viewValid_) return;
  view_.clear();
  view_.reserve(rows_.size());
  struct Term {
    int fi;
    const FilterTerm* t;
  };
  std::vector<Term> terms;
  bool none = false;
  if (filtered_) {
    for (const auto& t : filter_) {
      int fi = FieldIndex(t.field);
      // A filter on an unknown column lets no row through, instead of being ignored.
      if (fi < 0) none = true;
      terms.push_back({fi, &t});
    }
  }
  if (!none) {
    for (size_t r = 0; r < rows_.size(); ++r) {
      bool ok = true;
      for (const auto& t : terms) {
        // The terms are joined by "and": the first that fails rules the row out.
        if (!MatchTerm(fields_[static_cast<size_t>(t.fi)], At(rows_[r], static_cast<size_t>(t.fi)), *t.t)) {
          ok = false;
          break;
        }
      }
      if (ok) view_.push_back(static_cast<int>(r));
    }
  }
  if (!indexName_.empty()) {
    auto it = std::find_if(indexDefs_.begin(), indexDefs_.end(),
                           [&](const IndexDef& d) { return EqualsNoCase(d.name, indexName_); });
    if (it != indexDefs_.end()) {
      std::vector<int> cols;
      std::string_view rest = it->fields;
      while (!rest.empty()) {
        // Splits a list such as "A; B" into "A" and "B", the first being the main sort key. Names
        // that match no column are skipped.
        size_t sc = rest.find(';');
        std::string_view one = Trim(rest.substr(0, sc));
        rest = sc == std::string_view::npos ? std::string_view() : rest.substr(sc + 1);
        int fi = FieldIndex(one);
        if (fi >= 0) cols.push_back(fi);
      }
      const bool desc = it->descending;
      if (!cols.empty()) {
        // Stable, so rows with equal keys keep their order in rows_, in a descending index too.
        std::stable_sort(view_.begin(), view_.end(), [&](int a, int b) {
          const Row& va = rows_[static_cast<size_t>(a)];
          const Row& vb = rows_[static_cast<size_t>(b)];
          for (int c : cols) {
            int r = CompareCells(fields_[static_cast<size_t>(c)].kind, At(va, static_cast<size_t>(c)),
                                 At(vb, static_cast<size_t>(c)));
            if (r != 0) return desc ? r > 0 : r < 0;
          }
          return false;
        });
      }
    }
  }
  viewValid_ = true;
  const int n = static_cast<int>(view_.size());
  // The cursor follows its row to its new place. If that row has left the view, pos_ stays and is
  // clamped below: position 4 in a view now of 4 rows becomes 3.
  if (curRow_ >= 0) {
    auto f = std::find(view_.begin(), view_.end(), curRow_);
    if (f != view_.end()) pos_ = static_cast<int>(f - view_.begin());
  }
  pos_ = n == 0 ? 0 : std::clamp(pos_, 0, n - 1);
  curRow_ = n == 0 ? -1 : view_[static_cast<size_t>(pos_)];
}

// Puts the cursor on the first row of the view. An empty view is at both ends at once, with
// curRow_ at -1.
void Table::ResetCursor() {
  BuildView();
  pos_ = 0;
  curRow_ = view_.empty() ? -1 : view_[0];
  bof_ = true;
  eof_ = view_.empty();
}

int Table::RecordCount() const {
  BuildView();
  return static_cast<int>(view_.size());
}

void Table::First() {
  Browse();
  ResetCursor();
}

void Table::Next() { Step(1); }
void Table::Prior() { Step(-1); }

void Table::Step(int dir) {
  Browse();
  BuildView();
  const int n = static_cast<int>(view_.size());
  if (n == 0) {
    bof_ = eof_ = true;
    return;
  }
  const int to = pos_ + dir;
  // At either end the cursor stays on its row and just the flag is raised: with 3 rows, Next from
  // the third keeps pos_ at 2 and sets eof_. A loop that runs until Eof therefore sees the last
  // row before it stops.
  if (to >= 0 && to < n) {
    pos_ = to;
    bof_ = eof_ = false;
  } else if (dir > 0) {
    eof_ = true;
  } else {
    bof_ = true;
  }
  curRow_ = view_[static_cast<size_t>(pos_)];
}

void Table::Last() {
  Browse();
  BuildView();
  const int n = static_cast<int>(view_.size());
  pos_ = n == 0 ? 0 : n - 1;
  curRow_ = n == 0 ? -1 : view_[static_cast<size_t>(pos_)];
  // Set at once although the cursor is on a real row, so a loop that tests Eof does not run after
  // Last.
  eof_ = true;
  bof_ = n == 0;
}

bool Table::Eof() const { return eof_ || RecordCount() == 0; }
bool Table::Bof() const { return bof_ || RecordCount() == 0; }

int Table::RecNo() const {
  BuildView();
  return view_.empty() ? 0 : pos_ + 1;
}

void Table::SetRecNo(int recNo) {
  Browse();
  BuildView();
  const int n = static_cast<int>(view_.size());
  if (n == 0) return;
  // Record numbers start at 1 and follow the view; 0 or less gives the first row, too large a
  // number the last.
  pos_ = std::clamp(recNo - 1, 0, n - 1);
  curRow_ = view_[static_cast<size_t>(pos_)];
  bof_ = eof_ = false;
}

// Gives a number in rows_, not a place in the view. A row being inserted has none yet, hence -1.
int Table::CurrentRow() const {
  if (state_ == TableState::Edit) return editRow_;
  if (state_ == TableState::Insert) return -1;
  BuildView();
  return curRow_;
}

bool Table::GotoRow(int row) {
  Browse();
  BuildView();
  auto f = std::find(view_.begin(), view_.end(), row);
  // A row hidden by the filter is not found and the cursor stays, though a pending edit has been
  // posted by then.
  if (f == view_.end()) return false;
  pos_ = static_cast<int>(f - view_.begin());
  curRow_ = row;
  bof_ = eof_ = false;
  return true;
}

// ---------------------------------------------------------------- edit protocol

int32_t Table::NextAutoInc() {
  int32_t v = autoInc_;
  // Holds at INT32_MAX, as signed overflow would be undefined.
  if (autoInc_ < INT32_MAX) ++autoInc_;
  return v;
}

// Called before an operation that leaves the current row, so that pending changes are kept rather
// than lost.
void Table::Browse() {
  if (state_ == TableState::Edit || state_ == TableState::Insert) Post();
}

void Table::Append() {
  if (!Active()) throw std::logic_error("table " + name_ + " is not open");
  Browse();
  buffer_.assign(fields_.size(), Value());
  // -1 makes Post add the row at the end.
  insertBefore_ = -1;
  state_ = TableState::Insert;
}

void Table::Insert() {
  if (!Active()) throw std::logic_error("table " + name_ + " is not open");
  Browse();
  BuildView();
  buffer_.assign(fields_.size(), Value());
  // The new row goes in front of the current one. In an empty view curRow_ is -1, and the insert
  // becomes an append.
  insertBefore_ = curRow_;
  state_ = TableState::Insert;
}

void Table::Edit() {
  if (state_ == TableState::Edit || state_ == TableState::Insert) return;
  if (!Active()) throw std::logic_error("table " + name_ + " is not open");
  BuildView();
  // With no row to edit, an insert is opened instead.
  if (curRow_ < 0) {
    Insert();
    return;
  }
  // A full working copy: the stored row does not change until Post, which lets Cancel just drop
  // the copy.
  buffer_ = Dense(rows_[static_cast<size_t>(curRow_)]);
  editRow_ = curRow_;
  state_ = TableState::Edit;
}

void Table::Post() {
  if (state_ == TableState::Insert) {
    // Numbers are drawn at this point, not in Append or Insert, so a cancelled insert uses none.
    for (size_t j = 0; j < fields_.size(); ++j)
      if (fields_[j].kind == FieldKind::AutoInc) buffer_[j] = NextAutoInc();
    size_t at = insertBefore_ >= 0 && static_cast<size_t>(insertBefore_) <= rows_.size()
                    ? static_cast<size_t>(insertBefore_)
                    : rows_.size();
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), FromDense(buffer_));
    curRow_ = static_cast<int>(at);
  } else if (state_ == TableState::Edit) {
    if (editRow_ >= 0 && static_cast<size_t>(editRow_) < rows_.size()) {
      // Replaces the whole row, including columns that Set changed by row number since Edit began.
      rows_[static_cast<size_t>(editRow_)] = FromDense(buffer_);
      curRow_ = editRow_;
    }
  } else {
    return;
  }
  buffer_.clear();
  editRow_ = insertBefore_ = -1;
  state_ = TableState::Browse;
  bof_ = eof_ = false;
  // The view must be remade because the new values may change the row's place or hide it. curRow_
  // holds the posted row, so the cursor follows it if it still passes the filter.
  Invalidate();
}

void Table::Cancel() {
  // curRow_ was left alone by Append, Insert and Edit, so the cursor is back where it was.
  if (state_ != TableState::Edit && state_ != TableState::Insert) return;
  buffer_.clear();
  editRow_ = insertBefore_ = -1;
  state_ = TableState::Browse;
}

void Table::Renumbered(int deleted) {
  // Rows after the deleted one move down by one: with row 3 deleted, a cursor on 5 goes to 4. An
  // edit of the deleted row itself is cancelled.
  if (curRow_ == deleted)
    curRow_ = -1;
  else if (curRow_ > deleted)
    --curRow_;
  if (editRow_ == deleted)
    Cancel();
  else if (editRow_ > deleted)
    --editRow_;
  // An insert aimed before the deleted row keeps its number, which now belongs to the row that
  // followed.
  if (insertBefore_ > deleted) --insertBefore_;
}

void Table::Delete() {
  // The row being inserted is not stored yet, so dropping the buffer is the whole deletion.
  if (state_ == TableState::Insert) {
    Cancel();
    return;
  }
  Cancel();
  BuildView();
  if (curRow_ < 0) return;
  // Read before the erase, while pos_ and view_ still agree.
  const bool wasLast = pos_ == static_cast<int>(view_.size()) - 1;
  const int r = curRow_;
  rows_.erase(rows_.begin() + r);
  Renumbered(r);
  Invalidate();
  // With curRow_ at -1 the position is kept, so the cursor lands on the row that followed, or on
  // the new last one.
  BuildView();
  bof_ = view_.empty();
  // Deleting the last of 3 rows puts the cursor on the second but raises eof_, so a loop that
  // deletes as it goes forward ends there.
  eof_ = view_.empty() || wasLast;
}

// ---------------------------------------------------------------- row cells

namespace {

static_assert(std::endian::native == std::endian::little, "cells are stored as the image holds them");

}  // namespace

// Encoding and decoding must both take the size of a text's length field from here, or the cell
// would be read from the wrong offset.
size_t table_detail::TextPrefix(const FieldDef& f) { return f.width <= 253 ? 1 : 2; }

void table_detail::EncodeCell(const FieldDef& f, const Value& value, std::string& out) {
  // Appending nothing is how a null is told to Put and EncodeRow, so every real value must append
  // at least one byte.
  if (value.index() == 0) return;
  const size_t want = f.kind == FieldKind::Integer || f.kind == FieldKind::AutoInc  ? 1
                      : f.kind == FieldKind::Boolean                                ? 2
                      : f.kind == FieldKind::Float || f.kind == FieldKind::DateTime ? 3
                                                                                    : 4;
  Value converted;
  const Value* v = &value;
  if (value.index() != want) {
    converted = Table::Convert(f, value);
    // A value that does not convert to the column's type is stored as null.
    if (converted.index() != want) return;
    v = &converted;
  }
  switch (want) {
    case 1:
      out.append(reinterpret_cast<const char*>(&std::get<int32_t>(*v)), 4);
      return;
    case 2:
      // The lengths are given because the literals contain zero bytes.
      out.append(std::get<bool>(*v) ? std::string_view("\1\0", 2) : std::string_view("\0\0", 2));
      return;
    case 3:
      out.append(reinterpret_cast<const char*>(&std::get<double>(*v)), 8);
      return;
    default:
      break;
  }
  const std::string& t = std::get<std::string>(*v);
  if (f.kind != FieldKind::Text) {
    // The length field is written even for an empty memo, which takes 4 bytes and so stays
    // distinct from null.
    const uint32_t n = static_cast<uint32_t>(t.size());
    out.append(reinterpret_cast<const char*>(&n), 4);
    out.append(t);
    return;
  }
  const size_t n = std::min<size_t>(t.size(), static_cast<size_t>(f.width));
  const size_t pre = TextPrefix(f);
  const uint16_t len = static_cast<uint16_t>(n == 0 ? 1 : n);  // an empty text is one zero byte
  // Copies the low bytes of the length, which come first in little-endian order. In a column of
  // width 10, "abc" becomes the byte 3 and then its three letters.
  out.append(reinterpret_cast<const char*>(&len), pre);
  if (n == 0)
    out += '\0';
  else
    out.append(t, 0, n);
}

CellView table_detail::DecodeCell(const FieldDef& f, const char* p, size_t n) {
  switch (f.kind) {
    case FieldKind::Integer:
    case FieldKind::AutoInc: {
      int32_t i;
      // Copied because cells are packed without alignment.
      std::memcpy(&i, p, 4);
      return i;
    }
    case FieldKind::Boolean:
      return (p[0] | p[1]) != 0;
    case FieldKind::Float:
    case FieldKind::DateTime: {
      double d;
      std::memcpy(&d, p, 8);
      return d;
    }
    case FieldKind::Text: {
      const size_t pre = TextPrefix(f);
      std::string_view t(p + pre, n - pre);
      // The single zero byte that stands for an empty text is turned back into one.
      if (t.size() == 1 && t[0] == '\0') return std::string_view();
      return t;
    }
    default:
      return std::string_view(p + 4, n - 4);
  }
}

namespace {

bool Held(const std::vector<char>& b, size_t j) {
  // Column 70 is bit 6 of mask word 1. An empty buffer is a row of nulls.
  return !b.empty() && ((RowWord(b.data(), j / 64) >> (j % 64)) & 1u);
}

}  // namespace

CellView Table::At(const Row& r, size_t j) const {
  if (!Held(r.b, j)) return {};
  const size_t words = Words();
  const char* b = r.b.data();
  // A row is its mask words, then a 4-byte end offset for each non-null cell, then the cells'
  // bytes. The offsets are found by the cell's rank among the non-null ones, not by its column
  // number.
  const Place at = Where(b, words, j);
  const char* ends = b + 8 * words;
  // A cell starts where the one before it ends: with ends 4 and 6, the second cell is bytes 4 to 5
  // of the data. A text returned from here points into the row and lasts only until the row
  // changes.
  const size_t start = at.k ? RowU32(ends + 4 * (at.k - 1)) : 0;
  const size_t end = RowU32(ends + 4 * at.k);
  return DecodeCell(fields_[j], ends + 4 * at.n + start, end - start);
}

void Table::Put(Row& r, size_t j, const Value& v) {
  std::string enc;
  EncodeCell(fields_[j], v, enc);  // empty: null
  const bool null = enc.empty();
  const bool held = Held(r.b, j);
  if (!held && null) return;
  const size_t words = Words();
  if (r.b.empty()) r.b.assign(8 * words, '\0');
  const Place at = Where(r.b.data(), words, j);
  const size_t endsAt = 8 * words;
  auto end = [&](size_t k) { return RowU32(r.b.data() + endsAt + 4 * k); };
  auto setEnd = [&](size_t k, uint32_t e) { std::memcpy(r.b.data() + endsAt + 4 * k, &e, 4); };
  const size_t start = at.k ? end(at.k - 1) : 0;
  const size_t oldLen = held ? end(at.k) - start : 0;
  // Counts the cells left after this change. At zero the buffer is emptied, the same form
  // EncodeRow gives a row of nulls.
  if (at.n + (held ? 0 : 1) - (null ? 1 : 0) == 0) {
    r.b.clear();
    r.b.shrink_to_fit();
    return;
  }
  const int64_t delta = static_cast<int64_t>(enc.size()) - static_cast<int64_t>(oldLen);
  // the cell's bytes first (the ends before them do not move), then its end, then the mask
  const size_t cellAt = endsAt + 4 * at.n + start;
  // Same size: neither ends nor mask change, so the bytes are overwritten in place.
  if (held && !null && delta == 0) {
    std::memcpy(r.b.data() + cellAt, enc.data(), enc.size());
    return;
  }
  r.b.erase(r.b.begin() + static_cast<std::ptrdiff_t>(cellAt),
            r.b.begin() + static_cast<std::ptrdiff_t>(cellAt + oldLen));
  r.b.insert(r.b.begin() + static_cast<std::ptrdiff_t>(cellAt), enc.begin(), enc.end());
  // The ends from this rank on move by the change in size. Setting the second of cells ending at
  // 4, 12 and 14 to null gives 4, 4 and 6; removing its entry below leaves 4 and 6. For a new
  // cell, this rank still belongs to the cell after it.
  for (size_t k = at.k; k < at.n; ++k) setEnd(k, static_cast<uint32_t>(static_cast<int64_t>(end(k)) + delta));
  // Taken after the erase and insert above, which invalidate earlier iterators.
  const auto endPos = r.b.begin() + static_cast<std::ptrdiff_t>(endsAt + 4 * at.k);
  uint64_t m = RowWord(r.b.data(), j / 64);
  if (null) {
    r.b.erase(endPos, endPos + 4);
    m &= ~(uint64_t{1} << (j % 64));
  } else if (!held) {
    const uint32_t e = static_cast<uint32_t>(start + enc.size());
    char eb[4];
    std::memcpy(eb, &e, 4);
    r.b.insert(endPos, eb, eb + 4);
    m |= uint64_t{1} << (j % 64);
  } else {
    setEnd(at.k, static_cast<uint32_t>(start + enc.size()));
  }
  std::memcpy(r.b.data() + 8 * (j / 64), &m, 8);
}

std::vector<Value> Table::Dense(const Row& r) const {
  std::vector<Value> out(fields_.size());
  if (r.b.empty()) return out;
  const size_t words = Words();
  const char* b = r.b.data();
  const size_t n = HeldCells(b, words);
  const char* ends = b + 8 * words;
  const char* data = ends + 4 * n;
  size_t k = 0, start = 0;
  for (size_t w = 0; w < words; ++w)
    for (uint64_t m = RowWord(b, w); m != 0; m &= m - 1) {
      // Set bits are taken from the lowest up, so columns come in the same order as the ends: a
      // mask of binary 101 gives columns 0 and 2. One pass decodes the row, without a search per
      // column.
      const size_t j = w * 64 + static_cast<size_t>(std::countr_zero(m));
      const size_t end = RowU32(ends + 4 * k++);
      out[j] = ToValue(DecodeCell(fields_[j], data + start, end - start));
      start = end;
    }
  return out;
}

void table_detail::EncodeRow(const std::vector<FieldDef>& defs, const std::vector<Value>& dense,
                             std::vector<char>& out) {
  out.clear();
  const size_t words = (defs.size() + 63) / 64;
  std::vector<uint64_t> masks(words);
  std::vector<uint32_t> ends;
  std::string data;
  // Columns beyond the values given stay null.
  for (size_t j = 0; j < dense.size() && j < defs.size(); ++j) {
    const size_t before = data.size();
    EncodeCell(defs[j], dense[j], data);
    // No byte added means no end and no mask bit, so nulls take no room beyond the mask.
    if (data.size() == before) continue;  // null
    ends.push_back(static_cast<uint32_t>(data.size()));
    masks[j / 64] |= uint64_t{1} << (j % 64);
  }
  if (ends.empty()) return;
  out.resize(8 * words + 4 * ends.size() + data.size());
  std::memcpy(out.data(), masks.data(), 8 * words);
  std::memcpy(out.data() + 8 * words, ends.data(), 4 * ends.size());
  std::memcpy(out.data() + 8 * words + 4 * ends.size(), data.data(), data.size());
}

Table::Row Table::FromDense(const std::vector<Value>& dense) const {
  Row r;
  EncodeRow(fields_, dense, r.b);
  return r;
}

Value& Table::Slot(int field) {
  if (state_ != TableState::Edit && state_ != TableState::Insert)
    throw std::logic_error("table " + name_ + ": a column is set outside edit or insert");
  return buffer_.at(static_cast<size_t>(field));
}

CellView Table::Cell(int field) const {
  // During an edit or insert, reads see the unposted values.
  if (state_ == TableState::Edit || state_ == TableState::Insert)
    return View(buffer_.at(static_cast<size_t>(field)));
  if (field < 0 || static_cast<size_t>(field) >= fields_.size()) throw std::out_of_range("column number");
  BuildView();
  // With no current row, columns read as null instead of failing.
  if (curRow_ < 0) return {};
  return At(rows_[static_cast<size_t>(curRow_)], static_cast<size_t>(field));
}

// ---------------------------------------------------------------- locate and fields

std::vector<Table::Key> Table::Keys(const std::vector<std::string>& fields,
                                    const std::vector<Value>& values) const {
  if (fields.size() != values.size())
    throw std::invalid_argument("table " + name_ + ": as many values as columns");
  std::vector<Key> keys;
  for (size_t i = 0; i < fields.size(); ++i) {
    // Names and literals are resolved once here, so the row loops need no further look-up or
    // parsing of them.
    int fi = FieldIndex(fields[i]);
    if (fi < 0) throw std::out_of_range("table " + name_ + ": no column " + fields[i]);
    Key k;
    k.field = fi;
    k.text = IsTextKind(fields_[static_cast<size_t>(fi)].kind);
    k.null = values[i].index() == 0;
    const CellView v = View(values[i]);
    if (k.text) {
      k.lit = ToText(v);
    } else if (auto d = ToDouble(v)) {
      // Left false for a literal that is no number; Matches then refuses every row for that key.
      k.number = true;
      k.num = *d;
    }
    keys.push_back(std::move(k));
  }
  return keys;
}

// As the filter's equality: texts byte for byte, numbers by value.
bool Table::Matches(const Row& r, const std::vector<Key>& keys) const {
  std::string scratch;
  for (const auto& k : keys) {
    const CellView cell = At(r, static_cast<size_t>(k.field));
    if (k.null) {
      const auto* s = std::get_if<std::string_view>(&cell);
      if (cell.index() != 0 && !(k.text && s && s->empty())) return false;
    } else if (k.text) {
      // A null text cell reads as "", so an empty key finds nulls too.
      if (TextOf(cell, scratch) != k.lit) return false;
    } else {
      if (cell.index() == 0 || !k.number) return false;
      const auto x = ToDouble(cell);
      if (!x || *x < k.num || *x > k.num) return false;
    }
  }
  return true;
}

bool Table::Locate(const std::vector<std::string>& fields, const std::vector<Value>& values) {
  // Comes before Browse, so an unknown column throws while the pending edit is still open.
  const std::vector<Key> keys = Keys(fields, values);
  Browse();
  BuildView();
  for (size_t p = 0; p < view_.size(); ++p) {
    if (Matches(rows_[static_cast<size_t>(view_[p])], keys)) {
      pos_ = static_cast<int>(p);
      curRow_ = view_[p];
      bof_ = eof_ = false;
      return true;
    }
  }
  // The cursor has not moved, but a pending edit was posted.
  return false;
}

bool Table::Locate(std::string_view field, const Value& value) {
  return Locate(std::vector<std::string>{std::string(field)}, std::vector<Value>{value});
}

Field Table::FieldByName(std::string_view name) {
  int fi = FieldIndex(name);
  if (fi < 0) throw std::out_of_range("table " + name_ + ": no column " + std::string(name));
  // Holds the table and a column number, not a row, so the same Field reads whichever row is
  // current when it is used.
  return Field(this, fi);
}

Field Table::Fields(int index) {
  if (index < 0 || index >= FieldCount()) throw std::out_of_range("table " + name_ + ": column number");
  return Field(this, index);
}

// ---------------------------------------------------------------- direct row access

int Table::FindRow(const std::vector<std::string>& fields, const std::vector<Value>& values) const {
  const std::vector<Key> keys = Keys(fields, values);
  // Goes through rows_ in stored order, whatever the filter and index. A pending edit is not seen.
  for (size_t r = 0; r < rows_.size(); ++r)
    if (Matches(rows_[r], keys)) return static_cast<int>(r);
  return -1;
}

int Table::FindRow(std::string_view field, const Value& value) const {
  return FindRow(std::vector<std::string>{std::string(field)}, std::vector<Value>{value});
}

Value Table::Get(int row, int field) const {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size())
    throw std::out_of_range("table " + name_ + ": row number");
  if (field < 0 || static_cast<size_t>(field) >= fields_.size()) throw std::out_of_range("column number");
  return ToValue(At(rows_[static_cast<size_t>(row)], static_cast<size_t>(field)));
}

bool Table::IsNull(int row, int field) const {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size())
    throw std::out_of_range("table " + name_ + ": row number");
  if (field < 0 || static_cast<size_t>(field) >= fields_.size()) throw std::out_of_range("column number");
  // Looks at the mask without decoding. An empty text is not null here, although filters treat the
  // two alike.
  return !Held(rows_[static_cast<size_t>(row)].b, static_cast<size_t>(field));
}

std::string_view Table::GetText(int row, int field) const {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size())
    throw std::out_of_range("table " + name_ + ": row number");
  if (field < 0 || static_cast<size_t>(field) >= fields_.size()) throw std::out_of_range("column number");
  const CellView c = At(rows_[static_cast<size_t>(row)], static_cast<size_t>(field));
  const auto* s = std::get_if<std::string_view>(&c);
  // A null or a column of another type gives an empty view. The text points into the row's bytes
  // and must be copied before that row or the list of rows changes.
  return s ? *s : std::string_view();
}

Value Table::Get(int row, std::string_view field) const {
  int fi = FieldIndex(field);
  if (fi < 0) throw std::out_of_range("table " + name_ + ": no column " + std::string(field));
  return Get(row, fi);
}

void Table::Set(int row, int field, const Value& v) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size())
    throw std::out_of_range("table " + name_ + ": row number");
  // A negative number becomes a huge size_t, so at() throws for it too.
  const FieldDef& d = fields_.at(static_cast<size_t>(field));
  if (d.kind == FieldKind::AutoInc) return;
  // Writes to the stored row at once, without Edit and Post. If that row is being edited, the
  // later Post puts the buffer's values back over it.
  Put(rows_[static_cast<size_t>(row)], static_cast<size_t>(field), Convert(d, v));
  Invalidate();
}

void Table::Set(int row, std::string_view field, const Value& v) {
  int fi = FieldIndex(field);
  if (fi < 0) throw std::out_of_range("table " + name_ + ": no column " + std::string(field));
  Set(row, fi, v);
}

int Table::AppendRow() {
  Row r;
  for (size_t j = 0; j < fields_.size(); ++j)
    if (fields_[j].kind == FieldKind::AutoInc) Put(r, j, Value(NextAutoInc()));
  // Added at the end, so existing row numbers, the cursor's included, stay valid.
  rows_.push_back(std::move(r));
  Invalidate();
  return static_cast<int>(rows_.size()) - 1;
}

int Table::AppendRow(std::vector<Value> cells) {
  // Missing values become null and surplus ones are dropped. A value given for a numbered column
  // is replaced by the next number.
  cells.resize(fields_.size());
  for (size_t j = 0; j < fields_.size(); ++j)
    if (fields_[j].kind == FieldKind::AutoInc)
      cells[j] = NextAutoInc();
    else
      ConvertInPlace(fields_[j], cells[j]);
  rows_.push_back(FromDense(cells));
  Invalidate();
  return static_cast<int>(rows_.size()) - 1;
}

void Table::DeleteRow(int row) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size())
    throw std::out_of_range("table " + name_ + ": row number");
  rows_.erase(rows_.begin() + row);
  // Keeps the cursor and a pending edit or insert on the rows they meant; without it they would
  // point one row too far.
  Renumbered(row);
  Invalidate();
}

}  // namespace talvo
