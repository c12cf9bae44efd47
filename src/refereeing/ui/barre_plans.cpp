#include "refereeing/ui/barre_plans.h"

#include <QIcon>
#include <QToolBar>
#include <QToolButton>

QToolButton* BoutonPlans(QToolBar* barre, const char* nom, const char* bulleUtf8, const char* icone,
                         QStyle::StandardPixmap secours) {
  auto* b = new QToolButton(barre);
  b->setObjectName(QString::fromLatin1(nom));
  b->setToolTip(QString::fromUtf8(bulleUtf8));
  b->setIcon(QIcon::fromTheme(QString::fromLatin1(icone), barre->style()->standardIcon(secours)));
  barre->addWidget(b);
  return b;
}
