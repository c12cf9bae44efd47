#include "platform/table.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/table_internal.h"

namespace talvo {

namespace table_detail {

bool IsTextKind(FieldKind k) {
  return k == FieldKind::Text || k == FieldKind::Memo || k == FieldKind::Blob || k == FieldKind::Picture;
}

bool IsNumericKind(FieldKind k) { return !IsTextKind(k); }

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

const Value kNull{};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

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
  if (s.empty() || s.size() > 64) return std::nullopt;
  char buf[65];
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
  v = std::nearbyint(v);
  if (v >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (v <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(v);
}

std::string FormatDouble(double v) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
  if (ec != std::errc()) return {};
  return std::string(buf, p);
}

std::string ToText(const Value& v) {
  switch (v.index()) {
    case 1:
      return std::to_string(std::get<int32_t>(v));
    case 2:
      return std::get<bool>(v) ? "True" : "False";
    case 3:
      return FormatDouble(std::get<double>(v));
    case 4:
      return std::get<std::string>(v);
    default:
      return {};
  }
}

std::optional<double> ToDouble(const Value& v) {
  switch (v.index()) {
    case 1:
      return std::get<int32_t>(v);
    case 2:
      return std::get<bool>(v) ? 1.0 : 0.0;
    case 3:
      return std::get<double>(v);
    case 4:
      return ParseDouble(std::get<std::string>(v));
    default:
      return std::nullopt;
  }
}

std::optional<int32_t> ToInt(const Value& v) {
  switch (v.index()) {
    case 1:
      return std::get<int32_t>(v);
    case 2:
      return std::get<bool>(v) ? 1 : 0;
    case 3:
      if (!std::isfinite(std::get<double>(v))) return std::nullopt;
      return ClampRound(std::get<double>(v));
    case 4: {
      const auto& s = std::get<std::string>(v);
      if (auto i = ParseInt(s)) return static_cast<int32_t>(std::clamp<int64_t>(*i, INT32_MIN, INT32_MAX));
      if (auto d = ParseDouble(s); d && std::isfinite(*d)) return ClampRound(*d);
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

std::optional<bool> ToBool(const Value& v) {
  switch (v.index()) {
    case 1:
      return std::get<int32_t>(v) != 0;
    case 2:
      return std::get<bool>(v);
    case 3:
      return std::get<double>(v) != 0.0;
    case 4:
      return ParseBool(std::get<std::string>(v));
    default:
      return std::nullopt;
  }
}

}  // namespace

// ---------------------------------------------------------------- comparisons

int table_detail::CompareCells(FieldKind k, const Value& a, const Value& b) {
  const bool an = a.index() == 0, bn = b.index() == 0;
  if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
  if (IsTextKind(k)) {
    if (a.index() == 4 && b.index() == 4) {
      int c = std::string_view(std::get<std::string>(a)).compare(std::get<std::string>(b));
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    int c = ToText(a).compare(ToText(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  if (a.index() == 1 && b.index() == 1) {
    int32_t x = std::get<int32_t>(a), y = std::get<int32_t>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  double x = ToDouble(a).value_or(0), y = ToDouble(b).value_or(0);
  return x < y ? -1 : (x > y ? 1 : 0);
}

bool table_detail::LikeMatch(std::string_view text, std::string_view pat) {
  // iterative match with one backtrack point for the last '%'
  size_t t = 0, p = 0, starP = std::string_view::npos, starT = 0;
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
  return p == pat.size();
}

bool table_detail::MatchTerm(const FieldDef& def, const Value& cell, const FilterTerm& t) {
  const bool text = IsTextKind(def.kind);
  if (t.value.index() == 0) {
    bool empty = cell.index() == 0 || (text && cell.index() == 4 && std::get<std::string>(cell).empty());
    if (t.op == FilterOp::Eq) return empty;
    if (t.op == FilterOp::Ne) return !empty;
    return false;
  }
  if (t.op == FilterOp::Prefix || t.op == FilterOp::Like) {
    if (cell.index() == 0 && !text) return false;
    std::string lit = ToText(t.value);
    std::string s = ToText(cell);
    if (t.op == FilterOp::Prefix) return std::string_view(s).substr(0, lit.size()) == lit;
    return LikeMatch(s, lit);
  }
  int c;
  if (text) {
    std::string_view s =
        cell.index() == 4 ? std::string_view(std::get<std::string>(cell)) : std::string_view();
    std::string other;
    if (cell.index() != 0 && cell.index() != 4) {
      other = ToText(cell);
      s = other;
    }
    std::string lit = ToText(t.value);
    int r = s.compare(lit);
    c = r < 0 ? -1 : (r > 0 ? 1 : 0);
  } else {
    if (cell.index() == 0) return t.op == FilterOp::Ne;
    auto x = ToDouble(cell);
    auto y = ToDouble(t.value);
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

Value Table::Convert(const FieldDef& def, const Value& v) {
  if (v.index() == 0) return v;
  switch (def.kind) {
    case FieldKind::Text: {
      std::string s = ToText(v);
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
      if (auto d = ToDouble(v); d && *d > -693594.0 && *d < 2958466.0) return *d;
      return {};
  }
  return {};
}

// ---------------------------------------------------------------- Field

const FieldDef& Field::Def() const { return t_->fields_.at(static_cast<size_t>(i_)); }
bool Field::IsNull() const { return std::as_const(*t_).Slot(i_).index() == 0; }
int32_t Field::AsInteger() const { return ToInt(std::as_const(*t_).Slot(i_)).value_or(0); }
std::string Field::AsString() const { return ToText(std::as_const(*t_).Slot(i_)); }
bool Field::AsBoolean() const { return ToBool(std::as_const(*t_).Slot(i_)).value_or(false); }
double Field::AsFloat() const { return ToDouble(std::as_const(*t_).Slot(i_)).value_or(0.0); }
double Field::AsDateTime() const { return AsFloat(); }
Value Field::AsValue() const { return std::as_const(*t_).Slot(i_); }
void Field::SetInteger(int32_t v) { SetValue(Value(v)); }
void Field::SetString(std::string_view v) { SetValue(Value(std::string(v))); }
void Field::SetBoolean(bool v) { SetValue(Value(v)); }
void Field::SetFloat(double v) { SetValue(Value(v)); }
void Field::SetDateTime(double v) { SetValue(Value(v)); }
void Field::Clear() { SetValue(Value()); }

void Field::SetValue(const Value& v) {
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
  fields_.push_back({std::move(name), kind, width, 0});
  if (state_ == TableState::Edit || state_ == TableState::Insert) buffer_.emplace_back();
}

void Table::AddIndex(std::string name, std::string fields, bool descending) {
  indexDefs_.push_back({std::move(name), std::move(fields), descending});
  Invalidate();
}

void Table::CreateDataSet() {
  rows_.clear();
  autoInc_ = 1;
  state_ = TableState::Browse;
  buffer_.clear();
  editRow_ = insertBefore_ = -1;
  Invalidate();
  ResetCursor();
}

int Table::FieldIndex(std::string_view name) const {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (EqualsNoCase(fields_[i].name, name)) return static_cast<int>(i);
  return -1;
}

void Table::SetIndexName(std::string_view name) {
  Browse();
  if (name.empty()) {
    indexName_.clear();
  } else {
    auto it = std::find_if(indexDefs_.begin(), indexDefs_.end(),
                           [&](const IndexDef& d) { return EqualsNoCase(d.name, name); });
    if (it == indexDefs_.end()) throw std::out_of_range("table " + name_ + ": no index " + std::string(name));
    indexName_ = it->name;
  }
  Invalidate();
}

void Table::EmptyDataSet() {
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
      if (fi < 0) none = true;
      terms.push_back({fi, &t});
    }
  }
  if (!none) {
    for (size_t r = 0; r < rows_.size(); ++r) {
      bool ok = true;
      for (const auto& t : terms) {
        if (!MatchTerm(fields_[static_cast<size_t>(t.fi)], rows_[r].At(static_cast<size_t>(t.fi)), *t.t)) {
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
        size_t sc = rest.find(';');
        std::string_view one = Trim(rest.substr(0, sc));
        rest = sc == std::string_view::npos ? std::string_view() : rest.substr(sc + 1);
        int fi = FieldIndex(one);
        if (fi >= 0) cols.push_back(fi);
      }
      const bool desc = it->descending;
      if (!cols.empty()) {
        std::stable_sort(view_.begin(), view_.end(), [&](int a, int b) {
          const Row& va = rows_[static_cast<size_t>(a)];
          const Row& vb = rows_[static_cast<size_t>(b)];
          for (int c : cols) {
            int r = CompareCells(fields_[static_cast<size_t>(c)].kind, va.At(static_cast<size_t>(c)),
                                 vb.At(static_cast<size_t>(c)));
            if (r != 0) return desc ? r > 0 : r < 0;
          }
          return false;
        });
      }
    }
  }
  viewValid_ = true;
  const int n = static_cast<int>(view_.size());
  if (curRow_ >= 0) {
    auto f = std::find(view_.begin(), view_.end(), curRow_);
    if (f != view_.end()) pos_ = static_cast<int>(f - view_.begin());
  }
  pos_ = n == 0 ? 0 : std::clamp(pos_, 0, n - 1);
  curRow_ = n == 0 ? -1 : view_[static_cast<size_t>(pos_)];
}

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
  pos_ = std::clamp(recNo - 1, 0, n - 1);
  curRow_ = view_[static_cast<size_t>(pos_)];
  bof_ = eof_ = false;
}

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
  if (f == view_.end()) return false;
  pos_ = static_cast<int>(f - view_.begin());
  curRow_ = row;
  bof_ = eof_ = false;
  return true;
}

// ---------------------------------------------------------------- edit protocol

int32_t Table::NextAutoInc() {
  int32_t v = autoInc_;
  if (autoInc_ < INT32_MAX) ++autoInc_;
  return v;
}

void Table::Browse() {
  if (state_ == TableState::Edit || state_ == TableState::Insert) Post();
}

void Table::Append() {
  if (!Active()) throw std::logic_error("table " + name_ + " is not open");
  Browse();
  buffer_.assign(fields_.size(), Value());
  insertBefore_ = -1;
  state_ = TableState::Insert;
}

void Table::Insert() {
  if (!Active()) throw std::logic_error("table " + name_ + " is not open");
  Browse();
  BuildView();
  buffer_.assign(fields_.size(), Value());
  insertBefore_ = curRow_;
  state_ = TableState::Insert;
}

void Table::Edit() {
  if (state_ == TableState::Edit || state_ == TableState::Insert) return;
  if (!Active()) throw std::logic_error("table " + name_ + " is not open");
  BuildView();
  if (curRow_ < 0) {
    Insert();
    return;
  }
  buffer_ = rows_[static_cast<size_t>(curRow_)].Dense(fields_.size());
  editRow_ = curRow_;
  state_ = TableState::Edit;
}

void Table::Post() {
  if (state_ == TableState::Insert) {
    for (size_t j = 0; j < fields_.size(); ++j)
      if (fields_[j].kind == FieldKind::AutoInc) buffer_[j] = NextAutoInc();
    size_t at = insertBefore_ >= 0 && static_cast<size_t>(insertBefore_) <= rows_.size()
                    ? static_cast<size_t>(insertBefore_)
                    : rows_.size();
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), Row::FromDense(std::move(buffer_)));
    curRow_ = static_cast<int>(at);
  } else if (state_ == TableState::Edit) {
    if (editRow_ >= 0 && static_cast<size_t>(editRow_) < rows_.size()) {
      rows_[static_cast<size_t>(editRow_)] = Row::FromDense(std::move(buffer_));
      curRow_ = editRow_;
    }
  } else {
    return;
  }
  buffer_.clear();
  editRow_ = insertBefore_ = -1;
  state_ = TableState::Browse;
  bof_ = eof_ = false;
  Invalidate();
}

void Table::Cancel() {
  if (state_ != TableState::Edit && state_ != TableState::Insert) return;
  buffer_.clear();
  editRow_ = insertBefore_ = -1;
  state_ = TableState::Browse;
}

void Table::Renumbered(int deleted) {
  if (curRow_ == deleted)
    curRow_ = -1;
  else if (curRow_ > deleted)
    --curRow_;
  if (editRow_ == deleted)
    Cancel();
  else if (editRow_ > deleted)
    --editRow_;
  if (insertBefore_ > deleted) --insertBefore_;
}

void Table::Delete() {
  if (state_ == TableState::Insert) {
    Cancel();
    return;
  }
  Cancel();
  BuildView();
  if (curRow_ < 0) return;
  const bool wasLast = pos_ == static_cast<int>(view_.size()) - 1;
  const int r = curRow_;
  rows_.erase(rows_.begin() + r);
  Renumbered(r);
  Invalidate();
  BuildView();
  bof_ = view_.empty();
  eof_ = view_.empty() || wasLast;
}

// ---------------------------------------------------------------- row cells

size_t Table::Row::Rank(size_t j) const {
  auto below = [](uint64_t w, size_t k) {
    return static_cast<size_t>(std::popcount(w & ((uint64_t{1} << k) - 1)));
  };
  if (j < 64) return below(bits, j);
  size_t n = static_cast<size_t>(std::popcount(bits));
  const size_t w = (j - 64) / 64;
  for (size_t i = 0; i < w && i < more.size(); ++i) n += static_cast<size_t>(std::popcount(more[i]));
  if (w < more.size()) n += below(more[w], j % 64);
  return n;
}

const Value& Table::Row::At(size_t j) const { return Has(j) ? cells[Rank(j)] : kNull; }

void Table::Row::Mark(size_t j) {
  if (j < 64) {
    bits |= uint64_t{1} << j;
    return;
  }
  const size_t w = (j - 64) / 64;
  if (w >= more.size()) more.resize(w + 1);
  more[w] |= uint64_t{1} << (j % 64);
}

void Table::Row::Put(size_t j, Value v) {
  const size_t k = Rank(j);
  const auto at = cells.begin() + static_cast<std::ptrdiff_t>(k);
  if (Has(j)) {
    if (v.index() != 0) {
      cells[k] = std::move(v);
      return;
    }
    cells.erase(at);
    if (j < 64)
      bits &= ~(uint64_t{1} << j);
    else
      more[(j - 64) / 64] &= ~(uint64_t{1} << (j % 64));
    return;
  }
  if (v.index() == 0) return;
  cells.insert(at, std::move(v));
  Mark(j);
}

std::vector<Value> Table::Row::Dense(size_t cols) const {
  std::vector<Value> out(cols);
  size_t k = 0;
  for (size_t j = 0; j < cols && k < cells.size(); ++j)
    if (Has(j)) out[j] = cells[k++];
  return out;
}

Table::Row Table::Row::FromDense(std::vector<Value>&& dense) {
  Row r;
  size_t n = 0;
  for (const Value& v : dense) n += v.index() != 0;
  r.cells.reserve(n);
  for (size_t j = 0; j < dense.size(); ++j) {
    if (dense[j].index() == 0) continue;
    r.cells.push_back(std::move(dense[j]));
    r.Mark(j);
  }
  return r;
}

Value& Table::Slot(int field) {
  if (state_ != TableState::Edit && state_ != TableState::Insert)
    throw std::logic_error("table " + name_ + ": a column is set outside edit or insert");
  return buffer_.at(static_cast<size_t>(field));
}

const Value& Table::Slot(int field) const {
  if (state_ == TableState::Edit || state_ == TableState::Insert)
    return buffer_.at(static_cast<size_t>(field));
  BuildView();
  if (curRow_ < 0) {
    if (field < 0 || static_cast<size_t>(field) >= fields_.size()) throw std::out_of_range("column number");
    return kNull;
  }
  if (field < 0 || static_cast<size_t>(field) >= fields_.size()) throw std::out_of_range("column number");
  return rows_[static_cast<size_t>(curRow_)].At(static_cast<size_t>(field));
}

// ---------------------------------------------------------------- locate and fields

std::vector<Table::Key> Table::Keys(const std::vector<std::string>& fields,
                                    const std::vector<Value>& values) const {
  if (fields.size() != values.size())
    throw std::invalid_argument("table " + name_ + ": as many values as columns");
  std::vector<Key> keys;
  for (size_t i = 0; i < fields.size(); ++i) {
    int fi = FieldIndex(fields[i]);
    if (fi < 0) throw std::out_of_range("table " + name_ + ": no column " + fields[i]);
    keys.push_back({fi, {fields[i], FilterOp::Eq, values[i]}});
  }
  return keys;
}

bool Table::Matches(const Row& r, const std::vector<Key>& keys) const {
  for (const auto& k : keys)
    if (!MatchTerm(fields_[static_cast<size_t>(k.field)], r.At(static_cast<size_t>(k.field)), k.term))
      return false;
  return true;
}

bool Table::Locate(const std::vector<std::string>& fields, const std::vector<Value>& values) {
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
  return false;
}

bool Table::Locate(std::string_view field, const Value& value) {
  return Locate(std::vector<std::string>{std::string(field)}, std::vector<Value>{value});
}

Field Table::FieldByName(std::string_view name) {
  int fi = FieldIndex(name);
  if (fi < 0) throw std::out_of_range("table " + name_ + ": no column " + std::string(name));
  return Field(this, fi);
}

Field Table::Fields(int index) {
  if (index < 0 || index >= FieldCount()) throw std::out_of_range("table " + name_ + ": column number");
  return Field(this, index);
}

// ---------------------------------------------------------------- direct row access

int Table::FindRow(const std::vector<std::string>& fields, const std::vector<Value>& values) const {
  const std::vector<Key> keys = Keys(fields, values);
  for (size_t r = 0; r < rows_.size(); ++r)
    if (Matches(rows_[r], keys)) return static_cast<int>(r);
  return -1;
}

int Table::FindRow(std::string_view field, const Value& value) const {
  return FindRow(std::vector<std::string>{std::string(field)}, std::vector<Value>{value});
}

const Value& Table::Get(int row, int field) const {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size())
    throw std::out_of_range("table " + name_ + ": row number");
  if (field < 0 || static_cast<size_t>(field) >= fields_.size()) throw std::out_of_range("column number");
  return rows_[static_cast<size_t>(row)].At(static_cast<size_t>(field));
}

Value Table::Get(int row, std::string_view field) const {
  int fi = FieldIndex(field);
  if (fi < 0) throw std::out_of_range("table " + name_ + ": no column " + std::string(field));
  return Get(row, fi);
}

void Table::Set(int row, int field, const Value& v) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size())
    throw std::out_of_range("table " + name_ + ": row number");
  const FieldDef& d = fields_.at(static_cast<size_t>(field));
  if (d.kind == FieldKind::AutoInc) return;
  rows_[static_cast<size_t>(row)].Put(static_cast<size_t>(field), Convert(d, v));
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
    if (fields_[j].kind == FieldKind::AutoInc) r.Put(j, NextAutoInc());
  rows_.push_back(std::move(r));
  Invalidate();
  return static_cast<int>(rows_.size()) - 1;
}

void Table::DeleteRow(int row) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size())
    throw std::out_of_range("table " + name_ + ": row number");
  rows_.erase(rows_.begin() + row);
  Renumbered(row);
  Invalidate();
}

}  // namespace talvo
