// The binder tools a user waits for: merging 5 binders of 10 full sheets, timed against loading
// those binders and saving a binder of their 50 sheets (counter "rapport", expected at most 2),
// and splitting a binder of 50 full sheets into 10 binders.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "../tests/support/classeur_builder.h"
#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "editions/outils_classeurs.h"
#include "support/dossier_temporaire.h"

namespace fs = std::filesystem;

namespace {

// Times the merging and the splitting of binders kept as files in a temporary folder. The fixture
// holds the folder, the message service and the TDATA that works on both; members are initialised
// in declaration order, so the folder and the messages exist before d receives them. Each
// benchmark prepares its source files before its loop and queues the answers to the expected
// questions before calling the tool. The merge also times a reference job in the same round and
// reports the ratio of the two.
struct Dossier {
  talvo::test::DossierTemporaire dossier{"talvo-bench-outils"};
  const fs::path& racine = dossier.path();
  talvo::RecordingMessageService messages;
  TDATA d{racine, messages};
  Dossier() {
    fs::create_directories(racine / "TALVOclasseur");
    CreerTablesClasseur(d);
  }
  fs::path Fichier(const std::string& nom) const { return racine / "TALVOclasseur" / nom; }
};

double Secondes(std::chrono::steady_clock::duration t) { return std::chrono::duration<double>(t).count(); }

void BM_RecomposerCinqClasseurs(benchmark::State& state) {
  Dossier x;
  std::vector<std::string> relatifs;
  for (int k = 0; k < 5; ++k) {
    // Emptied before each filling, so that a part does not carry over the sheets of the one
    // before.
    ViderTablesClasseur(x.d);
    talvo::test::RemplirClasseur(x.d, 10);
    relatifs.push_back("part" + std::to_string(k) + ".zvq");
    EnregistrerClasseurSous(x.d, x.Fichier(relatifs.back()), 3);
  }
  ViderTablesClasseur(x.d);
  talvo::test::RemplirClasseur(x.d, 50);
  // The binder of 50 sheets is kept as bytes, so each reference round can restore it without
  // building it again.
  const std::string cinquante = talvo::OctetsClasseur(x.d);
  double outil = 0, reference = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    x.messages.Repondre(talvo::MsgButton::Yes);  // overwrite
    x.messages.Repondre(talvo::MsgButton::Yes);  // keep the sources
    if (!talvo::editions::RecomposerClasseurs(x.d, relatifs, x.Fichier("tout.zvq")).ecrit)
      state.SkipWithError("merge failed");
    const auto t1 = std::chrono::steady_clock::now();
    for (const std::string& r : relatifs) ChargerClasseurBis(x.d, x.Fichier(r));
    talvo::LireOctetsClasseur(x.d, cinquante);
    EnregistrerClasseurSous(x.d, x.Fichier("reference.zvq"), 3);
    const auto t2 = std::chrono::steady_clock::now();
    // The time reported by the benchmark covers both phases and the clearing; these two sums are
    // what separates the tool from the reference.
    outil += Secondes(t1 - t0);
    reference += Secondes(t2 - t1);
    // Done after t2, so the clearing enters neither sum, and the next round starts again from
    // empty tables.
    ViderTablesClasseur(x.d);
    ViderTablesClasseurBis(x.d);
    x.messages.shown.clear();
  }
  // A ratio of totals over all rounds: 120 ms for the tool against 80 ms for the reference gives
  // 1.5. The test avoids a division by zero.
  state.counters["rapport"] = reference > 0 ? outil / reference : 0;
}
BENCHMARK(BM_RecomposerCinqClasseurs)->Unit(benchmark::kMillisecond);

void BM_DecomposerCinquanteEnDix(benchmark::State& state) {
  Dossier x;
  talvo::test::RemplirClasseur(x.d, 50);
  x.d.CheminClasseur = x.Fichier("club.zvq");
  EnregistrerClasseur(x.d, 3);
  std::vector<talvo::editions::CodeFeuilleClasseur> codes;
  // The integer division groups five consecutive sheets under one code: 1 to 5 get C0, 6 to 10 get
  // C1, and 46 to 50 get C9.
  for (int id = 1; id <= 50; ++id) codes.push_back({id, "C" + std::to_string((id - 1) / 5)});
  for (auto _ : state) {
    x.messages.Repondre(talvo::MsgButton::Yes);  // replace the split files of the last round
    if (!talvo::editions::DecomposerClasseur(x.d, codes).complet) state.SkipWithError("split failed");
    x.messages.shown.clear();
  }
}
BENCHMARK(BM_DecomposerCinquanteEnDix)->Unit(benchmark::kMillisecond);

}  // namespace
