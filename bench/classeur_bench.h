#pragma once
// Binders of the benchmarks, built through the project's own code: sheets of code 4014 with
// their teams, player lines, games and scores.
#include <array>
#include <functional>
#include <string>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/feuille_courante.h"
#include "core/parties.h"
#include "core/tdata.h"

namespace talvo::bench {

struct FeuilleBench {
  bool joueurs = true;                             // every player line of both teams
  std::array<const char*, 3> sets{"5", "7", "9"};  // of every game, won by A
  std::function<void(typeFeuille&)> entete;        // header fields beyond id, code and tab place
};

// Sheet F stored and left current: header, teams "CLUB" A and X, player lines "NOM<j>", the
// games of the code with their players and every game played.
inline void AjouterFeuilleBench(TDATA& d, int F, const FeuilleBench& o = {}) {
  constexpr int code = 4014;
  InitialiserFeuilleCourante(d);
  typeFeuille& f = d.FeuilleCourante;
  f.IDFEUILLE = F;
  f.GENREFEUILLE = code;
  f.ONGLET = "Feuille " + std::to_string(F);
  f.PLACEonglet = F;
  if (o.entete) o.entete(f);
  EnregistrerFeuille(d, F);
  if (o.joueurs)
    for (int s = 0; s < 2; ++s) {
      typeEquipe e;
      e.LETTRE = s == 0 ? "A" : "X";
      e.NOMCLUB = "CLUB";
      d.EquipesCourantes[static_cast<size_t>(s)] = e;
      EcrireEquipeCourante(d, CleEquipe(F, s), s);
      for (int j = 0; j < JoueursParEquipe(code); ++j) {
        typeJoueur p;
        p.IDLICENCIE = 1 + j;
        p.NOM = "NOM" + std::to_string(j);
        p.MENSUELS = std::to_string(500 + j);
        EcrireJoueur(d, p, CleJoueur(F, s, j));
      }
    }
  CreerParties(d, code);
  if (o.joueurs) AffecterJoueursParties(d);
  for (int n = 1; n <= NombreParties(code); ++n) {
    typeScore sc;
    sc.SCORE0 = o.sets[0];
    sc.SCORE1 = o.sets[1];
    sc.SCORE2 = o.sets[2];
    sc.POINTSA = 1;
    sc.POINTSX = 0;
    sc.PARTIEJOUEE = PARTIE_JOUEE;
    EcrireScore(d, sc, ClePartie(F, n));
  }
}

}  // namespace talvo::bench
