/*
 * Builds a captioned tool button that belongs to its parent; a null or empty icon name leaves it
 * without a picture, and the caption is read as UTF-8.
 */
#include "mainwindow/ui/outils_reglages.h"

#include "mainwindow/ui/icones_theme.h"

namespace talvo {

QToolButton* BoutonOutilReglage(QWidget* parent, const char* nom, const char* icone, const char* texteUtf8) {
  auto* b = new QToolButton(parent);
  b->setObjectName(nom);
  b->setText(QString::fromUtf8(texteUtf8));
  b->setToolTip(b->text());
  if (icone && *icone) b->setIcon(Icone(icone, FondIcone::Clair));
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

}  // namespace talvo
