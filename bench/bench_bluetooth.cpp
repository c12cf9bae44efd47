// Returned game sheets: one packet stored into a table of 500 rows (the file rewritten whole), and
// the viewer refreshed on 500 rows and painted, as its one-second timer does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QTableView>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bluetooth/fiches_retournees.h"
#include "bluetooth/ui/TFtableFichesDeParties.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"
#include "platform/messages.h"

namespace fs = std::filesystem;

namespace {

fs::path Racine(const char* nom) {
  const fs::path p = fs::temp_directory_path() / (std::string(nom) + std::to_string(::getpid()));
  fs::create_directories(p / "TALVObluetooth");
  return p;
}

void Remplir(TDATA& d) {
  CreerTablesConfiguration(d);
  for (int n = 1; n <= 500; ++n)
    talvo::bt::EnregistrerFicheRecue(
        d, "|" + std::to_string(1000 + n / 20) + "|" + std::to_string(n % 20 + 1) + "|11|-9|05|||||1|");
}

void BM_PaquetStocke500Lignes(benchmark::State& state) {
  const fs::path racine = Racine("talvo-bench-paquet-");
  talvo::RecordingMessageService m;
  TDATA d(racine, m);
  Remplir(d);
  int i = 0;
  for (auto _ : state) {
    // a pending row replaced, the file rewritten
    talvo::bt::EnregistrerFicheRecue(d, "|1001|3|" + std::to_string(i++ % 11) + "|-9|05|||||1|");
  }
  fs::remove_all(racine);
}
BENCHMARK(BM_PaquetStocke500Lignes)->Unit(benchmark::kMillisecond);

void BM_Visionneuse500Lignes(benchmark::State& state) {
  const fs::path racine = Racine("talvo-bench-visionneuse-");
  {
    talvo::RecordingMessageService m;
    TDATA d(racine, m);
    Remplir(d);
    TFtableFichesDeParties v(d, {});
    v.show();
    for (auto _ : state) {
      v.RafraichirGrilleFiches();
      v.Grille()->viewport()->repaint();
    }
  }
  fs::remove_all(racine);
}
BENCHMARK(BM_Visionneuse500Lignes)->Unit(benchmark::kMillisecond);

}  // namespace
