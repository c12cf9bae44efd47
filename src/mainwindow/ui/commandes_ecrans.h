#pragma once
// Public displays, chronometers and the clock from the main window: the display windows of
// monitors 0 to 4 and their settings, the refresh after each change of a sheet, the slideshow and
// chronometer reminders' strips, and what the function keys F3, F6, F7 and Shift+F1 to Shift+F4 run.
#include <QObject>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

#include "displays/ui/TFchrono.h"
#include "displays/ui/TFhorloge.h"
#include "mainwindow/ui/hote_commandes.h"
#include "platform/ecrans.h"

class BandeChronos;
class BandeDiaporamas;
class TFrecapitulation;
class TFrecapitulationReglages;

class CommandesEcrans : public QObject {
  Q_OBJECT

 public:
  CommandesEcrans(TDATA& d, HoteCommandes& h);
  ~CommandesEcrans() override;

  void Enregistrer(RegistreCommandes& commandes);

  // menu items
  void affichage1Click();
  void rglages1Click();
  void ChronoClick(int n);  // 1 to 4
  void AffichageHorlogeClick();
  // The refresh after a change of the current sheet (negative), or the load of one monitor.
  void RafraichirEcransSecondaires(int ecran);
  void BasculerDiaporama(int ecran);
  void FermerDiaporama(int ecran);
  void ConfigurerDiaporama(int ecran);
  void ConfigurerChrono(int n);
  void BasculerHorloge();
  void F6();
  // Every display window, chronometer and the clock closed (new binder, tab order, the end).
  void FermerAffichages();
  // The shown displays read their configurations again (those left without one are put away).
  void RechargerAffichages();
  void FermerTout();
  bool AffichagesOuverts() const;
  // The strip follows the chronometers and the clock (the main window's 50 ms tick).
  void SuivreBandeChronos();
  void ChronosAuPremierPlan();

  // The display window of monitor 0 to 4 (nullptr outside), made at its first use and kept;
  // FenetreFaite gives it only when it was made.
  TFrecapitulation* Fenetre(int ecran);
  TFrecapitulation* FenetreFaite(int ecran) const;
  TFrecapitulationReglages& Reglages();  // made at its first use
  TFchrono* Chrono(int n) const;
  TFhorloge* Horloge() const;
  // The reminders' strips under the toolbar, made with the first chronometer, clock or display.
  BandeChronos& Chronos();
  BandeDiaporamas& Diaporamas();
  int NombreDiaporamas() const { return nombreDiaporamas_; }

  // what tests replace: the beep, the posted keys, the monitor identification before the settings
  void DefinirSonnerie(talvo::Sonnerie* s) { sonnerie_ = s; }
  void DefinirPoste(talvo::PosteTouches* p) { poste_ = p; }
  std::function<void(int nombre)> identifierEcrans;

 private:
  int CompterEcrans(int plafond);
  void RecompterDiaporamas();
  void Bandes();
  void OuvrirReglages(int tag);

  TDATA& d_;
  HoteCommandes& h_;
  std::unique_ptr<talvo::Sonnerie> sonnerieQt_;
  std::unique_ptr<talvo::PosteTouches> posteQt_;
  talvo::Sonnerie* sonnerie_;
  talvo::PosteTouches* poste_;
  BandeChronos* bandeChronos_ = nullptr;
  BandeDiaporamas* bandeDiaporamas_ = nullptr;
  std::array<TFrecapitulation*, 5> fenetres_{};
  TFrecapitulationReglages* reglages_ = nullptr;
  std::array<QPointer<TFchrono>, 4> chronos_;
  QPointer<TFhorloge> horloge_;
  int nombreDiaporamas_ = 0;
};
