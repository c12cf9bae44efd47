// Multi-match days from registrations: a workbook of 2,000 registered players read and grouped
// into teams; four pools of 6 teams (one division each) made into binders and day files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"
#include "platform/excel/classeur_excel.h"
#include "refereeing/papmr_inscriptions.h"
#include "support/dossier_temporaire.h"

namespace fs = std::filesystem;
namespace ins = talvo::inscriptions_papmr;

namespace {

// Times two stages of the work on registrations: reading a workbook and grouping its rows, then
// turning prepared pools into binders. The workbook is written on the first call and its path kept
// in a static, so later calls only return that path. The second benchmark builds new tables in
// each round, fills the pools, their match order and the registration lines, then runs the build,
// validation and plan steps in sequence. That preparation happens with the clock paused, so the
// measure covers CreerClasseursInscriptions alone.
const fs::path& Classeur2000() {
  static const talvo::test::DossierTemporaire dossier("talvo-bench-inscriptions");
  static const fs::path chemin = [] {
    const fs::path p = dossier.path() / "inscriptions.xlsx";
    talvo::excel::FeuilleEcrite f;
    f.nom = "Feuil1";
    f.nombres = true;
    f.lignes.push_back(
        {"club", "entente", "equipe", "division", "licence", "choix", "court", "entente court", "poule"});
    // Sixteen consecutive rows share a club and four consecutive rows a team number, which makes
    // 125 clubs of four teams. Row 37 gives club 01751002, team 2, division D2, licence 7500037
    // and pool B. Division and pool change from row to row, even inside one team number.
    for (int i = 0; i < 2000; ++i)
      f.lignes.push_back({"0175" + std::to_string(1000 + i / 16), "", std::to_string(1 + (i / 4) % 4),
                          "D" + std::to_string(i % 5), std::to_string(7500000 + i), "1",
                          "Club" + std::to_string(i / 16), "",
                          std::string(1, static_cast<char>('A' + i % 3))});
    talvo::excel::EcrireClasseur(p, {f});
    return p;
  }();
  return chemin;
}

void BM_InscriptionsLecture2000(benchmark::State& state) {
  Classeur2000();  // written once, outside the measure
  for (auto _ : state) {
    talvo::excel::Classeur c;
    talvo::excel::LireClasseur(Classeur2000(), c);
    std::vector<ins::LigneInscription> lignes;
    ins::LireLignesInscriptions(c, {}, lignes);
    benchmark::DoNotOptimize(ins::GrouperInscriptions(lignes, {}));
  }
}

void BM_InscriptionsQuatrePoulesDeSix(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // Held in an optional so that the folder can be destroyed by hand at the end of the round,
    // while the clock is stopped.
    std::optional<talvo::test::DossierTemporaire> racine(std::in_place, "talvo-bench-poules");
    talvo::RecordingMessageService messages;
    TDATA d{racine->path(), messages};
    CreerTablesClasseur(d);
    CreerTablesConfiguration(d);
    ins::SessionInscriptions s;
    s.nomFichier = "banc";
    for (int div = 0; div < 4; ++div) {
      const int r = d.CDSpapmr.AppendRow();
      d.CDSpapmr.Set(r, "NB_EQUIPES", talvo::Value(6));
      d.CDSpapmr.Set(r, "CODE_FEUILLE", talvo::Value(4014));
      // The identifier is read back from the new row, not chosen here, and repeated in the order
      // rows below to tie them to their pool.
      const int id = talvo::EntierDe(d.CDSpapmr.Get(r, "ID_PAPMR"));
      int nro = 0;
      // Pairs with i < j give each meeting once: 15 matches for six teams, numbered from 1 (teams
      // 1 and 2) through 6 (teams 2 and 3) to 15 (teams 5 and 6).
      for (int i = 1; i <= 6; ++i)
        for (int j = i + 1; j <= 6; ++j)
          d.CDSpapmrOrdre.AppendRow({talvo::Value{}, talvo::Value(id), talvo::Value(++nro), talvo::Value(i),
                                     talvo::Value(j), talvo::Value(0), talvo::Value(0), talvo::Value(0),
                                     talvo::Value(0)});
      // Four lines per team, 24 per division. Licences are 100 * e + k, so team 3 has 300 to 303;
      // the same clubs and licences come back in all four divisions, and only the division text
      // tells the lines apart.
      for (int e = 1; e <= 6; ++e)
        for (int k = 0; k < 4; ++k)
          s.lignes.push_back({"0175000" + std::to_string(e), "", "1", "D" + std::to_string(div),
                              std::to_string(100 * e + k), "Club" + std::to_string(e), "", "A"});
    }
    ins::ConstruireInscriptions(d, s);
    ins::ValiderPoulesInscriptions(d);
    s.poules = ins::PoulesDesInscriptions(d);
    for (size_t i = 0; i < s.poules.size(); ++i)
      ins::AffecterPlanPoule(d, s.poules[i], static_cast<int>(i) + 1);
    ins::ValiderPlansInscriptions(d, s);
    for (auto& p : s.poules) ins::AppliquerOrdrePoule(d, p, ins::EquipesDeLaPoule(d, p));
    state.ResumeTiming();
    benchmark::DoNotOptimize(ins::CreerClasseursInscriptions(d, s, {}, {}));
    // Stops the clock again so that destroying the folder with the written files is not measured.
    state.PauseTiming();
    racine.reset();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_InscriptionsLecture2000)->Unit(benchmark::kMillisecond);
// The count is fixed because the paused preparation does not add to the measured time; an
// automatic count could repeat it far more often than the total run time justifies.
BENCHMARK(BM_InscriptionsQuatrePoulesDeSix)->Unit(benchmark::kMillisecond)->Iterations(3);
