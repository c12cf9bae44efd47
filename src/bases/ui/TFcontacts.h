#pragma once
// "Contacts, Arbitres, JA, etc ..": the contact book browsed by selection and letter tab, cards
// ticked (SEL, read by the caller), added, modified, deleted, and the tools that import, export,
// refresh and place contacts. Tag: the first selection (0 to 9).
#include <QDialog>
#include <array>
#include <functional>

#include "bases/bases_clubs.h"
#include "bases/carnet_contacts.h"

namespace talvo {
class ServicesServeur;
}

class QAbstractTableModel;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTabWidget;
class QTableView;
class QToolButton;
class TDATA;
class TFselectionLicenciesClub;
class ModeleContacts;

class TFcontacts : public QDialog {
  Q_OBJECT
 public:
  // serveur: the licence look-ups and the refresh ask the central server through it.
  TFcontacts(TDATA& d, talvo::ServicesServeur& serveur, QWidget* parent = nullptr);
  ~TFcontacts() override;
  int Tag = 0;
  // Shows the licensee selection window (default: modally); tests script it.
  std::function<void(TFselectionLicenciesClub&)> montrerSelection;

  void Ouvrir();  // what each showing does
  void FiltrerContacts();
  void RafraichirListe();
  void CompterInitiales();
  void CliquerGrille();      // a press on the grid: the selected rows ticked or unticked
  void AllerPage(int page);  // 0 "Liste", 1 "Détail", with the checks of a change of page
  void BTNajouterFicheClick();
  void BTNmodifierFicheClick();
  void BTNsauverFicheClick();
  void BTNsupprimerFicheClick();
  void BTNcsvClick();
  void BTNexportExcelClick();
  void MettreAJourDepuisServeur();
  void DefinirClubFavoriClick();
  void PlacerArbitresClick();
  void PlacerJoueursClick();
  void EntreeLicence();
  void CaseJADefautCliquee(bool cochee);
  void Fermer();

  const EtatCarnet& Etat() const { return etat_; }
  const std::vector<int>& Lignes() const { return lignes_; }
  std::string Onglet() const;  // "" for "Tout"

  QToolButton *BTNmajZUNO, *BTNcsv, *BTNajouterFiche, *BTNsupprimerFiche, *BTNmodifierFiche, *BTNsauverFiche,
      *BTNexportExcel, *BTNfermer;
  QMenu* PMoutils;
  QButtonGroup* RGselection;
  std::array<QRadioButton*, 10> selections{};
  QTabWidget* PC;
  QTabBar* TC;
  QTableView* DBGrid;
  QPlainTextEdit* Memo;
  QLineEdit *DBidContact, *DBnom, *DBprenom, *DBlicence, *DBnomClub, *DBnumeroClub, *DBville, *DBcodePostal,
      *DBteldom, *DBtelmob, *DBemail;
  std::array<QRadioButton*, 7> DBarbitre{};
  std::array<QCheckBox*, 5> casesJA{};
  QCheckBox *DBsel, *DBcbJAdefaut, *DBfavori;
  QPushButton* BTNrecherche;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;  // every way of closing writes the book

 private:
  void ActiverFiche(bool oui);
  void AfficherFiche(const FicheContact& f);
  FicheContact LireFiche() const;
  void AfficherBoutonsDetail();
  void RemplirMemo();
  int LigneCourante() const;
  bool OngletVide() const;
  bool Edition() const;

  TDATA& d_;
  talvo::ServicesServeur& serveur_;
  ContexteRecherche recherche_;
  EtatCarnet etat_;
  std::vector<int> lignes_;
  std::array<int, 27> compteurs_{};
  ModeleContacts* modele_;
  int ligneEditee_ = -1;  // row of the card being modified, -1 for a new card
  bool edition_ = false;
  bool changementPage_ = false;
  int page_ = 0;
};
