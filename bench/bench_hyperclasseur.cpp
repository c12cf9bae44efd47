// Packing a hyper-binder of 10 binders of 50 sheets next to writing the same bytes with flush and
// rename, and inserting a binder of 25 sheets into an open binder of 25.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "../tests/support/classeur_builder.h"
#include "core/classeur.h"
#include "core/hyperclasseur.h"
#include "platform/atomic_file.h"
#include "support/dossier_temporaire.h"

namespace fs = std::filesystem;

namespace {

// Ten binders with the same content are kept as bytes and packed into one container, and a plain
// write of such a container gives a time to compare with. These two benchmarks share the bytes
// through Jour. Ouvrir has to run before each pack, as it writes the members to disk and sets the
// list and path in d. The insertion benchmark has a TDATA of its own, because it replaces the
// binder in each pass.
struct Hyper {
  talvo::test::DossierTemporaire dossier{"talvo-bench-hyper"};
  const fs::path& racine = dossier.path();
  talvo::RecordingMessageService messages;
  TDATA d{racine, messages};
  std::vector<std::string> membres;  // bytes of each binder
  Hyper() {
    fs::create_directories(racine / "TALVOclasseur");
    CreerTablesClasseur(d);
    talvo::test::RemplirClasseur(d, 50);
    for (int k = 0; k < 10; ++k) membres.push_back(talvo::OctetsClasseur(d));
  }
  // the members written out as while the hyper-binder is open
  void Ouvrir() {
    // Without this, a second call would list twenty members instead of ten.
    d.ListeOngletsClasseurs.clear();
    for (int k = 0; k < 10; ++k) {
      const std::string nom = "c" + std::to_string(k) + ".zvq";
      talvo::EcrireFichierAtomique(racine / "TALVOclasseur" / nom, membres[static_cast<size_t>(k)]);
      d.ListeOngletsClasseurs.push_back({nom, nom, k});
    }
    d.CheminHyperClasseur = racine / "jour.zvqH";
    d.DateHyperClasseur = 46000;
  }
};

Hyper& Jour() {
  static Hyper h;
  return h;
}

void BM_EmballerHyperClasseur10x50(benchmark::State& state) {
  Hyper& h = Jour();
  for (auto _ : state) {
    // Keeps the writing of the ten member files out of the measured time.
    state.PauseTiming();
    h.Ouvrir();
    state.ResumeTiming();
    if (talvo::EmballerHyperClasseur(h.d) != talvo::IssueEmballage::Emballe)
      state.SkipWithError("pack failed");
  }
  // Read after the loop, when packing has produced the file.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(h.racine / "jour.zvqH")));
}
BENCHMARK(BM_EmballerHyperClasseur10x50)->Unit(benchmark::kMillisecond);

// the container's bytes, written to a temporary file, flushed and renamed over
void BM_EcritureBruteHyperClasseur10x50(benchmark::State& state) {
  Hyper& h = Jour();
  std::vector<talvo::MembreHyperClasseur> m;
  // The ten members share their names and differ only in rank; this container is written but not
  // opened again here.
  for (int k = 0; k < 10; ++k) m.push_back({{"c", "c.zvq", k}, h.membres[static_cast<size_t>(k)]});
  const std::string octets = talvo::OctetsHyperClasseur(m);
  const fs::path cible = h.racine / "brut.zvqH", tmp = h.racine / "brut.zvqH.tmp";
  for (auto _ : state) {
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A short write counts as a failure, and the flush is reached only once every byte is written.
    if (fd < 0 || ::write(fd, octets.data(), octets.size()) != static_cast<ssize_t>(octets.size()) ||
        ::fsync(fd) != 0)
      state.SkipWithError("raw write failed");
    ::close(fd);
    // The temporary name is gone after this, so the next pass creates the file again.
    std::rename(tmp.c_str(), cible.c_str());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(octets.size()));
}
BENCHMARK(BM_EcritureBruteHyperClasseur10x50)->Unit(benchmark::kMillisecond);

void BM_InsererClasseur25(benchmark::State& state) {
  const talvo::test::DossierTemporaire dossier("talvo-bench-insertion");
  talvo::RecordingMessageService messages;
  TDATA d{dossier.path(), messages};
  CreerTablesClasseur(d);
  talvo::test::RemplirClasseur(d, 25);
  const std::string autre = talvo::OctetsClasseur(d);
  // Both binders have the same bytes: 25 sheets open and 25 to insert.
  const std::string actuel = autre;
  for (auto _ : state) {
    state.PauseTiming();
    // An insertion enlarges the open binder, so it is put back to 25 sheets each time; otherwise
    // the second pass would start from 50.
    talvo::LireOctetsClasseur(d, actuel);
    // With true, the bytes are read as the second binder, beside the open one, for
    // InsererClasseurBis to take.
    talvo::LireOctetsClasseur(d, autre, true);
    state.ResumeTiming();
    // The result is the number of sheets inserted, so anything but 25 stops the benchmark with an
    // error.
    if (InsererClasseurBis(d) != 25) state.SkipWithError("insert failed");
  }
}
BENCHMARK(BM_InsererClasseur25)->Unit(benchmark::kMillisecond);

}  // namespace
