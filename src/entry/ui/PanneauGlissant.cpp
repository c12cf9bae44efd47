/*
 * Turns left-button mouse events into a drag: the press records the grip and the starting place,
 * moves shift the panel, and the release sends it back and emits depose.
 */
#include "entry/ui/PanneauGlissant.h"

#include <QMouseEvent>

PanneauGlissant::PanneauGlissant(QWidget* parent) : QLabel(parent) {
  setCursor(Qt::PointingHandCursor);
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  setAlignment(Qt::AlignCenter);
}

void PanneauGlissant::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QLabel::mousePressEvent(e);
  glisse_ = true;
  prise_ = e->position().toPoint();
  depart_ = pos();
  raise();
}

void PanneauGlissant::mouseMoveEvent(QMouseEvent* e) {
  if (!glisse_) return QLabel::mouseMoveEvent(e);
  // With the grip at (5, 5) and the pointer at (12, 9) in a panel at (100, 40), the panel moves to
  // (107, 44).
  move(mapToParent(e->position().toPoint()) - prise_);
}

void PanneauGlissant::mouseReleaseEvent(QMouseEvent* e) {
  if (!glisse_ || e->button() != Qt::LeftButton) return QLabel::mouseReleaseEvent(e);
  glisse_ = false;
  // Converted before the move back, because mapToParent depends on where the panel stands.
  const QPoint point = mapToParent(e->position().toPoint());
  move(depart_);  // the window puts it where it lands
  emit depose(point);
}

bool Contient(const QWidget* cible, const QWidget* fenetre, QPoint dansFenetre) {
  if (!cible->isVisible()) return false;
  const QPoint haut = cible->mapTo(fenetre, QPoint(0, 0));
  return QRect(haut, cible->size()).contains(dansFenetre);
}
