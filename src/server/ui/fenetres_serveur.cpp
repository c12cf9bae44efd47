#include "server/ui/fenetres_serveur.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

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

QToolButton* OutilBarre(QToolBar* barre, const char* nom, const char* texteUtf8, const char* bulleUtf8) {
  auto* b = new QToolButton(barre);
  b->setObjectName(nom);
  b->setText(QString::fromUtf8(texteUtf8));
  b->setToolTip(QString::fromUtf8(bulleUtf8));
  b->setCursor(Qt::PointingHandCursor);
  b->setStyleSheet("QToolButton { color: white; }");
  barre->addWidget(b);
  return b;
}

QPushButton* BoutonServeur(QWidget* parent, const char* nom, const char* texteUtf8, const char* bulleUtf8) {
  auto* b = new QPushButton(QString::fromUtf8(texteUtf8), parent);
  b->setObjectName(nom);
  b->setAutoDefault(false);
  if (*bulleUtf8) b->setToolTip(QString::fromUtf8(bulleUtf8));
  return b;
}

int ModeleGrilleTextes::rowCount(const QModelIndex&) const {
  const int n = static_cast<int>(g_.size());
  return entete_ ? std::max(0, n - 1) : n;
}

QVariant ModeleGrilleTextes::data(const QModelIndex& i, int role) const {
  if (role != Qt::DisplayRole || !i.isValid()) return {};
  const size_t r = static_cast<size_t>(i.row() + (entete_ ? 1 : 0));
  if (r >= g_.size() || static_cast<size_t>(i.column()) >= g_[r].size()) return {};
  return VersEcran(g_[r][static_cast<size_t>(i.column())]);
}

QVariant ModeleGrilleTextes::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole || o != Qt::Horizontal || !entete_ || g_.empty()) return {};
  if (static_cast<size_t>(section) >= g_[0].size()) return {};
  return VersEcran(g_[0][static_cast<size_t>(section)]);
}

}  // namespace talvo
