/*
 * Adapts one data-store table to Qt's model interface, reading and writing the table directly with
 * no copy of its cells. Definir chooses the table; with none, or an inactive one, the model has no
 * rows or columns. Each change made through the model is announced to the views, as they do not
 * watch the table themselves.
 */
#include "core/ui/ModeleTable.h"

#include "platform/table.h"
#include "platform/ui/texte_ecran.h"

namespace {

// Kinds whose content is not text: data shows a marker for them and flags leaves them read-only.
bool Binaire(const talvo::FieldDef& f) {
  return f.kind == talvo::FieldKind::Blob || f.kind == talvo::FieldKind::Picture;
}

}  // namespace

void ModeleTable::Definir(talvo::Table* t) {
  beginResetModel();
  t_ = t;
  endResetModel();
}

int ModeleTable::rowCount(const QModelIndex&) const { return t_ && t_->Active() ? t_->RowCount() : 0; }
int ModeleTable::columnCount(const QModelIndex&) const { return t_ && t_->Active() ? t_->FieldCount() : 0; }

QVariant ModeleTable::data(const QModelIndex& i, int role) const {
  if (!t_ || !i.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  if (Binaire(t_->Fields()[size_t(i.column())]))
    return t_->IsNull(i.row(), i.column()) ? QString() : "(BLOB)";
  return talvo::TexteEcran(talvo::TexteDe(t_->Get(i.row(), i.column())));
}

QVariant ModeleTable::headerData(int section, Qt::Orientation o, int role) const {
  if (!t_ || role != Qt::DisplayRole) return {};
  if (o == Qt::Vertical) return section + 1;
  return QString::fromStdString(t_->Fields()[size_t(section)].name);
}

Qt::ItemFlags ModeleTable::flags(const QModelIndex& i) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(i);
  // AutoInc cells are left out of editing, like the binary ones.
  if (t_ && i.isValid() && !Binaire(t_->Fields()[size_t(i.column())]) &&
      t_->Fields()[size_t(i.column())].kind != talvo::FieldKind::AutoInc)
    f |= Qt::ItemIsEditable;
  return f;
}

bool ModeleTable::setData(const QModelIndex& i, const QVariant& v, int role) {
  if (!t_ || !i.isValid() || role != Qt::EditRole) return false;
  t_->Set(i.row(), i.column(), talvo::Value{talvo::Stocke(v.toString())});
  emit dataChanged(i, i);
  return true;
}

void ModeleTable::AjouterLigne() {
  if (!t_ || !t_->Active()) return;
  // Qt wants the begin call before the row count changes. The new row's index is the old count: 3
  // rows give index 3.
  beginInsertRows({}, t_->RowCount(), t_->RowCount());
  t_->AppendRow();
  endInsertRows();
}

void ModeleTable::SupprimerLigne(int ligne) {
  if (!t_ || ligne < 0 || ligne >= t_->RowCount()) return;
  // The range check above matters here: Qt must be told of rows that exist, and before they go.
  beginRemoveRows({}, ligne, ligne);
  t_->DeleteRow(ligne);
  endRemoveRows();
}
