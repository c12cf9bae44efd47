/*
 * Builds the widgets, grids and table models that the server windows share, so that they look and
 * behave alike. GrilleRencontres takes its widths from a ColonneGrille array, TitreColonne reads
 * titles from the same kind of array, and AspectCellule answers the appearance roles of a match
 * model. ModeleGrilleTextes reads a grid of texts through a reference: that grid must outlive the
 * model, and Actualiser has to follow a change of it so that the views read it again.
 */
#include "server/ui/fenetres_serveur.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"

namespace talvo {

// A child widget normally lets its parent's background show through, so the palette colour appears
// only once automatic filling is on.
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

// Qt keeps override cursors on a stack: a call with true needs its own call with false, or the
// wait cursor stays.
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
  // In a dialog, an auto-default button could be pressed by an Enter typed in a field.
  b->setAutoDefault(false);
  // The first character is read without a null test, so the hint may be empty but not null.
  if (*bulleUtf8) b->setToolTip(QString::fromUtf8(bulleUtf8));
  return b;
}

QHBoxLayout* BarreBoutons(std::initializer_list<QPushButton*> boutons) {
  auto* barre = new QHBoxLayout;
  for (QPushButton* b : boutons) {
    QSizePolicy p = b->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    b->setSizePolicy(p);
    barre->addWidget(b);
  }
  barre->addStretch();
  return barre;
}

QTableView* GrilleRencontres(QWidget* parent, QAbstractItemModel* modele, const ColonneGrille* colonnes,
                             int n) {
  auto* g = new QTableView(parent);
  g->setObjectName("grille");
  // The model comes before the widths and hidden flags below, which apply to header sections that
  // exist only once a model is set.
  g->setModel(modele);
  g->verticalHeader()->hide();
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setWordWrap(false);
  for (int c = 0; c < n; ++c) {
    g->setColumnWidth(c, colonnes[c].largeur);
    g->setColumnHidden(c, colonnes[c].largeur == 0);
  }
  return g;
}

QVariant AspectCellule(int role, int colonne, bool choisie, bool gauche) {
  switch (role) {
    case Qt::BackgroundRole:
      return choisie ? QColor(0x00, 0x80, 0xC0) : QColor(0xEE, 0xDD, 0xCC);
    case Qt::ForegroundRole:
      return QColor(choisie ? Qt::white : Qt::black);
    case Qt::TextAlignmentRole:
      return static_cast<int>((gauche ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    case Qt::DecorationRole:
      if (colonne == 0 && choisie) return QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
      return {};
    default:
      return {};
  }
}

QVariant TitreColonne(const ColonneGrille* colonnes, int n, int section, Qt::Orientation o, int role) {
  // Sections outside 0 to n - 1 give an empty variant, so the array is never read past its end.
  if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= n) return {};
  return QString::fromUtf8(colonnes[section].titre);
}

QGroupBox* GroupeDates(QWidget* parent, const char* titreUtf8, QDateEdit*& debut, QDateEdit*& fin) {
  auto* g = new QGroupBox(QString::fromUtf8(titreUtf8), parent);
  debut = new QDateEdit(g);
  fin = new QDateEdit(g);
  debut->setObjectName("DTPdebut");
  fin->setObjectName("DTPfin");
  auto* l = new QHBoxLayout(g);
  l->addWidget(new QLabel(QString::fromUtf8("début"), g));
  l->addWidget(debut);
  l->addWidget(new QLabel("fin", g));
  l->addWidget(fin);
  for (QDateEdit* e : {debut, fin}) {
    e->setDisplayFormat("dd/MM/yyyy");
    e->setCalendarPopup(true);
  }
  return g;
}

// Day 0 is 30/12/1899 and the cast drops the time of day: 46000.75 gives 9 December 2025.
QDate DateDuJour(double maintenant) { return QDate(1899, 12, 30).addDays(static_cast<qint64>(maintenant)); }

int ModeleGrilleTextes::rowCount(const QModelIndex&) const {
  const int n = static_cast<int>(g_.size());
  // With titles, a grid of 3 rows shows 2; the lower bound keeps an empty grid at 0 instead of -1.
  return entete_ ? std::max(0, n - 1) : n;
}

QVariant ModeleGrilleTextes::data(const QModelIndex& i, int role) const {
  if (role != Qt::DisplayRole || !i.isValid()) return {};
  // Row 0 holds the titles when entete_ is set, so view row 0 then reads g_[1].
  const size_t r = static_cast<size_t>(i.row() + (entete_ ? 1 : 0));
  // Rows may be shorter than the column count; their lacking cells show as empty.
  if (r >= g_.size() || static_cast<size_t>(i.column()) >= g_[r].size()) return {};
  return VersEcran(g_[r][static_cast<size_t>(i.column())]);
}

QVariant ModeleGrilleTextes::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole || o != Qt::Horizontal || !entete_ || g_.empty()) return {};
  // The cast turns a negative section into a huge number, so this one test covers both ends.
  if (static_cast<size_t>(section) >= g_[0].size()) return {};
  return VersEcran(g_[0][static_cast<size_t>(section)]);
}

}  // namespace talvo
