// The millimetre canvas and the shared drawing routines.
#include "drawing/canevas.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <cmath>
#include <fstream>

#include "core/tdata.h"
#include "drawing/canevas_pdf.h"
#include "drawing/etat_dessin.h"
#include "drawing/images_signatures.h"
#include "drawing/routines.h"
#include "platform/cp1252.h"
#include "support/lecture_pdf.h"
#include "support/temp_root.h"

using namespace talvo::dessin;
using talvo::cp;
using talvo::test::LirePDF;
using talvo::test::PageImage;

TEST(CanevasArrondi, HalfToEvenOnThePdfCanvasOnly) {
  // Halves go to the even neighbour: 12.5 gives 12 but 13.5 gives 14, 0.5 gives 0 and -1.5 gives
  // -2. Plain rounding away from zero would fail on 12.5 and 0.5.
  const struct {
    double v, attendu;
  } cas[] = {{12.5, 12}, {13.5, 14}, {12.4, 12}, {12.6, 13}, {0.5, 0}, {-1.5, -2}, {284, 284}};
  for (const auto& c : cas) EXPECT_EQ(ArrondiPair(c.v), c.attendu) << c.v;

  CanevasEnregistreur pdf(true), ecran(false);
  // Both canvases receive identical calls through the base class, so a difference in what they
  // recorded can come only from the constructor flag.
  for (Canevas* c : {static_cast<Canevas*>(&pdf), static_cast<Canevas*>(&ecran)}) {
    c->Ligne(12.5, 13.5, 20.25, 7.5);
    c->TexteCadre("a", 10.5, 11.5, 30.5, 14.5, TX_GAUCHE);
  }
  const Operation& l = pdf.ops[0];
  // Each coordinate is rounded by itself: 12.5 to 12, 13.5 to 14, 20.25 to 20 and 7.5 to 8.
  EXPECT_EQ((std::vector<double>{l.x1, l.y1, l.x2, l.y2}), (std::vector<double>{12, 14, 20, 8}));
  const Operation& t = pdf.ops[1];
  // Edges are rounded, not sizes, so a box can change height: 11.5 to 14.5 is 3 mm high, but 12 to
  // 14 is 2 mm.
  EXPECT_EQ((std::vector<double>{t.x1, t.y1, t.x2, t.y2}), (std::vector<double>{10, 12, 30, 14}));
  // Without the flag the fractions are kept.
  EXPECT_DOUBLE_EQ(ecran.ops[0].x1, 12.5);
  EXPECT_DOUBLE_EQ(ecran.ops[1].x2, 30.5);
}

TEST(CanevasPixels, MillimetreToDevicePixelsTruncates) {
  EXPECT_EQ(MmVersPixels(1), 23);  // 600 x 1 / 25.4 = 23.6
  // 600 x 297 / 25.4 = 7015.7, cut to 7015 and not rounded up to 7016.
  EXPECT_EQ(MmVersPixels(297), 7015);
  // Truncating both ways loses a millimetre: 7015 x 25.4 / 600 = 296.97, which gives 296. It takes
  // 7016 pixels (297.01 mm) to get 297 back.
  EXPECT_EQ(PixelsVersMm(7015), 296);
  EXPECT_EQ(PixelsVersMm(7016), 297);
}

