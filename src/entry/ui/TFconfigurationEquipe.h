#pragma once
// "  Configuration Equipe type": the list of the typical teams (Tag 0 to edit them, Tag 1 to pick
// one: the SEL column shown) and the detail page of one team. Players come only from the search
// buttons; the file is written by each saved or deleted row.
#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "bases/bases_clubs.h"
#include "entry/equipes_types.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QPushButton;
class TDATA;

class TFconfigurationEquipe : public QDialog {
  Q_OBJECT
 public:
  // recherche: the network state and server client of the look-ups, "MAJ points" and the bases.
  TFconfigurationEquipe(TDATA& d, ContexteRecherche recherche, QWidget* parent = nullptr);
  int Tag = 0;
  ContexteRecherche recherche;
  // The club picker (a ListeBases index, -1 none) and the licensee search (club filter, left
  // button or not; the licence picked, empty for none). Defaults: the bases' windows.
  std::function<int()> choisirClub;
  std::function<std::string(const std::string&, bool)> rechercher;

  QToolButton *BTNbases, *BTNajouter, *BTNsupprimer, *BTNmodifier, *BTNsauverFiche, *BTNfermer;
  QTabWidget* PC;
  QTableWidget* DBGrid;
  QLineEdit *DBdescription, *DBnomClub, *DBnumeroclub, *DBnomEntente, *DBnumeroEntente;
  QPushButton *BTNclubLocal, *BTNgommeClub, *BTNententeLocal, *BTNgommeEntente, *BTNmajpoints;
  std::array<QLineEdit*, 10> DBnom{}, DBprenom{}, DBlicence{}, DBpointsClassements{};
  std::array<QPushButton*, 10> BTNrechercheJ{}, BTNinitialiserJ{};
  std::array<QRadioButton*, 3> DBRGtypeRencontre{};
  QCheckBox* CBclubsMultiples;

  void FormShow();
  void DBGridCellClick(int ligneGrille);
  void BTNajouterClick();
  void BTNmodifierClick();
  bool BTNsauverFicheClick();
  void BTNsupprimerClick();
  void BTNfermerClick();
  void BTNclubLocalClick(bool entente);
  void BTNrechercheJMouseDown(int k, Qt::MouseButton bouton);
  void BTNinitialiserJClick(int k);
  void CBclubsMultiplesClick();
  void BTNmajpointsClick();
  // Leaving the detail page while a row is being edited.
  bool PCChanging();
  // The table row of a grid row (the list's order).
  int LigneTable(int ligneGrille) const;
  bool EnEdition() const { return edition_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void RemplirGrille();
  void AfficherFiche(const FicheEquipeType& f);
  FicheEquipeType LireFiche() const;
  void ModeEdition(bool edition);

  TDATA& d_;
  std::vector<int> lignes_;  // table rows in grid order
  int ligne_ = -1;           // row in the detail page, -1 a new one
  bool edition_ = false;
  int page_ = 0;
};
