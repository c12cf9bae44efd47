/*
 * Lays out and paints the two halves of a match box without Qt layouts. The constructor creates
 * the nested panels and labels; Afficher then stores the values, sets texts, sizes and colours,
 * and calls Disposer. Disposer computes the geometry from the current size and the header choice,
 * and resizeEvent calls it again so that the proportions follow the box.
 */
#include "displays/ui/TcadreAffichageSimplifie.h"

#include <QLabel>
#include <tuple>

#include "core/grille.h"
#include "displays/ui/outils_ecrans.h"
#include "platform/ui/texte_ecran.h"

namespace {

QLabel* Etiquette(const char* nom, QWidget* parent, bool retour) {
  auto* l = new QLabel(parent);
  l->setObjectName(nom);
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(retour);
  QFont f("Arial Black");
  f.setBold(true);
  l->setFont(f);
  return l;
}

QWidget* Panneau(const char* nom, QWidget* parent) {
  auto* w = new QWidget(parent);
  w->setObjectName(nom);
  w->setAutoFillBackground(true);
  return w;
}

void Fond(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
}

// The size is raised to at least 1 because QFont rejects a point size of zero or less.
void Texte(QLabel* l, const std::string& t, int taille, const QColor& couleur) {
  l->setText(talvo::VersEcran(t));
  QFont f = l->font();
  f.setPointSize(std::max(1, taille));
  l->setFont(f);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, couleur);
  l->setPalette(p);
}

}  // namespace

TcadreAffichageSimplifie::TcadreAffichageSimplifie(const talvo::CadreEcran& cadre, int rang, int entete,
                                                   QWidget* parent)
    : QFrame(parent), cadre_(cadre), entete_(entete) {
  setObjectName("cadreAS_" + QString::number(rang));
  setFrameShape(QFrame::Box);
  PNgauche = Panneau("PNgauche", this);
  PNdroit = Panneau("PNdroit", this);
  PNgaucheHaut = Panneau("PNgaucheHaut", PNgauche);
  PNdroitHaut = Panneau("PNdroitHaut", PNdroit);
  PNgaucheBas = Panneau("PNgaucheBas", PNgauche);
  PNdroitBas = Panneau("PNdroitBas", PNdroit);
  LBgaucheHaut = Etiquette("LBgaucheHaut", PNgaucheHaut, true);
  LBgaucheNro = Etiquette("LBgaucheNro", PNgaucheHaut, true);
  LBdroiteHaut = Etiquette("LBdroiteHaut", PNdroitHaut, true);
  LBdroitNro = Etiquette("LBdroitNro", PNdroitHaut, true);
  LBgaucheBas = Etiquette("LBgaucheBas", PNgaucheBas, false);
  LBdroitBas = Etiquette("LBdroitBas", PNdroitBas, false);
  // Undoes the filling that Panneau switched on, so the parent's background shows behind names and
  // numbers; only the two bottom panels keep a colour of their own.
  for (QWidget* w : {PNgaucheHaut, PNdroitHaut, PNgauche, PNdroit}) w->setAutoFillBackground(false);
}

void TcadreAffichageSimplifie::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  Disposer();
}

// For a 301 x 200 box with entete_ 0, the halves are 150 and 151 wide (the right one takes the odd
// pixel), the name gets 96 pixels, the number 24 and the score 80. With entete_ 2 or more the
// number is hidden, the name gets 80 and the score 120.
void TcadreAffichageSimplifie::Disposer() {
  const int w = width(), h = height();
  PNgauche->setGeometry(0, 0, w / 2, h);
  PNdroit->setGeometry(w / 2, 0, w - w / 2, h);
  const bool sansNumero = entete_ >= 2;
  const int haut = sansNumero ? h * 2 / 5 : h * 3 / 5;
  const int nom = sansNumero ? haut : haut * 4 / 5;
  for (auto [moitie, pnHaut, pnBas, lbNom, lbNro, lbScore] :
       {std::tuple{PNgauche, PNgaucheHaut, PNgaucheBas, LBgaucheHaut, LBgaucheNro, LBgaucheBas},
        std::tuple{PNdroit, PNdroitHaut, PNdroitBas, LBdroiteHaut, LBdroitNro, LBdroitBas}}) {
    const int lw = moitie->width();
    pnHaut->setGeometry(0, 0, lw, haut);
    lbNom->setGeometry(0, 0, lw, nom);
    lbNro->setGeometry(0, nom, lw, haut - nom);
    lbNro->setVisible(!sansNumero);
    pnBas->setGeometry(0, haut, lw, h - haut);
    lbScore->setGeometry(0, 0, lw, h - haut);
  }
}

void TcadreAffichageSimplifie::Afficher(const talvo::ValeursCadreSimplifie& v) {
  valeurs_ = v;
  const QColor fond = parentWidget() ? parentWidget()->palette().color(QPalette::Window) : Qt::white;
  // Names and numbers are drawn on the parent's window colour, so their text colour is derived
  // from it to stay readable; the scores use this frame's own text colour.
  const QColor texteFond = talvo::CouleurQt(::CouleurTexteContrastee(talvo::CouleurStockee(fond)));
  const QColor scores = talvo::CouleurQt(v.couleurScores);
  const QColor texteScore = palette().color(QPalette::WindowText);
  for (QWidget* w : {PNgaucheBas, PNdroitBas}) Fond(w, scores);
  Texte(LBgaucheHaut, v.nomA, v.tailleTexte, texteFond);
  Texte(LBgaucheNro, v.nroA, v.tailleTexte, texteFond);
  Texte(LBdroiteHaut, v.nomX, v.tailleTexte, texteFond);
  Texte(LBdroitNro, v.nroX, v.tailleTexte, texteFond);
  Texte(LBgaucheBas, v.scoreA, v.tailleScore, texteScore);
  Texte(LBdroitBas, v.scoreX, v.tailleScore, texteScore);
  Disposer();
}
