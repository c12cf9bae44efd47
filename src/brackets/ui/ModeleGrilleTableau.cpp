/*
 * Serves a grid of texts to a Qt view from one of two stores: rows the model owns, or a table's
 * team grid reached by pointer. Cellule and NombreLignes choose the store, so the Qt methods work
 * the same on both. Model row r is stored row r + 1, row 0 being the headings. The two free
 * functions convert between a team grid and plain rows.
 */
#include "brackets/ui/ModeleGrilleTableau.h"

#include <algorithm>

#include "platform/ui/texte_ecran.h"

ModeleGrilleTableau::ModeleGrilleTableau(std::vector<std::vector<std::string>> lignes, Editable editable,
                                         QObject* parent)
    : QAbstractTableModel(parent), editable_(std::move(editable)) {
  // Goes through Remplacer so that the first rows get the same padding as later ones.
  Remplacer(std::move(lignes));
}

ModeleGrilleTableau::ModeleGrilleTableau(talvo::tableaux::GrilleEquipes& grille, Editable editable,
                                         QObject* parent)
    : QAbstractTableModel(parent), grille_(&grille), editable_(std::move(editable)) {
  // The team grid has a fixed width, so the column count is set once here and Recharger need not
  // touch it.
  colonnes_ = talvo::tableaux::NB_COLONNES_GRILLE;
}

void ModeleGrilleTableau::Recharger() {
  beginResetModel();
  endResetModel();
}

int ModeleGrilleTableau::NombreLignes() const {
  return grille_ ? grille_->Lignes() : static_cast<int>(lignes_.size());
}

// The team grid checks its bounds and throws; lignes_ is indexed unchecked, so callers must pass a
// row and column that exist.
std::string& ModeleGrilleTableau::Cellule(int ligne, int colonne) {
  if (grille_) return (*grille_)(ligne, colonne);
  return lignes_[static_cast<size_t>(ligne)][static_cast<size_t>(colonne)];
}

const std::string& ModeleGrilleTableau::Cellule(int ligne, int colonne) const {
  return const_cast<ModeleGrilleTableau*>(this)->Cellule(ligne, colonne);
}

void ModeleGrilleTableau::Remplacer(std::vector<std::vector<std::string>> lignes) {
  beginResetModel();
  lignes_ = std::move(lignes);
  // Keeps a heading row even when nothing is given; the view then has 0 rows and 0 columns.
  if (lignes_.empty()) lignes_.emplace_back();
  colonnes_ = 0;
  for (const auto& l : lignes_) colonnes_ = std::max(colonnes_, static_cast<int>(l.size()));
  // Short rows are padded with empty texts: rows of 3 and 5 cells both become 5 wide, so each
  // column exists in each row.
  for (auto& l : lignes_) l.resize(static_cast<size_t>(colonnes_));
  endResetModel();
}

int ModeleGrilleTableau::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(0, NombreLignes() - 1);
}

int ModeleGrilleTableau::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : colonnes_;
}

QVariant ModeleGrilleTableau::data(const QModelIndex& i, int role) const {
  if (!i.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return talvo::VersEcran(Cellule(i.row() + 1, i.column()));
}

bool ModeleGrilleTableau::setData(const QModelIndex& i, const QVariant& v, int role) {
  if (!i.isValid() || role != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable)) return false;
  Cellule(i.row() + 1, i.column()) = talvo::Stocke(v.toString());
  emit dataChanged(i, i);
  if (SurSaisie) SurSaisie();
  return true;
}

QVariant ModeleGrilleTableau::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (o == Qt::Vertical) return section + 1;
  if (section < 0 || section >= colonnes_ || NombreLignes() < 1) return {};
  return talvo::VersEcran(Cellule(0, section));
}

Qt::ItemFlags ModeleGrilleTableau::flags(const QModelIndex& i) const {
  if (!i.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Without a predicate no cell is editable.
  if (editable_ && editable_(i.row() + 1, i.column())) f |= Qt::ItemIsEditable;
  return f;
}

std::vector<std::vector<std::string>> LignesGrilleEquipes(const talvo::tableaux::GrilleEquipes& g) {
  std::vector<std::vector<std::string>> l;
  for (const auto& x : g.lignes) l.emplace_back(x.begin(), x.end());
  return l;
}

talvo::tableaux::GrilleEquipes GrilleEquipesDuModele(const ModeleGrilleTableau& m) {
  talvo::tableaux::GrilleEquipes g;
  // Reads the rows the model owns; a team grid shown by pointer is not among them.
  for (const auto& l : m.Lignes()) {
    std::array<std::string, talvo::tableaux::NB_COLONNES_GRILLE> a{};
    // A row of 22 cells loses its last two; a row of 5 leaves columns 5 to 19 empty.
    for (size_t c = 0; c < a.size() && c < l.size(); ++c) a[c] = l[c];
    g.lignes.push_back(a);
  }
  return g;
}
