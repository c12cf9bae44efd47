// Public screens over a 50-sheet binder: the full load of five monitors (every frame built, each
// sheet made current), against the refresh after one entry (one frame per showing window).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "classeur_bench.h"
#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/feuille_courante.h"
#include "core/parties.h"
#include "core/tables_classeur.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"
#include "displays/configuration_ecrans.h"
#include "displays/ui/PNchronos.h"
#include "displays/ui/TFrecapitulation.h"
#include "support/dossier_temporaire.h"

namespace {

// Five summary windows over one binder are timed twice: loading all their frames, then refreshing
// one frame each. CinqEcrans describes five monitors side by side, so no real ones are needed, and
// UnClasseur finds the sheets the windows ask for. Ecrans50 stores the sheets, then for each
// monitor writes a configuration and shows a window. Each benchmark builds its own Ecrans50 before
// its timed loop.
class CinqEcrans : public talvo::Ecrans {
 public:
  std::vector<talvo::Ecran> Liste() const override {
    return {{0, 0, 1920, 1080},
            {1920, 0, 1920, 1080},
            {3840, 0, 1920, 1080},
            {5760, 0, 1920, 1080},
            {7680, 0, 1920, 1080}};
  }
};

// One binder, no hyper-binder: a sheet is found by its tab place.
struct UnClasseur : talvo::PorteEcrans {
  std::vector<talvo::FeuilleListee> FeuillesListees(TDATA&) override { return {}; }
  int ClasseurCourant(const TDATA&) const override { return 0; }
  // Turns a tab place into a sheet id and loads that sheet unless it is already current, which
  // spares a reload when the same sheet is asked for twice running. The result tells whether a
  // positive id was found.
  bool SelectionnerFeuille(TDATA& d, int, int place) override {
    const int F = IdFeuilleOnglet(d, place);
    if (F != d.FeuilleCourante.IDFEUILLE) ChargerFeuille(d, F);
    return F > 0;
  }
  // With one binder there is no position to keep: Restaurer leaves d alone, so the sheet selected
  // last stays current.
  Position Memoriser(const TDATA&) const override { return {}; }
  void Restaurer(TDATA&, const Position&) override {}
};

struct Ecrans50 {
  talvo::test::DossierTemporaire dossier{"talvo-bench-ecrans"};
  talvo::RecordingMessageService messages;
  TDATA d{dossier.path(), messages};
  CinqEcrans ecrans;
  UnClasseur classeurs;
  BandeDiaporamas bande{talvo::ImagesListe{}, nullptr};
  // Declared after d, ecrans, classeurs and bande, which their constructor receives, so the
  // windows are destroyed while those still exist.
  std::array<std::unique_ptr<TFrecapitulation>, 5> fenetres;
  // The first frame id of each monitor, the one the refresh benchmark redraws.
  std::array<int, 5> cadre{};

  Ecrans50() {
    CreerTablesClasseur(d);
    CreerTablesConfiguration(d);
    // Set before the loop below, where NomCourtClasseur(d) gives the name the configurations are
    // stored under.
    d.CheminClasseur = dossier.path() / "bench_ecrans.zvq";
    for (int F = 1; F <= 50; ++F) Feuille(F);
    LiensRecapitulation l;
    for (int n = 0; n < 5; ++n) {
      // ten sheets a monitor, detailed on even monitors, simplified on odd ones
      std::vector<talvo::FeuilleListee> v;
      for (int k = 0; k < 10; ++k) {
        talvo::FeuilleListee f;
        // Places count from 1 and run on from monitor to monitor: monitor 2 shows 21 to 30.
        f.place = 10 * n + k + 1;
        f.choix = k % 2;
        f.nbParties = 14;
        f.nbSets = 3;
        v.push_back(f);
      }
      talvo::ConfigEcran cfg;
      cfg.typeAffichage = n % 2;
      cfg.nbColonnes = 2;
      // Five by two makes ten places, one for each sheet of the monitor.
      cfg.ASnbRencontresLargeur = 5;
      cfg.ASnbRencontresHauteur = 2;
      const int id = talvo::EcrireConfiguration(d, talvo::NomCourtClasseur(d), n, cfg, v, {});
      // Needs the id just returned by EcrireConfiguration; front() requires at least one frame,
      // and ten sheets were given.
      cadre[static_cast<size_t>(n)] = talvo::CadresConfiguration(d, id).front().idCadreEcranSecondaire;
      fenetres[static_cast<size_t>(n)] = std::make_unique<TFrecapitulation>(
          d, n, ecrans, classeurs, l, bande.rappels[static_cast<size_t>(n)]);
      fenetres[static_cast<size_t>(n)]->show();
    }
  }
  void Feuille(int F) {
    talvo::bench::FeuilleBench o;
    o.entete = [](typeFeuille& f) { f.ONGLET = "Equipe A / Equipe X"; };
    talvo::bench::AjouterFeuilleBench(d, F, o);
  }
};

void BM_ChargementCinqEcrans(benchmark::State& state) {
  Ecrans50 b;
  for (auto _ : state)
    for (auto& f : b.fenetres) f->ChargerConfigurationEcran();
}
BENCHMARK(BM_ChargementCinqEcrans)->Unit(benchmark::kMillisecond);

void BM_RafraichissementApresUneSaisie(benchmark::State& state) {
  Ecrans50 b;
  // Builds the frames first, so the loop times refreshes of existing ones.
  for (auto& f : b.fenetres) f->ChargerConfigurationEcran();
  // The load above can leave another sheet current; this makes the loop start from sheet 1.
  ChargerFeuille(b.d, 1);
  for (auto _ : state)
    for (int n = 0; n < 5; ++n)
      b.fenetres[static_cast<size_t>(n)]->RafraichirCadreRencontre(b.cadre[static_cast<size_t>(n)]);
}
BENCHMARK(BM_RafraichissementApresUneSaisie)->Unit(benchmark::kMillisecond);

}  // namespace
