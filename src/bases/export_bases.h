#pragma once
// Club base files into workbooks: the checked disk bases converted to one sheet with row filters,
// and the chosen fields of one base exported. Workbooks are written whole, then put in place of
// the old file, so a failure keeps the old file.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

class TDATA;

enum class Filtre3 { Oui = 0, Non = 1, Indifferent = 2 };  // "T"/"M" for 0, "P"/"F" for 1

struct FiltresConversion {
  std::array<bool, 7> categories{true, true, true, true, true, true, true};  // P B M C J S V
  Filtre3 typeLicence = Filtre3::Indifferent;                                // T, P
  Filtre3 licenceValide = Filtre3::Indifferent;
  Filtre3 certificat = Filtre3::Indifferent;
  Filtre3 sexe = Filtre3::Indifferent;  // M, F
};

// The rows of the sheet "CDSversEXCEL": the 26 headers, then the filtered licensees of every
// file, in order. A file that is not a licensee base is warned about and left out.
std::vector<std::vector<std::string>> LignesConversion(TDATA& d,
                                                       const std::vector<std::filesystem::path>& fichiers,
                                                       const FiltresConversion& f);
// The workbook (an empty first sheet, then "CDSversEXCEL"); false after "Le fichier <nom> n'a pas
// pu être enregistré.\rAbandon".
bool ConvertirBasesExcel(TDATA& d, const std::vector<std::filesystem::path>& fichiers,
                         const FiltresConversion& f, const std::filesystem::path& sortie);

// The named fields of the base (in field order, whatever the order given) into the first sheet of
// a new workbook: a header row, then one row per licensee. False after the same warning.
bool ExporterChampsBase(TDATA& d, const std::filesystem::path& base, const std::vector<std::string>& champs,
                        const std::filesystem::path& sortie);
