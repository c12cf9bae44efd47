// Club base files over arbitrary bytes: a read either fails or gives a table of the licensee
// layout whose rows every look-up field reads back.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "bases/bases_clubs.h"
#include "core/tables_classeur.h"
#include "core/tdata.h"
#include "platform/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static talvo::RecordingMessageService messages;
  static TDATA d("/nonexistent", messages);
  static const bool pret = (CreerTablesClasseur(d), true);
  (void)pret;
  talvo::Table t;
  if (!LireOctetsBaseClub(d, std::string_view(reinterpret_cast<const char*>(data), size), t)) return 0;
  if (!EstTableLicencies(d, t)) std::abort();
  for (int r = 0; r < t.RowCount(); ++r)
    for (const char* champ : {"IDLICENCIE", "NUMEROLICENCE", "NOM", "NUMEROCLUB", "MAJ"})
      (void)t.Get(r, champ);
  return 0;
}