TEST(RoutinesDessin, RectangleIsFourLinesInItsOrder) {
  CanevasEnregistreur c;
  DessinerRectangle(c, 10, 16, 142, 36);
  CanevasEnregistreur p(true);
  // The halves are there to show the rounding: 10.5 becomes 10 and 36.5 becomes 36, so both
  // rectangles end up with the same corners and differ only in the order of their sides.
  DessinerRectanglePDF(p, 10.5, 16, 142, 36.5);
  // The screen version starts along the top edge and goes round by the right side. The PDF version
  // starts down the left side and goes round the other way. Each line starts where the one before
  // it ended.
  const std::vector<std::array<double, 4>> ecran = {
      {10, 16, 142, 16}, {142, 16, 142, 36}, {142, 36, 10, 36}, {10, 36, 10, 16}};
  const std::vector<std::array<double, 4>> pdf = {
      {10, 16, 10, 36}, {10, 36, 142, 36}, {142, 36, 142, 16}, {142, 16, 10, 16}};
  ASSERT_EQ(c.ops.size(), 4u);
  ASSERT_EQ(p.ops.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ((std::array<double, 4>{c.ops[i].x1, c.ops[i].y1, c.ops[i].x2, c.ops[i].y2}), ecran[i]) << i;
    EXPECT_EQ((std::array<double, 4>{p.ops[i].x1, p.ops[i].y1, p.ops[i].x2, p.ops[i].y2}), pdf[i]) << i;
    EXPECT_EQ(c.ops[i].genre, Operation::Ligne);
  }
  // a cleared pen moves without drawing
  CanevasEnregistreur v;
  // The pen must be cleared before the call, since each side depends on the pen style in force
  // when it is traced.
  v.DefinirStylePlume(StylePlume::Vide);
  DessinerRectangle(v, 0, 0, 5, 5);
  EXPECT_TRUE(v.ops.empty());
}

TEST(RoutinesDessin, FrameTextIsClippedAndNeverWraps) {
  // The text box is wider than the frame by 30 mm on the side where long text may run over: to the
  // right for alignment 0 (50-110), to the left for 1 (20-80), on both sides for 2 (20-110, whose
  // middle is still 65). The anchored edge or the middle stays put, and the clip hides the
  // overflow.
  const struct {
    int align;
    double x1, x2;  // box of the text for the frame 50-80
  } cas[] = {{0, 50, 110}, {1, 20, 80}, {2, 20, 110}};
  for (const auto& k : cas) {
    CanevasEnregistreur c;
    c.DefinirStylePlume(StylePlume::Plein);
    EcrireDansCadre(c, "un texte bien plus long que son cadre", k.align, 50, 10, 80, 16, 1);
    // The order matters: the clip is set on the exact frame, the text is recorded, then the clip
    // is lifted so that later drawing is not cut.
    ASSERT_EQ(c.ops.size(), 3u);
    EXPECT_EQ(c.ops[0].genre, Operation::Decoupe);
    EXPECT_EQ((std::array<double, 4>{c.ops[0].x1, c.ops[0].y1, c.ops[0].x2, c.ops[0].y2}),
              (std::array<double, 4>{50, 10, 80, 16}));
    const Operation& t = c.ops[1];
    // The pen is emptied for the text, and the last check of the loop proves that the caller's
    // solid pen is put back.
    EXPECT_EQ(t.plume.style, StylePlume::Vide);
    EXPECT_FALSE(t.format & TX_COUPURE_MOTS);
    EXPECT_TRUE(t.format & TX_MILIEU);
    // the text box has the canvas padding of 1 mm
    EXPECT_DOUBLE_EQ(t.x1, k.x1 + 1) << k.align;
    // With alignment 0 the recorded box is therefore 51 to 109, not 50 to 110.
    EXPECT_DOUBLE_EQ(t.x2, k.x2 - 1) << k.align;
    EXPECT_EQ(c.ops[2].genre, Operation::FinDecoupe);
    EXPECT_EQ(c.PlumeCourante().style, StylePlume::Plein);
  }
  // drawn: ink inside the frame only, on one line
  PageImage page(150);
  page.canevas->DefinirTaille(10);
  EcrireDansCadre(*page.canevas, "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM", 0, 50, 10, 80, 16, 1);
  page.Finir();
  // Ink is required inside the frame first, otherwise the two zero checks below would also pass on
  // a blank page.
  EXPECT_GT(page.Encre(50, 10, 80, 16), 100);
  // The half millimetre left beyond the frame is about three pixels at 150 dpi, so a pixel
  // touching the edge does not fail the test. The area under the frame would catch a second line.
  EXPECT_EQ(page.Encre(80.5, 5, 200, 30), 0);
  EXPECT_EQ(page.Encre(0, 16.5, 297, 40), 0);
}

