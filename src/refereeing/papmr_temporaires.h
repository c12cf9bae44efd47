#pragma once
// The day files of the multi-match plans kept in TALVOtemporaire: listed, described and deleted
// one by one after a confirmation.
#include <filesystem>
#include <string>
#include <vector>

class TDATA;

namespace talvo {

// Names (without folder) of the files "*.kprm*" of TALVOtemporaire, that folder only, sorted.
std::vector<std::string> FichiersTemporairesPAPMR(const TDATA& d);

// The day file loaded (it becomes the one in use) and the game order of its plan's sheet code;
// "Aucun renseignement n'a pu être recueilli sur ce fichier" when it tells nothing.
std::string RenseignementFichierPAPMR(TDATA& d, const std::filesystem::path& chemin);

// Each ticked file described and deleted when the user confirms; "Aucun fichier n'est
// sélectionné.\r" when none is ticked. The names of the files deleted.
std::vector<std::string> DetruireFichiersTemporairesPAPMR(TDATA& d, const std::vector<std::string>& coches);

}  // namespace talvo
