// Closing the signature pad on a full-HD surface: the ink framed, fitted into 50 x 40 mm, encoded
// and stored, and the binder of one sheet saved.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <filesystem>

#include "../tests/support/classeur_builder.h"
#include "core/classeur.h"
#include "core/tables_classeur.h"
#include "refereeing/saisie_signature.h"
#include "support/dossier_temporaire.h"

namespace {

void BM_SignatureEnregistree1920x1080(benchmark::State& state) {
  const talvo::test::DossierTemporaire dossier("talvo-bench-signature");
  talvo::RecordingMessageService messages;
  TDATA d{dossier.path(), messages};
  CreerTablesClasseur(d);
  talvo::test::RemplirClasseur(d, 1);
  d.CheminClasseur = (dossier.path() / "signature.zvq").string();
  QImage surface(1920, 1080, QImage::Format_RGB32);
  surface.fill(Qt::white);
  {
    QPainter p(&surface);
    p.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygon trait;
    for (int x = 200; x <= 1700; x += 10)
      trait << QPoint(x, 540 + static_cast<int>(300 * ((x / 50) % 2 ? 1 : -1) * 0.5));
    p.drawPolyline(trait);
  }
  for (auto _ : state) {
    if (talvo::EnregistrerSignature(d, 1, 2, surface) != 0) state.SkipWithError("not stored");
  }
}
BENCHMARK(BM_SignatureEnregistree1920x1080)->Unit(benchmark::kMillisecond);

// the same picture framed and fitted, without the table and the file
void BM_SignatureAjustee1920x1080(benchmark::State& state) {
  QImage surface(1920, 1080, QImage::Format_RGB32);
  surface.fill(Qt::white);
  {
    QPainter p(&surface);
    p.setPen(QPen(Qt::black, 6));
    p.drawLine(200, 300, 1700, 800);
  }
  for (auto _ : state) benchmark::DoNotOptimize(talvo::AjusterSignature(talvo::RecadrerSignature(surface)));
}
BENCHMARK(BM_SignatureAjustee1920x1080)->Unit(benchmark::kMillisecond);

}  // namespace
