#pragma once
// The front of the current sheet as an XHTML 1.0 page, line by line (code page 1252 texts made of
// ASCII only: accents removed, other characters as numeric references, sheet values escaped).
#include <string>
#include <vector>

class TDATA;

namespace talvo::dessin {

// The section layout for codes 8006 and 8009, the general one for the others.
void GenererFeuilleXHTML(TDATA& d, int id, std::vector<std::string>& lignes);
void GenererXHTMLFeuilleGenerale(TDATA& d, int id, std::vector<std::string>& lignes);
void GenererXHTMLFeuille8006(TDATA& d, int id, std::vector<std::string>& lignes);
// The lines joined by CR LF, as the page is saved.
std::string TextePageXHTML(const std::vector<std::string>& lignes);

}  // namespace talvo::dessin
