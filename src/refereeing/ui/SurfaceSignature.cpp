/*
 * Draws freehand strokes on a picture that paintEvent then copies to the screen. Mouse and tablet
 * events lead to the same three steps, Poser, Tracer and Lever, which share the last pen position
 * and the flag that a stroke is under way; a move without that flag draws nothing.
 */
#include "refereeing/ui/SurfaceSignature.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTabletEvent>

namespace {
constexpr int kLargeurPlume = 6;
}

SurfaceSignature::SurfaceSignature(QWidget* parent) : QWidget(parent) {
  setObjectName("surfaceSignature");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setCursor(Qt::CrossCursor);
  // At least 1 x 1: a QImage of size zero is null and can't be painted on.
  image_ = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_RGB32);
  image_.fill(Qt::white);
}

void SurfaceSignature::Effacer() {
  image_.fill(Qt::white);
  plume_ = QPoint(0, 0);
  dessin_ = false;
  update();
}

void SurfaceSignature::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, image_);
}

void SurfaceSignature::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The picture never shrinks, so it can be larger than the widget.
  if (width() <= image_.width() && height() <= image_.height()) return;
  // the surface grows with the window; what is drawn stays
  QImage plus(qMax(width(), image_.width()), qMax(height(), image_.height()), QImage::Format_RGB32);
  plus.fill(Qt::white);
  QPainter(&plus).drawImage(0, 0, image_);
  image_ = plus;
}

void SurfaceSignature::Poser(QPoint p) {
  plume_ = p;
  dessin_ = true;
  // A line from p to itself: a simple tap leaves a dot.
  Tracer(p);
}

void SurfaceSignature::Tracer(QPoint p) {
  if (!dessin_) return;
  QPainter peintre(&image_);
  peintre.setRenderHint(QPainter::Antialiasing, false);
  peintre.setPen(QPen(Qt::black, kLargeurPlume, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  peintre.drawLine(plume_, p);
  peintre.end();
  const int m = kLargeurPlume;
  // Normalized because a stroke going up or left gives a rectangle of negative size; the margin
  // covers the pen's width.
  update(QRect(plume_, p).normalized().adjusted(-m, -m, m, m));
  plume_ = p;
}

void SurfaceSignature::Lever(QPoint p) {
  Tracer(p);
  dessin_ = false;
}

void SurfaceSignature::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) Poser(e->position().toPoint());
}

void SurfaceSignature::mouseMoveEvent(QMouseEvent* e) { Tracer(e->position().toPoint()); }

void SurfaceSignature::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && dessin_) Lever(e->position().toPoint());
}

void SurfaceSignature::tabletEvent(QTabletEvent* e) {
  const QPoint p = e->position().toPoint();
  switch (e->type()) {
    case QEvent::TabletPress:
      Poser(p);
      break;
    case QEvent::TabletMove:
      Tracer(p);
      break;
    case QEvent::TabletRelease:
      if (dessin_) Lever(p);
      break;
    default:
      return;
  }
  // Qt sends an ignored tablet event again as a mouse event, which would draw the stroke twice.
  e->accept();
}
