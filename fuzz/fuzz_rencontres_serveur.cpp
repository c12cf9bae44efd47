// The readers of the server's match lists over arbitrary bytes: a club's matches, the clubs
// answer, the links' rows, the divisions, pools and a pool's matches (also as a multi-match day
// reads them: tours, team numbering, link rows) never fail badly, and what they keep holds no more
// bytes than the text read.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "server/classeurs/liaison.h"
#include "server/classeurs/liaison_plan_poule.h"
#include "server/classeurs/plan_poule.h"
#include "server/classeurs/poules.h"
#include "server/classeurs/rencontres_club.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view texte(reinterpret_cast<const char*>(data), size);
  std::vector<talvo::typeRencontreXML> liste;
  talvo::AjouterRencontres(liste, texte, "08750001", true);
  for (const auto& m : liste)
    if (m.idrencontre.size() > size || m.libelleR.size() > size) std::abort();
  (void)talvo::LireReponseClubs(texte);
  talvo::ModeleLiaisons l;
  l.AjouterRencontres(texte, "08750001");
  l.Lier(0, 1, "x");
  (void)talvo::LireDivisionsPoule(texte, "E");
  std::vector<talvo::ItemPoule> poules;
  talvo::AjouterPoules(poules, texte, {"E", "D", "1"}, "2");
  for (const auto& p : poules) {
    (void)talvo::IdPouleDeLien(p.lien);
    (void)talvo::IdDivisionDeLien(p.lien);
  }
  std::vector<talvo::RencontrePoule> rencontres;
  talvo::AjouterRencontresPoule(rencontres, texte, {"lien=1&D1=2", "D / P", "3", "E", "4"}, "00/01/01",
                                "99/12/31", [&](const std::string&) { return std::string(texte); });
  for (const auto& r : rencontres)
    if (r.date.size() > size) std::abort();
  const talvo::RecensementPlanPoule recensement = talvo::LireRencontresPlanPoule(texte);
  if (recensement.equipes.size() > size) std::abort();
  for (int tag = 3; tag <= 5; ++tag) {
    const std::vector<int> places = talvo::NumeroterEquipesPlanPoule(recensement, tag);
    if (places.size() > recensement.equipes.size() + 1) std::abort();
    for (int e : places)
      if (e != 0 && !std::binary_search(recensement.equipes.begin(), recensement.equipes.end(), e))
        std::abort();
  }
  for (const auto& m : talvo::LireRencontresLiaisonPoule(texte, {"D / P", 1, 2}))
    if (m.libelleR.size() > size || m.idrencontre.empty()) std::abort();
  (void)talvo::LireLienRencontrePoule(std::string(texte));
  return 0;
}