TEST(RoutinesDessin, FontFittingStopsAtFourPointsAndKeepsTheSizeSet) {
  CanevasEnregistreur c;
  // Two hundred W cannot fit in 70 mm, but the size is already at the floor of 4 and is returned
  // as it is.
  EXPECT_EQ(AjusterPoliceLargeur(c, 70, 4, std::string(200, 'W')), 4);
  // Empty text fits at once, so the starting size comes back unchanged from each of the three
  // fitting routines.
  EXPECT_EQ(AjusterPoliceLargeur(c, 70, 8, ""), 8);
  EXPECT_EQ(AjusterPoliceCadre(c, 30, 10, 9, ""), 9);
  EXPECT_EQ(AjusterPoliceLargeurPDF(c, 70, 8, ""), 8);
  EXPECT_EQ(AjusterPoliceLargeur(c, 70, 8, "Court"), 8);
  // Fitting has a side effect: the size it returns stays set on the canvas, ready for the text to
  // be written.
  EXPECT_EQ(c.PoliceCourante().taille, 8);
  const std::string long_ = "DUPONT-MARTINEZ DE LA FONTAINE Jean-Christophe / DURAND Marie";
  const int t = AjusterPoliceLargeur(c, 70, 8, long_);
  EXPECT_LT(t, 8);
  EXPECT_GE(t, 4);
  EXPECT_EQ(c.PoliceCourante().taille, t);
  // The text fits when its rounded width is below the given width less 1 mm, here 70 - 1 = 69.
  EXPECT_LT(std::nearbyint(c.LargeurTexte(long_)), 69);
  // One point more must no longer fit, which proves that the search stops at the largest whole
  // size that does and not at some smaller one.
  c.DefinirTaille(t + 1);
  EXPECT_GE(std::nearbyint(c.LargeurTexte(long_)), 69);
  // The frame is 200 mm wide so that the height alone decides: the limit is 5 - 1 = 4 mm.
  const int h = AjusterPoliceCadre(c, 200, 5, 12, "Haut");
  EXPECT_LT(h, 12);
  EXPECT_LT(std::nearbyint(c.HauteurTexte("Haut")), 4);
  c.DefinirTaille(h + 1);
  EXPECT_GE(std::nearbyint(c.HauteurTexte("Haut")), 4);
}

TEST(RoutinesDessin, CentredPdfBoxReportsWhatItDrew) {
  CanevasEnregistreur c(true);
  c.DefinirTaille(10);
  const int h = HauteurTexteCadrePDF(c, 10, 10, 60, 40, "deux mots");
  EXPECT_EQ(h, 3);  // one line of 10 pt
  // The width is cut to whole millimetres, not rounded.
  EXPECT_EQ(LargeurTexteCadrePDF(c, 10, 10, 60, 40, "deux mots"),
            static_cast<int>(c.LargeurTexte("deux mots")));
  // Earlier operations are dropped so that the count and the indexes below cover the drawing call
  // alone.
  c.ops.clear();
  EXPECT_EQ(EcrireCentreCadrePDF(c, 10, 10, 60, 40, "deux mots"), 9);
  ASSERT_EQ(c.ops.size(), 2u);
  EXPECT_EQ(c.ops[0].genre, Operation::Rectangle);
  const Operation& t = c.ops[1];
  // The text starts below the top by half of the height left free: the box runs from 10 to 40,
  // hence the 30.
  EXPECT_NEAR(t.y1, 10 + (30 - c.HauteurTexte("deux mots")) / 2, 0.1);
  EXPECT_TRUE(t.format & TX_CENTRE);
}

