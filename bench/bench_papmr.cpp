// The largest plan construction (12 teams, all 66 matches of ten games, 18 tables): automatic
// placement then referees; and a day of 6 matches.
#include <benchmark/benchmark.h>

#include <numeric>

#include "refereeing/papmr_construction.h"

namespace {

talvo::ConstructionPAPMR Plateau(int n, int matches, int tables) {
  talvo::ParametresPlan p;
  p.n = n;
  p.code = 3010;  // 3 players, 10 games, one open double
  p.journees = 1;
  p.journee = 1;
  p.tables = tables;
  talvo::ConstructionPAPMR c;
  c.Fixer(p);
  c.selection.resize(static_cast<size_t>(matches));
  std::iota(c.selection.begin(), c.selection.end(), 0);
  c.ConstruirePlateau();
  return c;
}

void Construire(benchmark::State& state, int n, int matches, int tables) {
  for (auto _ : state) {
    talvo::ConstructionPAPMR c = Plateau(n, matches, tables);
    c.PlacementAutomatique();
    benchmark::DoNotOptimize(c.PlacerArbitres());
    benchmark::DoNotOptimize(c.CompterPartiesNonPlacees());
  }
}

void BM_PAPMRPlusGrand(benchmark::State& state) { Construire(state, 12, 66, 18); }
void BM_PAPMRJourneeDeSixRencontres(benchmark::State& state) { Construire(state, 12, 6, 9); }

}  // namespace

BENCHMARK(BM_PAPMRPlusGrand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PAPMRJourneeDeSixRencontres)->Unit(benchmark::kMillisecond);
