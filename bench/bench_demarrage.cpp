// Start-up of the main window up to ready, with a 50-sheet binder on the command line, without
// network and without the closing wait.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "../examples/classeur_exemple.h"
#include "core/classeur.h"
#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "mainwindow/ui/TFprincipale.h"
#include "platform/messages.h"
#include "support/dossier_temporaire.h"

namespace fs = std::filesystem;

namespace {

void BM_DemarrageClasseur50Feuilles(benchmark::State& state) {
  const talvo::test::DossierTemporaire dossier("talvo-bench-demarrage");
  const fs::path& racine = dossier.path();
  fs::create_directories(racine / "TALVOclasseur");
  const fs::path chemin = racine / "TALVOclasseur" / "bench.zvq";
  {
    talvo::RecordingMessageService m;
    TDATA d(racine, m);
    CreerTablesClasseur(d);
    CreerTablesConfiguration(d);
    talvo::exemple::ConstruireClasseurExemple(d, 50);
    d.CheminClasseur = chemin.string();
    if (!EnregistrerClasseur(d, 3)) state.SkipWithError("binder not written");
  }
  for (auto _ : state) {
    talvo::RecordingMessageService m;
    TDATA d(racine, m);
    TFprincipale w(d, "1.0.0", nullptr, QString::fromStdString(chemin.string()));
    w.DefinirAttenteDemarrage(0);
    w.show();
    w.timer2Timer();  // the start-up timer's work, without its 50 ms delay
    if (!w.DemarrageTermine()) state.SkipWithError("start-up did not end");
    state.PauseTiming();
    w.close();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_DemarrageClasseur50Feuilles)->Unit(benchmark::kMillisecond)->Iterations(5);
