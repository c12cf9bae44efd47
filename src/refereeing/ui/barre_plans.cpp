/*
 * Supplies the mark colours and builds the tool buttons for plan toolbars, leaving the callers to
 * connect them.
 */
#include "refereeing/ui/barre_plans.h"

#include <QIcon>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

QColor CouleurMarquePAPMR(int k) {
  static const QColor c[] = {Qt::black,
                             Qt::red,
                             Qt::yellow,
                             QColor(0, 255, 0),
                             Qt::cyan,
                             QColor(0, 0, 128),
                             QColor(128, 0, 0),
                             QColor(128, 128, 0),
                             QColor(128, 255, 128),
                             QColor(192, 192, 192),
                             QColor(128, 128, 255)};
  // Out-of-range marks take the nearest end: -3 gives black, 25 gives entry 10. The bound 10 is
  // the last index and must follow the array's size.
  return c[std::clamp(k, 0, 10)];
}

QToolButton* BoutonPlans(QToolBar* barre, const char* nom, const char* bulleUtf8, const char* icone,
                         QStyle::StandardPixmap secours) {
  auto* b = new QToolButton(barre);
  b->setObjectName(QString::fromLatin1(nom));
  b->setToolTip(QString::fromUtf8(bulleUtf8));
  b->setIcon(QIcon::fromTheme(QString::fromLatin1(icone), barre->style()->standardIcon(secours)));
  // The bar owns the button, so callers must not delete the returned pointer.
  barre->addWidget(b);
  return b;
}

void AvecLegende(QToolButton* b, const char* legendeUtf8) {
  b->setText(QString::fromUtf8(legendeUtf8));
  // Tool buttons show only their icon by default, so the text alone would stay hidden.
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}
