#pragma once
// A public results window: one per monitor 0 to 4, filling its monitor with the configured
// matches of the open binder (detailed grids or simplified boxes) or a slideshow, under an optional
// advertiser panel. Created hidden at start and kept for the whole run.
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

#include "displays/configuration_ecrans.h"
#include "displays/diaporama.h"
#include "displays/porte_ecrans.h"
#include "platform/ecrans.h"

class QLabel;
class TDATA;
class TcadreAffichageSimplifie;
class TcadreDiaporamaRappel;
class TcadreEcranRencontre;

// What a display window asks of the main window besides the binders (those through its PorteEcrans).
struct LiensRecapitulation {
  std::function<int()> largeurBandeDiaporamas;
  std::function<int()> nombreDiaporamas;  // slideshows under way (this one included)
  // A slideshow started or stopped on this window: the reminders' strip is recounted.
  std::function<void()> diaporamasChanges;
  std::function<void()> chronosAuPremierPlan;
};

class TFrecapitulation : public QWidget {
  Q_OBJECT

 public:
  TFrecapitulation(TDATA& d, int ecran, const talvo::Ecrans& ecrans, talvo::PorteEcrans& classeurs,
                   LiensRecapitulation liens, TcadreDiaporamaRappel* rappel, QWidget* parent = nullptr);
  ~TFrecapitulation() override;

  int Ecran() const { return n_; }
  // FormShow: the window takes its monitor's bounds.
  void AjusterAuMoniteur();
  void ChargerConfigurationEcran();
  void RafraichirCadreRencontre(int idCadreEcranSecondaire);
  void SupprimerConfigurationEcran();
  // Closed by the program because its binder went away: the configuration stays, to come back
  // with the binder (a close by the user discards it).
  void Ranger();
  // The light or dark background of the settings (monitors 1 to 4 only).
  void AppliquerFond(const QColor& c);

  // slideshow
  void TimerDiapoTimer();
  void imageDiapoClick();
  bool DiaporamaEnCours() const { return TimerDiapo.isActive(); }
  bool DiaporamaMontre() const;
  QTimer& MinuterieDiapo() { return TimerDiapo; }

  // what is shown
  int IdConfigurationAffichee() const { return idConfig_; }
  int TypeAffichage() const { return config_ ? config_->typeAffichage : -1; }
  TcadreEcranRencontre* CadreDetaille(int numero) const;
  TcadreAffichageSimplifie* CadreSimplifie(int rang) const;
  int NombreCadresDetailles() const { return static_cast<int>(detailles_.size()); }
  int NombreCadresSimplifies() const { return static_cast<int>(simplifies_.size()); }
  QWidget* PNimg;
  QLabel* imageIMG;
  QLabel* PNdescriptionDiapo;
  QLabel* PNecranTactile;
  QWidget* PNG;
  QLabel* imageDiapo;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void LibererCadres();
  void AfficherRencontresDetaillees();
  void AfficherRencontresSimplifiees();
  void DemarrerDiaporama();
  void MontrerIndication(bool enCours);

  TDATA& d_;
  int n_;
  const talvo::Ecrans& ecrans_;
  talvo::PorteEcrans& classeurs_;
  LiensRecapitulation liens_;
  TcadreDiaporamaRappel* rappel_;
  bool premierAffichage_ = true;
  bool garder_ = false;
  int idConfig_ = 0;
  std::optional<talvo::ConfigEcran> config_;
  int tailleEquipe_ = 10, tailleScores_ = 10;
  std::map<int, TcadreEcranRencontre*> detailles_;
  std::map<int, TcadreAffichageSimplifie*> simplifies_;
  talvo::Diaporama diaporama_;
  QTimer TimerDiapo;
};
