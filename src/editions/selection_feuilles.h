#pragma once
// What the binder and sheet pickers list: the binder files of the binder folder by their relative
// paths, and the sheets of the open binder or of chosen binders under one line per binder. Each
// line keeps its kind, so that a sheet whose tab reads "classeur..." stays a sheet.
#include <filesystem>
#include <string>
#include <vector>

class TDATA;

namespace talvo::editions {

struct LigneSelection {
  std::string texte;      // as shown (code page 1252)
  bool classeur = false;  // a binder line
  int couleur = 0;        // the sheet's tab colour; 0 for a binder line
  std::string relatif;    // binder line of a chosen binder: its path relative to the binder folder
  int idFeuille = 0;      // sheet line: its sheet id
};

// The binder folder beside the executable.
std::filesystem::path DossierClasseurs(const TDATA& d);
// Binder files of that folder and its sub-folders, each by its relative path (sub-folder,
// backslash, file name), sorted alphabetically.
std::vector<std::string> ClasseursDuDossier(const TDATA& d);
// The file of a relative path of the list (backslashes are folder separators); empty when the
// path would leave the folder.
std::filesystem::path CheminClasseurRelatif(const TDATA& d, const std::string& relatif);

// "classeur : " + the open binder's name, then a line per sheet in the table's order. The last
// sheet listed is left current.
std::vector<LigneSelection> LignesClasseurOuvert(TDATA& d);
// For each binder: its line, then its sheets once it is loaded (a binder that cannot be loaded
// says so and gets no sheet line). The last binder stays loaded.
std::vector<LigneSelection> LignesClasseurs(TDATA& d, const std::vector<std::string>& relatifs);

// A click on a binder line gives its tick state to every line down to the next binder line.
void CocherGroupe(const std::vector<LigneSelection>& lignes, std::vector<bool>& coches, int ligne);

// Sheet ids of the ticked sheet lines, in list order.
std::vector<int> FeuillesCochees(const std::vector<LigneSelection>& lignes, const std::vector<bool>& coches);

// Sorted lists without duplicates handed over by the recapitulations, each sheet made current in
// turn: the composition keys (club number, " ", sheet id) and the team keys of the results recap
// (trimmed club number, "_", team number; the club name for a club without a number).
std::vector<std::string> ClesCompositions(TDATA& d, const std::vector<int>& feuilles);
std::vector<std::string> ClesEquipesResultats(TDATA& d, const std::vector<int>& feuilles);

}  // namespace talvo::editions