TEST(CanevasImage, LinesAndBoxesLandOnTheirPixelsAt150Dpi) {
  PageImage page(150);
  Canevas& c = *page.canevas;
  c.Ligne(10, 20, 100, 20);
  // The brush is red and the pen empty, so the box has no outline that could darken the pixels
  // near its edge. The text drawn later still shows, so it does not depend on the pen style.
  c.DefinirBrosse(StyleBrosse::Plein, Qt::red);
  c.DefinirStylePlume(StylePlume::Vide);
  c.Rectangle(150, 100, 160, 110);
  c.DefinirTaille(20);
  c.DefinirGras(true);
  c.TexteCadre("Centre", 200, 150, 280, 170, TX_CENTRE | TX_MILIEU);
  page.Finir();
  EXPECT_LT(qGray(page.Pixel(50, 20)), 100);
  // One millimetre is about six pixels at 150 dpi, far enough to show that the line is thin and at
  // the right height.
  EXPECT_EQ(page.Pixel(50, 21), qRgb(255, 255, 255));
  EXPECT_EQ(page.Pixel(155, 105), qRgb(255, 0, 0));
  EXPECT_EQ(page.Pixel(161, 105), qRgb(255, 255, 255));
  // the text is centred in its box: as much ink left and right of the middle
  const int gauche = page.Encre(200, 150, 240, 170), droite = page.Encre(240, 150, 280, 170);
  // A minimum of ink comes first, because two empty halves would also count as balanced.
  EXPECT_GT(gauche, 50);
  // Letters are not symmetrical, so the halves may differ by up to a sixth of all the ink.
  EXPECT_NEAR(gauche, droite, (gauche + droite) / 6);
  // The first 15 mm must be blank, which text aligned on the left would not leave.
  EXPECT_EQ(page.Encre(200, 150, 215, 170), 0);
}

TEST(CanevasPdf, TextsComeBackWhereTheyWereDrawn) {
  talvo::test::TempRoot racine;
  DocumentPDF doc("TALVO");
  // The argument chooses the orientation: true gives a page 297 mm wide, false one of 210 mm, as
  // the widths read back below confirm.
  doc.NouvellePage(true);
  Canevas& c = doc.Page();
  c.DefinirNomPolice("Arial");
  c.DefinirTaille(10);
  // The accented word is converted to the program's code page before drawing, yet must be found
  // again as the same word in the file.
  c.Texte(cp("Réserves"), 20, 30);
  c.TexteCadre("Droite", 100.5, 50, 150, 60, TX_DROITE | TX_HAUT);  // left edge lands on 100
  c.TexteCadre("Milieu", 10, 80, 110, 100, TX_CENTRE | TX_MILIEU);
  doc.NouvellePage(false);
  doc.Page().DefinirTaille(12);
  doc.Page().Texte("Portrait", 12.5, 13.5);  // lands on (12, 14)
  const auto chemin = racine / "essai.pdf";
  // The file is created with other content first, so saving has to replace an existing file and
  // not merely create one.
  std::filesystem::create_directories(chemin.parent_path());
  { std::ofstream(chemin) << "ancien"; }
  ASSERT_TRUE(doc.Enregistrer(chemin));
  QFile f(QString::fromStdString(chemin.string()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const auto pages = LirePDF(f.readAll());
  // This must stop the test on failure, since both pages are indexed below.
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NEAR(pages[0].largeur, 297, 0.5);
  EXPECT_NEAR(pages[1].largeur, 210, 0.5);
  const auto r = pages[0].Mot("Réserves");
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->x1, 20, 0.6);
  EXPECT_NEAR(r->y1, 30, 0.6);
  const auto d = pages[0].Mot("Droite");
  ASSERT_TRUE(d);
  // Right-aligned text is checked by its right edge. The tolerance of 0.6 mm is less than the 1 mm
  // padding seen on the recording canvas, so the PDF canvas must not add that padding.
  EXPECT_NEAR(d->x2, 150, 0.6);
  EXPECT_NEAR(d->y1, 50, 0.6);
  const auto m = pages[0].Mot("Milieu");
  ASSERT_TRUE(m);
  // The middle of the box is (10 + 110) / 2 = 60 across and (80 + 100) / 2 = 90 down.
  EXPECT_NEAR((m->x1 + m->x2) / 2, 60, 0.6);
  EXPECT_NEAR((m->y1 + m->y2) / 2, 90, 0.6);
  const auto p = pages[1].Mot("Portrait");
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->x1, 12, 0.6);
  EXPECT_NEAR(p->y1, 14, 0.6);
}

