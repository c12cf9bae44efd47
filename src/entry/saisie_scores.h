#pragma once
// Score entry from the main window: whether game n may be entered now, its automatic score (absent
// or retired players) or the game dialog, the follow-up questions of the Pro sheets, the menu
// command "Saisir une partie", the stop at the acquired score, the erasing of the last score and
// the game points of a returned game sheet.
#include <optional>
#include <string>

#include "entry/codes_manche.h"

class TDATA;

// What the main window provides to the score entry.
class FenetreScores {
 public:
  virtual ~FenetreScores() = default;
  // The game dialog on game n, shown modally (the main window stops Timer1 around it and refreshes
  // the public displays after it).
  virtual void OuvrirSaisiePartie(int n) = 0;
  virtual bool VersoAffiche() const { return false; }
  virtual void AfficherFeuilleActive() {}
  virtual void DessinerRectoCourant() {}
  virtual void RafraichirEcransSecondaires() {}  // every display of this binder
  virtual void MettreAJourEtatFeuille() {}
  virtual void ProGestionRemplacants() {}
  virtual void SaisirDoublesProB() {}
  virtual void SaisieDesDoubles() {}
};

enum class IssueSaisie {
  Rien,           // nothing done (refused with or without a message, or not allowed now)
  Dialogue,       // the game dialog was shown
  Automatique,    // an automatic score was written and the binder saved
  NonEnregistre,  // an automatic score was written but the binder file was not saved
};

// The game entry of game n (NumeroPartieCliquee); `organisateur`: asked by the organiser's
// correction dialog (the captains' front signatures are not released).
IssueSaisie SaisirPartie(TDATA& d, FenetreScores& f, int n, bool organisateur);
// The menu item "Saisir une partie": asks the game number; returns it (0 when refused).
int SaisiePartieClick(TDATA& d, FenetreScores& f);
// "Gestion du score acquis".
void BTNscoreAcquisClick(TDATA& d, FenetreScores& f);
// Deletes the score of the last played game and recounts; false when no game was played. The
// binder file is not rewritten; the caller sets ReactiverTimerAuClic of the press handling.
bool EffacerDernierScore(TDATA& d, FenetreScores& f);
// "Effacer la dernière partie": the checks and the question, then EffacerDernierScore.
bool BTNeffacerPartieClick(TDATA& d, FenetreScores& f);
// Game points of a returned game sheet for game n of the current sheet, from its seven set texts;
// none for the counting scheme that keeps the sheet's own points.
std::optional<PointsPartie> ResultatPartieRetournee(TDATA& d, int n, const SetsPartie& sets);
// Deletes every score row under the key; the current sheet's state is left as it is.
void SupprimerScore(TDATA& d, int cle);
// The returned game sheet of game n of the current match becomes pending again, so it can be
// written into the binder anew; the returned-sheets file is saved at once.
void RemettreFicheEnAttente(TDATA& d, int n);
