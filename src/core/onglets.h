#pragma once
// The open binder seen as sheet tabs: opening into the tables with the places renumbered 1..n,
// the tab list, the sheet state shown by a tab's picture, and the tab commands (rename, order,
// colour, duplicate, destroy) on the tables.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class TDATA;

namespace talvo {

// One sheet tab: tab i shows the sheet whose PLACEonglet is i + 1.
struct Onglet {
  int IDFEUILLE = 0;
  std::string ONGLET;     // code page 1252
  int COULEURonglet = 0;  // stored colour: red + 256 x green + 65536 x blue
  int image = -1;         // 0 every game played, 1 score acquired, -1 none
};

// Palette of new tabs, entry n mod 8, as stored colour values.
int CouleurPalette(int entree);
// Picture of a tab for a sheet state IDepreuve.
int ImageEtat(int etat);

// The sheets in tab order (index idxPlaceFeuille, no filter).
std::vector<Onglet> ListeOnglets(TDATA& d);

enum class IssueOuverture {
  Rien,           // nothing to open, or the file is gone (reported)
  PasUnClasseur,  // "Ceci n'est pas un  classeur ..." shown; CheminClasseur emptied, tables emptied
  Ouvert,
};

// Loads CheminClasseur into the tables, writes PLACEonglet 1..n in tab order and drops the
// registered licensees of clubs that no team of the binder has (8-character club numbers).
IssueOuverture OuvrirClasseurTables(TDATA& d);
// Whether the file reads as a binder, checked on tables of its own (nothing of d changes, no message).
bool ClasseurLisible(TDATA& d, const std::filesystem::path& chemin);
// Club numbers (trimmed, 8 characters) of every team and its grouping, sorted, no duplicates.
std::vector<std::string> ClubsDuClasseur(TDATA& d);

// State of the current sheet: 2 or 0 in stop-at-acquired-score mode, else 1 when every game has
// a result, 0 otherwise.
int EtatDeLaFeuille(TDATA& d);

// The active sheet of tab index i made current (ChargerFeuille); its id, or 0 when none.
int ActiverOnglet(TDATA& d, int index);

// A tab name typed by the user holds 20 characters at most, as the naming question announces.
inline constexpr std::size_t kLongueurNomOnglet = 20;
// The naming question of a new sheet's tab: "Veuillez renommer l'onglet du classeur: ...".
std::string InviteNomOnglet();
// Asks a tab name: a trimmed answer longer than the limit gets "20 caractères maximum." and the
// question again with it cut to the limit; the default passes as it is. Nothing when left.
std::optional<std::string> DemanderNomOnglet(TDATA& d, const std::string& invite, const std::string& defaut);

// Renames the current sheet's tab: a trimmed non-empty caption replaces ONGLET (cut to the limit
// of a typed name). Returns the caption the tab shows.
std::string RenommerOnglet(TDATA& d, const std::string& saisie);

// Writes PLACEonglet 1..n in the order of the given sheet ids; ids not given follow in their order.
void OrdonnerOnglets(TDATA& d, const std::vector<int>& ids);

// Tab colour of a sheet (stored value).
void ChangerCouleurOnglet(TDATA& d, int F, int couleur);

// A new sheet takes the largest id + 1: refused once that id is 50 (creation and duplication).
bool PlacepourUneFeuille(TDATA& d);

// Duplicates the current sheet d as a new last sheet (choice 1 headers only, 2 with the team
// labels, 3 with the players); returns the new id, 0 when there is no current sheet or no room. The copied
// sheet stays current. The copy takes no score: its teams' totals, sets and points are those of
// its own games, none played.
int DupliquerFeuille(TDATA& d, int choix, const std::string& legende);

// Removes the current sheet of a binder of several sheets and renumbers the others 1..n in tab
// order; false (nothing done) when the binder has one sheet or none.
bool DetruireFeuilleCourante(TDATA& d);
// The last sheet: empties the tables, deletes the binder file, closes the binder.
void DetruireClasseur(TDATA& d);

// The binder written under another file, given the extension ".zvq" (another existing file is
// replaced only once the user agreed); that file becomes the binder's only once it is written
// (false, reported or refused, the binder's path unchanged otherwise).
bool EnregistrerClasseurSousNom(TDATA& d, std::filesystem::path chemin);
// "Enregistrer sous": asks the file (TALVOclasseur, the binder's name proposed) and saves under it;
// cancelled, or another binder of that name not to be replaced, the binder is saved under its own
// file.
bool EnregistrerClasseurSousDemande(TDATA& d);

// Closes the open binder: its current sheet and the binder file saved first, then no binder path,
// the binder tables empty and no current sheet. When the save fails (its warning shown once), the
// user chooses: try again, save under another name, or close without saving. Closing that
// question keeps the binder open, nothing emptied: false. Without a binder only the tables are
// emptied.
bool FermerClasseur(TDATA& d);
// The public-display layout made for the sheets of the binder is dropped: TALVOconfig/multiEcrans.kcfg
// deleted, the display settings and frames emptied; the display settings are saved to that file
// until the next start.
void OublierAffichagesSecondaires(TDATA& d);

// "Aucune feuille chargée.\rAbandon\r" when no binder is open; true then (the command stops).
bool RefuserSansClasseur(TDATA& d);

// The ".zvq" / ".zvqH" choice of a file named on the command line or in the open dialog.
enum class GenreFichier { Autre, Classeur, HyperClasseur };
GenreFichier GenreFichierClasseur(const std::filesystem::path& chemin);

}  // namespace talvo
