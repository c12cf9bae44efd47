#pragma once
// Custom refereeing plans (CDSarbitrageCfg, kept in TALVOconfig/planArbitrage.kcfg): for each game
// 1 to 20 of a sheet type, the letter of the player who umpires it; the plan chosen is the row
// whose SEL is set.
#include <string>
#include <vector>

class TDATA;

namespace talvo {

inline constexpr const char* kFichierPlansArbitrage = "planArbitrage.kcfg";
inline constexpr int kPartiesPlanPersonnalise = 20;

// The dialog's opening: the file loaded (created empty when missing; a damaged file is reported
// and the table kept), every SEL cleared, then the first row selected.
void OuvrirPlansPersonnalises(TDATA& d);
// A click on row `ligne` of the list: selects it alone (on a table of one row, toggles it).
void CliquerPlan(TDATA& d, int ligne);
// Whether row `ligne` is the plan chosen.
bool PlanChoisi(TDATA& d, int ligne);
// The whole table rewritten into the file.
bool EnregistrerPlansPersonnalises(TDATA& d);
// Labels of games 1 to min(n, 20) of the code: "k   A - X" ...
std::vector<std::string> LibellesPartiesPlan(int code);
// What a game's box keeps of a typed text: letters a-z turned to upper case, 5 at most.
std::string LettresPlan(const std::string& saisie);

}  // namespace talvo
