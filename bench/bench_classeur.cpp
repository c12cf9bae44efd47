// Opening and saving a full binder (50 sheets, each with its 20 players, 50 games and scores),
// the save next to writing the same bytes to a temporary file with flush and rename.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "../tests/support/classeur_builder.h"
#include "core/classeur.h"
#include "support/dossier_temporaire.h"

namespace fs = std::filesystem;

namespace {

// A binder of 50 sheets is built and saved once, then shared through Plein by the load, save, raw
// write, byte production and renumbering benchmarks. The save in the constructor lets the load
// benchmark run alone, with no earlier save. They all use the same TDATA, so each one starts from
// the state the ones before it left.
struct Classeur {
  talvo::test::DossierTemporaire dossier{"talvo-bench-classeur"};
  talvo::RecordingMessageService messages;
  TDATA d{dossier.path(), messages};
  Classeur() {
    CreerTablesClasseur(d);
    talvo::test::RemplirClasseur(d, 50);
    d.CheminClasseur = (dossier.path() / "plein.zvq").string();
    EnregistrerClasseur(d, 3);
  }
};

Classeur& Plein() {
  static Classeur c;
  return c;
}

void BM_OuvrirClasseur50(benchmark::State& state) {
  Classeur& c = Plein();
  for (auto _ : state) {
    if (!ChargerClasseur(c.d)) state.SkipWithError("load failed");
  }
  // The file size times the number of passes gives a throughput, which can be set against that of
  // the save and of the raw write.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(c.d.CheminClasseur)));
}
BENCHMARK(BM_OuvrirClasseur50)->Unit(benchmark::kMillisecond);

void BM_EnregistrerClasseur50(benchmark::State& state) {
  Classeur& c = Plein();
  for (auto _ : state) {
    if (!EnregistrerClasseur(c.d, 3)) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(c.d.CheminClasseur)));
}
BENCHMARK(BM_EnregistrerClasseur50)->Unit(benchmark::kMillisecond);

// the same bytes, written to a temporary file, flushed and renamed over
void BM_EcritureBruteClasseur50(benchmark::State& state) {
  Classeur& c = Plein();
  // Made before the loop, so the passes time the file work alone and not the production of the
  // bytes.
  const std::string octets = talvo::OctetsClasseur(c.d);
  const fs::path cible = c.dossier.path() / "brut.zvq", tmp = c.dossier.path() / "brut.zvq.tmp";
  for (auto _ : state) {
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A write may store fewer bytes than asked, so the count is compared with the full size; the
    // flush is tried only after a complete write.
    if (fd < 0 || ::write(fd, octets.data(), octets.size()) != static_cast<ssize_t>(octets.size()) ||
        ::fsync(fd) != 0) {
      state.SkipWithError("raw write failed");
    }
    ::close(fd);
    // Comes after the flush, so the final name is given to bytes already on disk. Both paths are
    // in one folder, which lets the rename replace the target in one step.
    std::rename(tmp.c_str(), cible.c_str());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(octets.size()));
}
BENCHMARK(BM_EcritureBruteClasseur50)->Unit(benchmark::kMillisecond);

void BM_OctetsClasseur50(benchmark::State& state) {
  Classeur& c = Plein();
  for (auto _ : state) benchmark::DoNotOptimize(talvo::OctetsClasseur(c.d));
}
BENCHMARK(BM_OctetsClasseur50)->Unit(benchmark::kMillisecond);

void BM_RenumeroterClasseur50(benchmark::State& state) {
  Classeur& c = Plein();
  // From the second pass on, the binder has already been renumbered by the pass before.
  for (auto _ : state) RenumeroterClasseur(c.d);
}
BENCHMARK(BM_RenumeroterClasseur50)->Unit(benchmark::kMillisecond);

}  // namespace