TEST(CanevasPdf, UnwritableTargetFailsWithAReason) {
  talvo::test::TempRoot racine;
  DocumentPDF doc("TALVO");
  doc.NouvellePage(true);
  doc.Page().Texte("x", 10, 10);
  // Neither folder of the path exists, and saving must report that instead of creating them.
  const talvo::Status s = doc.Enregistrer(racine / "absent" / "dossier" / "f.pdf");
  EXPECT_FALSE(s);
  EXPECT_FALSE(s.message.empty());
  // A document without a page has nothing to save and also fails, although its folder could be
  // written to.
  DocumentPDF vide("TALVO");
  EXPECT_FALSE(vide.Enregistrer(racine / "vide.pdf"));
}

namespace {
// Encodes the picture in memory: the buffer writes into the byte array, and must be open before
// the save. The result can hold zero bytes, so its length has to travel with it.
std::string Octets(const QImage& img, const char* format) {
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, format);
  return b.toStdString();
}
// Draws a black diagonal from bottom left to top right. The fill is needed because a new QImage
// holds undefined pixels.
QImage Trait(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setPen(QPen(Qt::black, 2));
  p.drawLine(0, h - 1, w - 1, 0);
  return img;
}
}  // namespace

TEST(Signatures, BlobsDecodeAsBitmapOrJpegRawOrBehindTheHeader) {
  const QImage img = Trait(100, 20);
  const std::string bmp = EncoderSignature(img), jpg = Octets(img, "JPG");
  ASSERT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(bmp)).depth(), 1);  // one-bit bitmap
  // The length is given because the header contains zero bytes: without it the string would stop
  // after the first byte.
  const std::string entete = std::string("\x01\x00\x00\x00\x00\x00\x00\x00", 8);
  const struct {
    const char* nom;
    std::string blob;
    bool lu;
  } cas[] = {{"bmp", bmp, true},
             {"jpeg", jpg, true},
             {"header+bmp", entete + bmp, true},
             {"header+jpeg", entete + jpg, true},
             {"empty", "", false},
             {"garbage", std::string(300, '\x7f'), false},
             {"truncated bmp", bmp.substr(0, 20), false},
             {"bmp header only", "BM" + std::string(60, '\0'), false}};
  // Blobs that cannot be read give a null image. The truncated one and the bare header both start
  // with "BM", so the two letters are not enough to be accepted.
  for (const auto& c : cas) {
    const QImage d = DecoderSignature(c.blob);
    EXPECT_EQ(!d.isNull(), c.lu) << c.nom;
    if (c.lu) {
      EXPECT_EQ(d.size(), QSize(100, 20)) << c.nom;
    }
  }
}

TEST(Signatures, FittedBoxes) {
  // The results match a frame of 25 x 14 mm, kept in proportion, scaled by f and rounded half to
  // even. For 50 x 40 the height limits: 14 / 40 = 0.35 gives 17.5 x 14, times 0.75 gives 13.125 x
  // 10.5, hence 13 x 10. A zero width gives an empty box.
  const struct {
    int w, h;
    double f, lw, lh;
  } cas[] = {{100, 20, 1, 25, 5},
             {20, 100, 1, 3, 14},
             {50, 40, 0.75, 13, 10} /* 10.5 mm: half to even */,
             {250, 140, 0.7, 18, 10},
             {0, 10, 1, 0, 0}};
  for (const auto& c : cas) {
    const QSizeF s = CadreSignaturePDF(c.w, c.h, c.f);
    EXPECT_EQ(s.width(), c.lw) << c.w << "x" << c.h;
    EXPECT_EQ(s.height(), c.lh) << c.w << "x" << c.h;
  }
  // The smaller ratio wins so that both sides fit: 40 / 80 = 0.5 and 50 / 200 = 0.25. A zero size
  // gives 1 and avoids the division.
  EXPECT_DOUBLE_EQ(RapportAjustement(40, 50, 80, 200), 0.25);
  EXPECT_DOUBLE_EQ(RapportAjustement(40, 50, 80, 0), 1);
}

