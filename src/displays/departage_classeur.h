#pragma once
// The tie-break of a binder's ticked sheets: each sheet's two teams read (without changing the
// current sheet), their keys, match points and encounter totals; the sheets where no game was
// played, which the user may leave out; and the display names of the final ranking.
#include <string>
#include <vector>

#include "core/types.h"
#include "displays/departage.h"

class TDATA;

namespace talvo {

// A team's key: the trimmed club number, "_", the team number; the trimmed club name in place of
// the number for a club without one ("99999999").
std::string CleEquipeDepartage(const typeEquipe& e);

struct FeuilleDepartage {
  int id = 0;
  typeFeuille feuille;
  std::array<typeEquipe, 2> equipes;  // A, X
  // No game was played (both teams' totals 0).
  bool NonJouee() const { return equipes[0].TOTALPOINTS == 0 && equipes[1].TOTALPOINTS == 0; }
  // The receiving team first.
  std::array<int, 2> OrdreRecevant() const;
};

// The listed sheets, ids sorted as numbers without duplicates, ids of no sheet left out.
std::vector<FeuilleDepartage> LireFeuillesDepartage(TDATA& d, std::vector<int> ids);

// What the computation is given: the team keys (sorted, without duplicates), their match points
// over the counted sheets, and one encounter per counted sheet, in list order.
struct DonneesDepartage {
  std::vector<std::string> equipes;
  std::vector<int> points;
  std::vector<RencontreDepartage> rencontres;
  std::vector<int> feuilles;  // ids of the counted sheets
};
DonneesDepartage PreparerDepartage(const std::vector<FeuilleDepartage>& feuilles, bool avecNonJouees);

// The name shown for a key: a key whose part before "_" is a club number of 8 digits becomes the
// club name of the last listed team of that number, a blank and the part after "_".
std::string NomAfficheDepartage(const std::string& cle, const std::vector<FeuilleDepartage>& feuilles);

}  // namespace talvo
