#pragma once
// The opening of the composition rules editor, shared by the main window's command and the team
// window's rule button: no Internet or a cancelled organism login opens nothing; the editor works
// on the organism's file of the federation's file server through the run's server clients.
class HoteCommandes;
class TDATA;

namespace talvo {
class ServicesServeur;
}

// True when the editor was shown (the binder's rules then hold the organism's rows as edited).
bool OuvrirEditeurRegles(TDATA& d, HoteCommandes& h);
