#pragma once
// Corrections of a finished sheet by the organism responsible for it or by an administrator: the
// rights check, the game re-entered, the match date, the swap of the receiving team, the team
// numbers and the rebuilt game table.
#include <functional>
#include <string>

class TDATA;
namespace talvo {
class EtatReseau;
}

// The organism login of the run, as the server exchange keeps it.
struct ConnexionOrganisme {
  bool connecte = false;
  std::string domaine;  // codes of the organisms the user administers, as the server gave them
  std::string nom;      // display name: NOM and the initials of the first name
};

// What a correction command needs beside the data store: the network state and the login window
// of the server exchange (true when the user logged in, false when abandoned).
struct AccesOrganisme {
  const talvo::EtatReseau* reseau = nullptr;  // nullptr: no connection
  ConnexionOrganisme* connexion = nullptr;
  std::function<bool()> identifier;
};

// True when `organisme`, trimmed and not empty, is one of the whole codes of the domain (codes
// are separated by anything that is neither a letter nor a digit).
bool OrganismeDuDomaine(const std::string& domaine, const std::string& organisme);
// The rights of the logged-in organism on the current sheet: no connection, an abandoned login and
// a sheet of another organism (the red box, captioned `legende`, the correction asked) give false.
// Only a login that gave rights is kept: after the red box the connection is emptied, so that the
// next correction asks the login again. The swap of the receiving team asks them too, like every
// other correction.
bool VerifierDroitsOrganisme(TDATA& d, AccesOrganisme& a, const std::string& legende);
// The corrector's name stamped into DATELIVE and the sheet row written.
void TamponnerCorrection(TDATA& d, const ConnexionOrganisme& c);

// "Modifier la  partie n°": the game number to re-enter, 0 after its warning.
int PartieACorriger(TDATA& d, const std::string& texte);
// "Effacer la dernière partie": the question; true when confirmed.
bool ConfirmerEffacementDernierScore(TDATA& d);

// The match date window: the date shown at first ("dd/mm/yyyy", today when the stored date is empty
// or unreadable), and the save (the sheet row written; the caller saves the binder).
std::string DateAAfficher(TDATA& d);
bool EnregistrerDateRencontre(TDATA& d, const std::string& date);

// "enregistrer l'inversion": the question, then the receiving side swapped, the binder saved and
// the sheet reloaded. False when the user said No.
bool InverserEquipeQuiRecoit(TDATA& d);

// "Modifier le n° de l'équipe A (X)" after the command's checks: asks the number (whole, above 0, as
// the team window takes it; asked again otherwise, a negative one gives up); true when it was
// changed (the team written; the caller verifies the match cartouche, which saves the binder).
bool ModifierNumeroEquipe(TDATA& d, int cote);
// "Reconstruire la table des parties": binder, lock, front signatures and a confirmation, then the
// game rows of the code rebuilt with their players and the binder saved. True when rebuilt.
bool ReconstruireTableParties(TDATA& d, bool& rectoDebloque);
