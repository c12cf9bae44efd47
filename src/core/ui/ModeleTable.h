#pragma once
// A table of the data store shown in a grid view.
#include <QAbstractTableModel>

namespace talvo {
class Table;
}  // namespace talvo

// The rows of one table of the data store, every row whatever its filter; cells edited in place.
class ModeleTable : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ModeleTable(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  void Definir(talvo::Table* t);
  talvo::Table* TableMontree() const { return t_; }
  int rowCount(const QModelIndex& = {}) const override;
  int columnCount(const QModelIndex& = {}) const override;
  QVariant data(const QModelIndex& i, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& i) const override;
  bool setData(const QModelIndex& i, const QVariant& v, int role) override;
  void AjouterLigne();
  void SupprimerLigne(int ligne);

 private:
  talvo::Table* t_ = nullptr;
};
