/*
 * Builds a tickable list line and the button bar of an export window; the caller keeps the
 * pointers returned and connects the buttons itself.
 */
#include "editions/ui/listes_cochees.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

QListWidgetItem* AjouterLigneCochable(QListWidget* liste, const QString& texte) {
  // Giving the list as parent appends the line at once, so it must not be added again.
  auto* item = new QListWidgetItem(texte, liste);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  // Needed even for an unticked line: without a check state, the list draws no box.
  item->setCheckState(Qt::Unchecked);
  return item;
}

void BarreExport(QWidget* fenetre, QVBoxLayout* l, const QString& exporter, QToolButton** BTNexport,
                 QToolButton** BTNfermer) {
  auto* barre = new QHBoxLayout;
  *BTNexport = new QToolButton(fenetre);
  (*BTNexport)->setObjectName("BTNexport");
  (*BTNexport)->setText(exporter);
  *BTNfermer = new QToolButton(fenetre);
  (*BTNfermer)->setObjectName("BTNfermer");
  (*BTNfermer)->setText(QString::fromUtf8("Fermeture de la fenêtre"));
  barre->addWidget(*BTNexport);
  barre->addWidget(*BTNfermer);
  barre->addStretch();
  l->addLayout(barre);
}
