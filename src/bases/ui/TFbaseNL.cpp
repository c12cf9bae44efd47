/*
 * Fills a read-only grid with clubs, players or a worksheet preview and hands the chosen row back
 * to the caller. Tag carries the request in and the answer out: the caller sets it before showing,
 * Remplir picks the source from it at each showing, and a double click or "abandon" overwrites it.
 * It must therefore be set again before the dialog is shown another time.
 */
#include "bases/ui/TFbaseNL.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "bases/non_licencies.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"

using talvo::VersEcran;

TFbaseNL::TFbaseNL(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFbaseNL");
  setWindowTitle(QString::fromUtf8("Recherche sur base des non licenciés"));
  auto* l = new QVBoxLayout(this);
  Grille = new QTableWidget(this);
  Grille->setObjectName("Grille");
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->verticalHeader()->hide();
  l->addWidget(Grille);
  BTNabandon = new QPushButton(QString::fromUtf8("   abandon"), this);
  BTNabandon->setObjectName("BTNabandon");
  l->addWidget(BTNabandon);
  resize(720, 480);
  // reject() by itself leaves Tag at the requested mode, so the 0 that means "nothing chosen" is
  // stored first.
  connect(BTNabandon, &QPushButton::clicked, this, [this] {
    Tag = 0;
    reject();
  });
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] { GrilleDblClick(); });
}

void TFbaseNL::showEvent(QShowEvent* e) {
  Remplir();
  QDialog::showEvent(e);
}

void TFbaseNL::Remplir() {
  std::vector<LigneNL> lignes;
  const bool clubs = Tag == 0;
  if (clubs)
    lignes = ClubsNonLicencies(d_);
  else if (Tag == kApercu)
    lignes = ApercuFeuilleNonLicencies(d_, FichierApercu, FeuilleApercu);
  else
    lignes = JoueursNonLicencies(d_, Tag, PrefixeNom);
  const QStringList titres =
      clubs
          ? QStringList{"ID", "Club"}
          : QStringList{"ID", "Club", "Nom", QString::fromUtf8("Prénom"), "Licence", "Date lic", "Date nais"};
  // One table of widths serves both layouts: the loop stops at the number of headings, so the club
  // list uses only 40 and 150.
  const int largeurs[] = {40, 150, 150, 130, 60, 70, 70};
  // clear() also drops the headings, which is why they are set again after it.
  Grille->clear();
  Grille->setColumnCount(static_cast<int>(titres.size()));
  Grille->setHorizontalHeaderLabels(titres);
  for (int c = 0; c < titres.size(); ++c) Grille->setColumnWidth(c, largeurs[c]);
  Grille->setRowCount(static_cast<int>(lignes.size()));
  for (size_t r = 0; r < lignes.size(); ++r) {
    const LigneNL& x = lignes[r];
    // Same order as the headings; the club list stops after id and club.
    const std::string cellules[] = {x.id, x.club, x.nom, x.prenom, x.licence, x.dateLicence, x.dateNaissance};
    for (int c = 0; c < titres.size(); ++c)
      Grille->setItem(static_cast<int>(r), c, new QTableWidgetItem(VersEcran(cellules[c])));
  }
}

void TFbaseNL::GrilleDblClick() {
  const int r = Grille->currentRow();
  // The current row is -1 when the grid has none.
  if (r < 0 || !Grille->item(r, 0)) return;
  Tag = ExtraireEntierSur(talvo::Stocke(Grille->item(r, 0)->text()), 1, 0);
  accept();
}
