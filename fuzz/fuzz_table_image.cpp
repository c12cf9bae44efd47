// Loads arbitrary bytes as a table image; a loaded image must save and load back to the same
// bytes. Inputs starting with "F:" are filter texts instead, set on a small fixed table.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/table.h"

namespace {

void Filter(std::string_view text) {
  talvo::Table t("filtre");
  t.AddField("ID", talvo::FieldKind::Integer);
  t.AddField("NOM", talvo::FieldKind::Text, 20);
  t.AddField("SEL", talvo::FieldKind::Boolean);
  t.AddField("NOTE", talvo::FieldKind::Memo);
  t.CreateDataSet();
  const char* names[] = {"DUPONT", "D'ARC", "", "dupuis"};
  for (int i = 0; i < 4; ++i) {
    const int r = t.AppendRow();
    t.Set(r, 0, int32_t{i});
    if (i != 2) t.Set(r, 1, std::string(names[i]));
    t.Set(r, 2, i % 2 == 0);
  }
  t.SetFiltered(true);
  if (!t.SetFilterText(text)) {
    if (t.RecordCount() != 4) std::abort();  // a refused text changes nothing
    return;
  }
  int seen = 0;
  for (t.First(); !t.Eof(); t.Next()) ++seen;
  if (seen != t.RecordCount() || t.RowCount() != 4) std::abort();
}

// Equal values, a NaN being the same as itself.
bool Same(const talvo::Value& a, const talvo::Value& b) {
  const auto* x = std::get_if<double>(&a);
  const auto* y = std::get_if<double>(&b);
  if (x && y && std::isnan(*x) && std::isnan(*y)) return true;
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.substr(0, 2) == "F:") {
    Filter(input.substr(2));
    return 0;
  }
  talvo::Table t("fuzz");
  t.AddField("NOM", talvo::FieldKind::Text, 64);
  t.CreateDataSet();
  if (!t.LoadFromImage(input)) {
    if (t.RowCount() != 0) std::abort();
    return 0;
  }
  // walk the rows through the cursor and the field accessors, in the order of the first column
  t.AddIndex("idx", t.FieldCount() > 0 ? t.Fields()[0].name : "");
  t.SetIndexName("idx");
  for (t.First(); !t.Eof(); t.Next())
    for (int f = 0; f < t.FieldCount(); ++f) (void)t.Fields(f).AsString();
  const std::string once = t.SaveToImage();
  talvo::Table u("again");
  if (!u.LoadFromImage(once)) std::abort();
  if (u.RowCount() != t.RowCount() || u.FieldCount() != t.FieldCount()) std::abort();
  if (u.SaveToImage() != once) std::abort();
  // every cell cleared and put back, in reverse order, leaves the same image
  for (int r = 0; r < u.RowCount() && r < 8; ++r) {
    std::vector<talvo::Value> row;
    for (int f = 0; f < u.FieldCount(); ++f) row.push_back(u.Get(r, f));
    for (int f = u.FieldCount() - 1; f >= 0; --f) {
      if (u.Fields()[static_cast<size_t>(f)].kind == talvo::FieldKind::AutoInc) continue;
      u.Set(r, f, talvo::Value());
      if (!u.IsNull(r, f)) std::abort();
    }
    for (int f = u.FieldCount() - 1; f >= 0; --f) u.Set(r, f, row[static_cast<size_t>(f)]);
    for (int f = 0; f < u.FieldCount(); ++f)
      if (!Same(u.Get(r, f), row[static_cast<size_t>(f)])) std::abort();
  }
  if (u.SaveToImage() != once) std::abort();
  return 0;
}
