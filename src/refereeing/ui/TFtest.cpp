/*
 * Shows one table of the data store at a time in a grid, with a single model rebound whenever the
 * tab changes. The order of kOngletsTest ties each tab index to its caption and table, and
 * TableOnglet resolves that index for ChoisirOnglet. The row buttons act on the model, hence on
 * whichever table is bound at that moment.
 */
#include "refereeing/ui/TFtest.h"

#include <QHBoxLayout>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/fichiers_annexes.h"
#include "core/tdata.h"
#include "core/ui/ModeleTable.h"
#include "editions/document.h"

namespace {

// A pointer to member lets the list be constant: it names a table without needing a TDATA, which
// TableOnglet supplies.
struct OngletTest {
  const char* legende;
  talvo::Table TDATA::*table;
};
// Two tables appear twice, at 1 and 7 and at 2 and 8, so a tab is identified by its index and not
// by its caption.
const OngletTest kOngletsTest[TFtest::kOnglets] = {
    {"DScfgEcranSecondaire", &TDATA::CDScfgEcranSecondaire},
    {"DStableauEquipes", &TDATA::CDStableauEquipes},
    {"DStableauParties", &TDATA::CDStableauParties},
    {"CDSfeuilles", &TDATA::CDSfeuilles},
    {"CDSequipes", &TDATA::CDSequipes},
    {"CDSjoueurEquipe", &TDATA::CDSjoueurEquipe},
    {"DStableauParam", &TDATA::CDStableauParam},
    {"DStableauEquipes", &TDATA::CDStableauEquipes},
    {"DStableauParties", &TDATA::CDStableauParties},
    {"CDSregleCompo1", &TDATA::CDSregleCompo1},
};

// The eight tab colours of the data store, stored as $BBGGRR.
constexpr int kCouleursOnglets[8] = {0xD1C4F8, 0x6F8AFC, 0x4AD9FD, 0x7BDFD1,
                                     0xAFBFB8, 0xC8B7CC, 0xCFDBED, 0xEAEBD0};

// Column k painted in colour k mod 8.
class FondColonnes : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The base call comes first because it fills the option from the model and could replace the
  // brush. Column 9, for example, takes entry 9 mod 8 = 1, 0x6F8AFC.
  void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
    QStyledItemDelegate::initStyleOption(o, i);
    o->backgroundBrush = talvo::editions::CouleurStockee(kCouleursOnglets[i.column() % 8]);
  }
};

QToolButton* Bouton(QWidget* parent, QHBoxLayout* l, const char* nom, const char* texte) {
  auto* b = new QToolButton(parent);
  b->setObjectName(nom);
  b->setText(QString::fromUtf8(texte));
  l->addWidget(b);
  return b;
}

}  // namespace

TFtest::TFtest(TDATA& d, QWidget* parent) : QDialog(parent), d_(d), modele_(new ModeleTable(this)) {
  setObjectName("TFtest");
  setWindowTitle("Tables du classeur");
  auto* v = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout;
  BTNchargerRegles = Bouton(this, haut, "BTNchargerRegles", "charger Règles Compo");
  BTNchargerPAPMR = Bouton(this, haut, "BTNchargerPAPMR", "charger PAPMR");
  BTNsauverRegles = Bouton(this, haut, "BTNsauverRegles", "sauver règles compo");
  haut->addStretch();
  v->addLayout(haut);
  PageControl1 = new QTabBar(this);
  PageControl1->setObjectName("PageControl1");
  for (const OngletTest& o : kOngletsTest) PageControl1->addTab(QString::fromUtf8(o.legende));
  v->addWidget(PageControl1);
  DBGrid1 = new QTableView(this);
  DBGrid1->setObjectName("DBGrid1");
  DBGrid1->setItemDelegate(new FondColonnes(DBGrid1));
  v->addWidget(DBGrid1, 1);
  auto* navigateur = new QHBoxLayout;
  BTNinserer = Bouton(this, navigateur, "BTNinserer", "+");
  BTNsupprimer = Bouton(this, navigateur, "BTNsupprimer", "-");
  BTNmodifier = Bouton(this, navigateur, "BTNmodifier", "modifier");
  BTNvalider = Bouton(this, navigateur, "BTNvalider", "valider");
  navigateur->addStretch();
  v->addLayout(navigateur);

  connect(PageControl1, &QTabBar::currentChanged, this, &TFtest::ChoisirOnglet);
  connect(BTNinserer, &QToolButton::clicked, modele_, &ModeleTable::AjouterLigne);
  connect(BTNsupprimer, &QToolButton::clicked, this, [this] {
    // With no current cell, as before a tab is bound, the row passed is -1.
    modele_->SupprimerLigne(DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1);
  });
  connect(BTNmodifier, &QToolButton::clicked, this, [this] {
    if (DBGrid1->currentIndex().isValid()) DBGrid1->edit(DBGrid1->currentIndex());
  });
  // Moving the focus to the grid takes it from an open cell editor, which makes the delegate
  // commit the text typed.
  connect(BTNvalider, &QToolButton::clicked, this, [this] { DBGrid1->setFocus(); });
  connect(BTNchargerRegles, &QToolButton::clicked, this, [this] {
    OuvrirReglesCompo(d_);
    // Rebinds the current tab so that the grid follows the tables after the load; it also binds a
    // grid that had no model yet.
    ChoisirOnglet(PageControl1->currentIndex());
  });
  // the grid stays unbound until a tab is chosen
  const QSignalBlocker b(PageControl1);
  // With signals blocked this does not reach ChoisirOnglet. A click on the tab already current
  // emits no change either, so the first table appears once ChoisirOnglet is called directly.
  PageControl1->setCurrentIndex(0);
}

// An index outside 0 to 9 gives null, which covers the -1 a tab bar reports when it has no current
// tab.
talvo::Table* TFtest::TableOnglet(int onglet) const {
  if (onglet < 0 || onglet >= kOnglets) return nullptr;
  return &(d_.*kOngletsTest[onglet].table);
}

// From the second call on, the grid already holds this model and setModel changes nothing, so the
// switch of table rests on Definir.
void TFtest::ChoisirOnglet(int onglet) {
  modele_->Definir(TableOnglet(onglet));
  DBGrid1->setModel(modele_);
}
