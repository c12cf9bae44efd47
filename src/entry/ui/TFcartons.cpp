/*
 * Shows the cards of the current sheet in a read-only grid with a fixed number of rows, one per
 * card slot. The constructor builds the grid and fills it from the store through LireCarton. Each
 * row's button passes its slot to OuvrirCarton, which opens the entry window on it and then closes
 * this one.
 */
#include "entry/ui/TFcartons.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/accesseurs.h"
#include "core/tdata.h"
#include "entry/cartons.h"
#include "entry/ui/TFsaisieCarton.h"
#include "platform/ui/texte_ecran.h"

using talvo::Stocke;
using talvo::TexteEcran;
using talvo::VersEcran;

TFcartons::TFcartons(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFcartons");
  setWindowTitle(QString::fromUtf8("   Les cartons"));
  auto* barre = new QToolBar(this);
  BTNfermer = new QPushButton(QString::fromUtf8("Fermer"), this);
  BTNfermer->setToolTip(QString::fromUtf8("Fermeture de la fenêtre"));
  barre->addWidget(BTNfermer);
  grille = new QTableWidget(CARTONS_PAR_FEUILLE, 8, this);
  grille->setHorizontalHeaderLabels(
      {"", QString::fromUtf8("Nom Prénom"), "Association", "J", "JR 1", "JR 2", "R", "Motif "});
  grille->verticalHeader()->hide();
  grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grille->setStyleSheet(
      "QHeaderView::section { background-color: #0080C0; color: white; font-weight: bold; }"
      "QTableWidget { background-color: #CCDDEE; color: black; }");
  const int largeurs[] = {40, 160, 160, 40, 40, 40, 40, 560};
  for (int c = 0; c < 8; ++c) grille->setColumnWidth(c, largeurs[c]);
  for (int r = 0; r < CARTONS_PAR_FEUILLE; ++r) {
    grille->setRowHeight(r, 40);
    // The caption counts from 1 and the slot from 0: button "3" opens slot 2. The lambda copies r,
    // because the loop variable is gone by the time of the click.
    BTN[size_t(r)] = new QPushButton(QString::number(r + 1), grille);
    grille->setCellWidget(r, 0, BTN[size_t(r)]);
    connect(BTN[size_t(r)], &QPushButton::clicked, this, [this, r] { OuvrirCarton(r); });
  }
  auto* l = new QVBoxLayout(this);
  l->addWidget(barre);
  l->addWidget(grille);
  resize(1100, 520);
  connect(BTNfermer, &QPushButton::clicked, this, &QDialog::accept);
  RemplirGrilleCartons();
}

void TFcartons::RemplirGrilleCartons() {
  const int F = d_.FeuilleCourante.IDFEUILLE;
  for (int r = 0; r < CARTONS_PAR_FEUILLE; ++r) {
    // An empty name marks a free slot: its cells are all left blank, whatever the other fields
    // hold.
    const typeCarton c = LireCarton(d_, CleCarton(F, r));
    const bool plein = !c.NOMPRENOM.empty();
    const QString cellules[] = {
        plein ? VersEcran(c.NOMPRENOM) : QString(), plein ? VersEcran(c.ASSOCIATION) : QString(),
        plein && c.JAUNE == 1 ? "X" : "",           plein && c.JAUNEROUGE1 == 1 ? "X" : "",
        plein && c.JAUNEROUGE2 == 1 ? "X" : "",     plein && c.ROUGE == 1 ? "X" : "",
        plein ? VersEcran(c.MOTIF) : QString()};
    // Column 0 belongs to the button, so the texts are shifted by one: column 3, "J", takes
    // cellules[2].
    for (int col = 1; col < 8; ++col) {
      auto* item = new QTableWidgetItem(cellules[col - 1]);
      item->setTextAlignment(col >= 3 && col <= 6 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
      // The table owns the item and deletes the one it replaces, so the grid can be filled again.
      grille->setItem(r, col, item);
    }
  }
}

void TFcartons::OuvrirCarton(int k) {
  TFsaisieCarton saisie(d_, k, this);
  saisie.exec();
  // Closes the list whatever the entry window returned, so the rows are not refreshed here; a
  // newly made list reads the cards again.
  accept();
}
