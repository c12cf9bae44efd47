/*
 * Creates ready-styled widgets for the binder tools' windows, each given an object name by which
 * it can be found and, for the buttons, added at once to the row or bar received.
 */
#include "editions/ui/cadres_duplication.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

QLineEdit* LigneGrise(QWidget* parent, const char* nom, int x, int largeur) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(nom);
  e->setGeometry(x, 8, largeur, 24);
  e->setReadOnly(true);
  // Read-only alone would still let the line take the focus by click or Tab.
  e->setFocusPolicy(Qt::NoFocus);
  e->setStyleSheet("background: #c0c0c0;");
  return e;
}

QPushButton* Bouton(QWidget* parent, QHBoxLayout* ligne, const char* nom, const char* texte) {
  auto* b = new QPushButton(QString::fromUtf8(texte), parent);
  b->setObjectName(nom);
  b->setCursor(Qt::PointingHandCursor);
  ligne->addWidget(b);
  return b;
}

QToolButton* BoutonOutil(QToolBar* barre, const char* nom, const char* texte, const char* bulle) {
  auto* b = new QToolButton(barre);
  b->setObjectName(nom);
  b->setText(QString::fromUtf8(texte));
  b->setToolTip(QString::fromUtf8(bulle));
  b->setCursor(Qt::PointingHandCursor);
  barre->addWidget(b);
  return b;
}
