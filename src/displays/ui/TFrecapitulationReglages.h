#pragma once
// The display settings: for the open binder and a chosen screen, which sheets are shown and where,
// the display type, fonts and colours, the advertiser panel and the slides; each test writes the
// configuration and shows it on its screen; two screens can be swapped; old configurations purged.
#include <QDialog>
#include <QPixmap>
#include <functional>
#include <vector>

#include "displays/configuration_ecrans.h"
#include "displays/porte_ecrans.h"
#include "platform/ecrans.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabBar;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TDATA;
class TFrecapitulation;
class TcadreEcranSecondaire;

struct LiensReglages {
  std::function<int()> nombreEcrans;                    // the screens offered (the caller's count)
  std::function<void(int ecran)> afficher;              // shows display window n and loads its configuration
  std::function<TFrecapitulation*(int ecran)> fenetre;  // display window n
  std::function<void()> diaporamasChanges;              // the slideshow count recomputed, the strip shown
  std::function<QPixmap(int ecran)> copieEcran;         // the monitor's desktop
  std::function<void(talvo::ToucheFonction)> poster;    // F5 / F7 buttons
  std::function<QColor(const QColor&)> choisirCouleur;  // a colour dialog; invalid when cancelled
};

class TFrecapitulationReglages : public QDialog {
  Q_OBJECT

 public:
  TFrecapitulationReglages(TDATA& d, talvo::PorteEcrans& classeurs, LiensReglages liens,
                           QWidget* parent = nullptr);

  int Tag = 0;
  // What showing the form does (sheet list, screen tabs, settings file, purge, slide grid).
  void Ouvrir();
  void Fermer();

  // pages and their checks
  bool ChangerPage(int page);
  void ChoisirEcran(int index);
  void TesterAffichage(int type);  // 0 detailed, 1 simplified, 2 slideshow
  void Permuter();
  void ChargerReglagesEcran();
  void ChargerDiapos();
  void BasculerDiapo(int ligne);  // double click on a grid row
  void CliquerDiapo(int ligne, int colonne);
  void ToutDeselectionner();
  void SelectionnerIncompletes();
  void ChargerImage();
  void ChoisirCouleurPanneau();
  void ViderPanneau();
  void VisualiserEcran();
  void AppliquerMode();

  int EcranChoisi() const { return ecran_; }
  const std::vector<talvo::FeuilleListee>& Feuilles() const { return feuilles_; }
  TcadreEcranSecondaire* Cadre(int numero) const;

  // controls
  QTabWidget* PC;
  QTabBar* ongletsEcrans;
  QScrollArea* SBcadres;
  QButtonGroup* RGselectionRapide;
  QButtonGroup *RGimg, *RGvainqueur, *RGentete, *RGvictoire, *RGenteteAS, *RGvictoireAS, *RGcouleurAS;
  QButtonGroup *RGmode, *RGmodeAS, *RGmodeDiapo;
  QLineEdit *EnomIMG, *ElargeurIMG, *EhauteurIMG, *EcouleurIMG;
  QLabel* PNapercuIMG;
  QLabel* imageApercuIMG;
  QSpinBox *SEhauteurEquipe, *SEhauteurScore, *SEtailleTexte, *SEtailleScore;
  QComboBox *CBpoliceEquipe, *CBpoliceScore;
  QLineEdit *ElargeurAS, *EhauteurAS, *EtempsDiapo;
  QLabel *apercuAD, *apercuAS;
  QTableWidget* grilleDiapos;
  QToolButton *BTNpermuter, *BTNfermer;
  QPushButton *BTNf5, *BTNf7;

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override { Fermer(); }

 private:
  void ConstruireCadres();
  void ChoixCadre(int numero, int choix);
  talvo::ConfigEcran LireFormulaire(int type) const;
  std::vector<talvo::Diapo> DiaposChoisies() const;
  void MontrerPanneau(const QPixmap& image, const QColor& couleur);
  void Synchroniser(QButtonGroup* source, std::initializer_list<QButtonGroup*> autres);
  bool Refuser(const std::string& message);

  TDATA& d_;
  talvo::PorteEcrans& classeurs_;
  LiensReglages liens_;
  std::vector<talvo::FeuilleListee> feuilles_;
  std::vector<TcadreEcranSecondaire*> cadres_;
  int ecran_ = 0;
  int nbDiapo_ = 0;
  int nbG_ = 0, nbD_ = 0, total_ = 0, colonnes_ = 1;
  int largeurAS_ = 1, hauteurAS_ = 1;  // kept when a field holds no number
  bool chargement_ = false;
  int pagePrecedente_ = 0;
  uint32_t couleurIMG_ = 0xFFFFFF;
};
