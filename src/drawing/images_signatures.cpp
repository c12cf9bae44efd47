/*
 * Turns stored signature blobs into pictures and draws them scaled into a box on the print or PDF
 * canvas. Both drawing routines look the blob up by sheet and code in the signatures table, decode
 * it, compute a size that keeps the proportions, and draw nothing when there is no picture.
 * Encoding goes the other way, from a picture to the bytes of a bitmap.
 */
#include "drawing/images_signatures.h"

#include <QBuffer>
#include <cmath>

#include "core/tdata.h"

namespace talvo::dessin {

namespace {

bool EstBitmap(const char* p, size_t n) { return n >= 2 && p[0] == 'B' && p[1] == 'M'; }
bool EstJpeg(const char* p, size_t n) {
  return n >= 3 && static_cast<unsigned char>(p[0]) == 0xFF && static_cast<unsigned char>(p[1]) == 0xD8 &&
         static_cast<unsigned char>(p[2]) == 0xFF;
}

// The leading bytes choose the decoder, so other formats are refused even if Qt could read them.
// fromRawData does not copy: p must stay valid during the load, after which the image owns its
// pixels.
QImage Charger(const char* p, size_t n) {
  QImage img;
  const QByteArray data = QByteArray::fromRawData(p, static_cast<qsizetype>(n));
  if (EstBitmap(p, n) && img.loadFromData(data, "BMP")) return img;
  if (EstJpeg(p, n) && img.loadFromData(data, "JPG")) return img;
  return {};
}

}  // namespace

QImage DecoderSignature(const std::string& blob) {
  QImage img = Charger(blob.data(), blob.size());
  // The raw reading is tried first; the size test keeps the subtraction from wrapping round on a
  // short blob.
  if (img.isNull() && blob.size() > 8) img = Charger(blob.data() + 8, blob.size() - 8);
  return img;
}

std::string EncoderSignature(const QImage& image) {
  if (image.isNull()) return {};
  QByteArray octets;
  QBuffer b(&octets);
  b.open(QIODevice::WriteOnly);
  // Thresholding turns each pixel plainly black or white, without dither patterns around the
  // strokes.
  image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither).save(&b, "BMP");
  return octets.toStdString();
}

QImage LireSignature(TDATA& d, int code) {
  talvo::Table& t = d.CDSsignatures;
  if (t.FieldIndex("IDfeuille") < 0 || t.FieldIndex("CODE") < 0 || t.FieldIndex("SIGNATURE") < 0) return {};
  const int row = t.FindRow({"IDfeuille", "CODE"}, {talvo::Value(int32_t(d.FeuilleCourante.IDFEUILLE)),
                                                    talvo::Value(int32_t(code))});
  if (row < 0) return {};
  const talvo::Value v = t.Get(row, "SIGNATURE");
  // Null when the field holds something other than a string, such as an empty value.
  const std::string* s = std::get_if<std::string>(&v);
  return s ? DecoderSignature(*s) : QImage();
}

double RapportAjustement(double hauteurCadre, double largeurCadre, double hauteurImage, double largeurImage) {
  // Written as negations so that NaN is caught along with zero and negative sizes.
  if (!(largeurImage > 0) || !(hauteurImage > 0)) return 1;
  return std::min(largeurCadre / largeurImage, hauteurCadre / hauteurImage);
}

void DessinerSignature(TDATA& d, int code, double gauche, double haut, int largeur, Canevas& c) {
  const QImage img = LireSignature(d, code);
  if (img.isNull() || img.width() <= 0 || img.height() <= 0) return;
  // The height is a whole-number division: a width of 33 gives 26, not 26.4.
  const double k = RapportAjustement(largeur * 4 / 5, largeur, img.height(), img.width());
  c.Image(img, gauche, haut, gauche + img.width() * k, haut + img.height() * k,
          "signature" + std::to_string(code));
}

QSizeF CadreSignaturePDF(int w, int h, double facteur) {
  if (w <= 0 || h <= 0) return {0, 0};
  // 25 mm across against 14 mm down, at the same resolution in both directions
  if (25.0 / w < 14.0 / h) return {std::nearbyint(25 * facteur), std::nearbyint(25.0 * h / w * facteur)};
  return {std::nearbyint(14.0 * w / h * facteur), std::nearbyint(14 * facteur)};
}

void DessinerSignaturePDF(TDATA& d, Canevas& c, int code, double x, double y, double facteur) {
  const QImage img = LireSignature(d, code);
  if (img.isNull()) return;
  const QSizeF s = CadreSignaturePDF(img.width(), img.height(), facteur);
  // Rounding can bring a side to 0: 1000 x 10 pixels gives 25 x 0, and such a flat picture is not
  // drawn.
  if (s.isEmpty()) return;
  c.Image(img, x, y, x + s.width(), y + s.height(), "signature" + std::to_string(code));
}

}  // namespace talvo::dessin
