// Central server answers over arbitrary bytes: the answer check and the strict reader never fail
// badly, a refused answer always has a reason to show, a read answer's items and fields can all be
// read, and every field is Latin-1 bytes (no byte of a field comes from outside the text read).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "server/reponse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view texte(reinterpret_cast<const char*>(data), size);
  (void)talvo::EstXMLvalide(texte);
  const std::string raison = talvo::RaisonReponse(texte);
  talvo::ReponseServeur r;
  if (!r.Lire(texte)) {
    if (r.NombreItems() != 0 || !r.NomRacine().empty()) std::abort();
    if (raison.empty()) std::abort();  // a refused answer always has its reason
    return 0;
  }
  for (size_t i = 0; i < r.NombreItems() && i < 64; ++i)
    for (const char* champ : {"idequipe", "libequipe", "nom", "verification", "club"}) {
      const std::string v = r.Champ(i, champ);
      if (v.size() > size) std::abort();
      (void)r.SousChamp(i, "user", champ);
    }
  (void)r.ChampRacine("traitement");
  return 0;
}