TEST(Signatures, DrawnFromTheStoredRowOfTheCurrentSheet) {
  talvo::test::TempRoot racine;
  talvo::RecordingMessageService messages;
  TDATA d(racine.path(), messages);
  talvo::Table& t = d.CDSsignatures;
  // Fields are added only to a table that has none, and before the data set is created from them.
  if (t.FieldCount() == 0) {
    t.AddField("IDfeuille", talvo::FieldKind::Integer);
    t.AddField("CODE", talvo::FieldKind::Integer);
    t.AddField("SIGNATURE", talvo::FieldKind::Picture);
    t.CreateDataSet();
  }
  auto ajouter = [&](int feuille, int code, const std::string& blob) {
    const int r = t.AppendRow();
    t.Set(r, "IDfeuille", talvo::Value(int32_t(feuille)));
    t.Set(r, "CODE", talvo::Value(int32_t(code)));
    t.Set(r, "SIGNATURE", talvo::Value(blob));
  };
  ajouter(7, 1, EncoderSignature(Trait(100, 20)));
  ajouter(7, 2, Octets(Trait(40, 40), "JPG"));
  ajouter(7, 3, "pas une image");
  ajouter(8, 4, EncoderSignature(Trait(100, 20)));
  // The drawing routines receive a code but no sheet, so the sheet is taken from here.
  d.FeuilleCourante.IDFEUILLE = 7;
  CanevasEnregistreur c(true);
  for (int code : {1, 2, 3, 4, 5}) DessinerSignaturePDF(d, c, code, 226.4, 185, 1);
  ASSERT_EQ(c.ops.size(), 2u);  // code 3 is not a picture; 4 is another sheet's; 5 is missing
  // 226.4 is rounded to 226, and the 100 x 20 picture becomes 25 x 5 mm, hence 251 and 190.
  EXPECT_EQ((std::array<double, 4>{c.ops[0].x1, c.ops[0].y1, c.ops[0].x2, c.ops[0].y2}),
            (std::array<double, 4>{226, 185, 251, 190}));
  EXPECT_EQ(c.ops[1].texte, "signature2");
  // A square picture is limited by the height of 14 mm, so it is also 14 mm wide.
  EXPECT_EQ(c.ops[1].x2 - c.ops[1].x1, 14);
  CanevasEnregistreur e;
  // Here the caller gives the width: 62 + 25 = 87, and the height follows the picture, 25 x 20 /
  // 100 = 5 mm below 185.
  DessinerSignature(d, 1, 62, 185, 25, e);
  ASSERT_EQ(e.ops.size(), 1u);
  EXPECT_DOUBLE_EQ(e.ops[0].x2, 87);
  EXPECT_DOUBLE_EQ(e.ops[0].y2, 190);
}

TEST(CanevasImprimante, PrinterPageHasItsOriginAtThePaperCorner) {
  talvo::test::TempRoot racine;
  const auto chemin = racine / "imprime.pdf";
  for (bool paysage : {true, false}) {
    {
      // The inner block ends the painter and then the printer, in reverse order of declaration, so
      // the file is complete before it is read. The second pass writes over the same path.
      QPrinter imp(QPrinter::HighResolution);
      imp.setOutputFormat(QPrinter::PdfFormat);
      imp.setOutputFileName(QString::fromStdString(chemin.string()));
      // Full page with zero margins puts the origin at the corner of the paper. Otherwise every
      // position would be shifted by the printer's margin.
      imp.setFullPage(true);
      imp.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                    paysage ? QPageLayout::Landscape : QPageLayout::Portrait,
                                    QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
      QPainter p(&imp);
      CanevasPeintre c(p);
      c.DefinirTaille(10);
      c.Texte("Coin", 20, 30);
      c.TexteCadre("Bord", 100, 50, 190, 60, TX_DROITE | TX_HAUT);
    }
    QFile f(QString::fromStdString(chemin.string()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto pages = LirePDF(f.readAll());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].largeur, paysage ? 297 : 210, 0.5);
    const auto m = pages[0].Mot("Coin");
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->x1, 20, 0.6);
    EXPECT_NEAR(m->y1, 30, 0.6);
    const auto b = pages[0].Mot("Bord");
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->x2, 190, 0.6);
  }
}

