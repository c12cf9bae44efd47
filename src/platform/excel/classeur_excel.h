#pragma once
// The one workbook layer: .xlsx (and .xlsm) read by our own reader over the zip layer and pugixml,
// .xls (BIFF8 inside an OLE2 file opened by libgsf) by our own record reader, the older BIFF
// through libfreexl, all giving the same cells; workbooks
// written through libxlsxwriter into a temporary file, then put in place atomically.
// Cells read as a spreadsheet shows them, in code page 1252: texts as typed (rich runs joined),
// numbers in decimal with a decimal comma (3400024, 2,5), dates "dd/mm/yyyy", booleans VRAI or
// FAUX, formulas by their last computed value, an empty cell "". A workbook is outside input: each
// limit and each reference is checked, and a failure says why in French, never crashes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/status.h"
#include "platform/zip/archive_zip.h"

namespace talvo::excel {

constexpr int kLignesMax = 1048576;
constexpr int kColonnesMax = 16384;

// "M4" -> row 4, column 13; false for anything else (or beyond the sheet's bounds).
bool ReferenceCellule(std::string_view ref, int& ligne, int& colonne);
// A number as a spreadsheet shows it in General format, with a decimal comma.
std::string TexteNombre(double v);
// A date serial (its whole days) as "dd/mm/yyyy"; empty when it is no date of years 1900-9999.
std::string TexteDateSerie(double serie, bool base1904);
// A cell read as the tick box it shows, blanks and case aside: a boolean VRAI (TRUE), 1, oui or x
// is ticked; FAUX (FALSE), 0, non or an empty cell is not; any other text is not understood.
std::optional<bool> CaseCochee(std::string_view cellule);

// A merged range, from row 1 and column 1, both corners included.
struct Plage {
  int ligne1 = 0, colonne1 = 0, ligne2 = 0, colonne2 = 0;
  bool operator==(const Plage&) const = default;
};

class Feuille {
 public:
  std::string nom;
  std::vector<Plage> fusions;  // the merged ranges, in the file's order
  // From 1; "" for an empty cell or one outside the sheet.
  const std::string& Cellule(int ligne, int colonne) const;
  // By reference ("A1" style); "" for a bad reference.
  const std::string& Cellule(std::string_view reference) const;
  int DerniereLigne() const { return derniereLigne_; }
  int DerniereColonne() const { return derniereColonne_; }
  size_t NombreCellules() const { return cellules_.size(); }
  void Poser(int ligne, int colonne, std::string texte);
  // Each non-empty cell as (row, column, text), in no particular order.
  template <class F>
  void PourChaqueCellule(F&& f) const {
    for (const auto& [cle, texte] : cellules_)
      f(static_cast<int>(cle >> 16), static_cast<int>(cle & 0xFFFF), texte);
  }

 private:
  std::unordered_map<uint64_t, std::string> cellules_;
  int derniereLigne_ = 0, derniereColonne_ = 0;
};

class Classeur {
 public:
  std::vector<Feuille> feuilles;  // in workbook order
  int NombreFeuilles() const { return static_cast<int>(feuilles.size()); }
  // From 1; nullptr outside.
  const Feuille* Numero(int i) const;
  // The first of exactly that name; nullptr when none.
  const Feuille* Nommee(std::string_view nom) const;
};

struct Limites {
  zip::Limites zip;
  uint64_t cellulesMax = 20'000'000;  // in the whole workbook
  int feuillesMax = 1024;
};

enum class Format { Inconnu, Xlsx, Xls };
// By the first bytes: a zip archive, an OLE2 compound file, or neither.
Format FormatDesOctets(std::string_view debut);

// The workbook at that path, .xlsx or .xls by its content.
Status LireClasseur(const std::filesystem::path& chemin, Classeur& c, const Limites& l = {});
Status LireOctetsXlsx(std::string_view octets, Classeur& c, const Limites& l = {});
Status LireOctetsXls(std::string_view octets, Classeur& c, const Limites& l = {});

// ---- writing
// The look of a written row (or of a merged range's cells).
struct StyleEcrit {
  std::string police;  // empty: the workbook's
  double taille = 0;   // 0: the workbook's
  bool gras = false;
  bool centre = false;           // centred horizontally and vertically
  std::optional<uint32_t> fond;  // solid fill, 0xRRGGBB
};
struct FeuilleEcrite {
  std::string nom;                                 // 1 to 31 characters, none of []:*?/\ (code page 1252)
  std::vector<std::vector<std::string>> lignes;    // from row 1, column A; empty texts leave the cell empty
  std::vector<Plage> fusions;                      // merged ranges, their first cell's text shown
  std::vector<std::pair<int, double>> largeurs;    // column (from 1) and width in characters
  std::vector<std::pair<int, StyleEcrit>> styles;  // row (from 1) and its look
  // Cells that read as a whole number (no leading zero) written as numbers, but in these columns
  // (from 1), kept as texts.
  bool nombres = false;
  std::vector<int> colonnesTexte;
};
// Replaces the file only once the whole workbook is written. memoireConstante: rows streamed to
// disk as they come (texts then stored inline).
Status EcrireClasseur(const std::filesystem::path& chemin, const std::vector<FeuilleEcrite>& feuilles,
                      bool memoireConstante = false);

}  // namespace talvo::excel
