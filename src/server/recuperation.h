#pragma once
// The results recovery of an organiser: for one division of a competition, the standings and the
// match results of every pool for one tour, kept as one workbook per pool in a folder tree per
// season, organism, competition, phase, division and pool. A workbook's first sheet holds the
// pool's standings (rewritten at each recovery), its second the results, one block per tour at a
// fixed place, so that the tours recovered earlier stay.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class TDATA;

namespace talvo {

class ClientZuno;

// "saison 2024_2025" for a date from July 2024 to June 2025.
std::string NomSaison(double date);
// TALVOorganisme and its season folder under the data root, made when missing; nothing (the
// warning shown) when one cannot be made.
std::optional<std::filesystem::path> CreerDossierSaison(TDATA& d);

// The first row of a tour's block for n teams (made even).
int LigneTour(int equipes, int tour);
// The pool's workbook: the long name, or "resultats.xlsx" when the full path would pass 217
// characters.
std::filesystem::path CheminClasseurPoule(const std::filesystem::path& dossierPoule, int phase,
                                          const std::string& libelleDivision,
                                          const std::string& libellePoule);

struct ChoixDivision {
  int idEpreuve = 0, idDivision = 0;
  std::string libelleEpreuve, libelleDivision;  // as the picker gave them
};

struct HotesRecuperation {
  std::function<void(const std::string&)> journal;  // a line of the log
  std::function<void(int position, int maximum)> progression;
  std::function<int()> tour;  // the tour dialog: 0 abandon
};

enum class IssueRecuperation { Faite, Abandonnee, Echec };

// One recovery; a failed pool is told and the recovery stops there, the workbooks already saved kept.
IssueRecuperation RecupererResultats(TDATA& d, ClientZuno& c, const std::string& codeOrganisme,
                                     const std::filesystem::path& dossierSaison, const ChoixDivision& choix,
                                     const HotesRecuperation& h);

}  // namespace talvo
