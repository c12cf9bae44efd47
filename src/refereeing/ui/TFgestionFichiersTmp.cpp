/*
 * Lists the temporary PAPMR files with a check box each and deletes the ticked ones on request.
 * The list is filled at construction and again after a deletion, and the item texts are what
 * Detruire turns back into paths.
 */
#include "refereeing/ui/TFgestionFichiersTmp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/texte_ecran.h"
#include "refereeing/papmr_temporaires.h"

TFgestionFichiersTmp::TFgestionFichiersTmp(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName(QStringLiteral("TFgestionFichiersTmp"));
  setWindowTitle(QStringLiteral("Gestion des fichiers temporaires des PAPMR"));
  auto* v = new QVBoxLayout(this);
  LBbandeau =
      new QLabel(QString::fromUtf8("Quand vous utilisez les PAPMR, \nune fois la journée terminée,\n les "
                                   "fichiers de configuration correspondants ne sont plus utiles.\nIl "
                                   "est donc souhaitable de les détruire."),
                 this);
  LBbandeau->setObjectName(QStringLiteral("LBbandeau"));
  LBbandeau->setStyleSheet(QStringLiteral("QLabel { background: yellow; padding: 6px; }"));
  v->addWidget(LBbandeau);
  CLBfichiers = new QListWidget(this);
  CLBfichiers->setObjectName(QStringLiteral("CLBfichiers"));
  v->addWidget(CLBfichiers, 1);
  auto* h = new QHBoxLayout;
  BTNdetruire = new QPushButton(QString::fromUtf8("Détruire les fichiers sélectionnés"), this);
  BTNdetruire->setObjectName(QStringLiteral("BTNdetruire"));
  BTNfermer = new QPushButton(QString::fromUtf8("Fermer la fenêtre"), this);
  BTNfermer->setObjectName(QStringLiteral("BTNfermer"));
  h->addWidget(BTNdetruire);
  h->addWidget(BTNfermer);
  v->addLayout(h);
  resize(480, 420);
  connect(BTNdetruire, &QPushButton::clicked, this, [this] { Detruire(); });
  connect(BTNfermer, &QPushButton::clicked, this, [this] { accept(); });
  // Comes last because it needs the list widget. Showing the same dialog again does not refresh
  // the files.
  Remplir();
}

void TFgestionFichiersTmp::Remplir() {
  CLBfichiers->clear();
  for (const std::string& nom : talvo::FichiersTemporairesPAPMR(d_)) {
    // Giving the list as parent inserts the item and makes the list its owner.
    auto* item = new QListWidgetItem(talvo::CheminEcran(nom), CLBfichiers);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Without an initial state Qt draws no check box, even on a checkable item.
    item->setCheckState(Qt::Unchecked);
  }
}

void TFgestionFichiersTmp::Detruire() {
  // Paths are copied out before anything is deleted, as Remplir destroys the items.
  std::vector<std::string> coches;
  for (int i = 0; i < CLBfichiers->count(); ++i)
    if (CLBfichiers->item(i)->checkState() == Qt::Checked)
      coches.push_back(talvo::CheminSaisi(CLBfichiers->item(i)->text()).string());
  talvo::DetruireFichiersTemporairesPAPMR(d_, coches);
  // With nothing ticked the list is left alone. Otherwise it is read again, so a file still
  // present reappears, unticked.
  if (!coches.empty()) Remplir();
}
