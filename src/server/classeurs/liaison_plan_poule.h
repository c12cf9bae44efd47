#pragma once
// The sheets of a multi-match plan, made before their server matches were known, linked to a
// pool's server matches: the plan's sheets still without a server match, the pool's matches as
// link rows, and the linking, after which the plan's encounters follow their sheets and the day
// file is saved again.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/classeurs/liaison.h"

class TDATA;

namespace talvo {

// A tab of the plan's sheets: its PLACEonglet and caption.
struct OngletPlanPoule {
  int place = 0;
  std::string legende;
};
// The sheets of the plan in use whose encounter has no server match (id 0 or less), in the plan's
// encounter order, each once.
std::vector<OngletPlanPoule> OngletsSansServeurPlanPoule(TDATA& d);

// True when a sheet of the binder belongs to the plan in use (carries one of its encounters).
bool ClasseurDuPlanPoule(TDATA& d);

// The pool whose matches are listed (the pool search's row).
struct PouleLiaisonPlan {
  std::string divisionPoule;  // DIVISION + " / " + POULE
  int idDivision = 0, idPoule = 0;
};
// The matches of an xml_result_equ answer: the match id after "renc_id=" (none: no row), the teams'
// names trimmed, the date after the label's first "du".
std::vector<typeRencontreXML> LireRencontresLiaisonPoule(std::string_view reponse,
                                                         const PouleLiaisonPlan& poule);

// Links every row with a tab (a tab's number is its PLACEonglet); then each encounter of the plan
// whose sheet got its server match takes the match and the teams' server ids, and the day file in
// use is saved again.
BilanLiaison LierFeuillesPlanPoule(
    TDATA& d, ClientZuno& client, const std::vector<LigneLiaison>& lignes,
    const std::function<void(int onglet)>& activer,
    const std::function<std::optional<std::string>(int, const std::string&)>& lire);

}  // namespace talvo
