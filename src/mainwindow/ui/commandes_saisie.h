#pragma once
// Score entry from the main window: presses on the drawn sheet (double press on a game row opens
// the game window), the game window itself and the score menu commands.
#include <QObject>
#include <QPoint>

#include "entry/saisie_scores.h"
#include "mainwindow/ui/hote_commandes.h"
#include "mainwindow/zones_clic.h"

class TFsaisiePartie;

class CommandesSaisie : public QObject, public FenetreScores {
  Q_OBJECT

 public:
  // Listens to the presses on the host's preview. A double press on a zone of the sheet runs the
  // zone's command by name through the host; a zone whose entry is not built yet says so.
  CommandesSaisie(TDATA& d, HoteCommandes& h);
  ~CommandesSaisie() override;

  void Enregistrer(RegistreCommandes& commandes);

  ClicsFeuille& Clics() { return clics_; }
  TFsaisiePartie& FenetrePartie();  // made at its first use

  // A press and a release on the preview's page, in pixels of the page widget.
  void Appui(QPoint p, BoutonSouris bouton, bool ctrl);
  void Relache(QPoint p, BoutonSouris bouton, bool ctrl);

  // menu and toolbar
  void SaisiePartieClick();
  void BTNscoreAcquisClick();
  void BTNeffacerPartieClick();

  // FenetreScores
  void OuvrirSaisiePartie(int n) override;
  bool VersoAffiche() const override;
  void AfficherFeuilleActive() override;
  void DessinerRectoCourant() override;
  void RafraichirEcransSecondaires() override { h_.RafraichirEcransSecondaires(-3); }
  void MettreAJourEtatFeuille() override;
  void ProGestionRemplacants() override;
  void SaisirDoublesProB() override;
  void SaisieDesDoubles() override;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  PointMm Millimetres(QPoint p) const;
  void Commande(const ActionClic& a);
  void CommandeZone(const ActionClic& a);

  TDATA& d_;
  HoteCommandes& h_;
  QTimer& timer_;
  ClicsFeuille clics_;
  TFsaisiePartie* fen_ = nullptr;
};