TEST(EtatDessin, ArialResolvesToAMetricCompatibleFaceAndThePicturesLoad) {
  const EtatDessin e = EtatDessinParDefaut();
  EXPECT_EQ(e.PoliceFeuille, "Arial");
  // Qt gives a null image when loading fails, so this catches a picture missing from the program.
  for (const QImage* img : {&e.logoVORK, &e.logoVORKzuno, &e.Cadenas}) EXPECT_FALSE(img->isNull());
  EXPECT_EQ(e.logoVORK.size(), QSize(220, 130));
}

TEST(CanevasPdf, TextFlowMovesDownAndOntoNewPages) {
  DocumentPDF doc("TALVO");
  doc.NouvellePage(false);
  doc.Marges(15, 20, 15, 20);
  doc.PoliceRapport("Arial", 12);
  doc.EnTete("Rapport du Juge-Arbitre");
  // The heading does not move the position: the text still starts at the top margin.
  EXPECT_EQ(doc.PositionCourante(), 20);
  doc.Titre("Premier titre");
  const int y1 = doc.PositionCourante();
  EXPECT_GT(y1, 20);
  doc.NouvelleLigne();
  // An empty line moves down by exactly as much as the title did.
  EXPECT_EQ(doc.PositionCourante() - y1, y1 - 20);
  doc.DefinirPosition(276);
  EXPECT_EQ(doc.NombrePages(), 1);
  // 297 - 20 = 277 is the limit itself and already counts as full, while 276 still stays on the
  // page.
  doc.DefinirPosition(277);  // at the bottom margin: a new page
  EXPECT_EQ(doc.NombrePages(), 2);
  EXPECT_EQ(doc.PositionCourante(), 20);
  doc.Titre("Second titre");
  QByteArray b;
  ASSERT_TRUE(doc.Terminer(b));
  const auto pages = LirePDF(b);
  ASSERT_EQ(pages.size(), 2u);
  // The heading was given once, before the page break, and must be repeated on the page that the
  // break opened.
  for (const auto& p : pages) EXPECT_TRUE(p.Contient("Rapport du Juge-Arbitre"));
  const auto t = pages[0].Mot("Premier");
  ASSERT_TRUE(t);
  EXPECT_NEAR(t->x1, 15, 0.6);
  EXPECT_NEAR(t->y1, 20, 1);
  EXPECT_TRUE(pages[1].Contient("Second titre"));
  EXPECT_NEAR(pages[1].largeur, 210, 0.5);
}

TEST(RoutinesDessin, FilledBoxOutlineFollowsTheFont) {
  CanevasEnregistreur c(true);
  c.DefinirTaille(16);
  DessinerRectanglePleinPDF(c, Qt::yellow, 10.5, 20, 30, 40.5);
  c.DefinirGras(true);
  c.DefinirTaille(8);
  DessinerRectanglePleinPDF(c, Qt::yellow, 0, 0, 1, 1);
  ASSERT_EQ(c.ops.size(), 2u);
  const Operation& o = c.ops[0];
  EXPECT_EQ((std::array<double, 4>{o.x1, o.y1, o.x2, o.y2}), (std::array<double, 4>{10, 20, 30, 40}));
  EXPECT_EQ(o.brosse, StyleBrosse::Plein);
  EXPECT_EQ(o.couleurBrosse, QColor(Qt::yellow));
  // The outline grows with the font size: 16 gives 0.5 mm and 8 gives 0.25 mm, a ratio of 1 / 32.
  // Bold adds one pixel.
  EXPECT_DOUBLE_EQ(o.plume.largeurMm, 0.5);
  EXPECT_DOUBLE_EQ(c.ops[1].plume.largeurMm, 0.25 + c.Pixel());
  // The brush and the pen width are reset afterwards, so the next shape is neither filled nor
  // thickened.
  EXPECT_EQ(c.Brosse(), StyleBrosse::Vide);
  EXPECT_EQ(c.PlumeCourante().largeurMm, 0);
}
