/*
 * Paints the grid of one match directly, with no child widgets. The constructor prepares the
 * values from the frame's description; paintEvent then takes each cell's rectangle from Cellule
 * and its style and text from the shared helpers. Changing the values through Valeurs does not
 * repaint by itself.
 */
#include "displays/ui/TcadreEcranRencontre.h"

#include <QPainter>

#include "displays/ui/outils_ecrans.h"
#include "platform/ui/texte_ecran.h"

TcadreEcranRencontre::TcadreEcranRencontre(const talvo::CadreEcran& cadre, int hauteurEquipe,
                                           int hauteurScore, QWidget* parent)
    : QWidget(parent), cadre_(cadre), hauteurEquipe_(hauteurEquipe), hauteurScore_(hauteurScore) {
  setObjectName("cadreAD_" + QString::number(cadre.NroRencontre));
  valeurs_.nbSets = cadre.NBsets;
  valeurs_.couleur = static_cast<uint32_t>(cadre.CouleurCadre);
  // The number of game rows is kept between 0 and 50: -3 gives none, 72 gives 50.
  valeurs_.lignes.resize(static_cast<size_t>(std::max(0, std::min(cadre.NBparties, 50))));
}

// Visible columns and rows are one pixel apart, and a column of width 0 adds no gap. With a header
// of 20 and game rows of 15, row 1 starts at y = 21 and row 3 at 21 + 2 * 16 = 53.
QRect TcadreEcranRencontre::Cellule(int ligne, int colonne) const {
  const auto w = talvo::LargeursColonnes(width(), cadre_.NBsets);
  int x = 0;
  for (int c = 0; c < colonne && c < 11; ++c)
    x += w[static_cast<size_t>(c)] + (w[static_cast<size_t>(c)] > 0 ? 1 : 0);
  const int y = ligne == 0 ? 0 : hauteurEquipe_ + 1 + (ligne - 1) * (hauteurScore_ + 1);
  return {x, y, w[static_cast<size_t>(std::min(colonne, 10))], ligne == 0 ? hauteurEquipe_ : hauteurScore_};
}

void TcadreEcranRencontre::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor fondGrille = parentWidget() ? parentWidget()->palette().color(QPalette::Window) : Qt::white;
  // Filled first because the cells leave the one-pixel gaps uncovered, which makes the grid lines.
  p.fillRect(rect(), fondGrille);
  const uint32_t fond = talvo::CouleurStockee(fondGrille);
  for (int l = 0; l <= static_cast<int>(valeurs_.lignes.size()); ++l)
    for (int c = 0; c <= 10; ++c) {
      const QRect r = Cellule(l, c);
      if (r.width() <= 0) continue;
      const talvo::StyleCellule s = talvo::StyleCelluleCadre(valeurs_, l, c, fond);
      p.fillRect(r, talvo::CouleurQt(s.fond));
      QFont f("Arial");
      f.setPointSize(std::max(1, s.taille));
      f.setBold(s.gras);
      p.setFont(f);
      p.setPen(talvo::CouleurQt(s.texte));
      const QString texte = talvo::VersEcran(talvo::TexteCellule(valeurs_, l, c));
      p.drawText(r, (s.gauche ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter | Qt::TextSingleLine,
                 texte);
    }
}
