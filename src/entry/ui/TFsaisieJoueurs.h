#pragma once
// Team entry window: club, team number and label, receiving side, captain, up to ten player
// lines filled by licence number or by the beginning of a name from the binder's licensees and
// the club bases, forfeit, exempt and several-clubs cases. The save runs the line-up checks;
// erasing a line and taking a forfeit back take effect only when the save succeeds.
#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "bases/bases_clubs.h"
#include "entry/compo_saisie.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TDATA;

class TFsaisieJoueurs : public QDialog {
  Q_OBJECT
 public:
  explicit TFsaisieJoueurs(TDATA& d, QWidget* parent = nullptr);

  OptionsCompo options;         // date-validation setting, clock, licensee bases of the save
  ContexteRecherche recherche;  // clock and network state of the look-ups
  // Chooses among several licensees found by name; -1 for none. Default: the picker window.
  std::function<int(const std::vector<typeJoueur>&)> choisirLicencie;
  // Chooses a club among the bases; its ListeBases index, -1 for none. Default: the club picker.
  std::function<int()> choisirClub;
  int Tag = 0;  // 1 after a save, 0 after an abandon

  // Resets the window and fills it with side s (0 A, 1 X) of the current sheet.
  void PreparerSaisieJoueurs(int equipeSaisie);
  void ChercherParLicence(int ligne);  // ligne 0..9
  void ChercherParNom(int ligne);
  void EffacerLigne(int ligne);
  void ChercherCapitaineParLicence();
  void CopierCapitaine(int ligne);  // the "Cap" button
  void ValiderNumeroClub();         // Enter in the club number
  void ValiderNomClub();            // Enter in the club name
  void BTNclubClick();
  void BTNsauvegardeJoueursClick();
  void BTNabandonJoueursClick();

  struct Ligne {
    QWidget* cadre = nullptr;
    QLineEdit *nom = nullptr, *prenom = nullptr, *licence = nullptr, *points = nullptr, *mutation = nullptr,
              *nationalite = nullptr;
    QPushButton *lettre = nullptr, *cap = nullptr, *effacer = nullptr;
    CadreJoueur donnees;  // every box of the line, the shown ones copied in at save
  };
  QLineEdit *champNumeroClub, *champNomClub, *champNumeroEntente, *champNomEntente, *champNumeroEquipe,
      *champLibelleEquipe, *champNomCapitaine, *champPrenomCapitaine, *champNumeroLicenceCapitaine;
  QRadioButton *rbOui, *rbNon;
  QCheckBox *CBforfait, *CBexempt, *CBclubsMultiples;
  QGroupBox* GBregle;
  QPushButton *BTNlireRegle, *BTNclub;
  QToolButton *BTNsauvegardeJoueurs, *BTNabandonJoueurs;
  std::array<Ligne, 10> lignes;

 private:
  void CBforfaitClick();
  bool Forfait();  // warns "Equipe forfait" while the box is ticked
  typeJoueur ChercherParClub(const std::string& licence, bool ententeVide);
  std::optional<typeJoueur> ChoisirParNom(const std::string& debut);
  void AvertirTypeLicence(const std::string& type);
  void ImporterBaseClub(const std::string& numero);
  void ViderLignesEtCapitaine();
  void AfficherLigne(int k, const CadreJoueur& c);
  SaisieEquipe LireSaisie();
  void EcrireSaisie(const SaisieEquipe& s);

  TDATA& d_;
  SaisieEquipe saisie_;  // side, absent marks and deferred erasures between two saves
  bool forfaitStocke_ = false;
  bool preparation_ = false;
};
