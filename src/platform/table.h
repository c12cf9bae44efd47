#pragma once
// In-memory table: typed nullable columns, rows, a cursor with the edit protocol, locate,
// indexes over column lists, a structured filter, auto-increment, and the binary table image.
// Text values are code page 1252 bytes; a text longer than its column's width is cut to it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/status.h"

namespace talvo {

enum class FieldKind { Text, Integer, AutoInc, Boolean, Float, DateTime, Memo, Blob, Picture };

// Null, integer (Integer, AutoInc), boolean, double (Float, DateTime), bytes (Text, Memo, Blob, Picture).
using Value = std::variant<std::monostate, int32_t, bool, double, std::string>;

// A value of any kind read as a column reads its cell (Field::AsInteger, Field::AsString); defined
// for every value. Integer: null 0, a boolean 1 or 0, a number rounded to the nearest and held to
// the 32-bit range (NaN 0), a text by the number it holds once trimmed, held the same way (0 when
// it holds none). Text: null "", numbers in decimal, a boolean "True" or "False".
int32_t EntierDe(const Value& v);
std::string TexteDe(const Value& v);

struct FieldDef {
  std::string name;  // 1 to 31 characters
  FieldKind kind = FieldKind::Integer;
  int width = 0;       // text only
  uint16_t flags = 0;  // image column flags (2: read-only, set on a loaded auto-increment column)
};

struct IndexDef {
  std::string name;
  std::string fields;  // "NOM;PRENOM"
  bool descending = false;
};

enum class FilterOp { Eq, Ne, Lt, Le, Gt, Ge, Prefix, Like };  // Like: % any run, _ one character
struct FilterTerm {
  std::string field;
  FilterOp op = FilterOp::Eq;
  Value value;  // compared by the column's kind; Prefix compares text starts; null: the empty cells
};
using Filter = std::vector<FilterTerm>;  // AND of the terms; empty: every row

enum class TableState { Inactive, Browse, Edit, Insert };

namespace table_detail {
// A cell as stored: a view of its bytes for the text kinds, valid until the table changes.
using CellView = std::variant<std::monostate, int32_t, bool, double, std::string_view>;
}  // namespace table_detail

class Table;

// A read/write view of one column of a table's current row (or its edit buffer). Setting a value
// outside Edit or Insert is a logic error (std::logic_error); an auto-increment column ignores it.
// A value the column cannot hold (text that is no number, a date outside years 1-9999) is null.
class Field {
 public:
  Field(Table* t, int index) : t_(t), i_(index) {}
  int Index() const { return i_; }
  const FieldDef& Def() const;
  bool IsNull() const;
  int32_t AsInteger() const;     // null: 0; text: its number or 0
  std::string AsString() const;  // null: ""; numbers in decimal
  bool AsBoolean() const;        // null: false
  double AsFloat() const;        // null: 0
  double AsDateTime() const;     // null: 0
  Value AsValue() const;
  void SetInteger(int32_t v);
  void SetString(std::string_view v);  // converted to the column's kind; text cut to width
  void SetBoolean(bool v);
  void SetFloat(double v);
  void SetDateTime(double v);
  void SetValue(const Value& v);
  void Clear();  // null

 private:
  Table* t_;
  int i_;
};

class Table {
 public:
  explicit Table(std::string name = {});
  const std::string& Name() const { return name_; }

  // ---- structure
  void AddField(std::string name, FieldKind kind, int width = 0);  // name cut to 31; text needs a width
  void AddIndex(std::string name, std::string fields, bool descending = false);
  void CreateDataSet();  // empty, open, with the definitions above
  bool Active() const { return state_ != TableState::Inactive; }
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  const std::vector<FieldDef>& Fields() const { return fields_; }
  const std::vector<IndexDef>& IndexDefs() const { return indexDefs_; }
  int FieldIndex(std::string_view name) const;  // -1 when absent (case-insensitive)
  int FieldWidth(std::string_view name) const;  // characters a text column keeps; 0 for another or none
  void SetIndexName(std::string_view name);     // "" : insertion order; unknown: std::out_of_range
  const std::string& IndexName() const { return indexName_; }
  void EmptyDataSet();  // no row; structure, indexes, filter kept
  int32_t AutoIncValue() const { return autoInc_; }

  // ---- filter (applies to the cursor and RecordCount, never to the *Row functions)
  void SetFilter(Filter f);
  Status SetFilterText(std::string_view text);  // "IDFEUILLE = 3 and NOM = 'D''Arc'"; never evaluated as code
  const Filter& GetFilter() const { return filter_; }
  void SetFiltered(bool on);
  bool Filtered() const { return filtered_; }

  // ---- cursor over the visible rows, in index order
  int RecordCount() const;
  bool IsEmpty() const { return RecordCount() == 0; }
  void First();
  void Next();
  void Prior();
  void Last();
  bool Eof() const;
  bool Bof() const;
  int RecNo() const;  // 1-based, 0 when empty
  void SetRecNo(int recNo);
  TableState State() const { return state_; }
  // Bookmarks: the row number (as the *Row functions count) under the cursor, -1 when none;
  // GotoRow puts the cursor back on a row that is visible.
  int CurrentRow() const;
  bool GotoRow(int row);

