#pragma once
// Singles games played in chosen binders or sheets, one row per game: winner's licence, loser's
// licence, date, then the optional columns ticked. Written as a CSV file for the central server
// and as a minimal worksheet stream (.xls) for checking; the pairs of players met more than once
// and the played games without a winner are reported.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/status.h"

class TDATA;

namespace talvo::editions {

// The 14 elements of the export, in list order (code page 1252); 0 to 2 are always written.
const std::array<std::string, 14>& ElementsExport();
// Headings of the statistics workbook's games columns by element (3 and 4 give two columns).
const std::array<std::string, 14>& TitresElementsStats();

// Rows of singles games gathered sheet after sheet.
class PartiesSimples {
 public:
  explicit PartiesSimples(std::array<bool, 14> elements);

  // The played singles of the current sheet (doubles, forfeits, unlicensed players left out).
  void AjouterFeuille(TDATA& d);

  struct Ligne {
    std::string licV, licD, date;
    std::vector<std::string> options;  // the ticked optional columns in order
  };
  const std::vector<Ligne>& Lignes() const { return lignes_; }
  // "recherche des doublons", each repeated pair, each game without a winner.
  const std::vector<std::string>& Rapport() const { return rapport_; }
  int SansVainqueur() const { return sansVainqueur_; }
  // The headings of the ticked optional columns of the statistics workbook.
  std::vector<std::string> TitresOptions() const;

 private:
  std::array<bool, 14> elements_;
  std::vector<Ligne> lignes_;
  std::vector<std::string> rapport_;
  std::vector<std::pair<std::string, std::string>> paires_;  // key, key + " / " + tab of its first game
  int sansVainqueur_ = 0;
};

// The CSV file: "LICV;LICD;DATE" then one line per game, CR LF.
std::string OctetsCSV(const PartiesSimples& p);
// The worksheet stream: beginning of file, "LICV", "LICD", "DATE" in row 0, a row per game, end.
std::string OctetsXLS(const PartiesSimples& p);
// One text-cell record (the text cut to 65527 bytes).
std::string CelluleXLS(int colonne, int ligne, const std::string& texte);

// The CSV beside the chosen spreadsheet name: its last extension replaced by ".csv".
std::filesystem::path CheminCSV(const std::filesystem::path& xls);

// What the export works on: binders by their relative paths (Tag 1) or sheet ids (Tag 2).
struct DemandeExport {
  int tag = 1;
  std::vector<std::string> classeurs;
  std::vector<int> feuilles;
  std::array<bool, 14> elements{true, true, true, true, true, true};
};
// Gathers the rows (the open binder set aside and brought back whole) and writes both files
// atomically; a failure is the reason, nothing reported as done.
Status ExporterPartiesSimples(TDATA& d, const DemandeExport& demande, const std::filesystem::path& xls,
                              std::vector<std::string>& rapport);

}  // namespace talvo::editions
