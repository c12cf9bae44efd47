/*
 * Runs the modal entry of one team: it checks whether the entry may start, reloads the current
 * sheet, shows the team window, then either saves and redraws or puts the sheet back. Both
 * commands end in SaisirEquipe and differ only by the side they pass. The window is made once and
 * reused, so what depends on the moment (options, licence lookup, club bases) is set again before
 * it is shown.
 */
#include "mainwindow/ui/commandes_equipes.h"

#include <QTimer>

#include "bases/bases_clubs.h"
#include "core/feuille_courante.h"
#include "core/reglages.h"
#include "core/tdata.h"
#include "entry/controles_commandes.h"
#include "entry/scores_automatiques.h"
#include "entry/ui/TFsaisieJoueurs.h"
#include "mainwindow/ui/commandes_serveur.h"
#include "mainwindow/ui/editeur_regles.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/ui/qt_messages.h"
#include "platform/ui/texte_ecran.h"

CommandesEquipes::CommandesEquipes(TDATA& d, HoteCommandes& h) : QObject(&h.Fenetre()), d_(d), h_(h) {}

CommandesEquipes::~CommandesEquipes() = default;

TFsaisieJoueurs& CommandesEquipes::Fenetre() {
  // made at its first use and kept, a child of the main window
  if (!fenetre_) {
    fenetre_ = new TFsaisieJoueurs(d_, RechercheServeur(h_), &h_.Fenetre());
    fenetre_->ouvrirEditeurRegles = [this] { return OuvrirEditeurRegles(d_, h_); };
  }
  return *fenetre_;
}

void CommandesEquipes::Enregistrer(RegistreCommandes& c) {
  c.Ajouter("CartouchequipeA1Click", [this] { CartouchequipeA1Click(); });
  c.Ajouter("CartouchequipeX1Click", [this] { CartouchequipeX1Click(); });
}

bool CommandesEquipes::SaisirEquipe(int cote) {
  // Anything but 0 counts as side 1: -1 or 5 both give 1.
  cote = cote == 0 ? 0 : 1;
  const talvo::IssueControles controle = talvo::ControlerSaisieEquipe(d_, cote);
  // Redrawn before the refusal is tested, so a check that reports both still leaves the page up to
  // date.
  if (controle.rectoDebloque) h_.DessinerRectoCourant();
  if (controle.refuse) return false;
  const int feuille = d_.FeuilleCourante.IDFEUILLE;
  ChargerFeuille(d_, feuille);
  QTimer& timer = h_.Minuterie();
  // The timer is restarted at the end only if it was running here.
  const bool actif = timer.isActive();
  timer.stop();
  TFsaisieJoueurs& fenetre = Fenetre();
  fenetre.options.SansValidationDates = h_.ReglagesCourants().SansValidationDate != 0;
  // licences known only to the central server are looked up there
  fenetre.recherche = RechercheServeur(h_);
  ConstruireListeBases(d_);  // the club bases as they are on disk now
  fenetre.PreparerSaisieJoueurs(cote);
  // The window is reused: a 1 left by an earlier save would be read below as a new one.
  fenetre.Tag = 0;
  fenetre.exec();
  const bool enregistre = fenetre.Tag == 1;
  if (enregistre) {
    for (int s = 0; s < 2; ++s) {
      if (d_.EquipesCourantes[static_cast<size_t>(s)].FORFAIT != 1) continue;
      ScoresForfait(d_, s);
    }
    h_.VerifierCartoucheRencontre();
    h_.MettreAJourEtatFeuille();  // sheet state, sheet and binder saved, tabs and page redrawn
    h_.RafraichirEcransSecondaires(-3);
    if (apresSauvegarde) apresSauvegarde(cote);
  } else if (d_.FeuilleCourante.IDFEUILLE > 0) {
    // Not saved: the sheet is read again under the id kept before the window opened.
    ChargerFeuille(d_, feuille);
    h_.DessinerRectoCourant();
  }
  if (actif) timer.start();
  return enregistre;
}
