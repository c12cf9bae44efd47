/*
 * Shows one page in a scrolling area at a chosen zoom, by calling a stored drawing function each
 * time it is needed. Setting a page or a zoom resizes the inner widget, whose paint event calls
 * back here to draw; the same function also fills a picture of the page. Page sizes are in
 * millimetres and a zoom of 100 means 96 dots per inch. While the fit to width is on, each resize
 * of the area computes the zoom again.
 */
#include "mainwindow/ui/Apercu.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "drawing/canevas.h"
#include "mainwindow/affichage.h"

// The page drawn straight on the widget at the zoom, only where it is exposed: a zoom of 800 never
// needs a picture of the whole page.
class PageApercu : public QWidget {
 public:
  explicit PageApercu(Apercu& apercu, QWidget* parent) : QWidget(parent), apercu_(apercu) {
    setObjectName("PageApercu");
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (!apercu_.APage()) return;
    QPainter p(this);
    p.setClipRegion(e->region());
    const QRect page(kBord, kBord, width() - 2 * kBord, height() - 2 * kBord);
    p.fillRect(page, Qt::white);
    // This clip replaces the region set above: the drawing stays inside both the page and the
    // exposed rectangle, leaving the border clear.
    p.setClipRect(page.intersected(e->rect()));
    // The shift comes before the scale, so the border keeps its 10 pixels at any zoom.
    p.translate(page.topLeft());
    // Dividing by the widget's own resolution keeps the page size independent of it: at zoom 100
    // the factor is 1 on a 96 dpi screen and 0.8 at 120 dpi. The max avoids a division by zero.
    const double echelle = 96.0 * apercu_.Zoom() / 100.0 / std::max(1, logicalDpiX());
    p.scale(echelle, echelle);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    apercu_.Dessiner(p);
  }

 public:
  static constexpr int kBord = 10;

 private:
  Apercu& apercu_;
};

Apercu::Apercu(QWidget* parent) : QScrollArea(parent) {
  setObjectName("GMP");
  page_ = new PageApercu(*this, this);
  setWidget(page_);
  setWidgetResizable(false);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // Has to follow the creation of page_, which DefinirFond uses.
  DefinirFond(Qt::white);
}

void Apercu::DefinirFond(const QColor& c) {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, c);
  setPalette(pal);
  setBackgroundRole(QPalette::Window);
  viewport()->setAutoFillBackground(true);
  // setWidget turns this filling on, so it is switched off afterwards; the viewport's colour then
  // shows around the page.
  page_->setAutoFillBackground(false);
}

void Apercu::DefinirPage(double largeurMm, double hauteurMm, Dessin dessin) {
  largeurMm_ = largeurMm;
  hauteurMm_ = hauteurMm;
  dessin_ = std::move(dessin);
  Rendre();
}

void Apercu::Vider() {
  // Dropped before the resize, so that no later event draws the old page.
  dessin_ = nullptr;
  page_->resize(0, 0);
  page_->update();
}

void Apercu::Dessiner(QPainter& p) const {
  if (!dessin_) return;
  talvo::dessin::CanevasPeintre c(p);
  dessin_(c);
}

// An A4 page, 210 by 297 mm, gives 794 by 1123 pixels at zoom 100. Each side is at least 1 pixel.
QSize Apercu::TaillePage() const {
  const double dpi = 96.0 * zoom_ / 100.0;
  return {std::max(1, static_cast<int>(std::lround(largeurMm_ / 25.4 * dpi))),
          std::max(1, static_cast<int>(std::lround(hauteurMm_ / 25.4 * dpi)))};
}

QImage Apercu::Image() const {
  if (!dessin_) return {};
  const QSize t = TaillePage();
  QImage image(t, QImage::Format_RGB32);
  // The zoom is carried by the picture's resolution, 3780 dots per metre at 100, so the painter
  // gets no scale here, unlike on screen.
  const int dpm = static_cast<int>(std::lround(96.0 * zoom_ / 100.0 / 0.0254));
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  Dessiner(p);
  return image;
}

void Apercu::DefinirZoom(int zoom) {
  // A zoom set by hand ends the fit to width.
  suitLargeur_ = false;
  zoom_ = std::clamp(zoom, 1, 1000);
  Rendre();
}

void Apercu::AjusterALaLargeur() {
  DefinirZoom(AjustementLargeur());
  // Set last, because DefinirZoom has just cleared it.
  suitLargeur_ = true;
}

void Apercu::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
  if (suitLargeur_ && dessin_) {
    // zoom_ is written directly, as going through DefinirZoom would stop following the width after
    // the first resize.
    zoom_ = std::clamp(AjustementLargeur(), 1, 1000);
    Rendre();
  }
}

int Apercu::AjustementLargeur() const { return talvo::AjustementLargeur(viewport()->width(), 0, largeurMm_); }
int Apercu::AjustementHauteur() const {
  return talvo::AjustementHauteur(viewport()->height(), 0, hauteurMm_);
}

void Apercu::Rendre() {
  if (!dessin_) return;
  const QSize t = TaillePage();
  // The border is added on both sides: the A4 page above makes a widget of 814 by 1143.
  page_->resize(t.width() + 2 * PageApercu::kBord, t.height() + 2 * PageApercu::kBord);
  page_->update();
}

// A positive sens goes up, towards smaller values. The scroll bar itself keeps the value within
// its range.
void Apercu::Defiler(int sens) {
  QScrollBar* b = verticalScrollBar();
  b->setValue(b->value() - sens * b->singleStep());
}

void Apercu::wheelEvent(QWheelEvent* e) {
  const int dy = e->angleDelta().y();
  // A purely horizontal movement is left to the base class. Otherwise one event moves one step,
  // however large its angle.
  if (dy == 0) return QScrollArea::wheelEvent(e);
  Defiler(dy > 0 ? 1 : -1);
  e->accept();
}
