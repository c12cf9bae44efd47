// The tie-break of a binder's ticked sheets: 50 sheets of a pool read (without changing the
// current sheet), the teams keyed, and the ranking computed with every level set resolved, no
// pause between the steps.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/accesseurs.h"
#include "core/tables_classeur.h"
#include "core/tdata.h"
#include "displays/departage.h"
#include "displays/departage_classeur.h"
#include "support/dossier_temporaire.h"

namespace {

void BM_Departage50Feuilles(benchmark::State& state) {
  const talvo::test::DossierTemporaire dossier("talvo-bench-departage");
  talvo::RecordingMessageService messages;
  TDATA d{dossier.path(), messages};
  CreerTablesClasseur(d);
  // ten teams, every sheet a draw on games so that sets and points decide
  std::vector<int> ids;
  for (int F = 1; F <= 50; ++F) {
    typeFeuille f;
    f.IDFEUILLE = F;
    f.GENREFEUILLE = 4014;
    f.LETTRECLUBRECEVANT = "A";
    EcrireFeuille(d, f, F);
    for (int s = 0; s < 2; ++s) {
      typeEquipe e;
      e.IDEQUIPE = CleEquipe(F, s);
      e.NUMEROCLUB = "0175000" + std::to_string((F + s * (1 + F % 9)) % 10);
      e.NUMEROEQUIPE = 1;
      e.TOTALPOINTS = 7;
      e.SETS = 20 + (F * 7 + s) % 5;
      e.DETAILPOINTS = 250 + (F * 13 + s * 5) % 40;
      EcrireEquipe(d, e, CleEquipe(F, s));
    }
    ids.push_back(F);
  }
  for (auto _ : state) {
    const auto feuilles = talvo::LireFeuillesDepartage(d, ids);
    const talvo::DonneesDepartage donnees = talvo::PreparerDepartage(feuilles, true);
    const talvo::ResultatDepartage r = talvo::Departager(donnees.equipes, donnees.points, donnees.rencontres);
    benchmark::DoNotOptimize(r.classement.data());
    if (r.classement.size() != 10) state.SkipWithError("ten teams expected");
  }
}
BENCHMARK(BM_Departage50Feuilles)->Unit(benchmark::kMillisecond);

}  // namespace
