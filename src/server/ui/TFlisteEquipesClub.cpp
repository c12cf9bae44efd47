/*
 * Finds a club from the text in one box and lists its teams in a five-column grid. The event
 * filter turns Enter into Rechercher, which resolves the text to a club number, fetches the rows
 * and refreshes the model. The caller supplies numeroValide and comite, which are handed on to
 * ChercherClub.
 */
#include "server/ui/TFlisteEquipesClub.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableView>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "platform/ui/texte_ecran.h"
#include "server/listes_serveur.h"
#include "server/ui/fenetres_serveur.h"

TFlisteEquipesClub::TFlisteEquipesClub(TDATA& d, talvo::ClientZuno& client, QWidget* parent)
    : QDialog(parent), d_(d), client_(client) {
  setObjectName("TFlisteEquipesClub");
  setWindowTitle(QString::fromUtf8("Liste des équipes d'un club"));
  auto* v = new QVBoxLayout(this);
  auto* haut = new QWidget(this);
  haut->setObjectName("PNhaut");
  auto* h = new QHBoxLayout(haut);
  h->addWidget(new QLabel(QString::fromUtf8("nom ou n° du club"), haut));
  EnumeroClub = talvo::Saisie(haut, "EnumeroClub");
  EnumeroClub->installEventFilter(this);
  h->addWidget(EnumeroClub);
  v->addWidget(haut);
  myPB = new QProgressBar(this);
  myPB->setObjectName("myPB");
  myPB->setMaximum(200);
  v->addWidget(myPB);
  grilleTextes.assign(1, std::vector<std::string>(5));
  grille = new QTableView(this);
  grille->setObjectName("grille");
  modele_ = new talvo::ModeleGrilleTextes(grilleTextes, 5, false, this);
  grille->setModel(modele_);
  grille->horizontalHeader()->hide();
  grille->verticalHeader()->hide();
  grille->horizontalHeader()->setDefaultSectionSize(200);
  grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->addWidget(grille, 1);
  resize(1050, 500);
}

bool TFlisteEquipesClub::eventFilter(QObject* o, QEvent* e) {
  if (o == EnumeroClub && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      Rechercher();
      // The key is consumed here, so neither the box nor the dialog handles Enter as well.
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TFlisteEquipesClub::Rechercher() {
  const std::string numero =
      talvo::ChercherClub(d_, client_, talvo::Stocke(EnumeroClub->text()), numeroValide, comite);
  // Without a club number the search ends here, and the grid and the typed text stay as they were.
  if (numero.empty()) return;
  EnumeroClub->setText(talvo::VersEcran(numero));
  // Progress goes unscaled to a bar that runs from 0 to 200; QProgressBar ignores values outside
  // its range.
  grilleTextes = talvo::ListerEquipesClub(d_, client_, numero, [this](int p) { myPB->setValue(p); });
  modele_->Actualiser();
}
