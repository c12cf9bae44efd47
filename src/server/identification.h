#pragma once
// The logins of the server exchange: the results identification (a login and password of the
// central server, or a team pass alone) and the organism login of the organisers' tools. The
// login state lasts for the run in one object that the main window owns.
#include <filesystem>
#include <map>
#include <string>

class TDATA;

namespace talvo {

class ClientZuno;

// The sheet whose results the server accepted last for a match, in this run.
struct FeuilleRemontee {
  std::filesystem::path classeur;
  int idFeuille = 0;
  std::string onglet;
};

struct EtatConnexion {
  // results identification
  std::string LoginZuno, MotDePasseZuno, PassEquipeSaisi, DomaineUtilisateur;
  // organism login
  std::string DomaineOrganisme;
  bool OrganismeConnecte = false;
  std::string loginOrga, motDePasseOrga, codeOrganisme, nomUtilisateur, prenomUtilisateur, nomEmetteur;
  // the certificate step
  std::string CertificatRencontre;
  bool AdminOrga = false;
  // the upload: by match id, the sheet the server holds the results of (the server keeps the last)
  std::map<int, FeuilleRemontee> Remontees;

  void OublierOrganisme();
};

// Whether code is one of the whole words of domaine (cut at every character that is not a letter
// or a digit); an empty code gives no right.
bool DomaineContient(const std::string& domaine, const std::string& code);
// An organism code of 3 letters or digits, "FEDE", or a club number of 8.
bool CodeOrganismeValide(const std::string& code);

// What the windows do with their button "Identification": the tag to close with, or 0 to stay
// open (the messages shown). limiteMs: the window's timer; a request that lasts longer shows the
// slow-server box and gives -1.
int IdentifierServeur(TDATA& d, ClientZuno& c, EtatConnexion& e, const std::string& login,
                      const std::string& motDePasse, const std::string& passEquipe, long limiteMs = 15000);
int IdentifierOrganisme(TDATA& d, ClientZuno& c, EtatConnexion& e, const std::string& login,
                        const std::string& motDePasse, const std::string& code);

// The slow-server box of the login window (information).
void SignalerServeurLent(TDATA& d);

}  // namespace talvo
