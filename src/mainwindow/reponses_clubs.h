#pragma once
// The central server's answers about clubs and their teams, read from their XML text (ISO-8859-1):
// one child of the root element per result. Texts come back in code page 1252.
#include <string>
#include <string_view>
#include <vector>

namespace talvo {

struct ClubTrouve {
  std::string nom, numero;
};
struct EquipeTrouvee {
  int idEquipe = 0;  // first integer of idequipe, 0 when none
  std::string libDivision, lienDivision, libEquipe;
  int idOrganisme = 0;  // first integer after "organisme_pere=" of the division link, 0 when none
  int idDivision = -1;  // first integer after "D1", -1 when none
  int idPoule = -1;     // first integer before "D1", -1 when none
};

// False when the text is not an XML document with a root element.
bool LireReponseClubs(std::string_view xml, std::vector<ClubTrouve>& clubs);
bool LireReponseEquipes(std::string_view xml, std::vector<EquipeTrouvee>& equipes);

}  // namespace talvo
