// Drawing one general sheet front: to the recorder, to a 150 dpi image and to a PDF file.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>

#include "core/catalogue.h"
#include "drawing/canevas.h"
#include "drawing/canevas_pdf.h"
#include "drawing/recto.h"
#include "platform/cp1252.h"
#include "support/dossier_temporaire.h"

using namespace talvo::dessin;

namespace {

// Feuille makes the data of a sheet front in memory, and three benchmarks draw it to a recorder,
// an image and PDF files. Its code selects the format, which sets the number of games; each
// benchmark runs for codes 205 and 4018. Data and drawing state are prepared before the timed
// loops and only read inside them.
DonneesRecto Feuille(int code) {
  DonneesRecto s;
  s.format = LireFormatFeuille(code);
  s.feuille.GENREFEUILLE = code;
  s.feuille.TITREGENERAL = talvo::cp("CHAMPIONNAT PAR ÉQUIPES");
  s.feuille.NOMJA = "MARTIN";
  s.feuille.PRENOMJA = "Paul";
  s.feuille.LIEURENCONTRE = "Gymnase Nord";
  s.feuille.DATERENCONTRE = "14/03/2026";
  s.feuille.SCOREACQUIS = 1;
  s.feuille.PARTIESCOREACQUIS = 10;
  for (size_t c = 0; c < 2; ++c) {
    s.libelle[c] = c ? "US Gravelines  1" : "ASC Lumbres  1";
    s.numeros[c] = talvo::cp("N° 0762001") + std::to_string(c);
    for (size_t n = 0; n < 10; ++n) {
      // One flat array holds both sides, ten places each: player 2 of side 1 is at index 12.
      typeJoueur& j = s.joueurs[c * 10 + n];
      j.NOM = "JOUEUR" + std::to_string(n + 1);
      j.PRENOM = "Prenom";
      j.NUMEROLICENCE = "620010" + std::to_string(n);
      j.POINTSCLASSEMENTS = "1500";
      // Letters repeat every four players, A to D on side 0 and W to Z on side 1: n = 5 on side 1
      // gives X.
      s.lettreJoueur[c][n] = std::string(1, static_cast<char>((c ? 'W' : 'A') + n % 4));
    }
  }
  // Sized from the format before the games are filled; scores is indexed by the same n, so it must
  // have room for as many entries.
  s.parties.resize(static_cast<size_t>(s.format.nbParties));
  for (size_t n = 0; n < s.parties.size(); ++n) {
    PartieRecto& p = s.parties[n];
    p.partie.GENRE = "S";
    p.partie.LETTREA = "A";
    p.partie.LETTREX = "W";
    // Four players a side take turns while the letters stay A and W: game index 5 takes players 1
    // and 11.
    p.joueurA = s.joueurs[n % 4];
    p.joueurX = s.joueurs[10 + n % 4];
    typeScore& sc = s.scores[n];
    sc.SCORE0 = "5", sc.SCORE1 = "-8", sc.SCORE2 = "9", sc.SCORE3 = "10";
    sc.POINTSA = 1, sc.POINTSX = 0, sc.PARTIEJOUEE = 1;
  }
  return s;
}

void BM_DessinEnregistreur(benchmark::State& state) {
  const DonneesRecto s = Feuille(static_cast<int>(state.range(0)));
  const EtatDessin e = EtatDessinParDefaut();
  for (auto _ : state) {
    // A new recorder each pass, so the operations of earlier passes do not pile up.
    CanevasEnregistreur c;
    DessinerFeuilleRecto(s, c, e);
    benchmark::DoNotOptimize(c.ops.data());
  }
}
BENCHMARK(BM_DessinEnregistreur)->Arg(205)->Arg(4018)->Unit(benchmark::kMillisecond);

void BM_DessinImage150(benchmark::State& state) {
  const DonneesRecto s = Feuille(static_cast<int>(state.range(0)));
  const EtatDessin e = EtatDessinParDefaut();
  // A4 landscape at 150 dpi: 297 mm / 25.4 x 150 = 1754 and 210 mm / 25.4 x 150 = 1240.
  QImage img(1754, 1240, QImage::Format_RGB32);
  // The same resolution per metre: 150 / 0.0254 = 5905.5, rounded up.
  img.setDotsPerMeterX(5906);
  img.setDotsPerMeterY(5906);
  for (auto _ : state) {
    // The image is reused, so the drawing of the previous pass has to be wiped. The painter made
    // next ends with the pass, before the image is filled again.
    img.fill(Qt::white);
    QPainter p(&img);
    CanevasPeintre c(p);
    DessinerFeuilleRecto(s, c, e);
  }
}
BENCHMARK(BM_DessinImage150)->Arg(205)->Arg(4018)->Unit(benchmark::kMillisecond);

// 50 sheets, one PDF file each: the time of the whole batch.
void BM_DessinPDF50(benchmark::State& state) {
  const DonneesRecto s = Feuille(static_cast<int>(state.range(0)));
  const EtatDessin e = EtatDessinParDefaut();
  const talvo::test::DossierTemporaire dossier("talvo-bench-pdf");
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i) {
      DocumentPDF doc("TALVO");
      doc.NouvellePage(true);
      DessinerPDFFeuilleRecto(s, doc.Page(), false, e);
      // Nothing is drawn on this second page, so the time is that of one front and a bare page.
      doc.NouvellePage(true);
      if (!doc.Enregistrer(dossier.path() / ("feuille" + std::to_string(i) + ".pdf")))
        state.SkipWithError("PDF");
    }
  }
}
BENCHMARK(BM_DessinPDF50)->Arg(205)->Arg(4018)->Unit(benchmark::kMillisecond);

}  // namespace
