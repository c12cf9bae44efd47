#pragma once
// The engine of one tournament table, without any window: its parameters and step flags, the
// 20-column grid of its teams (the working copy of CDStableauEquipes), the team commands and the
// placement, the games of its kind, the match sheet of each game in the table's binder, the
// propagation of results, the erasing of played games, the coupling of server sheets, the
// day-of-competition corrections, the bracket labels and the round times and game tables.
//
// The table window (a later layer) shows the state, gathers the answers of its dialogs and calls
// one function per button; questions and input boxes go through the data store's message
// service, and the main window is reached through a PorteClasseur.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "brackets/porte_classeur.h"
#include "core/types.h"

class TDATA;

namespace talvo::tableaux {

// Columns of the team grid.
enum ColonneGrille : int {
  COL_ORDRE = 0,
  COL_ID = 1,
  COL_NOM_CLUB = 2,
  COL_NUMERO_CLUB = 3,
  COL_NUMERO_EQUIPE = 4,
  COL_POINTS = 5,
  COL_PLACE = 6,
  COL_CAPITAINE = 7,
  COL_JOUEUR1 = 8,  // to 17: player 10
  COL_NOM_ENTENTE = 18,
  COL_NUMERO_ENTENTE = 19,
  NB_COLONNES_GRILLE = 20,
};

// Row 0 holds the headings, rows 1.. one team each; texts in code page 1252.
struct GrilleEquipes {
  std::vector<std::array<std::string, NB_COLONNES_GRILLE>> lignes;
  int Lignes() const { return static_cast<int>(lignes.size()); }
  std::string& operator()(int r, int c) {
    return lignes.at(static_cast<size_t>(r)).at(static_cast<size_t>(c));
  }
  const std::string& operator()(int r, int c) const {
    return lignes.at(static_cast<size_t>(r)).at(static_cast<size_t>(c));
  }
};
// "Ordre", "ID", "Nom club" ... "N° entente" (code page 1252).
const std::array<std::string, NB_COLONNES_GRILLE>& EntetesGrille();
// Cells the organiser may type into: columns 4 to 17 of the team entry, 7 to 17 of the corrections.
bool CelluleSaisissable(int ligne, int colonne);
bool CelluleCorrigeable(int ligne, int colonne);

// The CDStableauParam row as the window holds it.
struct ParametresTableau {
  std::string NOM_FICHIER_COURT;
  int RG_TYPE_TABLEAU = 0, RG_CLASSEMENT_INTEGRAL = 0, NRO_TABLEAU = 0;
  double DATE_CREATION = 0;
  int CODE_FEUILLE = 0, NB_JOUEURS_EQUIPE = 0;
  int PARAMETRAGE_OK = 0, SAISIE_EQUIPES_OK = 0, PLACEMENT_EQUIPES_OK = 0, PARTIES_INITIALISEES_OK = 0;
  int NB_EQUIPES = 0;
  std::string TITRE;
  std::string NOMCLUBJA, NUMEROCLUBJA, NOMJA, PRENOMJA, NUMEROLICENCEJA, EMAILJA;
  std::string LIEURENCONTRE, LIGUERENCONTRE, DATERENCONTRE, HEURERENCONTRE, DIVISIONRENCONTRE, POULERENCONTRE,
      NIVEAURENCONTRE, GENRERENCONTRE, NUMEROJOURNEE, PHASE;
  int COMPTAGE = 0, MANCHESGAGNANTES = 0, POINTSRENCONTRE = 0;
  std::string ORGANISME;
  int IDorganisme = 0, SCOREACQUIS = 0;
  std::array<int, 5> COULEURT{};  // colours of rounds 1 to 5 (red + 256 green + 65536 blue)
  int RG_PTS = 0;                 // 0 licence points, 1 monthly points
};
// The round colours of a new table.
std::array<int, 5> CouleursToursDefaut();

// A team as the entry dialog returns it.
struct EquipeSaisie {
  std::string nomClub, numeroClub, numeroEquipe, capitaine, nomEntente, numeroEntente;
  struct Joueur {
    std::string licence, pointsLicence, mensuels;
  };
  std::vector<Joueur> joueurs;
  // The captain and the players as typed or found, kept with the table for its sheets.
  std::vector<typeJoueur> fiches;
};

// Labels of the bracket (title, club, entente and team number of each team).
struct LibellesTableau {
  std::string titre;
  struct Ligne {
    std::string id, nomClub, nomEntente, numeroEquipe;
  };
  std::vector<Ligne> lignes;  // row n - 1 of the grid's row n
};

// The times-and-tables dialog: one start time per round, one table per game.
struct HoraireTables {
  struct Tour {
    std::string hh, mn;
  };
  struct Cellule {
    bool visible = false;
    int idPartie = 0;
    std::string code, table;
  };
  std::vector<Tour> tours;                     // round r at r - 1
  std::vector<std::array<Cellule, 5>> lignes;  // game row m - 1, cell k - 1: m-th game of round k
};
// Rounds shown for a kind: 2, 3, 4 or 5 (0 for no kind).
int ToursAffiches(int kind);
// The row whose table edit of cell k takes the focus after Enter in row m (both from 1).
int LigneTableSuivante(const HoraireTables& h, int k, int m);

class Tableau {
 public:
  Tableau(TDATA& d, PorteClasseur& porte);

