// The lock check list of every sheet of a full binder: 50 sheets of 14 games, each with both
// line-ups, every score, front signatures and four umpires on the back; each sheet made current
// first, as the lock of several sheets does.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "classeur_bench.h"
#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/feuille_courante.h"
#include "core/parties.h"
#include "core/tables_classeur.h"
#include "core/tdata.h"
#include "entry/blocage_feuille.h"
#include "support/dossier_temporaire.h"

namespace {

struct ClasseurPlein {
  talvo::test::DossierTemporaire dossier{"talvo-bench-blocage"};
  talvo::RecordingMessageService messages;
  TDATA d{dossier.path(), messages};

  ClasseurPlein() {
    CreerTablesClasseur(d);
    for (int F = 1; F <= 50; ++F) Feuille(F);
  }
  void Feuille(int F) {
    talvo::bench::FeuilleBench o;
    o.entete = [](typeFeuille& f) {
      f.NOMJA = "ARBITRE";
      f.DATERENCONTRE = "18/12/2026";
    };
    o.sets = {"5", "5", "5"};
    talvo::bench::AjouterFeuilleBench(d, F, o);
    for (int code = 1; code <= 3; ++code) {
      const int r = d.CDSsignatures.AppendRow();
      d.CDSsignatures.Set(r, "IDfeuille", talvo::Value(int32_t{F}));
      d.CDSsignatures.Set(r, "CODE", talvo::Value(int32_t{code}));
    }
    for (int k = 0; k < 4; ++k) {
      const int r = d.CDSarbitres.AppendRow();
      d.CDSarbitres.Set(r, "IDARBITRE", talvo::Value(int32_t{CleArbitre(F, k)}));
      d.CDSarbitres.Set(r, "VERSO", talvo::Value(int32_t{1}));
    }
  }
};

void BM_ControleBlocageClasseur50(benchmark::State& state) {
  static ClasseurPlein c;
  for (auto _ : state) {
    for (int F = 1; F <= 50; ++F) {
      ChargerFeuille(c.d, F);
      benchmark::DoNotOptimize(talvo::ControlerBlocageFeuille(c.d));
    }
  }
  // items: sheets checked
  state.SetItemsProcessed(int64_t(state.iterations()) * 50);
}
BENCHMARK(BM_ControleBlocageClasseur50)->Unit(benchmark::kMillisecond);

}  // namespace
