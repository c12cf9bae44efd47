/*
 * Shows the tabs as a list whose rows are dragged into place; the list widget itself holds the
 * order, which Ordre() reads back from top to bottom.
 */
#include "mainwindow/ui/DialogueOrdreOnglets.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "mainwindow/ui/BandeOnglets.h"
#include "platform/ui/qt_messages.h"

DialogueOrdreOnglets::DialogueOrdreOnglets(const std::vector<talvo::Onglet>& onglets, QWidget* parent)
    : QDialog(parent) {
  setObjectName("TFordreOnglets");
  setWindowTitle(QString::fromUtf8("Ordre des onglets"));
  auto* pile = new QVBoxLayout(this);
  liste_ = new QListWidget(this);
  liste_->setObjectName("LBonglets");
  // InternalMove moves rows instead of copying them, so Ordre() gives back the ids it was filled
  // with.
  liste_->setDragDropMode(QAbstractItemView::InternalMove);
  for (const talvo::Onglet& o : onglets) {
    auto* item = new QListWidgetItem(talvo::TexteEcran(o.ONGLET), liste_);
    // The id travels with its row during a drag, so captions may be equal without harm.
    item->setData(Qt::UserRole, o.IDFEUILLE);
    item->setBackground(BandeOnglets::CouleurStockee(o.COULEURonglet));
  }
  pile->addWidget(liste_);
  auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  pile->addWidget(boutons);
}

// Nothing is stored here: the caller applies the order, after checking that the dialog was
// accepted, since a cancelled one still returns the moved rows.
std::vector<int> DialogueOrdreOnglets::Ordre() const {
  std::vector<int> v;
  for (int i = 0; i < liste_->count(); ++i) v.push_back(liste_->item(i)->data(Qt::UserRole).toInt());
  return v;
}
