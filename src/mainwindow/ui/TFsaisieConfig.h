#pragma once
// "Saisie  configuration": the default sheet settings of one team. Filled by its caller while
// loading, it fetches the organism's rule at each opening (which then fixes some choices), runs
// the counting rule, and checks the entries before closing with tag 0 (-1 when abandoned).
#include <QDialog>
#include <array>
#include <functional>

#include "entry/ui/ListeTypesFeuilles.h"
#include "mainwindow/config_feuille.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QGroupBox;
class TDATA;

class TFsaisieConfig : public QDialog {
  Q_OBJECT

 public:
  explicit TFsaisieConfig(TDATA& d, QWidget* parent = nullptr);

  // the caller's protocol: Charger (under the loading flag), then exec(); Tag and Saisie() after
  void Charger(const talvo::SaisieConfig& s);
  const talvo::SaisieConfig& Saisie() const { return s_; }
  int Tag = 0;
  bool chargement = false;
  // where the organism's rule file is fetched from; empty: no fetch (nothing is locked)
  talvo::Telechargement telecharger;
  // the sheet-type pickers (tests give their own): the chosen code, 0 for none
  std::function<int(bool nationales)> choisirFeuille;
  std::function<QColor(const QColor&)> choisirCouleur;

  void BTNfermerEnregistrantClick();
  void BTNfermerSansEnregistrerClick();
  void ChoisirTypeFeuille(bool nationales);
  void BTNcouleurClick();
  void ComptageChange(int choix);

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  void VersBoites();
  void DesBoites();
  void Verrouiller();
  TDATA& d_;
  PickersTypesFeuilles pickers_{d_, this};
  talvo::SaisieConfig s_;
  bool abandon_ = false;
  QLineEdit *EnumeroClub, *EidDivision, *EidEquipe, *ElibelleEquipe, *EdivisionZUNO, *EdivisionRencontre,
      *Etitre, *EcodeFeuille, *Ecouleur, *Edecal, *Eheure, *Emin, *champPointsRencontre;
  QButtonGroup *RGcomptage, *RGmanches, *RadioGroupTypeRencontre, *RGscoreAcquis;
  std::array<QGroupBox*, 4> groupes_{};
  QPushButton* BTNtypeFeuille;
};
