#pragma once
// The front of the current sheet as an XHTML 1.0 page, line by line (code page 1252 texts made of
// ASCII only: accents removed, other characters as numeric references, sheet values escaped).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/status.h"

class TDATA;

namespace talvo::dessin {

// The section layout for codes 8006 and 8009, the general one for the others.
void GenererFeuilleXHTML(TDATA& d, int id, std::vector<std::string>& lignes);
void GenererXHTMLFeuilleGenerale(TDATA& d, int id, std::vector<std::string>& lignes);
void GenererXHTMLFeuille8006(TDATA& d, int id, std::vector<std::string>& lignes);
// The lines joined by CR LF, as the page is saved.
std::string TextePageXHTML(const std::vector<std::string>& lignes);
// Generates the page of the sheet and writes it to the file, replacing it.
Status EnregistrerFeuilleXHTML(TDATA& d, int id, const std::filesystem::path& chemin);
// File of the sheet named nom in the TALVOhtml folder of the data root, with ".html"; nothing when
// the name would lead out of the folder.
std::optional<std::filesystem::path> CheminFeuilleXHTML(TDATA& d, const std::string& nom);

}  // namespace talvo::dessin
