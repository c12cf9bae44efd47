#pragma once
// The certificate step of the results upload: for the current sheet, the team pass made the
// server's one when the club replaced it, the certificate asked of the server, the receiving side
// corrected when the server names the other club, and the sheet refused when it is not locked or
// its receiving team declared forfeit without an organiser's right.
#include <functional>
#include <string>

class TDATA;

namespace talvo {

class ClientZuno;
struct EtatConnexion;

// The cells of the selection grid's row that the step reads and writes.
struct LigneSelection {
  std::string refus;       // column 4: "int" when refused
  std::string certifiee;   // column 9: "OUI" or "non"
  std::string certificat;  // column 10
  std::string selection;   // column 11: cleared on refusal
  std::string bloquee;     // column 13: empty when the sheet is not locked
};

struct IssueCertificat {
  bool succes = false;
  std::string message;  // empty when nothing more is to be shown
};

// passEquipe: the pass typed at the login; cle: the scrambling key of the pass files; info: the
// window's information line.
IssueCertificat RechercherCertificat(TDATA& d, ClientZuno& c, EtatConnexion& e, const std::string& passEquipe,
                                     const std::string& cle, LigneSelection& ligne,
                                     const std::function<void(const std::string&)>& info = {});

}  // namespace talvo
