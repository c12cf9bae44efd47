/*
 * Presents the table's team grid to a Qt view without copying it: the model keeps a reference, so
 * the grid must outlive it. Model row r is grid row r + 1, and typed cells go straight into the
 * grid before SurSaisie is called. A change made to the grid elsewhere needs Recharger.
 */
#include "brackets/ui/ModeleGrilleEquipes.h"

#include "brackets/tableau.h"
#include "platform/ui/texte_ecran.h"

using talvo::tableaux::NB_COLONNES_GRILLE;

ModeleGrilleEquipes::ModeleGrilleEquipes(talvo::tableaux::GrilleEquipes& grille, QObject* parent)
    : QAbstractTableModel(parent), grille_(grille) {}

void ModeleGrilleEquipes::Recharger() {
  beginResetModel();
  endResetModel();
}

int ModeleGrilleEquipes::rowCount(const QModelIndex& parent) const {
  // An empty grid gives 0 rows, not -1; a valid parent has no children, as the model is flat.
  return parent.isValid() ? 0 : std::max(0, grille_.Lignes() - 1);
}

int ModeleGrilleEquipes::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : NB_COLONNES_GRILLE;
}

QVariant ModeleGrilleEquipes::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return talvo::TexteEcran(grille_(index.row() + 1, index.column()));
}

QVariant ModeleGrilleEquipes::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  if (section < 0 || section >= NB_COLONNES_GRILLE || grille_.Lignes() < 1) return {};
  return talvo::TexteEcran(grille_(0, section));
}

Qt::ItemFlags ModeleGrilleEquipes::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (talvo::tableaux::CelluleSaisissable(index.row() + 1, index.column())) f |= Qt::ItemIsEditable;
  return f;
}

bool ModeleGrilleEquipes::setData(const QModelIndex& index, const QVariant& value, int role) {
  // An invalid index has no editable flag, so this test also guards the write below.
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  grille_(index.row() + 1, index.column()) = talvo::Stocke(value.toString());
  emit dataChanged(index, index);
  if (SurSaisie) SurSaisie();
  return true;
}
