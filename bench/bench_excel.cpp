// Reading a 10,000 x 16 workbook of texts and numbers (what a licence list or a contact book of a
// league looks like), written once by our own writer.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/excel/classeur_excel.h"
#include "support/dossier_temporaire.h"

namespace {

const std::filesystem::path& Classeur10000() {
  static const talvo::test::DossierTemporaire dossier("talvo-bench-excel");
  static const std::filesystem::path chemin = [] {
    auto p = dossier.path() / "classeur10000.xlsx";
    std::vector<talvo::excel::FeuilleEcrite> f(1);
    f[0].nom = "Feuil1";
    for (int r = 0; r < 10000; ++r) {
      std::vector<std::string> ligne;
      for (int c = 0; c < 16; ++c)
        ligne.push_back(c % 2 ? "DUPONT " + std::to_string(r) : std::to_string(3400000 + r * 16 + c));
      f[0].lignes.push_back(std::move(ligne));
    }
    (void)talvo::excel::EcrireClasseur(p, f);
    return p;
  }();
  return chemin;
}

void BM_LireClasseur10000x16(benchmark::State& state) {
  const auto& p = Classeur10000();
  for (auto _ : state) {
    talvo::excel::Classeur c;
    if (!talvo::excel::LireClasseur(p, c)) state.SkipWithError("lecture");
    benchmark::DoNotOptimize(c.feuilles.data());
  }
}
BENCHMARK(BM_LireClasseur10000x16)->Unit(benchmark::kMillisecond);

}  // namespace
