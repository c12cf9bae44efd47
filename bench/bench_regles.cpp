// An organism's rule file of 300 divisions: read, layout checked, and one division's rule applied
// to the sheet configuration (what opening that dialog waits for); and the rules editor's load of
// the file into its working table with the merge back into the binder's rules.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"
#include "entry/regles_editeur.h"
#include "mainwindow/config_feuille.h"
#include "support/dossier_temporaire.h"

namespace fs = std::filesystem;

namespace {

// A rule table of 300 divisions of organism L10.
talvo::Table Regles300(TDATA& d) {
  talvo::Table t = d.CDSregleCompo;
  for (int k = 0; k < 300; ++k) {
    const int r = t.AppendRow();
    t.Set(r, "IDREGLECOMPO", talvo::Value(k + 1));
    t.Set(r, "IDDIVISION", talvo::Value(1000 + k));
    t.Set(r, "DESCRIPTIONREGLE", talvo::Value("Division " + std::to_string(k)));
    t.Set(r, "GENREFEUILLE", talvo::Value(4014));
    t.Set(r, "SETS", talvo::Value(3));
    t.Set(r, "CODEORGA", talvo::Value("L10"));
  }
  return t;
}

void BM_RegleDivisionDe300(benchmark::State& state) {
  const talvo::test::DossierTemporaire dossier("talvo-bench-regles");
  talvo::RecordingMessageService messages;
  TDATA d{dossier.path(), messages};
  CreerTablesClasseur(d);
  CreerTablesConfiguration(d);
  const fs::path fichier = dossier.path() / "L10.Rcfg";
  if (!Regles300(d).SaveToFile(fichier)) state.SkipWithError("not written");
  for (auto _ : state) {
    talvo::SaisieConfig s;
    s.idDivision = "1299";
    if (!talvo::AppliquerFichierRegles(d, fichier, s)) state.SkipWithError("not applied");
  }
}
BENCHMARK(BM_RegleDivisionDe300)->Unit(benchmark::kMillisecond);

void BM_EditeurChargeEtFusionne300(benchmark::State& state) {
  const talvo::test::DossierTemporaire dossier("talvo-bench-editeur");
  fs::create_directories(dossier.path() / "TALVOconfig");
  talvo::RecordingMessageService messages;
  TDATA d{dossier.path(), messages};
  CreerTablesClasseur(d);
  CreerTablesConfiguration(d);
  const fs::path serveur = dossier.path() / "L10.Rcfg";
  if (!Regles300(d).SaveToFile(serveur)) state.SkipWithError("not written");
  talvo::TransfertsRegles t;
  t.telecharger = [&](const std::string&, const fs::path& local) {
    return fs::copy_file(serveur, local, fs::copy_options::overwrite_existing);
  };
  for (auto _ : state) {
    talvo::EditeurRegles e(d, "L10", "BENCH", t);
    e.Charger();
    e.Fusionner();
    if (d.CDSregleCompo.RowCount() != 300) state.SkipWithError("not merged");
  }
}
BENCHMARK(BM_EditeurChargeEtFusionne300)->Unit(benchmark::kMillisecond);

}  // namespace
