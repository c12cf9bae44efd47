/*
 * Creates ten player lines in the window's own array and turns their buttons and Enter keys into
 * calls of the window's handlers, with the line number from 0. Mouse presses on the search buttons
 * come through the event filter, keyboard clicks through the clicked signal. The array is held by
 * reference and must outlive this object.
 */
#include "entry/ui/LignesJoueurs.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "platform/ui/texte_ecran.h"

LignesJoueurs::LignesJoueurs(std::array<LigneJoueurSaisie, 10>& lignes, QWidget* contenu, QBoxLayout* grille,
                             Actions a)
    : QObject(contenu), lignes_(lignes), a_(std::move(a)) {
  for (int k = 0; k < 10; ++k) {
    LigneJoueurSaisie& l = lignes_[static_cast<size_t>(k)];
    l = CreerLigneJoueurSaisie(contenu, k + 1);
    grille->addWidget(l.cadre);
    l.lettre->installEventFilter(this);
    // The filter consumes mouse presses, so a click arriving here comes from the keyboard and is
    // passed on as the left button.
    connect(l.lettre, &QPushButton::clicked, this, [this, k] { a_.recherche(k, Qt::LeftButton); });
    connect(l.nom, &QLineEdit::returnPressed, this, [this, k] { a_.nom(k); });
    connect(l.licence, &QLineEdit::returnPressed, this, [this, k] { a_.licence(k); });
    connect(l.cap, &QPushButton::clicked, this, [this, k] { a_.cap(k); });
    connect(l.effacer, &QPushButton::clicked, this, [this, k] { a_.effacer(k); });
  }
}

void LignesJoueurs::Lire(std::array<CadreJoueur, 10>& cadres) const {
  for (size_t k = 0; k < 10; ++k) LireCadreLigne(lignes_[k], cadres[k]);
}

void LignesJoueurs::Afficher(const std::array<CadreJoueur, 10>& cadres) const {
  for (size_t k = 0; k < 10; ++k) AfficherCadreLigne(lignes_[k], cadres[k]);
}

void LignesJoueurs::Vider(int k, const std::string& lettre, bool garderNaissance) const {
  if (k < 0 || k >= 10) return;
  const LigneJoueurSaisie& l = lignes_[static_cast<size_t>(k)];
  CadreJoueur avant;
  LireCadreLigne(l, avant);
  // Starting from an empty CadreJoueur clears every box, hidden ones included, except what is
  // copied back from avant.
  CadreJoueur c;
  c.ClubCourt = avant.ClubCourt;
  if (garderNaissance) c.DateNaissance = avant.DateNaissance;
  AfficherCadreLigne(l, c);
  l.lettre->setText(talvo::VersEcran(lettre));
}

bool LignesJoueurs::eventFilter(QObject* o, QEvent* e) {
  // the search buttons act on the press; a double click is a second press
  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
    for (int k = 0; k < 10; ++k)
      if (o == lignes_[static_cast<size_t>(k)].lettre) {
        a_.recherche(k, static_cast<QMouseEvent*>(e)->button());
        // Consumed, so the button does not also emit clicked and start the search twice.
        return true;
      }
  return QObject::eventFilter(o, e);
}
