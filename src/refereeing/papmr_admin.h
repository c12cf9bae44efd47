#pragma once
// Administration of the plan bases: the federation's base fetched, chosen plans extracted into a
// base of their own, a built base appended to another, a plan's marks changed, and the check that
// the 2 or 3 single-day plans of a pool play every match of its schedule once.
#include <filesystem>
#include <string>
#include <vector>

class TDATA;

namespace talvo {

class TelechargeurSftp;

// The federation's base fetched (replaced only when the transfer succeeds) and said so.
bool TelechargerBaseDeporteePAPMR(TDATA& d, TelechargeurSftp& sftp);

// The plans of these ids (text order, without duplicates) copied from the plan tables into the
// second set, with their match and cell rows.
void ExtrairePlansPAPMR(TDATA& d, const std::vector<std::string>& ids);
// Asks where to write the second set ("Enregistrer sous", extension .kpap forced) and writes it;
// false when cancelled or refused.
bool EnregistrerExtractionPAPMR(TDATA& d);

// The first plan of the second set (by team count, day count, day number) appended to the plan
// tables under the next plan number, with every match and cell row of the second set; the number.
int AjouterPlanBisPAPMR(TDATA& d);

// The plan row of `id` given its colour mark, linked codes, help and sheet code (the match and cell
// rows keep their numbers). A sheet code that is not a whole number, or no colour (negative), is
// refused with a warning and nothing changes.
bool ModifierPlanPAPMR(TDATA& d, int id, int couleur, const std::string& codesLies, const std::string& aide,
                       const std::string& codeFeuille);

// One base of the consistency check: its first plan row.
struct EntreeConcordancePAPMR {
  std::string description;
  int code = 0, equipes = 0, journees = 0, journee = 0;
};
constexpr int kBasesConcordancePAPMR = 3;
// The matches of a single all-play-all schedule of n teams, "a - b", sorted without duplicates.
std::vector<std::string> RencontresPouleCompletePAPMR(int n);
// The report, each line after a "\r".
std::string RapportConcordancePAPMR(const std::vector<EntreeConcordancePAPMR>& entrees);
// The first plan row of a base file; false when the file cannot be read or holds no plan.
bool EntreeConcordanceDe(TDATA& d, const std::filesystem::path& base, EntreeConcordancePAPMR& e);

}  // namespace talvo
