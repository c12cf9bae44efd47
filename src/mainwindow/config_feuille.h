#pragma once
// The default settings of one team's sheets as the sheet configuration dialog edits them: the
// division's rule that fixes some of them, the counting rule of the match points, and the checks
// of closing.
#include <filesystem>
#include <functional>
#include <string>

class TDATA;

namespace talvo {

class MessageService;

struct SaisieConfig {
  std::string numeroClub, idDivision = "0", idEquipe = "0", libelleEquipe = "elib", divisionZuno,
                          divisionRencontre, titre, codeFeuille = "0", couleur, decalage = "0", heure = "0",
                          minutes, points;
  int comptage = -1;    // 0, 1, 2 in the order of the choices; -1 none
  int manches = 2;      // position of the choice ("3 manches"), -1 none
  int sexe = -1;        // 0 "Masculin", 1 "Féminin", 2 "Mixte"
  int scoreAcquis = 0;  // 0 "Non", 1 "Oui", -1 none
  int idOrganisme = 0;
  bool verrouille = false;         // a rule of the division fixes the choices
  bool pointsVerrouilles = false;  // the counting fixes the points
};

// Fetches a path of the federation's web site into a local file; true on success.
using Telechargement = std::function<bool(const std::string& chemin, const std::filesystem::path& fichier)>;

}  // namespace talvo

namespace talvo {
class ClientZuno;
// The fetch of a path of the federation's web site through the central server's client.
Telechargement TelechargementSite(ClientZuno& client);

// Opening: without a lock, then, for an organism id whose code is known and well formed, the
// organism's rule file fetched into TALVOconfig and, when it holds the division, that rule copied
// into CDSregleCompo and applied. The fetched file is always removed. True when a rule applied.
bool OuvrirSaisieConfig(TDATA& d, SaisieConfig& s, const Telechargement& telecharger);
// The rule of the division found in a rule file, applied as at opening; false (nothing changed)
// when the file cannot be read or has no row for the division.
bool AppliquerFichierRegles(TDATA& d, const std::filesystem::path& fichier, SaisieConfig& s);

// The counting rule, after a change of the counting choice: the match points from the number of
// games of the sheet code, locked, or free for "autre cas".
void RegleComptage(MessageService& m, SaisieConfig& s);

// The 18 checks of closing, in order: 0 when all pass (the empty displayed division then takes the
// server division, an empty colour white), else the number of the first failed check, warned.
int VerifierSaisieConfig(MessageService& m, SaisieConfig& s);

}  // namespace talvo

namespace talvo {
class Table;
// The rules test viewer: TALVOconfig/<code>.Rcfg read into the viewer's own table (never the
// binder's rules). A code that is not 1 to 5 upper-case letters or digits is refused (warned);
// a missing file leaves the table empty; a damaged one is reported. True when read.
bool ChargerReglesVisionneuse(TDATA& d, const std::string& code, Table& regles);
}  // namespace talvo
