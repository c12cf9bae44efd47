/*
 * Lists the reserve slots of the current sheet in a grid, one row per slot, and opens the entry
 * window for a slot. The grid is a mere view: its cells are refilled from ReservesFeuille, entry
 * happens in TFsaisieReserve, and saving passes on the slots held in d_, not the cell texts.
 * Closing through reject saves as well.
 */
#include "entry/ui/TFreserves.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/requetes.h"
#include "core/tdata.h"
#include "entry/reserves.h"
#include "entry/ui/TFsaisieReserve.h"
#include "platform/ui/texte_ecran.h"

using talvo::Stocke;
using talvo::TexteEcran;
using talvo::VersEcran;

TFreserves::TFreserves(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFreserves");
  setWindowTitle(QString::fromUtf8("   Réserves - Réclamations"));
  auto* barre = new QToolBar(this);
  BTNsauver = new QPushButton(QString::fromUtf8("Sauver"), this);
  BTNsauver->setToolTip(QString::fromUtf8("sauvegarde de la base"));
  BTNfermer = new QPushButton(QString::fromUtf8("Fermer"), this);
  BTNfermer->setToolTip(QString::fromUtf8("Fermeture de l'application"));
  barre->addWidget(BTNsauver);
  barre->addWidget(BTNfermer);
  grille = new QTableWidget(RESERVES_PAR_FEUILLE, 11, this);
  grille->setHorizontalHeaderLabels({"", "Genre", "Heure", "Minute", "Score A", "Score X", "Notes",
                                     QString::fromUtf8("Dépot"), "Sign", "Rem A", "Rem X"});
  grille->verticalHeader()->hide();
  // Text typed into a cell would be lost, since nothing reads the cells back.
  grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grille->setWordWrap(true);
  grille->setStyleSheet(
      "QHeaderView::section { background-color: #0080C0; color: white; font-weight: bold; }"
      "QTableWidget { background-color: #CCDDEE; color: black; }");
  const int largeurs[] = {40, 80, 50, 50, 60, 60, 460, 50, 50, 50, 50};
  for (int c = 0; c < 11; ++c) grille->setColumnWidth(c, largeurs[c]);
  for (int r = 0; r < RESERVES_PAR_FEUILLE; ++r) {
    grille->setRowHeight(r, 150);
    BTN[size_t(r)] = new QPushButton(QString::number(r + 1), grille);
    grille->setCellWidget(r, 0, BTN[size_t(r)]);
    // Rows count from 0 and slots from 1: the button of row 2 shows "3" and opens slot 3.
    connect(BTN[size_t(r)], &QPushButton::clicked, this, [this, r] { OuvrirReserve(r + 1); });
  }
  auto* l = new QVBoxLayout(this);
  l->addWidget(barre);
  l->addWidget(grille);
  resize(1050, 680);
  connect(BTNsauver, &QPushButton::clicked, this, &TFreserves::EnregistrerReserves);
  connect(BTNfermer, &QPushButton::clicked, this, &TFreserves::reject);
  RemplirGrilleReserves();
  const int n = NombreReserves(d_);
  // Shows the button of the first free slot: with two reserves that is row 2, button "3". When the
  // slots are full no row matches and no button is shown.
  for (int r = 0; r < RESERVES_PAR_FEUILLE; ++r) BTN[size_t(r)]->setVisible(r == n);
}

void TFreserves::RemplirGrilleReserves() {
  const auto reserves = ReservesFeuille(d_);
  for (int r = 0; r < RESERVES_PAR_FEUILLE; ++r) {
    const auto cellules = CellulesReserve(d_, r + 1, reserves[size_t(r)]);
    for (int col = 1; col < 11; ++col) {
      // Column 0 holds the button, so column col takes cellules[col - 1]. The table owns its items
      // and deletes the one that setItem replaces, so refilling does not pile them up.
      auto* item = new QTableWidgetItem(TexteEcran(cellules[size_t(col - 1)]));
      item->setTextAlignment(col == 6 ? (Qt::AlignLeft | Qt::AlignTop) : Qt::AlignCenter);
      grille->setItem(r, col, item);
    }
  }
}

// The leading :: selects the free function; without it the name would resolve to this method,
// which takes no arguments.
void TFreserves::EnregistrerReserves() { ::EnregistrerReserves(d_, ReservesFeuille(d_)); }

void TFreserves::OuvrirReserve(int slot) {
  TFsaisieReserve saisie(d_, slot, this);
  saisie.exec();
  // the grid shows the slots as stored, whatever the entry did
  RemplirGrilleReserves();
}

void TFreserves::reject() {
  // Has to come before QDialog::reject(), so that the reserves are stored by the time exec()
  // returns.
  EnregistrerReserves();
  QDialog::reject();
}
