#pragma once
// A binder of match sheets with the display configuration tables, for the public screens' tests.
#include "core/tables_configuration.h"
#include "displays/configuration_ecrans.h"
#include "support/feuille_builder.h"

namespace talvo::test {

struct ClasseurEcrans : Classeur {
  ClasseurEcrans() {
    CreerTablesConfiguration(d);
    d.CheminClasseur = racine.path() / "TALVOclasseur" / "Mon classeur.zvq";
  }
  // n sheets of code 4014 (tab places 1..n), both line-ups named when complet.
  void Feuilles(int n, bool complet = true) {
    for (int F = 1; F <= n; ++F) {
      FeuilleBuilder b(d);
      b.Feuille(F, 4014);
      if (complet) b.Joueurs(0).Joueurs(1).Doubles(0, "AB").Doubles(1, "WX").Affecter();
    }
  }
  // A configuration of monitor n listing the sheets at the places given, with their choices.
  int Configurer(int n, ConfigEcran cfg, const std::vector<std::pair<int, int>>& placesChoix,
                 const std::vector<Diapo>& diapos = {}) {
    std::vector<FeuilleListee> v;
    for (auto [place, choix] : placesChoix) {
      FeuilleListee f;
      f.place = place;
      f.choix = choix;
      f.nbParties = 14;
      f.nbSets = 3;
      f.couleur = 0x112233 * place;
      v.push_back(f);
    }
    return EcrireConfiguration(d, NomCourtClasseur(d), n, cfg, v, diapos);
  }
};

}  // namespace talvo::test
