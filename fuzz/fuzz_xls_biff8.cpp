// The BIFF8 record reader on arbitrary workbook-stream bytes, in this process (the .xls reader
// runs it in a child, where a fault would only be a reason): a reason or a workbook, never a read
// outside the bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/excel/lecteur_biff8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  talvo::excel::Limites l;
  l.cellulesMax = 1'000'000;
  l.feuillesMax = 64;
  talvo::excel::Classeur c;
  talvo::excel::VersionBiff v;
  (void)talvo::excel::LireFluxBiff8(std::string_view(reinterpret_cast<const char*>(data), size), c, l, v);
  return 0;
}
