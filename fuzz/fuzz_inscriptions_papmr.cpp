// Registration rows from arbitrary cell texts (rows split at line feeds, cells at tabs): read in
// every mode and grouped into teams without crash; every row taken belongs to exactly one team,
// whose key equals the row's without regard to case.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/texte.h"
#include "platform/excel/classeur_excel.h"
#include "refereeing/papmr_inscriptions.h"

namespace ins = talvo::inscriptions_papmr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view octets(reinterpret_cast<const char*>(data), size);
  talvo::excel::Classeur c;
  c.feuilles.emplace_back();
  talvo::excel::Feuille& f = c.feuilles.back();
  f.nom = "Feuil1";
  int ligne = 1, colonne = 1;
  std::string cellule;
  for (size_t i = 0; i <= octets.size() && ligne <= 400; ++i) {
    const char ch = i < octets.size() ? octets[i] : '\n';
    if (ch == '\t' || ch == '\n') {
      if (!cellule.empty() && colonne <= 9) f.Poser(ligne, colonne, cellule);
      cellule.clear();
      if (ch == '\n')
        ++ligne, colonne = 1;
      else
        ++colonne;
    } else {
      cellule += ch;
    }
  }
  const ins::LectureInscriptions lectures[] = {
      {1, "", 0, 0}, {0, "", 0, 0}, {2, "FEUIL1", 1, 400}, {2, "x", 2, 1}};
  for (const ins::LectureInscriptions& l : lectures) {
    std::vector<ins::LigneInscription> lignes;
    if (!ins::LireLignesInscriptions(c, l, lignes)) continue;
    const auto equipes =
        ins::GrouperInscriptions(lignes, [](const std::string& club) { return club.substr(0, 3); });
    size_t total = 0;
    for (const ins::EquipeInscrite& e : equipes) {
      total += e.lignes.size();
      if (e.lignes.empty() || e.joueurs < 0) std::abort();
      const std::string cle = Minuscules(ins::CleInscription(lignes[static_cast<size_t>(e.lignes.front())]));
      for (int r : e.lignes)
        if (Minuscules(ins::CleInscription(lignes[static_cast<size_t>(r)])) != cle) std::abort();
    }
    if (total != lignes.size()) std::abort();
  }
  return 0;
}
