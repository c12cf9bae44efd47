#pragma once
// The grid of a table's teams as the teams tab shows it: row 0 of the grid gives the headings,
// rows 1.. one team each; the team number to player 10 cells take what the organiser types.
#include <QAbstractTableModel>
#include <functional>

namespace talvo::tableaux {
struct GrilleEquipes;
}

class ModeleGrilleEquipes : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ModeleGrilleEquipes(talvo::tableaux::GrilleEquipes& grille, QObject* parent = nullptr);

  // The grid changed as a whole (filled, sorted, emptied).
  void Recharger();
  // Called after a typed cell was written into the grid.
  std::function<void()> SurSaisie;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  talvo::tableaux::GrilleEquipes& grille_;
};
