#pragma once
// "Plan personnalisé multi-rencontres - paramétrage des tables et de l'horaire": one row frame per
// game cell of the plan in use; Enter in the minutes computes the times of the following tours,
// Enter in a table numbers the tables of each tour; the referee of a row changed for a player of
// the pool or an outside referee; the save writes the cells and the day file.
#include <QDialog>
#include <QFrame>
#include <functional>
#include <string>
#include <vector>

#include "refereeing/papmr_horaires.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class TDATA;

class TFcadrePAPMR : public QFrame {
  Q_OBJECT
 public:
  TFcadrePAPMR(int k, QWidget* parent);
  void Remplir(const talvo::LigneHorairePAPMR& l);
  talvo::LigneHorairePAPMR Ligne() const;

  QLabel* LBnro;
  QLineEdit *Etour, *Ehh, *Emn, *Etable, *EnroRencontre, *EnroPartie, *EnroEquipeARB, *EplaceARBequipe;
  QLineEdit *EarbExtLicence, *EarbExtNom, *EarbExtprenom;
  QPushButton *BTNmodifArbitre, *BTNmodifArbExt;

 private:
  bool figee_ = false;
};

class TFmrParamHoraire : public QDialog {
  Q_OBJECT
 public:
  explicit TFmrParamHoraire(TDATA& d, QWidget* parent = nullptr);

  int nbCadres = 0;
  bool sauvegarde = false;
  // The referee base as a picker: the chosen ID_ARB_JA, 0 or less when none.
  std::function<int()> choisirArbitreExterne;
  // The application's help.
  std::function<void()> aide;

  QLineEdit *Edescription, *Eduree;
  QPlainTextEdit* Mconsignes;
  QToolButton *BTNaide, *BTNsauvegarder, *BTNfermer;

  TFcadrePAPMR* Cadre(int k) const;  // 1..nbCadres
  // What the show does: the frames rebuilt from the plan in use.
  void Construire();
  bool Sauvegarder();
  void Fermer();
  void RemplacerArbitre(int k);
  void ChoisirArbitreExterne(int k);
  // Enter in the minutes / the table of row k.
  void CalculerHoraires(int k);
  void CalculerTables(int k);

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override { Fermer(); }
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  std::vector<talvo::LigneHorairePAPMR> Lignes() const;
  void Ecrire(const std::vector<talvo::LigneHorairePAPMR>& lignes);
  void Entree(int k, QLineEdit* e);
  void LibererCadres();
  TDATA& d_;
  QWidget* conteneur_;
  QVBoxLayout* rangees_;
  QScrollArea* defilement_;
  std::vector<TFcadrePAPMR*> cadres_;
};