  ParametresTableau p;
  GrilleEquipes grille;
  // 0 by number in the table, 1 automatic by points; not stored: a loaded table is in place order
  int RGordre = 0;
  int RechercheLicencies = 1;  // 1 licensed players, 0 the base of players without a licence
  bool ParametrageDejaValide = false;
  std::filesystem::path CheminClasseurTableau;  // the table's binder, empty when no table is open
  int ModeCouplage = 0;
  std::vector<std::string> panneaux;  // captions of the placement panels, place order
  bool PanneauxEquipesCrees = false;

  // ---- life cycle
  std::filesystem::path FichierTableau() const;   // TALVOtableaux/<name>.ktab
  std::filesystem::path FichierClasseur() const;  // TALVOclasseur/<name>.zvq
  // The players of the teams as typed in the team entry or on a sheet, beside the table file in
  // the layout of a club base (TALVOtableaux/<name>_joueurs.cds): the sheets take them from there
  // when no club base holds their licence.
  std::filesystem::path FichierJoueurs() const;
  // Adds (or updates, by licence) the players that have a licence and a name; the file is saved.
  void InscrireJoueurs(const std::vector<typeJoueur>& joueurs);
  // Empties the tables and the state for a new table; conserver 1 keeps the JA block, 2 the match
  // block and the title, 3 both.
  void ReinitialiserTableau(int conserver);
  void InitialiserGrilleEquipes();
  // The grid from CDStableauEquipes, points descending.
  void AfficherGrilleEquipes();
  // The state and the grid into the three tables and the .ktab file; false when not written, and
  // when the name is not letters, digits and "_" with at least one letter.
  bool EnregistrerTableau();
  // Loads a table file; sansClasseur leaves the main window's binder as it is. False (told) when
  // the file cannot be loaded, or when a table in play has lost its binder.
  bool ChargerTableau(const std::filesystem::path& fichier, bool sansClasseur);
  // The last load was refused because a table in play had lost its binder.
  bool ClasseurPerdu = false;
  // Saves the table and the open binder, then empties everything.
  void FermerTableau();
  // The page a loaded table opens on: 0 parameters, 1 team entry, 2 placement and bracket.
  int PageDuTableau() const;

  // ---- teams (the table's full size reached, "ajouter une équipe" does nothing)
  bool TableauComplet() const;
  // Adds the team returned by the entry dialog; its new id.
  int AjouterEquipe(const EquipeSaisie& e);
  void SupprimerEquipe();
  // The registrations import; nullptr when it was cancelled (then nothing changes).
  void ImporterInscriptions(const GrilleEquipes* importee);
  void CompleterEquipes();
  void CalculerPoints();
  // RGordre chosen; false when refused (the table is not full).
  bool ChoisirOrdre(int ordre);
  void TrierGrilleEquipes();
  bool ValiderSaisieEquipes();
  void CreerPanneauxEquipes();
  // The panel `source` dropped onto the panel `cible` (both from 1): the two teams change places.
  void DeposerPanneau(int cible, int source);
  bool ConfirmerPlacement();
  bool RevenirSaisie();
  bool RevenirParametrage();

  // ---- games
  // The kind's games created again from the places (times, tables and couplings kept).
  void InitialiserParties();

  // ---- sheets
  void CreerFeuillePartieTableau(int idPartie);
  // The sheet id of a game row (by the rule of its teams), 0 when none.
  int FeuilleDeLaPartie(int ligne);
  // The side of sheet F (0: A, 1: X), the sheet of game row `ligne`, that holds the game's R team:
  // by what the sides and the game's teams hold (CoteDeLEquipeR), whatever the sheet's kind and
  // receiving tick; where that tells nothing, side A on a sheet the table made for the game (not
  // coupled to a server match). Empty when it cannot be told.
  std::optional<int> CoteRDeLaPartie(int ligne, int F);
  void ReporterTablesFeuilles();
  // Coupling, step 1: the current sheet of the open binder must come from the server and its
  // binder must have a table (FeuilleCouplable); then the table is loaded, the codes offered and
  // the coupling announced. Empty when refused.
  std::vector<std::string> PreparerCouplage();
  // Step 1 on the loaded table: sheet F made current, the codes of its games in game order, the
  // double click set to couple. Empty (warned) when the table has no game yet.
  std::vector<std::string> PartiesACoupler(int F);
  // The box that says which sheet is coupled and where to double click.
  void AnnoncerCouplage();
  // Step 2: the chosen code; true when the coupling was confirmed and written.
  bool CouplerPartie(const std::string& code);

