#pragma once
// The referee-judge block of the current sheet. The caller sets Tag (0: the sheet's fields; 1: the
// licence LicenceJA looked up at once; 2: empty, only a JA picked) and calls exec(), which returns
// the tag: 1 saved or erased, 0 abandoned. With Tag 2, or without a current sheet, the fields are
// only returned (Champs()): nothing is written.
#include <QDialog>
#include <functional>
#include <string>

#include "entry/juge_arbitre.h"

class QLineEdit;
class QPushButton;
class TDATA;
namespace talvo {
class ServicesServeur;
}

class TFsaisieJA : public QDialog {
  Q_OBJECT
 public:
  // serveur: the run's server exchange, for the look-ups and the contact book.
  TFsaisieJA(TDATA& d, talvo::ServicesServeur& serveur, QWidget* parent = nullptr);

  int Tag = 0;
  std::string LicenceJA;
  ContexteRecherche recherche;  // network state and server client of the look-ups
  std::string ClubsRecherche;
  // The contact book window (Juges-Arbitres selection); true when rows were ticked. Tests script it.
  std::function<bool()> Carnet;

  QLineEdit *champJAnom, *champJAprenom, *champJAnumerolicence, *champJAnumeroClub, *champJAclub,
      *ChampJAemail, *EgradeArb, *EgradeJA;
  QPushButton *BTNlancerRechercheZunoJA, *BTNclub, *BTNcfg, *BTNjaEnregistrer, *BTNeffacerJA, *BTNabandonJA;

  void FormShow();
  void RechercherLicence();  // Enter in the licence or a grade field
  void RechercherNom();      // Enter in the name
  void Rechercher(bool gauche);
  void BTNclubClick();
  void ChampNumeroClubEntree();
  void ChampClubEntree();
  void BTNcfgClick();
  void BTNjaEnregistrerClick();
  void BTNeffacerJAClick();
  void BTNabandonJAClick();

  ChampsJA Champs() const;
  void Ecrire(const ChampsJA& c);

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  bool EcritLaFeuille() const;
  void Choisir(const std::string& licence);  // a licence picked in a search form
  void ClubChoisi(int indexBase);
  TDATA& d_;
  talvo::ServicesServeur& serveur_;
};
