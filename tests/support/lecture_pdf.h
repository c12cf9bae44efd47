#pragma once
// Reading drawn pages back: words of a PDF page with their boxes in millimetres (poppler), and
// the pixels of an image page.
#include <poppler-document.h>
#include <poppler-page.h>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/canevas.h"

namespace talvo::test {

struct MotPDF {
  std::string texte;      // UTF-8
  double x1, y1, x2, y2;  // mm from the top-left corner of the page
};

struct PagePDF {
  double largeur = 0, hauteur = 0;  // mm
  std::vector<MotPDF> mots;
  // First word equal to the text (UTF-8), after the given index.
  std::optional<MotPDF> Mot(const std::string& t, size_t apres = 0) const {
    for (size_t i = apres; i < mots.size(); ++i)
      if (mots[i].texte == t) return mots[i];
    return std::nullopt;
  }
  // First run of consecutive words reading the phrase (UTF-8, words split by single spaces):
  // the box around them.
  std::optional<MotPDF> Phrase(const std::string& phrase, double xMin = -1) const {
    std::vector<std::string> parts;
    size_t a = 0;
    while (a <= phrase.size()) {
      size_t b = phrase.find(' ', a);
      if (b == std::string::npos) b = phrase.size();
      if (b > a) parts.push_back(phrase.substr(a, b - a));
      a = b + 1;
    }
    for (size_t i = 0; i + parts.size() <= mots.size(); ++i) {
      bool ok = true;
      for (size_t k = 0; k < parts.size() && ok; ++k) ok = mots[i + k].texte == parts[k];
      if (!ok || mots[i].x1 < xMin) continue;
      MotPDF m = mots[i];
      m.texte = phrase;
      for (size_t k = 1; k < parts.size(); ++k) {
        m.x2 = std::max(m.x2, mots[i + k].x2);
        m.y2 = std::max(m.y2, mots[i + k].y2);
      }
      return m;
    }
    return std::nullopt;
  }
  bool Contient(const std::string& phrase) const { return Phrase(phrase).has_value(); }
  int Compte(const std::string& mot) const {
    int n = 0;
    for (const MotPDF& m : mots) n += m.texte == mot;
    return n;
  }
};

inline std::vector<PagePDF> LirePDF(const QByteArray& octets) {
  std::vector<PagePDF> pages;
  std::vector<char> data(octets.begin(), octets.end());
  std::unique_ptr<poppler::document> doc(poppler::document::load_from_data(&data));
  if (!doc) return pages;
  for (int i = 0; i < doc->pages(); ++i) {
    std::unique_ptr<poppler::page> p(doc->create_page(i));
    PagePDF pg;
    const poppler::rectf r = p->page_rect();
    pg.largeur = r.width() * 25.4 / 72;
    pg.hauteur = r.height() * 25.4 / 72;
    for (const poppler::text_box& b : p->text_list()) {
      const poppler::rectf bb = b.bbox();
      const poppler::byte_array u = b.text().to_utf8();
      pg.mots.push_back({std::string(u.begin(), u.end()), bb.left() * 25.4 / 72, bb.top() * 25.4 / 72,
                         bb.right() * 25.4 / 72, bb.bottom() * 25.4 / 72});
    }
    pages.push_back(std::move(pg));
  }
  return pages;
}

// A white landscape A4 page at that resolution, with a painter canvas on it.
struct PageImage {
  explicit PageImage(int dpi, bool paysage = true)
      : image(paysage ? qRound(297 / 25.4 * dpi) : qRound(210 / 25.4 * dpi),
              paysage ? qRound(210 / 25.4 * dpi) : qRound(297 / 25.4 * dpi), QImage::Format_RGB32),
        dpi_(dpi) {
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    peintre = std::make_unique<QPainter>(&image);
    canevas = std::make_unique<dessin::CanevasPeintre>(*peintre);
  }
  void Finir() {
    canevas.reset();
    peintre.reset();
  }
  QRgb Pixel(double xmm, double ymm) const {
    return image.pixel(qRound(xmm * dpi_ / 25.4), qRound(ymm * dpi_ / 25.4));
  }
  // Pixels of the rectangle (mm) that are not white.
  int Encre(double x1, double y1, double x2, double y2, bool rougeSeul = false) const {
    int n = 0;
    for (int y = qRound(y1 * dpi_ / 25.4); y < qRound(y2 * dpi_ / 25.4); ++y)
      for (int x = qRound(x1 * dpi_ / 25.4); x < qRound(x2 * dpi_ / 25.4); ++x) {
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
        const QColor c = image.pixelColor(x, y);
        if (rougeSeul ? (c.red() > 150 && c.green() < 110 && c.blue() < 110) : (c.lightness() < 200)) ++n;
      }
    return n;
  }
  QImage image;
  std::unique_ptr<QPainter> peintre;
  std::unique_ptr<dessin::CanevasPeintre> canevas;

 private:
  int dpi_;
};

}  // namespace talvo::test
