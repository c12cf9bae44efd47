/*
 * Shows the sheets that are not locked as a list of tick boxes and locks the ticked ones one after
 * another. Filling the list also fills Ids, so a row number is enough to find the sheet to load.
 * The batch makes a sheet current, then calls the caller's lock callback, which works on that
 * current sheet. The main window's active tab is read before the batch and selected again after
 * it.
 */
#include "editions/ui/TFblocageParLot.h"

#include <QListWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/feuille_courante.h"
#include "core/tdata.h"
#include "editions/outils_classeurs.h"
#include "editions/ui/cadres_duplication.h"
#include "editions/ui/listes_cochees.h"
#include "platform/ui/texte_ecran.h"

TFblocageParLot::TFblocageParLot(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFblocageParLot");
  setWindowTitle("Bloquer les feuilles par lot");
  auto* l = new QVBoxLayout(this);
  myToolBar = new QToolBar(this);
  myToolBar->setObjectName("myToolBar");
  BTNtoutCocher = BoutonOutil(myToolBar, "BTNtoutCocher", "Tout cocher", "Tout cocher");
  BTNtoutDecocher = BoutonOutil(myToolBar, "BTNtoutDecocher", "Tout décocher", "Tout décocher");
  BTNinverser = BoutonOutil(myToolBar, "BTNinverser", "Inverser", "Inverser la sélection");
  BTNbloquer = BoutonOutil(myToolBar, "BTNbloquer", "Bloquer", "Bloquer les feuilles sélectionnées");
  BTNfermer = BoutonOutil(myToolBar, "BTNfermer", "Fermer", "Fermeture de la fenêtre");
  l->addWidget(myToolBar);
  CLB = new QListWidget(this);
  CLB->setObjectName("CLB");
  l->addWidget(CLB, 1);
  connect(BTNtoutCocher, &QToolButton::clicked, this, &TFblocageParLot::BTNtoutCocherClick);
  connect(BTNtoutDecocher, &QToolButton::clicked, this, &TFblocageParLot::BTNtoutDecocherClick);
  connect(BTNinverser, &QToolButton::clicked, this, &TFblocageParLot::BTNinverserClick);
  connect(BTNbloquer, &QToolButton::clicked, this, &TFblocageParLot::BTNbloquerClick);
  // The window closes with Tag as its dialog result.
  connect(BTNfermer, &QToolButton::clicked, this, [this] { done(Tag); });
  resize(420, 480);
}

void TFblocageParLot::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

// Runs at each show, so ticks from an earlier opening are lost and the list follows the present
// lock state.
void TFblocageParLot::FormShow() {
  CLB->clear();
  Ids.clear();
  for (const auto& f : talvo::editions::FeuillesNonBloquees(d_)) {
    AjouterLigneCochable(CLB, talvo::VersEcran(f.onglet));
    Ids.push_back(f.idFeuille);
  }
}

namespace {

// Rows are visited by index from the top; an empty list calls f zero times.
template <class F>
void ChaqueLigne(QListWidget* l, F f) {
  for (int i = 0; i < l->count(); ++i) f(l->item(i));
}

}  // namespace

void TFblocageParLot::BTNtoutCocherClick() {
  ChaqueLigne(CLB, [](QListWidgetItem* i) { i->setCheckState(Qt::Checked); });
}

void TFblocageParLot::BTNtoutDecocherClick() {
  ChaqueLigne(CLB, [](QListWidgetItem* i) { i->setCheckState(Qt::Unchecked); });
}

void TFblocageParLot::BTNinverserClick() {
  ChaqueLigne(CLB, [](QListWidgetItem* i) {
    i->setCheckState(i->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  });
}

void TFblocageParLot::BTNbloquerClick() {
  const int actif = OngletActif ? OngletActif() : -1;
  // The second bound keeps the index inside Ids should the two lists ever differ in length. With
  // rows 2 and 4 ticked out of five, Ids[1] and Ids[3] are loaded.
  for (int i = 0; i < CLB->count() && static_cast<size_t>(i) < Ids.size(); ++i) {
    if (CLB->item(i)->checkState() != Qt::Checked) continue;
    // The load must come first: the callback takes no argument and would otherwise act on the
    // sheet loaded before.
    ChargerFeuille(d_, Ids[static_cast<size_t>(i)]);
    if (BloquerFeuilleCourante) BloquerFeuilleCourante();
  }
  if (SelectionnerOnglet) SelectionnerOnglet(actif);
}
