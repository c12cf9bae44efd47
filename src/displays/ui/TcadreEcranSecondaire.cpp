/*
 * Shows one sheet as a row of read-only fields with three exclusive radio buttons. A user's click
 * leaves as choixChange with the row's number, while DefinirChoix sets the choice from code
 * without a signal.
 */
#include "displays/ui/TcadreEcranSecondaire.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

#include "displays/ui/outils_ecrans.h"
#include "platform/ui/texte_ecran.h"

TcadreEcranSecondaire::TcadreEcranSecondaire(int numero, const talvo::FeuilleListee& f, QWidget* parent)
    : QFrame(parent), numero_(numero) {
  setObjectName("cadre_" + QString::number(numero));
  setFixedHeight(34);
  auto* ligne = new QHBoxLayout(this);
  ligne->setContentsMargins(2, 1, 2, 1);
  // Fields and buttons line up in the order they are created; a width of 0 leaves the field free
  // to stretch.
  auto champ = [&](const char* nom, const QString& texte, int largeur) {
    auto* e = new QLineEdit(texte, this);
    e->setObjectName(nom);
    e->setReadOnly(true);
    if (largeur > 0) e->setFixedWidth(largeur);
    ligne->addWidget(e);
    return e;
  };
  EidClasseur = champ("EidClasseur", QString::number(f.numeroClasseur), 30);
  libelle = champ("libelle", talvo::VersEcran(f.libelle), 0);
  QPalette p = libelle->palette();
  p.setColor(QPalette::Base, talvo::CouleurQt(static_cast<uint32_t>(f.couleur)));
  libelle->setPalette(p);
  RGes = new QButtonGroup(this);
  int i = 0;
  for (const char* t : {"gauche", "droite", "ne pas afficher"}) {
    auto* b = new QRadioButton(QString::fromUtf8(t), this);
    // The ids 0, 1 and 2 follow the order of the captions, and Choix returns them as they are.
    RGes->addButton(b, i++);
    ligne->addWidget(b);
  }
  EidFeuille = champ("EidFeuille", QString::number(f.place), 40);
  Enbparties = champ("Enbparties", QString::number(f.nbParties), 40);
  EnbSets = champ("EnbSets", QString::number(f.nbSets), 30);
  DefinirChoix(f.choix);
  // idClicked answers clicks, not setChecked, which is what keeps DefinirChoix silent.
  connect(RGes, &QButtonGroup::idClicked, this, [this](int c) { emit choixChange(numero_, c); });
}

void TcadreEcranSecondaire::DefinirChoix(int choix) {
  // A value outside 0 to 2 falls back to hidden, so -1 and 5 both select button 2.
  if (QAbstractButton* b = RGes->button(choix < 0 || choix > 2 ? 2 : choix)) b->setChecked(true);
}

int TcadreEcranSecondaire::Choix() const { return RGes->checkedId(); }
