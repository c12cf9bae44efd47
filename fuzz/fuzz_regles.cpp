// Composition-rule files over arbitrary bytes: a read either fails, leaving the rule layout with
// no row, or gives rows of exactly the rule layout, every cell readable.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/tables_classeur.h"
#include "core/tdata.h"
#include "entry/fichier_regles.h"
#include "platform/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static talvo::RecordingMessageService messages;
  static TDATA d("/nonexistent", messages);
  static const bool pret = (CreerTablesClasseur(d), true);
  (void)pret;
  talvo::Table lu;
  const bool ok = static_cast<bool>(talvo::LireImageRegles(
      std::string_view(reinterpret_cast<const char*>(data), size), d.CDSregleCompo, lu));
  if (lu.FieldCount() != d.CDSregleCompo.FieldCount()) std::abort();
  if (!ok && lu.RowCount() != 0) std::abort();
  for (int r = 0; r < lu.RowCount(); ++r)
    for (int c = 0; c < lu.FieldCount(); ++c) (void)talvo::TexteDe(lu.Get(r, c));
  return 0;
}
