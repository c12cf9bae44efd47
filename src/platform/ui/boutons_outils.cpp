/*
 * Makes a tool button owned by its parent, its object name fit for lookup, its texts decoded from
 * UTF-8.
 */
#include "platform/ui/boutons_outils.h"

#include <QToolButton>

namespace talvo {

QToolButton* BoutonOutil(QWidget* parent, const char* nom, const char* texte, const char* bulle) {
  auto* b = new QToolButton(parent);
  b->setObjectName(nom);
  b->setText(QString::fromUtf8(texte));
  b->setToolTip(QString::fromUtf8(bulle));
  return b;
}

}  // namespace talvo
