/*
 * Builds titled groups of radio buttons and selects among them by index. GroupeRadio numbers the
 * buttons from 0 in list order, the ids ChoisirRadio relies on.
 */
#include "displays/ui/outils_ecrans.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

namespace talvo {

QButtonGroup* GroupeRadio(QWidget* parent, QLayout* dans, const char* titre, const char* nom,
                          const std::vector<const char*>& items, int choisi, bool enColonne) {
  auto* boite = new QGroupBox(QString::fromUtf8(titre), parent);
  boite->setObjectName(nom);
  auto* pile = new QBoxLayout(enColonne ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, boite);
  auto* g = new QButtonGroup(boite);
  g->setObjectName(nom);
  int i = 0;
  for (const char* t : items) {
    auto* b = new QRadioButton(QString::fromUtf8(t), boite);
    pile->addWidget(b);
    g->addButton(b, i++);
  }
  ChoisirRadio(g, choisi);
  dans->addWidget(boite);
  return g;
}

void ChoisirRadio(QButtonGroup* g, int i) {
  if (QAbstractButton* b = g->button(i)) {
    b->setChecked(true);
    return;
  }
  // No button has this index, so the group is cleared. An exclusive group refuses to uncheck its
  // current button, hence the exclusivity lifted for the loop.
  g->setExclusive(false);
  for (QAbstractButton* x : g->buttons()) x->setChecked(false);
  g->setExclusive(true);
}

}  // namespace talvo
