#pragma once
// The referees and referees-in-chief of the club base files, chosen by grade: as a workbook of
// text cells (a small BIFF stream) or as text lines for the refereeing window. The base files are
// read into a table of their own; the binder and its path are never touched.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class TDATA;

namespace talvo {

// Items of the grade list: six referee grades, then five JA grades.
inline constexpr std::array<const char*, 6> kGradesArbitreExport = {"AC", "AR", "AN", "AI", "AC st", "AR st"};
inline constexpr std::array<const char*, 5> kGradesJAExport = {"JA1", "JA2", "JA3", "JAN", "JAI"};
constexpr int kNombreGradesExport = 11;

struct ArbitreBaseClub {
  std::string nom, prenom, licence, club;
  std::string arbitre, ja;  // the grades exported ("" when not)
};

// The base files of TALVObasesClubs and of its direct sub-folders, named from that folder ("/"
// between the sub-folder and the name), in the scanner's order.
std::vector<std::string> FichiersExportArbitres(TDATA& d);

// The licensees of the files whose referee grade or JA grade is one of the ticked items (exact
// comparison), in file order then row order. A file that is not a licensee base stops with its
// warning (nothing returned).
std::optional<std::vector<ArbitreBaseClub>> ArbitresDesBasesClubs(
    TDATA& d, const std::vector<std::string>& fichiers, const std::array<bool, kNombreGradesExport>& grades);

// The workbook: beginning of file, the title row, one row per licensee, end of file.
std::string ClasseurBiffArbitres(const std::vector<ArbitreBaseClub>& arbitres);
// "NOM / PRENOM / grade / JA grade / licence / club / ".
std::string LigneArbitreBaseClub(const ArbitreBaseClub& a);

// "exporter les résultats": no file ticked is said and stops; then, for the workbook, the save
// question in TALVOexcel, the bases read, the file written whole (replaced when it exists; a base
// that cannot be read leaves no file) and "Le fichier ... a été créé et sauvegardé". true when written.
bool ExporterArbitresExcel(TDATA& d, const std::vector<std::string>& fichiers,
                           const std::array<bool, kNombreGradesExport>& grades);
// For the refereeing window: the lines of the licensees chosen (nothing when stopped).
std::optional<std::vector<std::string>> LignesArbitresBasesClubs(
    TDATA& d, const std::vector<std::string>& fichiers, const std::array<bool, kNombreGradesExport>& grades);

}  // namespace talvo
