/*
 * Runs one print preparation per show: showEvent starts a single-shot timer, and its handler does
 * the work once the event loop is running again. typeEdition and editer must be set before the
 * timer fires, since the handler reads them then. The handler marks the sides, fills grille_ for
 * the kinds that need a grid, calls editer and closes with accept. An unknown kind leaves the
 * dialog open.
 */
#include "refereeing/ui/TFprepaFichesPartiesMR.h"

#include <QHeaderView>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "refereeing/papmr_impressions.h"
#include "refereeing/ui/barre_plans.h"

TFprepaFichesPartiesMR::TFprepaFichesPartiesMR(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFprepaFichesPartiesMR");
  setWindowTitle(QString::fromUtf8("Préparation de la relation TALVO / plan d'arbitrage multi-rencontres"));
  resize(900, 500);
  auto* barre = new QToolBar(this);
  BTNaide = BoutonPlans(barre, "BTNaide", "aide", "help-contents", QStyle::SP_DialogHelpButton);
  BTNfermer = BoutonPlans(barre, "BTNfermer", "Fermerl", "window-close", QStyle::SP_DialogCloseButton);
  grilleMR = new QTableWidget(this);
  grilleMR->setObjectName("grilleMR");
  grilleMR->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grilleMR->verticalHeader()->hide();
  grilleMR->horizontalHeader()->hide();
  grilleMR->hide();
  auto* l = new QVBoxLayout(this);
  l->setMenuBar(barre);  // along the top, the grid (when shown) under it
  l->addWidget(grilleMR, 1);
  Timer1 = new QTimer(this);
  Timer1->setSingleShot(true);
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, &TFprepaFichesPartiesMR::Timer1Timer);
  connect(BTNfermer, &QToolButton::clicked, this, &QDialog::reject);
  connect(BTNaide, &QToolButton::clicked, this, [this] {
    if (aide) aide();
  });
}

// Spontaneous shows come from the window system, for example when a minimised window is restored,
// and must not start the preparation again.
void TFprepaFichesPartiesMR::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) Timer1->start();
}

// The widths fix the number of columns displayed; cells beyond them are left out of the widget,
// while grille_ keeps the whole grid for editer.
void TFprepaFichesPartiesMR::MontrerGrille(const talvo::editions::GrilleTextes& g,
                                           const std::vector<int>& largeurs) {
  grille_ = g;
  grilleMR->clear();
  grilleMR->setRowCount(static_cast<int>(g.size()));
  grilleMR->setColumnCount(static_cast<int>(largeurs.size()));
  for (size_t c = 0; c < largeurs.size(); ++c) grilleMR->setColumnWidth(static_cast<int>(c), largeurs[c]);
  for (size_t r = 0; r < g.size(); ++r)
    for (size_t c = 0; c < g[r].size() && c < largeurs.size(); ++c)
      grilleMR->setItem(static_cast<int>(r), static_cast<int>(c),
                        new QTableWidgetItem(talvo::VersEcran(g[r][c])));
}

void TFprepaFichesPartiesMR::Timer1Timer() {
  Timer1->stop();
  talvo::MarquerCotesRecevantsPAPMR(d_);
  // Kinds 1 and 4 fill nothing, so editer gets an empty grid for them and not the one of an
  // earlier run.
  grille_.clear();
  // The recap grids (5 and 6) are filled as well but stay hidden.
  grilleMR->setVisible(typeEdition == 2);
  switch (typeEdition) {
    case 1:
    case 4:
      break;
    case 2: {
      grilleMR->clear();
      const bool complets =
          d_.Messages.Confirmer(talvo::cp("Libellés complets des équipes de préférence à celui des onglets"));
      MontrerGrille(talvo::FeuilleDeRoutePAPMR(d_, complets), {20, 35, 35, 40, 400, 200, 200, 200});
      break;
    }
    case 5:
      MontrerGrille(talvo::RecapArbitragesJoueursPAPMR(d_), {200, 30});
      break;
    case 6:
      MontrerGrille(talvo::RecapArbitragesExternesPAPMR(d_), {200, 30});
      break;
    default:
      return;  // nothing to print: the form stays for the user to close
  }
  // accept comes after editer returns, so the dialog stays open behind a modal preview.
  if (editer) editer(typeEdition, grille_);
  accept();
}
