#pragma once
// A grid of texts of a tournament table (the 20 columns of its teams, or the labels of its bracket)
// for a table view: row 0 of the texts gives the headings, the rows after it the data; a cell is
// editable when the predicate says so (in grid coordinates, data rows from 1). The model holds its
// own copy of the texts (the dialogs), or shows a table's team grid itself (the teams tab), where
// a typed cell is written at once.
#include <QAbstractTableModel>
#include <functional>
#include <string>
#include <vector>

#include "brackets/tableau.h"

class ModeleGrilleTableau : public QAbstractTableModel {
  Q_OBJECT
 public:
  using Editable = std::function<bool(int ligne, int colonne)>;
  ModeleGrilleTableau(std::vector<std::vector<std::string>> lignes, Editable editable,
                      QObject* parent = nullptr);
  // Over the team grid itself, which outlives the model.
  ModeleGrilleTableau(talvo::tableaux::GrilleEquipes& grille, Editable editable, QObject* parent = nullptr);

  // Heading row included, code page 1252.
  const std::vector<std::vector<std::string>>& Lignes() const { return lignes_; }
  void Remplacer(std::vector<std::vector<std::string>> lignes);
  // The team grid changed as a whole (filled, sorted, emptied).
  void Recharger();
  // Called after a typed cell was written.
  std::function<void()> SurSaisie;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& i, int role) const override;
  bool setData(const QModelIndex& i, const QVariant& v, int role) override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& i) const override;

 private:
  int NombreLignes() const;
  std::string& Cellule(int ligne, int colonne);
  const std::string& Cellule(int ligne, int colonne) const;

  talvo::tableaux::GrilleEquipes* grille_ = nullptr;  // the team grid shown, or nullptr: lignes_
  std::vector<std::vector<std::string>> lignes_;
  Editable editable_;
  int colonnes_ = 0;
};

// A team grid as the model's rows, and back (cells beyond the 20 columns dropped).
std::vector<std::vector<std::string>> LignesGrilleEquipes(const talvo::tableaux::GrilleEquipes& g);
talvo::tableaux::GrilleEquipes GrilleEquipesDuModele(const ModeleGrilleTableau& m);
