#include "server/ui/fenetres_serveur.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"

namespace talvo {

void Fond(QWidget* w, uint32_t rgb) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, QColor::fromRgb(rgb));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

QLabel* Bandeau(QWidget* parent, const char* texteUtf8, uint32_t fond) {
  auto* l = new QLabel(QString::fromUtf8(texteUtf8), parent);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(true);
  Fond(l, fond);
  return l;
}

void CurseurOccupe(bool oui) {
  if (oui)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

QLineEdit* Saisie(QWidget* parent, const char* nom, bool lecture) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(nom);
  e->setReadOnly(lecture);
  return e;
}

QPushButton* BoutonServeur(QWidget* parent, const char* nom, const char* texteUtf8, const char* bulleUtf8) {
  auto* b = new QPushButton(QString::fromUtf8(texteUtf8), parent);
  b->setObjectName(nom);
  b->setAutoDefault(false);
  if (*bulleUtf8) b->setToolTip(QString::fromUtf8(bulleUtf8));
  return b;
}

}  // namespace talvo