  // ---- propagation and erase
  // The games decided by their sheets during this update.
  int MettreAJourResultatsTableau();
  void ReporterResultatPartie(const std::string& entree);
  // The codes of the games that can be erased, in game order; warned when none.
  std::vector<std::string> PartiesEffacables();
  bool EffacerPartie(const std::string& code);

  // ---- corrections and labels
  // False (warned) while a hyper-binder is open.
  bool PeutCorriger();
  bool ValiderCorrections(const GrilleEquipes& corrigee);
  std::optional<LibellesTableau> Libelles() const;
  void AppliquerLibelles(const LibellesTableau& l);

  // ---- times and tables
  HoraireTables PreparerHoraireTables();
  // Checks and writes the times and tables; false (warned, nothing written) when one is refused.
  // Once written, the table is saved and the tables copied into the sheets.
  bool EnregistrerHoraireTables(const HoraireTables& h);

 private:
  int NouvelIdEquipe();
  // The place of a team being added (row NB_EQUIPES of the grid).
  int PlaceLibre() const;
  // The places of the teams of the grid (or of CDStableauEquipes) are 1 to the kind's full number,
  // once each; otherwise false, warned with the teams and places at fault.
  bool PlacesCompletes(bool grilleEquipes);
  void LignesEquipesVersGrille(const std::vector<int>& lignes, bool parPoints);
  void SupprimerAbsents();
  void ViderParties();
  bool DoublonEquipes();
  void AttacherClasseur();
  // The table's binder emptied and made the open one, the ready games given their sheets.
  void JouerLesPremiersTours();
  void ReconstruireInscrits();
  void EffacerLigne(int ligne, std::vector<int>& feuilles);
  void SupprimerFeuilles(const std::vector<int>& feuilles);

  // The licensee of a licence among the registered ones; a licence found nowhere is noted in
  // introuvables_ and gives the blank record.
  typeJoueur Inscrit(const std::string& licence);

  TDATA& d_;
  PorteClasseur& porte_;
  bool inscritsPrets_ = false;
  std::vector<std::string> introuvables_;
  // games whose sheet does not tell which of its sides is which team of the game
  std::vector<std::string> indecises_;
  int feuilleCouplage_ = 0;
};

// The table file of the open binder (TALVOtableaux/<binder name>.ktab); empty without binder.
std::filesystem::path FichierTableauDuClasseur(const TDATA& d);

// The current sheet can be coupled with a game: it was built from the central server (its match
// id above 0) and the open binder has a table. Warned when not.
bool FeuilleCouplable(TDATA& d);

// The side of sheet F (0: A, 1: X) that holds the game's team idR, the other side holding idD,
// told by what the sides and the two table teams hold: club and entente numbers and names, team
// number, captain and players. Empty when that tells neither way.
std::optional<int> CoteDeLEquipeR(TDATA& d, int F, int idR, int idD);

// The match and team ids of one sheet of the open binder, as a linking to the server changes them.
struct IdsFeuille {
  int F = 0, rencontre = 0, equipe1 = 0, equipe2 = 0;
  bool operator==(const IdsFeuille&) const = default;
};
// The ids of every sheet of the open binder.
std::vector<IdsFeuille> IdsDesFeuilles(TDATA& d);
// After sheets of the open binder were given a server match's ids ("Transformer des rencontres
// hors ZUNO...", the plan's transform, the check of the ids): each game of the binder's table
// whose sheet one of them was (by the ids it had in `avant`) records the sheet's server match and
// team ids, as a coupling does, so that the game still finds its sheet; the later upload goes under
// the server's ids as before. The table is loaded by t without touching the binder and written by
// its own save. The number of games that follow their sheet; empty when the table was not loaded
// (no sheet linked, or the binder has no table).
std::optional<int> SuivreFeuillesLiees(TDATA& d, Tableau& t, const std::vector<IdsFeuille>& avant);

// Loads a table file into the three tables; false when it cannot be read or its tables have
// other columns than a table's (the three tables are then empty, with their own columns).
bool ChargerTablesDuTableau(TDATA& d, const std::filesystem::path& fichier);

// Short names of the table files directly in TALVOtableaux (copies in sub-folders are not listed:
// an item loads the file of its name in TALVOtableaux itself), sorted.
std::vector<std::string> ListeTableaux(const TDATA& d);

// The main window's "Mise à jour du tableau": the table of the open binder loaded, its results
// propagated, then saved and closed. False (warned) when the binder has no table.
bool MettreAJourTableauDuClasseur(TDATA& d, PorteClasseur& porte);

}  // namespace talvo::tableaux
