#pragma once
// A club's team passes: TALVOconfig/PassEquipes<club>.kcfg, one section per server team id with
// the real pass (OLD) and the club's replacement (NEW), both scrambled; the file is private to its
// owner (0600). The grid of the configuration window and what fills, edits and saves it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class TDATA;

namespace talvo {

class ClientZuno;

// One row of the grid (columns 0 to 7).
struct LignePassEquipe {
  std::string epreuve, division, equipe;
  std::string idPoule, idDivision, idEquipe;
  std::string nouveau;  // column 6, the replacement
  std::string ancien;   // column 7, the server's pass
};

// The club's file; nothing when the number is not 1 to 8 letters or digits.
std::optional<std::filesystem::path> CheminPassEquipes(const TDATA& d, const std::string& numeroClub);

struct PassEquipe {
  std::string ancien, nouveau;
};
// The passes of a team in the club's file, unscrambled; nothing without the file or the section.
std::optional<PassEquipe> LirePassEquipe(const TDATA& d, const std::string& numeroClub, int idEquipe,
                                         const std::string& cle);

// Asks the server for the club's teams and fills the grid: a team already listed (same team,
// division and pool) is updated in place, a new one is added after the last row; then the passes
// of the file are shown for every row with a team id. "Terminé..." at the end.
void ChargerEquipesClub(TDATA& d, ClientZuno& c, const std::string& numeroClub, const std::string& cle,
                        std::vector<LignePassEquipe>& lignes);

// The refusal of TFsaisiePassEquipe's "Enregistrer", empty when the entries are complete.
std::string ControlerSaisiePass(const std::string& idEquipe, const std::string& pass,
                                const std::string& nouveau);

// Writes every complete row (team id, both passes); "Enregistré". False (reported) when the file
// cannot be written.
bool EnregistrerPassEquipes(TDATA& d, const std::string& numeroClub, const std::string& cle,
                            const std::vector<LignePassEquipe>& lignes);
// Deletes the file and empties the grid; "Terminé". A file that cannot be deleted is said and the
// grid kept.
void DetruirePassEquipes(TDATA& d, const std::string& numeroClub, std::vector<LignePassEquipe>& lignes);

}  // namespace talvo
