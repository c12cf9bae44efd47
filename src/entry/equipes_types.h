#pragma once
// Typical teams: named line-ups of a club kept in TALVOconfig/equipesTypes.kcfg (the table
// CDScfgEquipe), their editor's rules (save checks, pick, deletion, player look-ups), the
// placement of a typical team's players on the letters of a sheet and its load into the team
// dialog.
#include <array>
#include <string>
#include <vector>

#include "bases/bases_clubs.h"

class TDATA;
struct SaisieEquipe;

extern const char* const kFichierEquipesTypes;  // "equipesTypes.kcfg"

struct JoueurType {
  std::string NOM, PRENOM, LICENCE, POINTSCLASSEMENTS;
};

// One row of CDScfgEquipe as the detail page holds it.
struct FicheEquipeType {
  std::string DESCRIPTION, NUMEROCLUB, NOMCLUB, NUMEROENTENTE, NOMENTENTE;
  std::array<JoueurType, 10> joueurs;
  int TYPERENCONTRE = -1;  // 0 "champ. Masculin", 1 "champ. Féminin", 2 "autre"; -1 none chosen
};

// The file loaded into CDScfgEquipe, or created from the empty table when absent.
bool ChargerEquipesTypes(TDATA& d);
bool EnregistrerEquipesTypes(TDATA& d);
void DeselectionnerEquipesTypes(TDATA& d);
// Rows in the list's order (TYPERENCONTRE, then DESCRIPTION).
std::vector<int> LignesEquipesTypes(TDATA& d);

FicheEquipeType LireFicheEquipeType(TDATA& d, int ligne);
// The save checks in order (each refusal is its warning and false, nothing written); a several-
// clubs team gets an empty club number and the name "MULTICLUBS". ligne < 0 adds a row. The file is
// saved; the row written, -1 after a refusal.
int EnregistrerFicheEquipeType(TDATA& d, FicheEquipeType& f, bool clubsMultiples, int ligne);
// A click on a row of the list (picking): with several rows only the clicked one stays selected;
// a single row toggles. Nothing when the table is empty (its warning).
void CliquerEquipeType(TDATA& d, int ligne);
// The question, then the row deleted and the file saved; true when deleted.
bool SupprimerEquipeType(TDATA& d, int ligne);

// The club filter of a player search of the detail page; false after "Le club n'a pas été choisi".
bool ClubsRechercheEquipeType(TDATA& d, const FicheEquipeType& f, bool clubsMultiples, std::string& clubs);
// The licensee a search returned put into slot k (0..9); "Aucune fiche trouvée" when none picked.
void LicenceChoisieEquipeType(TDATA& d, FicheEquipeType& f, bool clubsMultiples, int k,
                              const std::string& licence, const ContexteRecherche& c);

// Caption of a player panel: NOM, "  ", PRENOM, "   (", licence, ") ", points.
std::string LegendeJoueurType(const typeJoueur& j);

// What the placement window put on the letter slots and on the captain slot.
struct PlacementEquipeType {
  std::array<std::string, 10> JoueursType;  // slot 1..10 at index 0..9; empty: nothing placed
  std::string CapitaineType;
  std::array<int, 10> TagPanneau{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // slot of panel j, -1 in the list
  // Panel j (0..9) with its caption dropped on slot k (1..10).
  void PoserJoueur(int j, int k, const std::string& legende);
  // Panel j back to the list.
  void RetirerJoueur(int j);
  void PoserCapitaine(const std::string& legende) { CapitaineType = legende; }
  void RetirerCapitaine() { CapitaineType.clear(); }
};

// The panels of the selected typical team: captions by slot of the stored team (empty: the panel
// is hidden; a licence no base knows gives an empty caption on a shown panel).
struct PanneauType {
  bool visible = false;
  std::string legende;
};
std::array<PanneauType, 10> PanneauxEquipeType(TDATA& d, const ContexteRecherche& c);

// The one selected row after the pick; -1 after "Aucune équipe n'est sélectionnée" or "Vous ne
// devez sélectionner qu'une seule équipe".
int EquipeTypeSelectionnee(TDATA& d);
// The players and the captain placed, loaded into the team's lines by licence; the warnings on
// their licences.
void ChargerPlacementDansEquipe(TDATA& d, SaisieEquipe& s, const PlacementEquipeType& p,
                                const ContexteRecherche& c);
