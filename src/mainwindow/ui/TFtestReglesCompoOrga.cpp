/*
 * Shows the composition rules of an organism whose code is typed in a box. Return in that box runs
 * orgaEntree, which loads the rules into regles_ and rebuilds the list from it; selecting a list
 * row then calls MontrerDetail, which turns that rule into name and value lines on the second
 * page. Both pages read regles_, so the list rows must keep the same order as the table's.
 */
#include "mainwindow/ui/TFtestReglesCompoOrga.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/format_conteneur.h"
#include "core/tdata.h"
#include "mainwindow/config_feuille.h"
#include "platform/ui/texte_ecran.h"

TFtestReglesCompoOrga::TFtestReglesCompoOrga(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFtestReglesCompoOrga");
  setWindowTitle(QString::fromUtf8("Test règles compo orga"));
  // Takes its structure from the binder's rule table, so regles_ has its fields before a first
  // load.
  regles_ = talvo::SqueletteDe(d_.CDSregleCompo);
  auto* v = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout;
  orga = new QLineEdit(this);
  orga->setObjectName("orga");
  // The filter uses pages_, which is created further down; that holds because it touches pages_ on
  // a key press alone, and none is delivered during construction.
  orga->installEventFilter(this);
  haut->addWidget(new QLabel("orga", this));
  haut->addWidget(orga);
  haut->addWidget(
      new QLabel(QString::fromUtf8("télécharger le fichier et le placer dans TALVOconfig"), this));
  haut->addStretch();
  v->addLayout(haut);
  pages_ = new QTabWidget(this);
  liste_ = new QTableWidget(this);
  liste_->setObjectName("liste");
  liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
  detail_ = new QTableWidget(this);
  detail_->setObjectName("detail");
  detail_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  detail_->setColumnCount(2);
  detail_->horizontalHeader()->setStretchLastSection(true);
  pages_->addTab(liste_, "Liste   ");
  pages_->addTab(detail_, QString::fromUtf8("Détail   "));
  v->addWidget(pages_);
  connect(orga, &QLineEdit::returnPressed, this, &TFtestReglesCompoOrga::orgaEntree);
  connect(liste_, &QTableWidget::currentCellChanged, this,
          [this](int r, int, int, int) { MontrerDetail(r); });
  setWindowState(Qt::WindowMaximized);
}

// Typing a code brings the list page back to the front. The event is passed on, so the key still
// reaches the box.
bool TFtestReglesCompoOrga::eventFilter(QObject* o, QEvent* e) {
  if (o == orga && e->type() == QEvent::KeyPress) pages_->setCurrentIndex(0);
  return QDialog::eventFilter(o, e);
}

void TFtestReglesCompoOrga::orgaEntree() {
  talvo::ChargerReglesVisionneuse(d_, talvo::Stocke(orga->text().trimmed()), regles_);
  // Clearing and resizing the list can move its current cell, which would call MontrerDetail in
  // the middle of the rebuild. The signals stay blocked to the end of the method, hence the
  // explicit call on the last line.
  const QSignalBlocker bloque(liste_);
  // clear() drops the header texts too, so the titles are set again, after the column count
  // because labels go to existing columns.
  liste_->clear();
  liste_->setColumnCount(regles_.FieldCount());
  QStringList titres;
  for (const talvo::FieldDef& f : regles_.Fields()) titres << talvo::VersEcran(f.name);
  liste_->setHorizontalHeaderLabels(titres);
  liste_->setRowCount(regles_.RowCount());
  for (int r = 0; r < regles_.RowCount(); ++r)
    for (int c = 0; c < regles_.FieldCount(); ++c)
      liste_->setItem(r, c, new QTableWidgetItem(talvo::VersEcran(talvo::TexteDe(regles_.Get(r, c)))));
  MontrerDetail(regles_.RowCount() > 0 ? 0 : -1);
}

void TFtestReglesCompoOrga::MontrerDetail(int ligne) {
  detail_->setRowCount(regles_.FieldCount());
  for (int c = 0; c < regles_.FieldCount(); ++c) {
    detail_->setItem(c, 0,
                     new QTableWidgetItem(talvo::VersEcran(regles_.Fields()[static_cast<size_t>(c)].name)));
    const QString valeur = ligne >= 0 && ligne < regles_.RowCount()
                               ? talvo::VersEcran(talvo::TexteDe(regles_.Get(ligne, c)))
                               : QString();
    detail_->setItem(c, 1, new QTableWidgetItem(valeur));
  }
}
