// An organism's rule file of 300 divisions read, layout checked, and one division's rule applied to
// the sheet configuration and copied into the binder's rules (what opening the dialog waits for).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"
#include "mainwindow/config_feuille.h"

namespace fs = std::filesystem;

namespace {

void BM_RegleDivisionDe300(benchmark::State& state) {
  const fs::path dossier = fs::temp_directory_path() / ("talvo-bench-regles-" + std::to_string(::getpid()));
  fs::create_directories(dossier);
  talvo::RecordingMessageService messages;
  TDATA d{dossier, messages};
  CreerTablesClasseur(d);
  CreerTablesConfiguration(d);
  talvo::Table t = d.CDSregleCompo;
  for (int k = 0; k < 300; ++k) {
    const int r = t.AppendRow();
    t.Set(r, "IDREGLECOMPO", talvo::Value(k + 1));
    t.Set(r, "IDDIVISION", talvo::Value(1000 + k));
    t.Set(r, "DESCRIPTIONREGLE", talvo::Value("Division " + std::to_string(k)));
    t.Set(r, "GENREFEUILLE", talvo::Value(4014));
    t.Set(r, "SETS", talvo::Value(3));
  }
  const fs::path fichier = dossier / "L10.Rcfg";
  if (!t.SaveToFile(fichier)) state.SkipWithError("not written");
  for (auto _ : state) {
    talvo::SaisieConfig s;
    s.idDivision = "1299";
    if (!talvo::AppliquerFichierRegles(d, fichier, s)) state.SkipWithError("not applied");
  }
  fs::remove_all(dossier);
}
BENCHMARK(BM_RegleDivisionDe300)->Unit(benchmark::kMillisecond);

}  // namespace
