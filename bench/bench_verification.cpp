// The table viewer of the administration menu on the example binder of 50 sheets. Opening it and switching
// through its 19 tabs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabBar>
#include <cstdlib>
#include <filesystem>

#include "../examples/classeur_exemple.h"
#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"
#include "entry/ui/TFadministration.h"
#include "support/dossier_temporaire.h"

namespace {

// Holds the 50-sheet binder that both benchmarks read. dossier and messages come before d because
// d is constructed from them.
struct ClasseurVerification {
  talvo::test::DossierTemporaire dossier{"talvo-bench-verification"};
  talvo::RecordingMessageService messages;
  TDATA d{dossier.path(), messages};

  ClasseurVerification() {
    CreerTablesClasseur(d);
    CreerTablesConfiguration(d);
    talvo::exemple::ConstruireClasseurExemple(d, 50);
    d.CheminClasseur = dossier.path() / "verification.zvq";
  }
};

// Built on first use and then shared, so filling the binder is never timed.
ClasseurVerification& Classeur() {
  static ClasseurVerification c;
  return c;
}

// The viewer lives for one iteration, so its construction and destruction count along with
// FormShow.
void BM_VerificationOuverture(benchmark::State& state) {
  ClasseurVerification& c = Classeur();
  for (auto _ : state) {
    TFverification v(c.d);
    v.Tag = 1;
    v.FormShow();
    benchmark::DoNotOptimize(v.Modele().rowCount());
  }
}
BENCHMARK(BM_VerificationOuverture)->Unit(benchmark::kMillisecond);

void BM_VerificationOnglets(benchmark::State& state) {
  ClasseurVerification& c = Classeur();
  TFverification v(c.d);
  v.Tag = 1;
  v.FormShow();
  v.resize(1200, 800);
  int onglet = 0;
  for (auto _ : state) {
    // Steps through the tabs and wraps: with 19 tabs, 1 to 18, then 0. The index differs from the
    // previous one each time, which matters because Qt signals no change when the current tab is
    // set again.
    onglet = (onglet + 1) % v.TC->count();
    v.TC->setCurrentIndex(onglet);
    // Runs the pending events inside the iteration, so work the tab change has queued is measured
    // with it.
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(v.Modele().rowCount());
  }
  // items: tab changes
  state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_VerificationOnglets)->Unit(benchmark::kMillisecond);

}  // namespace
