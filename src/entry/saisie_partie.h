#pragma once
// What the game score dialog does, without its window: the preparation of a game of the current
// sheet (texts, fields, choices), the checks of a validation with their messages, the forfeit and
// retirement choices, the set-by-set storing, and the storing of a game with the recount of the
// match and the rewrite of the binder file. The window copies its fields in and out and does what
// the returned SuiteFenetre says.
#include <string>

#include "core/types.h"
#include "entry/codes_manche.h"

class TDATA;

// What the window does after an operation.
enum class SuiteFenetre {
  Rester,          // stays open as it is (focus: SaisiePartie::focus)
  Fermer,          // closes
  PartieSuivante,  // continuous entry: redraw the sheet, then PasserPartieSuivante
};

class SaisiePartie {
 public:
  explicit SaisiePartie(TDATA& d) : d_(d) {}

  // ---- the window's fields
  SetsPartie sets;               // set fields 1 to 7
  std::string pointsA, pointsX;  // game points of side A and side X
  int forfait = CHOIX_NEANT;     // ChoixCote of the forfeit list
  int abandon = CHOIX_NEANT;     // ChoixCote of the retirement list
  bool saisieEnContinu = false;  // "Saisie en continu"

  // ---- set by the preparation
  int numero = 0;  // game number, from 1
  int nbChampsSets = 5;
  int modeComptage = 0;
  std::string genre;  // "S" or "D"
  typeScore scoreStocke;
  std::string titre;               // the title panel
  std::string libelleA, libelleX;  // item 2 and 3 of both lists: "joueur A", "double X"
  std::string lettresA, lettresX;  // player letters of both teams
  int focus = 1;                   // set field to focus (1 to 7), 8: game points of A

  // The game points are typed (white) rather than only shown (silver).
  bool PointsEditables() const { return pointsEditables_; }

  // Showing the window on game n: continuous entry off, then the preparation.
  SuiteFenetre Afficher(int n);
  // Fills the fields for game n; Fermer after a message that ends the entry.
  SuiteFenetre PreparerSaisiePartie(int n);
  // After a validation: the next game with continuous entry, else close.
  SuiteFenetre SuiteApresValidation() const;
  // Prepares the next game; continuous entry ends on the sheet's last game.
  SuiteFenetre PasserPartieSuivante();

  int SetsGagnesA() const { return SetsGagnes(sets, 1); }
  int SetsGagnesX() const { return SetsGagnes(sets, -1); }
  int SensDernierSet() const { return ::SensDernierSet(sets); }

  // Normalises the visible set fields; false after a refusal (focus on the refused field).
  bool VerifierValeursSets();
  // True when the sets are refused (a message was shown).
  bool VerifierSets();
  // Automatic game points into the two fields; a side without a player becomes a forfeit, stored.
  void AttribuerPointsParties();
  // Validation, recount and storing; false when refused or when the binder could not be written.
  bool ValiderEtEnregistrerPartie();
  // Stores the fields as the game's score, recounts, rewrites the binder; false when not written.
  bool EnregistrerScorePartie();
  // Deletes the game's stored score, recounts, rewrites the binder; false when not written.
  bool SupprimerScorePartie();

  // Enter (or Right arrow) in set field `champ` (1 to 7), and in the game points of X.
  SuiteFenetre EntreeDansSet(int champ);
  SuiteFenetre EntreeDansPointsX();
  // The user picks a forfeit; the forfeit score is stored at once.
  SuiteFenetre ChoisirForfait(int choix);
  // The user picks a retirement: the sets are typed by hand.
  void ChoisirAbandon(int choix);
  // "Déverrouiller" ticked or unticked: either way the game points are stored as typed until the
  // next preparation; ticked, they can be typed; unticked, they are only shown.
  void Deverrouiller(bool coche = true) {
    modeComptage = 2;
    pointsEditables_ = coche;
  }
  // "saisie par set": stores the game in progress, or validates it once a side has won.
  SuiteFenetre SaisieParSet();
  // "scores": empties the fields, stores nothing.
  void EffacerScores();
  // " abandon": the sheet header is read again from its row.
  void AbandonnerSaisie();

 private:
  int Cle() const;
  bool NumeroValide() const;  // a game of the sheet: nothing is stored under another key
  int NombreParties() const;
  int ManchesGagnantes() const;
  // Writes the forfeit score of the choice; false when refused or not written.
  bool EnregistrerForfait(int choix);
  // After a stored change: the recount, then the current score and the binder file.
  void Recompter();
  bool EnregistrerClasseurPartie();
  void ViderChamps();

  TDATA& d_;
  bool pointsEditables_ = false;
};