  // ---- edit protocol (moving, locating, filtering or choosing an index posts a pending edit)
  void Append();  // new row at the end (in an index, where it sorts)
  void Insert();  // new row before the current one
  void Edit();    // on an empty table: Insert
  void Post();    // keeps the cursor on the posted row
  void Cancel();
  void Delete();  // the current row; cursor on the next one

  // Locate the first visible row whose columns equal the values; moves the cursor when found.
  bool Locate(const std::vector<std::string>& fields, const std::vector<Value>& values);
  bool Locate(std::string_view field, const Value& value);

  Field FieldByName(std::string_view name);  // missing column: a logic error (std::out_of_range)
  Field Fields(int index);

  // ---- direct row access, whatever the filter or cursor (record accessors, tools)
  // Rows are numbered 0..RowCount()-1 in insertion order; deleting renumbers the ones after.
  int RowCount() const { return static_cast<int>(rows_.size()); }
  int FindRow(const std::vector<std::string>& fields, const std::vector<Value>& values) const;  // -1
  int FindRow(std::string_view field, const Value& value) const;
  Value Get(int row, int field) const;
  Value Get(int row, std::string_view field) const;
  bool IsNull(int row, int field) const;
  // The bytes of a text, memo, blob or picture cell ("" when null or of another kind), without a
  // copy: valid until the table changes.
  std::string_view GetText(int row, int field) const;
  void Set(int row, int field, const Value& v);  // converted, cut to width; AutoInc untouched
  void Set(int row, std::string_view field, const Value& v);
  int AppendRow();  // empty row (auto-increment numbered); returns its number
  // A row of these values, one a column from the first (converted, cut to width; the ones left
  // out are null); auto-increment columns are numbered. Returns its number.
  int AppendRow(std::vector<Value> cells);
  void DeleteRow(int row);

  // ---- the binary table image
  std::string SaveToImage() const;
  // Replaces columns, rows and counter by the image's; indexes and filter settings are kept.
  // On failure the table keeps its columns, has no rows, and the reason says why.
  Status LoadFromImage(std::string_view image);
  Status SaveToFile(const std::filesystem::path& path) const;  // atomic
  Status LoadFromFile(const std::filesystem::path& path);

  // value conversion used by Field and Set
  static Value Convert(const FieldDef& def, const Value& v);
  static void ConvertInPlace(const FieldDef& def, Value& v);  // no copy when v is of the column's kind

 private:
  friend class Field;
  // A row keeps its cells in one block of bytes, empty when every cell is null. Otherwise: one
  // 64-bit mask a 64 columns of the cells that hold a value, the end (4 bytes, counted from the
  // start of the cells) of each held cell, then the held cells as the image writes them, but
  // date-times in days.
  struct Row {
    std::vector<char> b;
  };
  size_t Words() const { return (fields_.size() + 63) / 64; }
  table_detail::CellView At(const Row& r, size_t j) const;
  void Put(Row& r, size_t j, const Value& converted);
  std::vector<Value> Dense(const Row& r) const;
  Row FromDense(const std::vector<Value>& dense) const;
  Value& Slot(int field);                        // edit buffer
  table_detail::CellView Cell(int field) const;  // current row or edit buffer
  void Invalidate() { viewValid_ = false; }
  void BuildView() const;
  // a column compared for equality, its value made ready for the column's kind
  struct Key {
    int field;
    bool text = false;  // compared as text
    bool null = false;  // the value is null: the empty cells match
    bool number = false;
    double num = 0;
    std::string lit;
  };
  std::vector<Key> Keys(const std::vector<std::string>& fields, const std::vector<Value>& values) const;
  bool Matches(const Row& r, const std::vector<Key>& keys) const;
  void Step(int dir);
  void Browse();                 // posts a pending edit or insertion
  void Renumbered(int deleted);  // row numbers after a deleted row move down
  int32_t NextAutoInc();
  void ResetCursor();

  std::string name_;
  std::vector<FieldDef> fields_;
  std::vector<IndexDef> indexDefs_;
  std::string indexName_;
  Filter filter_;
  bool filtered_ = false;
  std::vector<Row> rows_;
  int32_t autoInc_ = 1;
  TableState state_ = TableState::Inactive;

  // visible rows in index order (built on demand); the cursor follows its row across rebuilds
  mutable std::vector<int> view_;
  mutable bool viewValid_ = false;
  mutable int pos_ = 0;      // position in view_
  mutable int curRow_ = -1;  // row number under the cursor, -1 none
  bool bof_ = true, eof_ = true;
  std::vector<Value> buffer_;  // edit/insert buffer, one cell a column
  int editRow_ = -1;
  int insertBefore_ = -1;  // row number the insertion goes before, -1 at the end
};

}  // namespace talvo
