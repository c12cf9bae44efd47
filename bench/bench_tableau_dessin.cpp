// Drawing a 32-team every-place table played out to its last place: on a 150 dpi A3 image (the
// window's page) and as its two printed A4 pages in one PDF.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>

#include "brackets/codes_tableau.h"
#include "brackets/dessin_tableau.h"
#include "brackets/parties_tableau.h"
#include "brackets/tableau.h"
#include "core/tables_configuration.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "support/dossier_temporaire.h"

using namespace talvo::tableaux;

namespace {

// Times the drawing of a completed bracket, on an image and into a PDF held in memory. The fixture
// sets the parameters, adds 32 teams, has the games initialised and then fills each game row, so
// the boxes have teams, scores, tables and times to draw. Each benchmark builds the fixture once
// before its loop and passes its tables and parameters to the drawing call in every round.
struct TableauJoue {
  talvo::test::DossierTemporaire dossier{"talvo-bench-dessin-tableau"};
  talvo::RecordingMessageService messages;
  TDATA d{dossier.path(), messages};
  ParametresTableau p;

  TableauJoue() {
    CreerTablesConfiguration(d);
    p.NRO_TABLEAU = 7;
    p.SAISIE_EQUIPES_OK = p.PLACEMENT_EQUIPES_OK = 1;
    p.TITRE = "Coupe des clubs";
    p.DATERENCONTRE = "05/01/2026";
    p.DIVISIONRENCONTRE = "Regionale";
    p.POULERENCONTRE = "A";
    talvo::Table& eq = d.CDStableauEquipes;
    for (int k = 1; k <= 32; ++k) {
      const int r = eq.AppendRow();
      eq.Set(r, "ID_EQUIPE", talvo::Value{k});
      eq.Set(r, "NOM_CLUB", talvo::Value{"CLUB DE TENNIS DE TABLE " + std::to_string(k)});
      // Spreads the team numbers over 1 to 3: team 1 gets 2, team 2 gets 3, team 3 gets 1.
      eq.Set(r, "NUMERO_EQUIPE", talvo::Value{1 + k % 3});
      eq.Set(r, "PLACE", talvo::Value{k});
    }
    // Has to come before the loop below, which adds no rows and only completes those already in
    // the game table.
    InitialiserParties(d, 7);
    // every game and place box holds its two teams, a result and a table; every round a time
    talvo::Table& t = d.CDStableauParties;
    for (int r = 0; r < t.RowCount(); ++r) {
      const std::string code = talvo::TexteDe(t.Get(r, "NOM_PARTIE"));
      // Two whole numbers are taken out of the game's name and serve as its team identifiers.
      const int a = ::ExtraireEntierSur(code, 1, 0), b = ::ExtraireEntierSur(code, 2, 0);
      t.Set(r, "ID_EQUIPE_R", talvo::Value{a});
      // When the second number is 0, the first is used on both sides, so the right side is not
      // left at 0: 5 and 0 give 5 and 5.
      t.Set(r, "ID_EQUIPE_D", talvo::Value{b == 0 ? a : b});
      t.Set(r, "RESULTAT_R", talvo::Value{std::string("3 - 1")});
      t.Set(r, "RESULTAT_D", talvo::Value{std::string("1 - 3")});
      // Tables run from 1 to 16 and start again: row 15 gets table 16 and row 16 gets table 1.
      t.Set(r, "TABLE", talvo::Value{1 + r % 16});
      // Each round starts one hour after the one before; round 2 is at 11:05.
      t.Set(r, "HH", talvo::Value{9 + talvo::EntierDe(t.Get(r, "NUMERO_TOUR"))});
      t.Set(r, "MN", talvo::Value{5});
    }
  }
};

void BM_TableauDessinA3Image150(benchmark::State& state) {
  TableauJoue j;
  const PageTableau page = PageEcranTableau(7);
  // Millimetres to pixels at 150 per inch: 420 mm / 25.4 * 150 rounds to 2480.
  QImage img(qRound(page.largeurMm / 25.4 * 150), qRound(page.hauteurMm / 25.4 * 150), QImage::Format_RGB32);
  // The same resolution in dots per metre: 150 / 0.0254 = 5905.5, rounded up. Text sized in points
  // is scaled from it, so it has to agree with the pixel size above.
  img.setDotsPerMeterX(5906);
  img.setDotsPerMeterY(5906);
  for (auto _ : state) {
    img.fill(Qt::white);
    // Painter and canvas last one round only, so painting on the image has ended before the next
    // round fills it again.
    QPainter peintre(&img);
    talvo::dessin::CanevasPeintre c(peintre);
    DessinerTableau(c, j.d, j.p, 0, {});
  }
}
BENCHMARK(BM_TableauDessinA3Image150)->Unit(benchmark::kMillisecond);

void BM_TableauDessinPDFDeuxPages(benchmark::State& state) {
  TableauJoue j;
  for (auto _ : state) {
    // A new string each round, so every PDF is produced into an empty buffer.
    std::string octets;
    if (!TableauEnPDF(j.d, j.p, octets).ok) state.SkipWithError("PDF");
    benchmark::DoNotOptimize(octets.size());
  }
}
BENCHMARK(BM_TableauDessinPDFDeuxPages)->Unit(benchmark::kMillisecond);

}  // namespace
