#pragma once
// "Sélection des feuilles à remonter": every sheet of the open binder, picked by double click,
// and the upload of the picked ones (certificate, results, PDF, mail, read-back offer).
#include <QAbstractTableModel>
#include <QDialog>
#include <string>
#include <vector>

#include "server/remontee.h"

class QLabel;
class QTableView;
class QToolButton;
class TDATA;

namespace talvo {
class ClientZuno;
struct EtatConnexion;
}  // namespace talvo

class ModeleRemontee : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ModeleRemontee(std::vector<talvo::LigneRemontee>& lignes, QObject* parent = nullptr)
      : QAbstractTableModel(parent), lignes_(lignes) {}
  int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(lignes_.size()); }
  int columnCount(const QModelIndex& = {}) const override { return 16; }
  QVariant data(const QModelIndex& i, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  // The cell's text as the grid holds it.
  static std::string Texte(const talvo::LigneRemontee& l, int colonne);
  void Actualiser() {
    beginResetModel();
    endResetModel();
  }

 private:
  std::vector<talvo::LigneRemontee>& lignes_;
};

class TFselectionResultatsAremonter : public QDialog {
  Q_OBJECT
 public:
  TFselectionResultatsAremonter(TDATA& d, talvo::ClientZuno& client, talvo::EtatConnexion& connexion,
                                QWidget* parent = nullptr);

  std::string passEquipe;
  std::string cleBrouillage;
  int nombreOnglets = 0;
  int Tag = 0;
  talvo::HotesRemontee hotes;  // set by the caller before exec()
  std::vector<talvo::LigneRemontee> lignes;

  QToolButton *BTNtoutCocher, *BTNtoutDecocher, *BTNinverserSelection, *BTNexport, *BTNfermer;
  QLabel* PNinfo;
  QTableView* grille;

  void RemplirGrilleRemontee();
  void grilleDblClick(int ligne);
  void BTNexportClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
  talvo::ClientZuno& client_;
  talvo::EtatConnexion& connexion_;
  ModeleRemontee* modele_;
};
