#include "mainwindow/ui/Apercu.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "drawing/canevas.h"
#include "mainwindow/affichage.h"

class PageApercu : public QWidget {
 public:
  explicit PageApercu(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    setObjectName("PageApercu");
  }
  QSize sizeHint() const override { return image_.size() + QSize(20, 20); }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (image_.isNull()) return;
    QPainter p(this);
    const int x = std::max(10, (width() - image_.width()) / 2);
    p.drawImage(x, 10, image_);
  }

 private:
  const QImage& image_;
};

Apercu::Apercu(QWidget* parent) : QScrollArea(parent) {
  setObjectName("GMP");
  page_ = new PageApercu(image_, this);
  setWidget(page_);
  setWidgetResizable(false);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  DefinirFond(Qt::white);
}

void Apercu::DefinirFond(const QColor& c) {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, c);
  setPalette(pal);
  setBackgroundRole(QPalette::Window);
  viewport()->setAutoFillBackground(true);
  page_->setAutoFillBackground(false);
}

void Apercu::DefinirPage(double largeurMm, double hauteurMm, Dessin dessin) {
  largeurMm_ = largeurMm;
  hauteurMm_ = hauteurMm;
  dessin_ = std::move(dessin);
  Rendre();
}

void Apercu::Vider() {
  dessin_ = nullptr;
  image_ = QImage();
  page_->resize(0, 0);
  page_->update();
}

void Apercu::DefinirZoom(int zoom) {
  zoom_ = std::clamp(zoom, 1, 1000);
  Rendre();
}

int Apercu::AjustementLargeur() const { return talvo::AjustementLargeur(viewport()->width(), 0, largeurMm_); }
int Apercu::AjustementHauteur() const {
  return talvo::AjustementHauteur(viewport()->height(), 0, hauteurMm_);
}

void Apercu::Rendre() {
  if (!dessin_) return;
  const double dpi = 96.0 * zoom_ / 100.0;
  const int w = std::max(1, static_cast<int>(std::lround(largeurMm_ / 25.4 * dpi)));
  const int h = std::max(1, static_cast<int>(std::lround(hauteurMm_ / 25.4 * dpi)));
  image_ = QImage(w, h, QImage::Format_RGB32);
  const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
  image_.setDotsPerMeterX(dpm);
  image_.setDotsPerMeterY(dpm);
  image_.fill(Qt::white);
  {
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    talvo::dessin::CanevasPeintre c(p);
    dessin_(c);
  }
  page_->resize(w + 20, h + 20);
  page_->update();
}

void Apercu::Defiler(int sens) {
  QScrollBar* b = verticalScrollBar();
  b->setValue(b->value() - sens * b->singleStep());
}

void Apercu::wheelEvent(QWheelEvent* e) {
  const int dy = e->angleDelta().y();
  if (dy == 0) return QScrollArea::wheelEvent(e);
  Defiler(dy > 0 ? 1 : -1);
  e->accept();
}
