#include "platform/ui/cadenas.h"

#include <QPainter>

namespace talvo {

namespace {

// 14 x 16 pixels: the body below, the shackle above it (lifted and moved left when open).
QPixmap Dessiner(bool ouvert) {
  QPixmap m(14, 16);
  m.fill(Qt::transparent);
  QPainter g(&m);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(0x606060), 2));
  const double haut = ouvert ? -2 : 1;
  const double gauche = ouvert ? 0 : 3;
  g.drawArc(QRectF(gauche, haut, 8, 10), 0, 180 * 16);
  g.drawLine(QPointF(gauche, haut + 5), QPointF(gauche, 8));
  if (!ouvert) g.drawLine(QPointF(gauche + 8, haut + 5), QPointF(gauche + 8, 8));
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
