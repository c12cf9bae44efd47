#pragma once
// The two grids of a linking window and their drag and drop: a press on a row drags it at once;
// the match grid takes only a row of the tab grid (a tab dropped on a match), the tab grid only a
// row of the match grid (a match dropped back: unlinked).
#include <QObject>
#include <functional>
#include <string>

class QBoxLayout;
class QMimeData;
class QTableWidget;
class QWidget;

namespace talvo {

struct ColonneGrille;
class GlisserLiaisons;

// A grid of texts without row header, one row selected, no editing, taking drops.
QTableWidget* GrilleLiaison(QWidget* parent, const char* nom, int colonnes);
// A cell of such a grid (code page 1252).
void CelluleLiaison(QTableWidget* g, int ligne, int colonne, const std::string& texte);

// What a drag of row `ligne` of grid `source` carries.
QMimeData* DonneesGlisserLiaison(const QTableWidget* source, int ligne);

// The tab grid ("n°", "Onglet") and the match grid of these columns (width 0: hidden), each under
// its banner at the end of the layout, with their drag and drop.
struct GrillesLiaison {
  QTableWidget *onglets, *rencontres;
  GlisserLiaisons* glisser;
};
GrillesLiaison PlacerGrillesLiaison(QWidget* parent, QBoxLayout* l, const ColonneGrille* colonnes, int n);

class GlisserLiaisons : public QObject {
 public:
  GlisserLiaisons(QTableWidget* onglets, QTableWidget* rencontres, QObject* parent);
  std::function<void(int ligneOnglet, int ligneRencontre)> deposerOnglet;
  std::function<void(int ligneRencontre)> deposerRencontre;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QTableWidget *onglets_, *rencontres_;
  QWidget *vueOnglets_, *vueRencontres_;  // their viewports (compared only: a grid being destroyed
                                          // still sends events)
};

}  // namespace talvo
