#pragma once
// A sheet code of the catalogue with that number of games (0 when there is none).
#include "core/catalogue.h"

namespace talvo::test {

inline int CodeDeParties(int n) {
  for (int code = 1; code < 10000; ++code)
    if (NombreParties(code) == n && !OrdrePartiesCode(code).empty()) return code;
  return 0;
}

}  // namespace talvo::test
