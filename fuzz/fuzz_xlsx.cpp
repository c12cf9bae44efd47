// The .xlsx reader on arbitrary archive bytes: a reason or a workbook, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/excel/classeur_excel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  talvo::excel::Limites l;
  l.zip.tailleTotaleMax = 64u << 20;
  l.zip.tailleEntreeMax = 16u << 20;
  l.cellulesMax = 1'000'000;
  talvo::excel::Classeur c;
  const auto s =
      talvo::excel::LireOctetsXlsx(std::string_view(reinterpret_cast<const char*>(data), size), c, l);
  if (s.ok)
    for (const auto& f : c.feuilles) (void)f.Cellule(f.DerniereLigne(), f.DerniereColonne());
  return 0;
}
