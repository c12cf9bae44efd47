#pragma once
// The club search of the base import: a club number, a committee code or part of a club name
// asked of the central server (xml_recup_club), the clubs found in the answer's order.
#include <string>
#include <vector>

class TDATA;
namespace talvo {
class ClientZuno;
}

struct ClubTrouve {
  std::string numero, nom, nomcourt;  // code page 1252
};

enum class FormeRecherche { Aucune, Numero, Departement, Nom };
// The form of a search text already trimmed and upper-cased.
FormeRecherche FormeDeRecherche(const std::string& texte);

struct ResultatRechercheClubs {
  bool lignesEffacees = true;  // false: the search was refused before the rows were freed
  std::vector<ClubTrouve> clubs;
};
// Every refusal and an answer without a club are told in an error box.
ResultatRechercheClubs RechercherClubs(TDATA& d, talvo::ClientZuno& client, const std::string& saisie);
