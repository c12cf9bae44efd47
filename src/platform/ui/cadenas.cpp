#include "platform/ui/cadenas.h"

#include <QPainter>

namespace talvo {

namespace {

// 16 x 16 pixels: the body below, the shackle above it (swung to the right when open).
QPixmap Dessiner(bool ouvert) {
  QPixmap m(16, 16);
  m.fill(Qt::transparent);
  QPainter g(&m);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(0x606060), 2));
  const double gauche = ouvert ? 7 : 3;
  g.drawArc(QRectF(gauche, 1, 8, 10), 0, 180 * 16);
  g.drawLine(QPointF(gauche + 8, 6), QPointF(gauche + 8, 8));
  g.drawLine(QPointF(gauche, 6), QPointF(gauche, ouvert ? 6.5 : 8));
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(ouvert ? 0x9AB0C0 : 0xD4A017));
  g.drawRect(QRectF(1, 8, 12, 8));
  return m;
}

}  // namespace

const QPixmap& CadenasFerme() {
  static const QPixmap p = Dessiner(false);
  return p;
}

const QPixmap& CadenasOuvert() {
  static const QPixmap p = Dessiner(true);
  return p;
}

}  // namespace talvo
