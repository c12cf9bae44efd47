/*
 * Feeds the tie-break grids and paces their replay. Each model holds a grid of texts and derives
 * heading colours from its heading counts. GrillesDepartage refills the ranking and one level grid
 * per step, then adjusts the column widths of the views that are set. AttendreSuite holds the
 * caller between steps while the windows go on being served.
 */
#include "displays/ui/grilles_departage.h"

#include <QBrush>
#include <QDialog>
#include <QEventLoop>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/texte_ecran.h"

namespace talvo {

ModeleGrilleDepartage::ModeleGrilleDepartage(int lignesTitres, int colonnesTitres, QObject* parent)
    : QAbstractTableModel(parent), lignesTitres_(lignesTitres), colonnesTitres_(colonnesTitres) {}

void ModeleGrilleDepartage::Definir(GrilleDepartage g) {
  beginResetModel();
  grille_ = std::move(g);
  endResetModel();
}

// The heading counts change before the reset, so that views reading the model again find them
// matching the new grid.
void ModeleGrilleDepartage::Definir(GrilleDepartage g, int lignesTitres, int colonnesTitres) {
  lignesTitres_ = lignesTitres;
  colonnesTitres_ = colonnesTitres;
  Definir(std::move(g));
}

// Rows may have different lengths, so both indexes are checked and a missing cell reads as an
// empty text.
std::string ModeleGrilleDepartage::Texte(int ligne, int colonne) const {
  if (ligne < 0 || ligne >= static_cast<int>(grille_.size())) return {};
  const auto& l = grille_[static_cast<size_t>(ligne)];
  if (colonne < 0 || colonne >= static_cast<int>(l.size())) return {};
  return l[static_cast<size_t>(colonne)];
}

int ModeleGrilleDepartage::rowCount(const QModelIndex& parent) const {
  // A table has no children, hence 0 under a valid parent.
  return parent.isValid() ? 0 : static_cast<int>(grille_.size());
}

// The widest row decides: rows of 3 and 5 cells give 5 columns, the short one being completed with
// empty texts.
int ModeleGrilleDepartage::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  size_t n = 0;
  for (const auto& l : grille_) n = std::max(n, l.size());
  return static_cast<int>(n);
}

QVariant ModeleGrilleDepartage::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const bool titre = index.row() < lignesTitres_ || index.column() < colonnesTitres_;
  switch (role) {
    case Qt::DisplayRole:
      return VersEcran(Texte(index.row(), index.column()));
    case Qt::BackgroundRole:
      return QBrush(titre ? QColor(0x00, 0x80, 0xC0) : QColor(Qt::white));
    case Qt::ForegroundRole:
      return QBrush(titre ? QColor(Qt::white) : QColor(Qt::black));
    case Qt::FontRole: {
      QFont f;
      f.setPointSize(10);
      f.setBold(titre);
      return f;
    }
    case Qt::TextAlignmentRole:
      return static_cast<int>(
          Qt::AlignVCenter |
          (index.column() < std::max(colonnesTitres_, 1) ? Qt::AlignLeft : Qt::AlignHCenter));
    default:
      return {};
  }
}

// The view does not take ownership of the model, which must be kept alive by its own parent.
QTableView* PanneauGrille(QWidget* parent, QVBoxLayout* dans, const char* nom, const char* titreUtf8,
                          ModeleGrilleDepartage* modele) {
  auto* titre = new QLabel(QString::fromUtf8(titreUtf8), parent);
  QFont f = titre->font();
  f.setBold(true);
  titre->setFont(f);
  dans->addWidget(titre);
  auto* v = new QTableView(parent);
  v->setObjectName(nom);
  v->setModel(modele);
  v->horizontalHeader()->hide();
  v->verticalHeader()->hide();
  v->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->setWordWrap(false);
  dans->addWidget(v);
  return v;
}

void AjusterColonnes(QTableView* v, int colonnesCles) {
  const int n = v->model() ? v->model()->columnCount() : 0;
  for (int c = 0; c < n; ++c) v->setColumnWidth(c, c < colonnesCles ? 100 : 70);
}

// The models belong to parent. The heading counts are rows then columns, and the ranking differs
// from the level grids by its single key column.
GrillesDepartage::GrillesDepartage(QObject* parent)
    : modeles{new ModeleGrilleDepartage(1, 1, parent), new ModeleGrilleDepartage(1, 2, parent),
              new ModeleGrilleDepartage(2, 2, parent), new ModeleGrilleDepartage(2, 2, parent)} {}

void GrillesDepartage::Vider() {
  for (ModeleGrilleDepartage* m : modeles) m->Definir({});
}

void GrillesDepartage::MontrerClassement(const std::vector<LigneDepartage>& lignes, bool avecPoints) {
  modeles[0]->Definir(GrilleClassement(lignes, avecPoints));
  if (vues[0]) AjusterColonnes(vues[0], 1);
}

// A PointsClasseur step returns before anything changes. Otherwise the lines are updated first,
// because the ranking is rebuilt from them.
void GrillesDepartage::MontrerEtape(std::vector<LigneDepartage>& lignes, const EtapeDepartage& e,
                                    const std::vector<RencontreDepartage>& rencontres, bool avecPoints) {
  if (e.critere == Critere::PointsClasseur) return;
  AppliquerEtape(lignes, e);
  MontrerClassement(lignes, avecPoints);
  // Sets go to grid 2, points to grid 3, and what remains to grid 1; grid 0 is kept for the
  // ranking.
  const int n = e.critere == Critere::Sets ? 2 : e.critere == Critere::Points ? 3 : 1;
  modeles[n]->Definir(GrilleMiniTable(e.table, rencontres));
  if (vues[n]) AjusterColonnes(vues[n], 2);
}

// Runs a local event loop, so the call returns only after the click or the last tick, yet other
// events are still handled meanwhile. Callers must therefore expect their windows to receive input
// during the wait. The 300 ticks of 100 ms make 30 seconds.
void AttendreSuite(QWidget* parent, const std::string& texte) {
  QDialog boite(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint);
  boite.setObjectName("AttendreSuite");
  boite.setWindowTitle(QString());
  auto* v = new QVBoxLayout(&boite);
  // Carriage returns become line feeds so that the label breaks its lines there.
  auto* l = new QLabel(VersEcran(texte).replace('\r', '\n'), &boite);
  v->addWidget(l);
  auto* barre = new QProgressBar(&boite);
  barre->setRange(0, 300);
  barre->setTextVisible(false);
  v->addWidget(barre);
  auto* suite = new QPushButton("Suite!", &boite);
  suite->setObjectName("BTNsuite");
  v->addWidget(suite);
  QEventLoop boucle;
  QTimer pas;
  int n = 0;
  QObject::connect(&pas, &QTimer::timeout, [&] {
    barre->setValue(++n);
    if (n >= 300) boucle.quit();
  });
  QObject::connect(suite, &QPushButton::clicked, &boucle, &QEventLoop::quit);
  boite.show();
  // Done after show, once the box has its real width; the division comes first, so 405 gives 40 *
  // 8 = 320.
  barre->setMinimumWidth(boite.width() / 10 * 8);
  pas.start(100);
  boucle.exec();
  boite.hide();
}

}  // namespace talvo
