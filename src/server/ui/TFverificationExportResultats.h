#pragma once
// "Verification de la remontée des résultats vers ZUNO de la feuille active ": the match's results
// and the pool's ranking read straight from the central server, saved as a worksheet or as the
// server's XML.
#include <QAbstractTableModel>
#include <QDialog>

#include "server/verification.h"

class QLabel;
class QTableView;
class QToolButton;
class TDATA;

namespace talvo {
class ClientZuno;
}

class ModeleVerification : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ModeleVerification(talvo::Verification& v, QObject* parent = nullptr)
      : QAbstractTableModel(parent), v_(v) {}
  int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(v_.grille.size()); }
  int columnCount(const QModelIndex& = {}) const override { return 6; }
  QVariant data(const QModelIndex& i, int role) const override;
  void Actualiser() {
    beginResetModel();
    endResetModel();
  }

 private:
  talvo::Verification& v_;
};

class TFverificationExportResultats : public QDialog {
  Q_OBJECT
 public:
  TFverificationExportResultats(TDATA& d, talvo::ClientZuno& client, QWidget* parent = nullptr);

  int Tag = 0;
  talvo::Verification verification;

  QToolButton *BTNrencontre, *BTNpoule, *BTNexcel, *BTNxml, *BTNfermer;
  QLabel* PN;
  QTableView* grille;

  void DefinirLegendePanneau(const std::string& texte);
  void BTNrencontreClick();
  void BTNpouleClick();
  void BTNexcelClick();
  void BTNxmlClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void Largeurs();
  TDATA& d_;
  talvo::ClientZuno& client_;
  ModeleVerification* modele_;
};
