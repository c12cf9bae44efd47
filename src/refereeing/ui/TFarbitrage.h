#pragma once
// The refereeing window " Arbitrage" of the current sheet: the plan grid (who umpires each game)
// on the left, the referee list on the right; a referee is dragged from the list onto a game.
// Every change is saved at once; closing saves the binder again.
#include <QAbstractTableModel>
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "bases/bases_clubs.h"
#include "refereeing/arbitrage_feuille.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QMenu;
class QTableView;
class QToolButton;
class QPushButton;
class TDATA;
class TFcaracteristiquesArbitre;
namespace talvo {
class ServicesServeur;
}

namespace talvo::editions {
class DocumentApercu;
}

inline constexpr const char* kMimeArbitre = "application/x-talvo-arbitre";

// The plan grid: one row per game (the header row of the window is the view's header).
class ModelePlanArbitrage : public QAbstractTableModel {
  Q_OBJECT

 public:
  ModelePlanArbitrage(talvo::PlanArbitrage& plan, QObject* parent);
  void Recharger();
  const std::vector<talvo::LignePlan>& Lignes() const { return lignes_; }
  // The table number typed for a game (window only: neither stored nor printed).
  void DefinirTable(int ligne, int table);
  bool colonneLettres = false;  // the hidden letters column, shown when printing

  int rowCount(const QModelIndex& p = {}) const override;
  int columnCount(const QModelIndex& p = {}) const override;
  QVariant data(const QModelIndex& i, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& i) const override;
  QStringList mimeTypes() const override;
  Qt::DropActions supportedDropActions() const override;
  bool canDropMimeData(const QMimeData* m, Qt::DropAction a, int row, int column,
                       const QModelIndex& parent) const override;
  bool dropMimeData(const QMimeData* m, Qt::DropAction a, int row, int column,
                    const QModelIndex& parent) override;

  std::function<void()> apresDepot;

 private:
  talvo::PlanArbitrage& plan_;
  std::vector<talvo::LignePlan> lignes_;
  std::vector<int> tables_;
};

// The referee grid: one row per entry of the list; the name cell starts a drag.
class ModeleArbitres : public QAbstractTableModel {
  Q_OBJECT

 public:
  ModeleArbitres(std::vector<typeArbitre>& liste, QObject* parent);
  void Recharger();

  int rowCount(const QModelIndex& p = {}) const override;
  int columnCount(const QModelIndex& p = {}) const override;
  QVariant data(const QModelIndex& i, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& i) const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;

 private:
  std::vector<typeArbitre>& liste_;
};

// The windows the refereeing window opens. The name search, the contact book and the referee base
// are the window's own (tests script them); the main window gives the others.
struct ServicesArbitrage {
  std::function<std::string()> rechercheNom;                       // licence chosen by name, "" none
  std::function<void()> carnet;                                    // the contact book, with Tag 1
  std::function<int()> baseArbitres;                               // the referee base picker: ID_ARB_JA
  std::function<std::vector<std::string>()> basesClubs;            // lines ticked in the club bases
  std::function<void(int tag, int papier)> apercu;                 // the print preview with a document tag
  std::function<void(talvo::editions::DocumentApercu&)> imprimer;  // a page sent to the printer
  std::function<void()> plansPersonnalises;                        // the custom plans dialog
};

class TFarbitrage : public QDialog {
  Q_OBJECT

 public:
  // serveur: the run's server exchange (look-ups, contact book, referee base).
  TFarbitrage(TDATA& d, talvo::ServicesServeur& serveur, QWidget* parent = nullptr);
  ~TFarbitrage() override;

  ServicesArbitrage services;
  talvo::PlanArbitrage& Plan() { return plan_; }
  TFcaracteristiquesArbitre& Fiche() { return *fiche_; }

  void FormShow();
  void RemplirGrillePlan();
  void CBtypeChange(int item);
  void RGjoueursClick(int affichage);
  void GrillePlanClic(int ligne, int colonne);
  void GrillePlanDoubleClic(int ligne, int colonne);
  void GrilleArbitresDoubleClic(int ligne, int colonne);
  void BTNverifLicencesClick();
  void MenuPlus(int item);  // items of the "+" menu, in order
  void ImprimerPlan();
  void BTNfermerClick();

  QButtonGroup* RGjoueurs = nullptr;
  QComboBox* CBtype = nullptr;
  QToolButton* BTNimprimer = nullptr;
  QMenu* PMimprimer = nullptr;
  QPushButton* BTNfermer = nullptr;
  QTableView* grillePlan = nullptr;
  QTableView* grilleArbitres = nullptr;
  QPushButton* BTNverifLicences = nullptr;
  QToolButton* BTNplus = nullptr;
  QMenu* PMplus = nullptr;
  ModelePlanArbitrage* modelePlan = nullptr;
  ModeleArbitres* modeleArbitres = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 public slots:
  // Closing saves the binder again.
  void done(int r) override;

 private:
  void RafraichirTout();
  void MontrerChoix();

  TDATA& d_;
  talvo::ServicesServeur& serveur_;
  ContexteRecherche recherche_;
  talvo::PlanArbitrage plan_;
  TFcaracteristiquesArbitre* fiche_ = nullptr;
  bool miseAJour_ = false;
};
