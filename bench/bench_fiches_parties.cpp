// The game sheets of every sheet of a 50-sheet binder drawn, and the singles export of ten such
// binders; the binders are read back from their files first.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "../examples/classeur_exemple.h"
#include "core/classeur.h"
#include "core/tables_configuration.h"
#include "editions/export_resultats.h"
#include "editions/fiches_parties.h"
#include "editions/selection_feuilles.h"
#include "support/dossier_temporaire.h"

namespace {

namespace fs = std::filesystem;
using namespace talvo::editions;

// A data root holding ten binders of 50 example sheets, the first one open.
struct Racine {
  talvo::test::DossierTemporaire dossier{"talvo-bench-fiches"};
  const fs::path& racine = dossier.path();
  talvo::RecordingMessageService messages;
  TDATA d{racine, messages};
  std::vector<std::string> classeurs;
  Racine() {
    fs::create_directories(racine / "TALVOclasseur");
    CreerTablesClasseur(d);
    CreerTablesConfiguration(d);
    talvo::exemple::ConstruireClasseurExemple(d, 50);
    for (int i = 1; i <= 10; ++i) {
      classeurs.push_back("classeur" + std::to_string(i) + ".zvq");
      d.CheminClasseur = racine / "TALVOclasseur" / classeurs.back();
      EnregistrerClasseur(d, 3);
    }
    d.CheminClasseur = racine / "TALVOclasseur" / classeurs.front();
    ChargerClasseur(d);
  }
};

void BM_FichesPartiesClasseur50(benchmark::State& state) {
  Racine r;
  DocumentApercu doc;
  for (auto _ : state) {
    int pages = 0;
    for (int F = 1; F <= 50; ++F) {
      ChargerFeuille(r.d, F);
      EditerFichesPartiesFeuille(r.d, doc, {}, FICHES_ORDRE, false);
      pages += doc.NombrePages();
    }
    benchmark::DoNotOptimize(pages);
  }
}
BENCHMARK(BM_FichesPartiesClasseur50)->Unit(benchmark::kMillisecond);

void BM_ExportPartiesSimplesDixClasseurs(benchmark::State& state) {
  Racine r;
  DemandeExport demande;
  demande.classeurs = r.classeurs;
  const fs::path xls = r.racine / "resultats.xls";
  for (auto _ : state) {
    std::vector<std::string> rapport;
    benchmark::DoNotOptimize(ExporterPartiesSimples(r.d, demande, xls, rapport).ok);
  }
}
BENCHMARK(BM_ExportPartiesSimplesDixClasseurs)->Unit(benchmark::kMillisecond);

}  // namespace
