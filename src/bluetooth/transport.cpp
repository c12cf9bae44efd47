/*
 * Converts device addresses to hexadecimal text and back.
 */
#include "bluetooth/transport.h"

#include <cstdio>

namespace talvo::bt {

std::string TexteAdresse(Adresse a) {
  char b[24];
  std::snprintf(b, sizeof b, "%012llX", static_cast<unsigned long long>(a & 0xFFFFFFFFFFFFULL));
  return b;
}

std::optional<Adresse> AdresseDeTexte(std::string_view texte) {
  // Twelve digits make 48 bits, so the shifts below cannot overflow 64; "1F" gives 1 * 16 + 15 =
  // 31.
  if (texte.empty() || texte.size() > 12) return std::nullopt;
  Adresse a = 0;
  for (const char c : texte) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    if (v < 0) return std::nullopt;
    a = a << 4 | static_cast<Adresse>(v);
  }
  return a;
}

}  // namespace talvo::bt
