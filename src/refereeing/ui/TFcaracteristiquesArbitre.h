#pragma once
// The referee card "Caractéristiques d'un arbitre  ": creates, edits or deletes one entry of a
// sheet's referee list. Tag < 0 on entry: a new entry (appended by the card itself when saved);
// Tag >= 0: the entry to edit. On return -2 abandoned, -1 deletion confirmed, 0 saved.
#include <QDialog>
#include <functional>
#include <vector>

#include "bases/bases_clubs.h"
#include "entry/juge_arbitre.h"
#include "refereeing/fiche_arbitre.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;
class TDATA;

class TFcaracteristiquesArbitre : public QDialog, public FicheArbitre {
  Q_OBJECT

 public:
  TFcaracteristiquesArbitre(TDATA& d, ContexteRecherche recherche, QWidget* parent = nullptr);
  int Tag = -1;

  // The card on entry `index` of the list (-1: new), shown modally; its outcome.
  int Ouvrir(std::vector<typeArbitre>& liste, int index) override;
  // Fills the controls for Tag (what each showing does).
  void Preparer(std::vector<typeArbitre>& liste);

  void LicenceEntree();  // Enter in the licence box
  void BTNenregistrerClick();
  void BTNsupprimerClick();
  void BTNabandonClick();

  QLineEdit* Enom = nullptr;
  QLineEdit* Eprenom = nullptr;
  QLineEdit* Elicence = nullptr;
  QButtonGroup* RGgrade = nullptr;
  QButtonGroup* RGgradeJA = nullptr;
  QButtonGroup* RGverso = nullptr;
  QPushButton* BTNenregistrer = nullptr;
  QPushButton* BTNsupprimer = nullptr;
  QPushButton* BTNabandon = nullptr;

 public slots:
  // The card closes only through its three buttons.
  void reject() override {}

 private:
  talvo::ChampsFiche Champs() const;
  void Montrer(const talvo::ChampsFiche& c);

  TDATA& d_;
  ContexteRecherche recherche_;
  std::vector<typeArbitre>* liste_ = nullptr;
};

// The card as the main window's entries use it: made at each opening as a child of the window,
// its look-ups through the run's server services (the settings read again at each opening).
class FicheArbitreFenetre : public FicheArbitre {
 public:
  FicheArbitreFenetre(TDATA& d, talvo::ServicesServeur& serveur, QWidget* parent)
      : d_(d), serveur_(serveur), parent_(parent) {}
  int Ouvrir(std::vector<typeArbitre>& liste, int index) override;

 private:
  TDATA& d_;
  talvo::ServicesServeur& serveur_;
  QWidget* parent_;
};
