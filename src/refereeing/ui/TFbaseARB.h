#pragma once
// "Base des JA et arbitres": the referee base built from the central server or a workbook,
// refreshed, filtered, exported, and used as a picker (Tag -1 in; the chosen ID_ARB_JA back in
// Tag, any other value: nothing chosen).
#include <QAbstractTableModel>
#include <QDialog>
#include <vector>

#include "bases/bases_clubs.h"
#include "refereeing/base_arbitres.h"

class QButtonGroup;
class QLineEdit;
class QMenu;
class QProgressBar;
class QTableView;
class QToolButton;
class TDATA;

class ModeleBaseArbitres : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ModeleBaseArbitres(QObject* parent) : QAbstractTableModel(parent) {}
  void Definir(std::vector<talvo::LigneBaseArbitre> lignes);
  const std::vector<talvo::LigneBaseArbitre>& Lignes() const { return lignes_; }
  int rowCount(const QModelIndex& p = {}) const override;
  int columnCount(const QModelIndex& p = {}) const override;
  QVariant data(const QModelIndex& i, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  // The header's sort: "organisme" by its number, the others by text then name and first name;
  // the same column again reverses; the identifier column does not sort.
  void Trier(int colonne);

 private:
  std::vector<talvo::LigneBaseArbitre> lignes_;
  int colonneTriee_ = -1;
  bool decroissant_ = false;
};

class TFbaseARB : public QDialog {
  Q_OBJECT

 public:
  TFbaseARB(TDATA& d, ContexteRecherche recherche, QWidget* parent = nullptr);
  int Tag = 0;

  void ChargerBaseArbitres();
  void AppliquerSelection(int item);
  void ConstruireComite();
  void ConstruireExcel();
  void ChargerLicence();
  void DefinirClubFavori();
  void BTNmajBaseClick();
  void BTNdetruireClick();
  void BTNxlsClick();
  void ListeDoubleClic(int ligne, int colonne);

  QLineEdit* EcodeOrga = nullptr;
  QToolButton *BTNconstruire = nullptr, *BTNmajBase = nullptr, *BTNdetruire = nullptr, *BTNxls = nullptr,
              *BTNfermer = nullptr;
  QMenu* PMconstruire = nullptr;
  QButtonGroup* RGselection = nullptr;
  QProgressBar* PB = nullptr;
  QTableView* ListeARB = nullptr;
  ModeleBaseArbitres* modele = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TDATA& d_;
  ContexteRecherche recherche_;
  std::string favori_;
};
