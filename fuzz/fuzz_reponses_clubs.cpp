// The server's club and team answers over arbitrary bytes: both readers either refuse the text with
// no result, or give results whose ids are those the division link names.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mainwindow/reponses_clubs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view texte(reinterpret_cast<const char*>(data), size);
  std::vector<talvo::ClubTrouve> clubs;
  if (!talvo::LireReponseClubs(texte, clubs) && !clubs.empty()) std::abort();
  std::vector<talvo::EquipeTrouvee> equipes;
  if (!talvo::LireReponseEquipes(texte, equipes) && !equipes.empty()) std::abort();
  for (const talvo::EquipeTrouvee& e : equipes) {
    // without "D1" in the link, neither the division nor the pool has an id
    if (e.lienDivision.find("D1") == std::string::npos && (e.idDivision != -1 || e.idPoule != -1))
      std::abort();
    if (e.lienDivision.find("organisme_pere=") == std::string::npos && e.idOrganisme != 0) std::abort();
  }
  return 0;
}
