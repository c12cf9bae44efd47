// The .xls reader on arbitrary BIFF compound-file bytes: a reason or a workbook, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/excel/classeur_excel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // the signature is checked first: keep it so that the bytes reach the BIFF reader
  std::string octets("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  if (size >= 8) octets.clear();
  octets.append(reinterpret_cast<const char*>(data), size);
  talvo::excel::Limites l;
  l.zip.tailleTotaleMax = 16u << 20;
  l.cellulesMax = 1'000'000;
  talvo::excel::Classeur c;
  (void)talvo::excel::LireOctetsXls(octets, c, l);
  return 0;
}
