#pragma once
// What the two tie-break windows share: the grids of texts (a table model whose heading cells are
// white bold on blue), the titled grid panels, and the pause box between two steps.
#include <QAbstractTableModel>
#include <QString>
#include <string>

#include "displays/departage.h"

class QTableView;
class QVBoxLayout;
class QWidget;

namespace talvo {

class ModeleGrilleDepartage : public QAbstractTableModel {
  Q_OBJECT
 public:
  // Heading cells: the first lignesTitres rows and the first colonnesTitres columns.
  ModeleGrilleDepartage(int lignesTitres, int colonnesTitres, QObject* parent = nullptr);

  void Definir(GrilleDepartage g);
  void Definir(GrilleDepartage g, int lignesTitres, int colonnesTitres);
  const GrilleDepartage& Grille() const { return grille_; }
  // The text of a cell, code page 1252 ("" outside the grid).
  std::string Texte(int ligne, int colonne) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  GrilleDepartage grille_;
  int lignesTitres_, colonnesTitres_;
};

// The four grids of a tie-break window (0 the ranking, 1 games, 2 sets, 3 points), the views set by
// the window.
struct GrillesDepartage {
  explicit GrillesDepartage(QObject* parent);
  ModeleGrilleDepartage* modeles[4];
  QTableView* vues[4] = {};

  void Vider();
  void MontrerClassement(const std::vector<LigneDepartage>& lignes, bool avecPoints);
  // A step replayed: the lines take its values, the ranking and the step's level grid refilled.
  void MontrerEtape(std::vector<LigneDepartage>& lignes, const EtapeDepartage& e,
                    const std::vector<RencontreDepartage>& rencontres, bool avecPoints);
};

// A panel titled titreUtf8 holding a grid view of the model (key columns 100 pixels, others 70).
QTableView* PanneauGrille(QWidget* parent, QVBoxLayout* dans, const char* nom, const char* titreUtf8,
                          ModeleGrilleDepartage* modele);
// The column widths after a change of the grid.
void AjusterColonnes(QTableView* v, int colonnesCles);

// "Suite!": a box above the windows with a bar that fills in 30 s; it closes at the click or at
// the end (texte in code page 1252).
void AttendreSuite(QWidget* parent, const std::string& texte);

}  // namespace talvo
