#pragma once
// The usual clubs of the installation (clubsUsuels.kcfg, table CDSnumclub): opening, a club added
// once by its number, the answers of a name search, deletion and saving.
#include <string>
#include <vector>

class TDATA;

namespace talvo {

// Loads the file, or creates it from the empty table.
void OuvrirClubsUsuels(TDATA& d);
// Appends the club unless its number is already listed; true when appended.
bool AjouterClubUsuel(TDATA& d, const std::string& numero, const std::string& nom);
// A name search's answer: "erreur2" (too many clubs) and an unreadable answer refused, none found
// said, one club added at once; several give the lines of the result list ("nom   ||   numero").
std::vector<std::string> TraiterReponseClubsUsuels(TDATA& d, const std::string& reponse);
// A line of the result list chosen: the club after "||" (number) and before it (name) added.
bool ChoisirResultatClub(TDATA& d, const std::string& ligne);
// After the confirmation naming the club, the row deleted (in memory only).
bool SupprimerClubUsuel(TDATA& d, int ligne);
// The whole file rewritten, and "le fichier a été sauvegardé".
bool EnregistrerClubsUsuels(TDATA& d);

}  // namespace talvo
