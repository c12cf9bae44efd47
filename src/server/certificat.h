#pragma once
// The certificate step of the results upload: for the current sheet, the team pass made the
// server's one when the club replaced it, the certificate asked of the server, the receiving side
// put back on the server's receiving team, and the sheet refused when it is not locked, when the
// side of the server's receiving team cannot be told for sure, or when its receiving team declared
// forfeit without an organiser's right.
#include <functional>
#include <string>
#include <string_view>

class TDATA;
struct typeEquipe;
struct typeFeuille;

namespace talvo {

// A sheet keeps the server team id of each of its teams: IDequipe1 team A's, IDequipe2 team X's,
// whichever side the receiving tick is on (cote 0 A, 1 X).
int IdEquipeServeur(const typeFeuille& f, int cote);

// The side of the sheet that holds the server's receiving team, read from the certificate answer
// (its second and third items: idequipe, club, clubentente and libelle of the receiving and of the
// visiting team) against each team's club and entente numbers, its team number and its server id.
// A club's team list asked of the server (xml_equipe for the club number and a team type): the
// answer's text, empty when there is none.
using ListeEquipesServeur =
    std::function<std::string(const std::string& numeroClub, const std::string& type)>;
class ClientZuno;
ListeEquipesServeur ListeEquipesDe(ClientZuno& c);

struct CoteRecevantServeur {
  int cote = -1;            // 0 team A, 1 team X; -1 when it cannot be told for sure
  bool idsCroises = false;  // the sheet keeps the two server team ids the other way round
  std::string raison;       // why it cannot be told (cote -1)
};
// For two teams of one club and entente whose answer has no usable label, where the server's
// receiving id is on the side that is not ticked, the sheet may be an older one (ids kept by the
// receiving side) or one whose tick was swapped: liste then tells each id's team number, compared
// with the sheet's; without it, or when it does not tell, the side is not told.
CoteRecevantServeur LireCoteRecevant(const typeFeuille& f, const typeEquipe& a, const typeEquipe& x,
                                     std::string_view reponse, const ListeEquipesServeur& liste = {});

struct EtatConnexion;

// The cells of the selection grid's row that the step reads and writes.
struct LigneSelection {
  std::string refus;       // column 4: "int" when refused
  std::string certifiee;   // column 9: "OUI" or "non"
  std::string certificat;  // column 10
  std::string selection;   // column 11: cleared on refusal
  std::string bloquee;     // column 13: empty when the sheet is not locked
  std::string raison;      // why the certificate step refused the row, when not the certificate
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
