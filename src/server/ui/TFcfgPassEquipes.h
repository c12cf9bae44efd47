#pragma once
// "Configuration des pass équipes": the club's teams from the central server with their passes
// from the club's file; a double click edits a team's passes, "BTNautre" adds a team by hand, and
// nothing reaches the file before "Sauvegarder cette configuration". The passes are masked unless
// "afficher les mots de passe" is ticked.
#include <QAbstractTableModel>
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "server/pass_equipes.h"

class QCheckBox;
class QPushButton;
class QTableView;
class QTextBrowser;
class TDATA;
class TFsaisiePassEquipe;

namespace talvo {
class ClientZuno;
}

class ModelePassEquipes : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ModelePassEquipes(std::vector<talvo::LignePassEquipe>& lignes, QObject* parent = nullptr)
      : QAbstractTableModel(parent), lignes_(lignes) {}
  int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(lignes_.size()); }
  int columnCount(const QModelIndex& = {}) const override { return 8; }
  QVariant data(const QModelIndex& i, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  void Actualiser() {
    beginResetModel();
    endResetModel();
  }
  bool reveler = false;

 private:
  std::vector<talvo::LignePassEquipe>& lignes_;
};

class TFcfgPassEquipes : public QDialog {
  Q_OBJECT
 public:
  TFcfgPassEquipes(TDATA& d, talvo::ClientZuno& client, std::string cleBrouillage, QWidget* parent = nullptr);

  std::string numeroClub;
  std::vector<talvo::LignePassEquipe> lignes;
  // The edit window of one team, shown modally (tests answer it); its tag.
  std::function<int(TFsaisiePassEquipe&)> montrerSaisie;

  QTextBrowser* aide;
  QTableView* grille;
  QCheckBox* CBreveler;
  QPushButton *BTNaide, *BTNdetruire, *BTNrecherche, *BTNautre, *BTNsauver, *BTNfermer;

  void BTNaideClick();
  void ChargerEquipesClub();
  void grilleDblClick(int ligne);
  void BTNautreClick();
  void BTNsauverClick();
  void BTNdetruireClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void GrilleVisible(bool v);
  int Saisir(TFsaisiePassEquipe& s);
  TDATA& d_;
  talvo::ClientZuno& client_;
  std::string cle_;
  ModelePassEquipes* modele_;
};
