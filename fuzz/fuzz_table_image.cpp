// Loads arbitrary bytes as a table image; a loaded image must save and load back to the same
// bytes. Inputs starting with "F:" are filter texts instead, set on a small fixed table.
#include <cstdint>
#include <cstdlib>
#include <string_view>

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
  return 0;
}
