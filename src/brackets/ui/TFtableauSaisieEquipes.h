#pragma once
// Entry of one team of a tournament table: its club (or a free label), an optional entente club,
// its number in the club, its captain and its player lines, found by licence or by the start of
// their name in the licensee bases or in the base of players without a licence. The save runs the
// checks; once confirmed the team is added to the table (Tableau::AjouterEquipe) and the dialog
// closes with Tag 1 (IdEquipe: its id); "abandon" adds nothing (Tag 0). exec() returns the Tag.
#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "bases/bases_clubs.h"
#include "brackets/saisie_equipes_tableau.h"
#include "brackets/tableau.h"
#include "entry/ui/LigneJoueurSaisie.h"

class LignesJoueurs;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class TDATA;
class TFbaseNL;
class TFsaisieZuno;
class TFsaisieZunoDroit;
namespace talvo {
class ServicesServeur;
}

class TFtableauSaisieEquipes : public QDialog {
  Q_OBJECT
 public:
  // serveur: the look-ups of licences and the bases window reach the central server through it.
  TFtableauSaisieEquipes(TDATA& d, talvo::tableaux::Tableau& t, talvo::ServicesServeur& serveur,
                         QWidget* parent = nullptr);
  ~TFtableauSaisieEquipes() override;

  int Tag = 0;
  int NbLignesJoueurs = 0;           // player lines shown (default: the table's players per team)
  bool SansValidationDates = false;  // the setting for dates entered without validation
  int IdEquipe = 0;                  // the id of the team added
  // The club picker (its ListeBases index, -1 none) and the search forms; default: modally.
  std::function<int()> choisirClub;
  std::function<void(TFsaisieZuno&)> montrerZuno;
  std::function<void(TFsaisieZunoDroit&)> montrerZunoDroit;
  std::function<void(TFbaseNL&)> montrerBaseNL;
  // The bases window shown modally; its Tag.
  std::function<int(QDialog&)> montrerBases;

  void InitialiserSaisieEquipe();
  void BTNbasesClick();
  void BTNsauvegardeJoueursClick();
  void BTNabandonJoueursClick();
  void BTNclubClick();
  void BTNententeClick();
  void CBclubsMultiplesClick();
  void CBnonLicenciesClick();
  void BTNzunoCapitaineMouseDown(Qt::MouseButton bouton);
  void champNomCapitaineKeyDown();
  void champNumeroLicenceCapitaineKeyDown();
  // Line k from 0 (the frame "cadreJoueur" + k + 1).
  void BTNlancerRechercheZunoJAMouseDown(int k, Qt::MouseButton bouton);
  void champNomJKeyDown(int k);
  void champNumeroLicenceJKeyDown(int k);
  void TitreClick(int k);
  void BTNinitialiserJoueurClick(int k);

  // The boxes as a SaisieEquipeTableau, and back.
  talvo::tableaux::SaisieEquipeTableau Saisie() const;
  void Afficher(const talvo::tableaux::SaisieEquipeTableau& s);

  QToolButton *BTNbases, *BTNsauvegardeJoueurs, *BTNabandonJoueurs;
  QLineEdit *champNomClub, *champNumeroClub, *champNumeroEquipe, *champNomEntente, *champNumeroEntente;
  QLineEdit *champNomCapitaine, *champPrenomCapitaine, *champNumeroLicenceCapitaine;
  QPushButton *BTNclub, *BTNentente, *BTNzunoCapitaine;
  QCheckBox *CBclubsMultiples, *CBnonLicencies;
  QLabel* LBdivers;
  QScrollArea* SB2;
  QWidget* enteteJoueurs;
  std::array<LigneJoueurSaisie, 10> lignes;
  std::array<QCheckBox*, 10> CBdivers{};

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // Reads the boxes, runs the operation, writes the boxes back.
  void Operer(const std::function<void(talvo::tableaux::SaisieEquipeTableau&)>& op);
  std::string RechercherBouton(const std::string& clubs, Qt::MouseButton bouton, bool& montre);
  std::string RechercherNom(const std::string& clubs, const std::string& nom);
  int ChoisirNonLicencie(int club);
  void RechercheBouton(int ligne, Qt::MouseButton bouton);  // ligne -1: the captain
  void FocaliserLigne(int k, bool licence);
  // The server and the network of the look-ups, their settings read again.
  ContexteRecherche Recherche();

  TDATA& d_;
  talvo::tableaux::Tableau& t_;
  talvo::ServicesServeur& serveur_;
  ContexteRecherche recherche_;  // the name search's, kept for its life
  TFsaisieZuno* zuno_;
  LignesJoueurs* lignesJoueurs_;  // the player lines, as the match sheet's team window has them
  int rechercheLicencies_ = 1;
  std::array<CadreJoueur, 10> cadresVides_;  // the lines as the entry started
};
