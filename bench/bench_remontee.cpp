// What a user waits for when sending and recovering results: the bodies and the PDF forms of 50
// sheets (under 50 ms), and a pool's workbook of 30 tours read back and written again with its
// merged titles (under 200 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "classeur_bench.h"
#include "core/accesseurs.h"
#include "core/feuille_courante.h"
#include "core/parties.h"
#include "core/tables_classeur.h"
#include "core/tdata.h"
#include "platform/excel/classeur_excel.h"
#include "platform/messages.h"
#include "server/remontee.h"
#include "support/dossier_temporaire.h"

namespace {

// Times the two ends of sending and recovering results. The first benchmark fills a binder with 50
// sheets, then builds a request and a multipart form for each sheet once it is current. The second
// writes a workbook of 30 blocks before its loop, then reads it, copies its cells and merges into
// a new sheet description and writes it back over the same path. Each round therefore reads what
// the round before has written.
void BM_Corps50Feuilles(benchmark::State& state) {
  const talvo::test::DossierTemporaire dossier("talvo-bench-corps");
  talvo::RecordingMessageService m;
  TDATA d(dossier.path(), m);
  CreerTablesClasseur(d);
  talvo::bench::FeuilleBench o;
  o.joueurs = false;
  o.sets = {"11", "-8", "9"};
  for (int F = 1; F <= 50; ++F) {
    // Gives each sheet its own match number, 1001 to 1050, the same numbers that are passed to the
    // multipart form below. F is captured by value, since the function outlives this expression.
    o.entete = [F](typeFeuille& f) { f.IDrencontre = 1000 + F; };
    talvo::bench::AjouterFeuilleBench(d, F, o);
  }
  const std::string pdf(60000, 'p');
  const talvo::ContexteRemontee cx{"CERTIFICAT0123456789", false, "TA001", "cle"};
  for (auto _ : state) {
    size_t n = 0;
    for (int F = 1; F <= 50; ++F) {
      // making the sheet current is the binder's own work, timed with the binder
      state.PauseTiming();
      ChargerFeuille(d, F);
      state.ResumeTiming();
      // The sizes are added up so that both results are used and the compiler cannot drop the
      // work.
      n += talvo::ConstruireRequeteRemontee(d, cx).size();
      n += talvo::ConstruireMultipart(pdf, "x.pdf", 1000 + F, cx).size();
    }
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_Corps50Feuilles)->Unit(benchmark::kMillisecond);

void BM_Classeur30Tours(benchmark::State& state) {
  const talvo::test::DossierTemporaire dossier("talvo-bench-tours");
  const std::filesystem::path p = dossier.path() / "30_tours.xlsx";
  talvo::excel::FeuilleEcrite res{"Resultats", {}, {}, {{1, 25}, {2, 15}}, {}};
  for (int t = 1; t <= 30; ++t) {
    // First row of a block of nine: round 1 starts at row 1, round 2 at row 10, round 30 at row
    // 262. The title is on S, the six matches on S + 2 to S + 7, and rows S + 1 and S + 8 stay
    // empty, which makes 270 rows in all.
    const int S = 9 * (t - 1) + 1;
    // Merges the title over columns 1 to 6 of its row.
    res.fusions.push_back({S, 1, S, 6});
    res.styles.push_back({S, {"Arial", 14, true, true}});
    res.lignes.resize(static_cast<size_t>(S + 8));
    res.lignes[static_cast<size_t>(S - 1)] = {"Poule A tour " + std::to_string(t)};
    for (int m = 0; m < 6; ++m)
      res.lignes[static_cast<size_t>(S + 1 + m)] = {
          "Equipe " + std::to_string(m), "8", "6", "Autre", "9001", ""};
  }
  (void)talvo::excel::EcrireClasseur(p, {{"Clt", {{"Classement"}}, {}, {}, {}}, res});
  for (auto _ : state) {
    talvo::excel::Classeur c;
    if (!talvo::excel::LireClasseur(p, c) || c.NombreFeuilles() != 2) state.SkipWithError("lecture");
    // The merges come from the file just read, so they have to survive each round; widths and
    // styles are taken from the description built above.
    talvo::excel::FeuilleEcrite r{"Resultats", {}, c.feuilles[1].fusions, res.largeurs, res.styles};
    // Sheets are indexed from 0 in the order written: 0 is Clt, 1 is Resultats.
    const auto& f = c.feuilles[1];
    r.lignes.resize(static_cast<size_t>(f.DerniereLigne()));
    for (int l = 1; l <= f.DerniereLigne(); ++l)
      for (int k = 1; k <= f.DerniereColonne(); ++k) {
        // Cells are addressed from 1 and the vectors from 0, hence the - 1 on both row and column.
        auto& ligne = r.lignes[static_cast<size_t>(l - 1)];
        ligne.resize(static_cast<size_t>(f.DerniereColonne()));
        ligne[static_cast<size_t>(k - 1)] = f.Cellule(l, k);
      }
    r.nombres = true;
    if (!talvo::excel::EcrireClasseur(p, {{"Clt", {{"Classement"}}, {}, {}, {}}, r}))
      state.SkipWithError("écriture");
  }
}
BENCHMARK(BM_Classeur30Tours)->Unit(benchmark::kMillisecond);

}  // namespace
