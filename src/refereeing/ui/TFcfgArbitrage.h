#pragma once
// "Construction d'un plan d'arbitrage personnalisé": the custom refereeing plans of
// planArbitrage.kcfg, listed, added, changed and deleted; a click on the list chooses the plan
// the refereeing window applies.
#include <QAbstractTableModel>
#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;
class QToolButton;
class TDATA;

// The rows of CDSarbitrageCfg: selection, description, code, then games 1 to 20.
class ModelePlansPersonnalises : public QAbstractTableModel {
  Q_OBJECT

 public:
  ModelePlansPersonnalises(TDATA& d, QObject* parent) : QAbstractTableModel(parent), d_(d) {}
  void Recharger();
  int rowCount(const QModelIndex& p = {}) const override;
  int columnCount(const QModelIndex& p = {}) const override;
  QVariant data(const QModelIndex& i, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

 private:
  TDATA& d_;
};

class TFcfgArbitrage : public QDialog {
  Q_OBJECT

 public:
  explicit TFcfgArbitrage(TDATA& d, QWidget* parent = nullptr);

  // The sheet-type pickers (0 national, 1 local); the code chosen, 0 none.
  std::function<int(int genre)> choisirTypeFeuille;

  void FormShow();
  void ListeClic(int ligne);
  void AjouterFicheClick();
  void ModifierFicheClick();
  void SauvegarderFicheClick();
  void SupprimerFicheClick();
  void ChoisirCode(int genre);
  void RafraichirLibelles();

  QTabWidget* pages = nullptr;
  QTableView* grille = nullptr;
  QToolButton *BTNajouter = nullptr, *BTNmodifier = nullptr, *BTNsauvegarder = nullptr,
              *BTNsupprimer = nullptr, *BTNfermer = nullptr, *BTNchoisirType = nullptr;
  QCheckBox* CBsel = nullptr;
  QLineEdit* Edescription = nullptr;
  QLineEdit* EcodeFeuille = nullptr;
  QLabel* libelles[20] = {};
  QLineEdit* parties[20] = {};
  ModelePlansPersonnalises* modele = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Editer(int ligne);

  TDATA& d_;
  int ligneEditee_ = -1;  // -1: a new row
};
