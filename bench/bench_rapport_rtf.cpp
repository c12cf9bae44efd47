// The JA report's rich text for ten pages (500 paragraphs with bold, colour, size, bullets and
// numbering): written to RTF, and read back into a text document (target: under 20 ms each).
#include <benchmark/benchmark.h>

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <memory>

#include "drawing/rtf.h"

namespace {

// Builds one rich text document of 500 paragraphs and times its conversion in each direction. The
// writing benchmark converts the same document in every round; the reading one produces the RTF
// once before its loop and parses it into a new document each time.
void RapportDixPages(QTextDocument& doc) {
  QTextCursor c(&doc);
  QTextCharFormat normal, gras, rouge, grand;
  gras.setFontWeight(QFont::Bold);
  rouge.setForeground(QColor(255, 0, 0));
  grand.setFontPointSize(14);
  grand.setFontFamilies(QStringList{"Courier New"});
  for (int i = 0; i < 500; ++i) {
    // A new document already has one empty block, so the first paragraph uses it. The plain block
    // format also takes the new paragraph out of a list opened by the previous one.
    if (i > 0) c.insertBlock(QTextBlockFormat());
    // One paragraph in 25 becomes a list of its own: 10 is a bullet, 35 a number, 60 a bullet
    // again, 20 lists in all.
    if (i % 25 == 10) {
      QTextListFormat l;
      l.setStyle(i % 50 == 10 ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal);
      c.createList(l);
    }
    c.insertText(QString::fromUtf8("Paragraphe %1 : le joueur é ").arg(i), normal);
    c.insertText("grave", gras);
    c.insertText(" incident ", normal);
    c.insertText("rouge", rouge);
    c.insertText(QString::fromUtf8(" décrit par l'arbitre, « œuvre » et suite du texte"), normal);
    c.insertText(" fin", grand);
  }
}

void BM_RapportRTFEcrit10Pages(benchmark::State& state) {
  QTextDocument doc;
  RapportDixPages(doc);
  for (auto _ : state) benchmark::DoNotOptimize(talvo::dessin::EcrireRTF(doc));
}
BENCHMARK(BM_RapportRTFEcrit10Pages)->Unit(benchmark::kMillisecond);

void BM_RapportRTFLu10Pages(benchmark::State& state) {
  QTextDocument source;
  RapportDixPages(source);
  const std::string rtf = talvo::dessin::EcrireRTF(source);
  for (auto _ : state) {
    QTextDocument doc;
    talvo::dessin::LireRTF(rtf, doc);
    benchmark::DoNotOptimize(doc.characterCount());
  }
}
BENCHMARK(BM_RapportRTFLu10Pages)->Unit(benchmark::kMillisecond);

}  // namespace
