/*
 * Checks DessinerRichEdit on a QTextEdit of three paragraphs, first as a measure, then as a
 * drawing. With the flag false it needs no painter and rewrites the rectangle; with true it paints
 * inside the rectangle and leaves it as it was. Both ways return the position where the text
 * handled stops.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTextEdit>

#include "core/ui/DessinRichEdit.h"

namespace {

// Both loops include their end value, since QRect::bottom() and right() still lie inside the
// rectangle.
int PixelsEncres(const QImage& img, const QRect& zone) {
  int n = 0;
  for (int y = zone.top(); y <= zone.bottom(); ++y)
    for (int x = zone.left(); x <= zone.right(); ++x) n += img.pixel(x, y) != qRgb(255, 255, 255);
  return n;
}

class RichEdit : public ::testing::Test {
 protected:
  RichEdit() {
    controle.setPlainText("Premier paragraphe\nSecond paragraphe\nTroisième");
    controle.resize(400, 400);
  }
  QTextEdit controle;
};

TEST_F(RichEdit, MesureToutLeTexte) {
  // characterCount() also counts the closing paragraph separator, which is taken off here.
  const int longueur = controle.document()->characterCount() - 1;
  QRect r(5, 5, 1, 1);
  EXPECT_EQ(DessinerRichEdit(nullptr, 3, 4, false, r, controle), longueur);
  EXPECT_EQ(r.top(), 0);
  EXPECT_EQ(r.width(), 400);
  const int hauteur = r.bottom() - r.top();
  const int ligne = QFontMetrics(controle.document()->defaultFont()).height();
  EXPECT_GE(hauteur, 3 * ligne - 3);
  EXPECT_LE(hauteur, 4 * ligne);
  // a control that holds only one line: the measure stops at the second paragraph
  controle.resize(400, ligne + 2);
  // The first paragraph has 18 characters; with its separator the second starts at 19.
  EXPECT_EQ(DessinerRichEdit(nullptr, 0, -1, false, r, controle), 19);
  EXPECT_LE(r.bottom() - r.top(), ligne + 2);
}

TEST_F(RichEdit, DessineLaPlageDansLeCadre) {
  QImage img(300, 200, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  QRect cadre(10, 100, 280, 90);
  // Positions 19 to 36 are the 17 characters of the second paragraph.
  EXPECT_EQ(DessinerRichEdit(&p, 19, 36, true, cadre, controle), 36);
  EXPECT_EQ(cadre, QRect(10, 100, 280, 90));  // the rectangle is kept when drawing
  QRect vide(10, 10, 280, 2);                 // too low for one line: nothing drawn
  EXPECT_EQ(DessinerRichEdit(&p, 0, -1, true, vide, controle), 0);
  EXPECT_EQ(DessinerRichEdit(&p, 5, 5, true, vide, controle), 5);
  p.end();
  EXPECT_GT(PixelsEncres(img, QRect(10, 100, 280, 90)), 0);
  EXPECT_EQ(PixelsEncres(img, QRect(0, 0, 300, 100)), 0);
  EXPECT_EQ(PixelsEncres(img, QRect(0, 190, 300, 10)), 0);
}

}  // namespace
