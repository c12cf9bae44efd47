// The refereeing window's work on the largest sheet (27 games, nine players a side, 100 referees
// listed): the opening that rebuilds the rows and the list, and a plan type applied to every game.
// The binder file is not written (no binder path).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/feuille_courante.h"
#include "core/parties.h"
#include "core/tables_classeur.h"
#include "core/tdata.h"
#include "refereeing/arbitrage_feuille.h"
#include "support/dossier_temporaire.h"
#include "support/recherche_hors_ligne.h"

namespace {

// One sheet is filled through the core writers, loaded back as the current sheet, and handed to
// PlanArbitrage. The fixture goes from sheet to teams, players, games and referees, and ends with
// ChargerFeuille, so the plans start from what the tables hold. The opening benchmark makes a new
// plan in each pass; the type benchmark opens one plan before its loop and reuses it.
constexpr int kCode = 8009;

struct FeuillePleine {
  talvo::test::DossierTemporaire dossier{"talvo-bench-arbitrage"};
  talvo::RecordingMessageService messages;
  // Takes dossier and messages, and horsLigne takes d: members are built in the order they are
  // declared and destroyed in reverse, so this order must hold.
  TDATA d{dossier.path(), messages};
  talvo::test::RechercheHorsLigne horsLigne{d};

  FeuillePleine() {
    CreerTablesClasseur(d);
    InitialiserFeuilleCourante(d);
    d.FeuilleCourante.IDFEUILLE = 1;
    d.FeuilleCourante.GENREFEUILLE = kCode;
    d.FeuilleCourante.LETTRECLUBRECEVANT = "A";
    EnregistrerFeuille(d, 1);
    for (int s = 0; s < 2; ++s) {
      EcrireEquipeCourante(d, CleEquipe(1, s), s);
      for (int j = 0; j < JoueursParEquipe(kCode); ++j) {
        typeJoueur p;
        // Side 0 gets ids 1 to 9 and side 1 gets 11 to 19; the step of 10 keeps them distinct up
        // to ten players a side.
        p.IDLICENCIE = 1 + j + 10 * s;
        p.NOM = "NOM" + std::to_string(j + 10 * s);
        p.PRENOM = "prenom";
        p.NUMEROLICENCE = std::to_string(1000 + j + 10 * s);
        EcrireJoueur(d, p, CleJoueur(1, s, j));
      }
    }
    CreerParties(d, kCode);
    AffecterJoueursParties(d);
    std::vector<typeArbitre> arbitres;
    for (int k = 0; k < 82; ++k) {
      typeArbitre a;
      a.NOM = "ARBITRE" + std::to_string(k);
      a.PRENOM = "Jean";
      a.NUMLICENCE = std::to_string(5000 + k);
      a.VERSO = k < 4 ? 1 : 0;
      a.GRADE = "AR";
      arbitres.push_back(a);
    }
    EcrireArbitresFeuille(d, 1, arbitres);
    ChargerFeuille(d, 1);
  }
};

void BM_ArbitrageOuverture(benchmark::State& state) {
  FeuillePleine f;
  for (auto _ : state) {
    talvo::PlanArbitrage p(f.d, f.horsLigne);
    p.Ouvrir();
    benchmark::DoNotOptimize(p.Lignes());
  }
}

void BM_ArbitrageTypeVerso(benchmark::State& state) {
  FeuillePleine f;
  talvo::PlanArbitrage p(f.d, f.horsLigne);
  p.Ouvrir();
  for (auto _ : state) {
    // Two changes a pass, so each call finds the other type in place; the reported time covers
    // both.
    p.ChoisirType(PLAN_ARBITRES_VERSO);
    p.ChoisirType(PLAN_PARTAGE_NOMS);
  }
}

}  // namespace

BENCHMARK(BM_ArbitrageOuverture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArbitrageTypeVerso)->Unit(benchmark::kMillisecond);
