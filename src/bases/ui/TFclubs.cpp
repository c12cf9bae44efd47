/*
 * Offers the clubs of d_.ListeBases as a tick list and turns the one ticked row into an index of
 * ListeBases. Each show rebuilds the rows unticked. A row carries its club number, not an index,
 * so OK looks that number up in the list again, while Abandon sets BaseChoisie to -1 and rejects.
 */
#include "bases/ui/TFclubs.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"

using talvo::VersEcran;

TFclubs::TFclubs(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFclubs");
  setWindowTitle(VersEcran(talvo::cp(" Choix du club")));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* l = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  auto* ok = new QToolButton(this);
  ok->setObjectName("BTNsauvegardeJoueurs");
  ok->setText("OK");
  ok->setToolTip(VersEcran(talvo::cp("Sélection du club et fermeture de la fenêtre")));
  auto* abandon = new QToolButton(this);
  abandon->setObjectName("BTNabandonJoueurs");
  abandon->setText("Abandon");
  abandon->setToolTip(VersEcran(talvo::cp("Fermeture de la fenêtre sans sélection du club")));
  barre->addWidget(ok);
  barre->addWidget(abandon);
  barre->addStretch();
  l->addLayout(barre);
  SBbases = new QListWidget(this);
  SBbases->setObjectName("SBbases");
  l->addWidget(SBbases);
  connect(ok, &QToolButton::clicked, this, &TFclubs::BTNsauvegardeJoueursClick);
  connect(abandon, &QToolButton::clicked, this, &TFclubs::BTNabandonJoueursClick);
}

void TFclubs::showEvent(QShowEvent* e) {
  AfficherBasesClubs();
  SBbases->setFocus();
  QDialog::showEvent(e);
}

void TFclubs::AfficherBasesClubs() {
  SBbases->clear();
  const auto& liste = d_.ListeBases;
  for (size_t i = 0; i < liste.size(); ++i) {
    // An entry followed by one of the same club is skipped: numbers 12, 12, 15 give two rows, for
    // entries 1 and 2. Entries are merged only where they are adjacent. The i + 1 test stops the
    // last entry from reading past the end.
    if (i + 1 < liste.size() && liste[i].NUMEROCLUB == liste[i + 1].NUMEROCLUB) continue;
    const typeBase& b = liste[i];
    auto* item = new QListWidgetItem(
        VersEcran(b.NOMCLUB + "   " + b.NUMEROCLUB + "   " + b.MAJ + "   " + std::to_string(b.NBLICENCIES)),
        SBbases);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Qt draws the tick box only once a check state is set; the flag alone shows none.
    item->setCheckState(Qt::Unchecked);
    item->setData(Qt::UserRole, VersEcran(b.NUMEROCLUB));
  }
}

void TFclubs::BTNsauvegardeJoueursClick() {
  int coches = 0;
  std::string numero;
  for (int r = 0; r < SBbases->count(); ++r)
    if (SBbases->item(r)->checkState() == Qt::Checked) {
      ++coches;
      numero = talvo::Stocke(SBbases->item(r)->data(Qt::UserRole).toString());
    }
  if (coches == 0) {
    d_.Messages.Avertir(talvo::cp("Aucune base n'est sélectionnée.\rRecommencez"));
    return;
  }
  if (coches > 1) {
    d_.Messages.Avertir(talvo::cp("Vous ne devez sélectionner qu'une seule base.\rRecommencez"));
    return;
  }
  BaseChoisie = -1;
  // There is no break, so the last match wins: with 12, 12, 15 a tick on 12 gives 1, the entry its
  // row was made from.
  for (size_t i = 0; i < d_.ListeBases.size(); ++i)
    if (d_.ListeBases[i].NUMEROCLUB == numero) BaseChoisie = static_cast<int>(i);
  SBbases->clear();
  accept();
}

void TFclubs::BTNabandonJoueursClick() {
  SBbases->clear();
  BaseChoisie = -1;
  reject();
}
