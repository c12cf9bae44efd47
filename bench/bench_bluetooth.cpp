// Returned game sheets: one packet stored into a table of 500 rows (the file rewritten whole), and
// the viewer refreshed on 500 rows and painted, as its one-second timer does.
#include <benchmark/benchmark.h>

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
#include "support/dossier_temporaire.h"

namespace fs = std::filesystem;

namespace {

// A data root of its own with its received-sheets folder.
struct Racine : talvo::test::DossierTemporaire {
  explicit Racine(const char* nom) : DossierTemporaire(nom) {
    fs::create_directories(path() / "TALVObluetooth");
  }
};

void Remplir(TDATA& d) {
  CreerTablesConfiguration(d);
  for (int n = 1; n <= 500; ++n)
    talvo::bt::EnregistrerFicheRecue(
        d, "|" + std::to_string(1000 + n / 20) + "|" + std::to_string(n % 20 + 1) + "|11|-9|05|||||1|");
}

void BM_PaquetStocke500Lignes(benchmark::State& state) {
  const Racine racine("talvo-bench-paquet");
  talvo::RecordingMessageService m;
  TDATA d(racine.path(), m);
  Remplir(d);
  int i = 0;
  for (auto _ : state) {
    // a pending row replaced, the file rewritten
    talvo::bt::EnregistrerFicheRecue(d, "|1001|3|" + std::to_string(i++ % 11) + "|-9|05|||||1|");
  }
}
BENCHMARK(BM_PaquetStocke500Lignes)->Unit(benchmark::kMillisecond);

void BM_Visionneuse500Lignes(benchmark::State& state) {
  const Racine racine("talvo-bench-visionneuse");
  {
    talvo::RecordingMessageService m;
    TDATA d(racine.path(), m);
    Remplir(d);
    TFtableFichesDeParties v(d, {});
    v.show();
    for (auto _ : state) {
      v.RafraichirGrilleFiches();
      v.Grille()->viewport()->repaint();
    }
  }
}
BENCHMARK(BM_Visionneuse500Lignes)->Unit(benchmark::kMillisecond);

}  // namespace
