/*
 * Lays out the tab grid and the match grid of a linking window and turns drags between them into
 * two callbacks. PlacerGrillesLiaison creates both grids, then a GlisserLiaisons that filters the
 * events of their viewports. A press packs the source grid's object name and row into private mime
 * data; the drop reads them back and calls deposerOnglet or deposerRencontre. The object names
 * therefore belong to the protocol and must differ between the two grids.
 */
#include "server/ui/glisser_liaisons.h"

#include <QBoxLayout>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableWidget>

#include "platform/ui/texte_ecran.h"
#include "server/ui/fenetres_serveur.h"

namespace talvo {

namespace {

constexpr char kMime[] = "application/x-talvo-ligne";

}  // namespace

QTableWidget* GrilleLiaison(QWidget* parent, const char* nom, int colonnes) {
  auto* g = new QTableWidget(0, colonnes, parent);
  g->setObjectName(nom);
  g->verticalHeader()->hide();
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setAcceptDrops(true);
  // Mouse and drag events of a table arrive at its viewport, which is also where the event filter
  // sits.
  g->viewport()->setAcceptDrops(true);
  return g;
}

void CelluleLiaison(QTableWidget* g, int ligne, int colonne, const std::string& texte) {
  // The table takes ownership of the item and deletes the one it replaces.
  g->setItem(ligne, colonne, new QTableWidgetItem(TexteEcran(texte)));
}

GrillesLiaison PlacerGrillesLiaison(QWidget* parent, QBoxLayout* l, const ColonneGrille* colonnes, int n) {
  GrillesLiaison g;
  g.onglets = GrilleLiaison(parent, "grilleOnglets", 2);
  g.onglets->setHorizontalHeaderLabels({QString::fromUtf8("n°"), "Onglet"});
  g.onglets->setColumnWidth(0, 30);
  g.onglets->setColumnWidth(1, 250);
  g.rencontres = GrilleLiaison(parent, "grille", n);
  for (int c = 0; c < n; ++c) {
    g.rencontres->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(colonnes[c].titre)));
    g.rencontres->setColumnWidth(c, colonnes[c].largeur);
    g.rencontres->setColumnHidden(c, colonnes[c].largeur == 0);
  }
  // Both grids must exist by now, since the constructor takes their viewports.
  g.glisser = new GlisserLiaisons(g.onglets, g.rencontres, parent);
  l->addWidget(Bandeau(parent, "tableau des feuilles du classeur", 0xFDB827));
  l->addWidget(g.onglets, 1);
  l->addWidget(Bandeau(parent, "tableau des rencontres ZUNO", 0xFDB827));
  l->addWidget(g.rencontres, 2);
  return g;
}

QMimeData* DonneesGlisserLiaison(const QTableWidget* source, int ligne) {
  auto* mime = new QMimeData;
  // Row 3 of the match grid travels as "grille:3".
  mime->setData(kMime, source->objectName().toUtf8() + ":" + QByteArray::number(ligne));
  return mime;
}

GlisserLiaisons::GlisserLiaisons(QTableWidget* onglets, QTableWidget* rencontres, QObject* parent)
    : QObject(parent),
      onglets_(onglets),
      rencontres_(rencontres),
      vueOnglets_(onglets->viewport()),
      vueRencontres_(rencontres->viewport()) {
  for (QWidget* v : {vueOnglets_, vueRencontres_}) v->installEventFilter(this);
}

bool GlisserLiaisons::eventFilter(QObject* o, QEvent* e) {
  const bool glisser = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::DragEnter ||
                       e->type() == QEvent::DragMove || e->type() == QEvent::Drop;
  QTableWidget* g = o == vueRencontres_ ? rencontres_ : o == vueOnglets_ ? onglets_ : nullptr;
  if (g == nullptr || !glisser) return QObject::eventFilter(o, e);
  QTableWidget* autre = g == rencontres_ ? onglets_ : rencontres_;
  switch (e->type()) {
    case QEvent::MouseButtonPress: {
      const auto* me = static_cast<QMouseEvent*>(e);
      const int ligne = g->rowAt(me->position().toPoint().y());
      // A press below the last row starts no drag and goes on to the table.
      if (ligne < 0) return false;
      auto* drag = new QDrag(g);
      drag->setMimeData(DonneesGlisserLiaison(g, ligne));
      // This call runs its own event loop until the button is released, so the drop callback runs
      // before it returns.
      drag->exec(Qt::MoveAction);
      return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* de = static_cast<QDropEvent*>(e);
      // The colon is needed in the prefix: "grille" alone would also match "grilleOnglets:3", and
      // the match grid would accept its own rows.
      if (de->mimeData()->data(kMime).startsWith(autre->objectName().toUtf8() + ":")) {
        de->acceptProposedAction();
      } else {
        de->ignore();
      }
      return true;
    }
    case QEvent::Drop: {
      auto* de = static_cast<QDropEvent*>(e);
      const QByteArray source = de->mimeData()->data(kMime);
      if (!source.startsWith(autre->objectName().toUtf8() + ":")) return true;
      // The row follows the colon: "grilleOnglets:4" gives 4.
      const int depart = source.mid(source.indexOf(':') + 1).toInt();
      de->acceptProposedAction();
      if (g == rencontres_) {
        // A tab released below the last match gives -1 and links nothing.
        const int cible = rencontres_->rowAt(de->position().toPoint().y());
        if (cible >= 0 && deposerOnglet) deposerOnglet(depart, cible);
      } else if (deposerRencontre) {
        // The place of the drop in the tab grid doesn't matter: unlinking needs just the match
        // row.
        deposerRencontre(depart);
      }
      return true;
    }
    default:
      return QObject::eventFilter(o, e);
  }
}

}  // namespace talvo
