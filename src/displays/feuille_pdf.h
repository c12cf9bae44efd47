#pragma once
// What the manual tie-break sheet reads from a match sheet's PDF: the block of eight lines that
// ends before the last line "Phase" (the receiving and visiting teams, then the games, sets and
// points of each, upper row first).
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace talvo {

struct BlocFeuillePdf {
  std::string recevant, visiteur;
  std::array<std::string, 3> haut, bas;  // games, sets, points of the upper and the lower row
};

// The lines of a text (LF, CR LF or CR ends a line).
std::vector<std::string> LignesDeTexte(const std::string& texte);
// The block before the last line reading "Phase" once trimmed (case counts), when at least nine
// lines come before it; the lines trimmed.
std::optional<BlocFeuillePdf> LireBlocFeuillePdf(const std::vector<std::string>& lignes);
// "PDF : " + receiving team + "  /  " + visiting team.
std::string LibelleBlocPdf(const BlocFeuillePdf& b);

}  // namespace talvo
