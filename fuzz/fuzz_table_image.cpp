// Loads arbitrary bytes as a table image; a loaded image must save and load back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  talvo::Table t("fuzz");
  t.AddField("NOM", talvo::FieldKind::Text, 64);
  t.CreateDataSet();
  const std::string_view image(reinterpret_cast<const char*>(data), size);
  if (!t.LoadFromImage(image)) {
    if (t.RowCount() != 0) std::abort();
    return 0;
  }
  // walk the rows through the cursor and the field accessors
  for (t.First(); !t.Eof(); t.Next())
    for (int f = 0; f < t.FieldCount(); ++f) (void)t.Fields(f).AsString();
  const std::string once = t.SaveToImage();
  talvo::Table u("again");
  if (!u.LoadFromImage(once)) std::abort();
  if (u.RowCount() != t.RowCount() || u.FieldCount() != t.FieldCount()) std::abort();
  if (u.SaveToImage() != once) std::abort();
  return 0;
}
