#pragma once
// The checks that stop a command on the current sheet before its dialog opens: a binder loaded, the
// sheet not locked, the captains' signatures given up when they signed, the other team not exempt.
// Each failing check says why through the message service; the caller only redraws and stops.
class TDATA;

namespace talvo {

enum Controle : unsigned {
  CONTROLE_CLASSEUR = 1,          // "Aucune feuille chargée.\rAbandon\r" without a binder or a sheet
  CONTROLE_VERROU = 2,            // the locked-sheet notice
  CONTROLE_CAPITAINES_RECTO = 4,  // captains signed the front: unlock it or stop
  CONTROLE_CAPITAINES_VERSO = 8,  // captains signed the back: unlock it or stop
  CONTROLE_RECTO_COMPLET = 16,    // every front signature given: unlock the front or stop
};

struct IssueControles {
  bool refuse = false;
  bool rectoDebloque = false;  // the front signatures were destroyed: the front is to be drawn again
};

// Runs the checks given (a set of Controle) in that order.
IssueControles ControlerCommande(TDATA& d, unsigned controles);

// A team command of side `cote` (0 A, 1 X): binder, lock, front captains, then the other team
// exempt ("L'équipe X bénéficie d'une exemption.\rAbandon\r").
IssueControles ControlerSaisieEquipe(TDATA& d, int cote);

}  // namespace talvo
