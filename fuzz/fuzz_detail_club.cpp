// The club detail answer of the central server over arbitrary bytes: a read either gives nothing or
// a correspondent whose texts are no longer than the answer.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "editions/detail_club.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view texte(reinterpret_cast<const char*>(data), size);
  const auto c = talvo::editions::LireDetailClub(texte);
  if (!c) return 0;
  if (size > talvo::editions::kTailleMaxDetailClub) std::abort();
  if (c->nom.size() + c->prenom.size() + c->mail.size() > 3 * size) std::abort();
  return 0;
}
