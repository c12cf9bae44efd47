#pragma once
// Construction of a multi-match plan: the parameters and their limits, the pool's matches, the
// board of tours and tables, the placement of games by hand and automatically, the doubles'
// players, the referees and their duties, and the transfer to and from the plan tables.
// Inside, players are numbers of the pool ((team - 1) * p + rank); codes such as "A1" and texts
// such as "A1A2 C1C3" are only what the work table stores and the board shows.
#include <array>
#include <bitset>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TDATA;

namespace talvo {

// What the sheet code gives a plan: players per team, games per match, the doubles' game numbers.
struct FormatPlan {
  int p = 0;
  int g = 0;
  std::array<int, 3> doubles{};
  int d = 0;  // doubles per match
  bool EstDouble(int j) const;
};
FormatPlan FormatDuCode(int code);

int JourneesMaximum(int n);       // D(n)
int TablesMaximum(int n, int p);  // the ceiling of p * n / 2
// The pool's matches (home, visiting), pairing day after pairing day.
std::vector<std::pair<int, int>> RencontresPoule(int n);
std::string TexteRencontre(const std::pair<int, int>& r);  // "1 - 3"
char LettreEquipe(int k);                                  // 'A' for team 1

// The boxes of the parameter page, as typed or chosen.
struct SaisieParametresPlan {
  std::string equipes, journees, journee, tables, aide;
  int code = 0;
  int arbitrage = -1;            // 0 "oui", 1 "non", -1 not answered
  int pasArbitreExterieur = -1;  // the same
};

struct ParametresPlan {
  int n = 0;
  int code = 0;
  int journees = 0;
  int journee = 0;
  int arbitrage = 0;
  int pasArbitreExterieur = -1;
  int tables = 0;
  std::string aide;
  std::string note;
};

// The checks in their order; the first that fails gives its message (code page 1252).
std::optional<ParametresPlan> ValiderParametres(const SaisieParametresPlan& s, std::string& message);
// "Equipe 1 : A1 - A2 - A3".
std::string LibelleEquipePlan(int k, int p);

// The doubles' players as the doubles dialog returns them: the two ticked ranks of side A then of
// side X, ascending, each followed by a blank ("1 3 2 4 "); nothing unless each side has two.
std::optional<std::string> ResultatDoublesPAPMR(std::vector<int> rangsA, std::vector<int> rangsX);
// The four ranks read back from that text (positions 1, 3, 5, 7); nothing for any other text.
std::optional<std::array<int, 4>> RangsDoublesPAPMR(const std::string& resultat);

// One row of the work table: a slot that holds a game.
struct LigneConstruction {
  int id = 0;  // placing order
  int tour = 0;
  int table = 0;  // the slot number
  int partie = 0;
  std::string joueurA, joueurX, joueurs, arbitre;
  int arbitreTag = 0;
};

class ConstructionPAPMR {
 public:
  struct Carte {
    int id = 0;
    std::string texte;
    bool placee = false;
  };
  struct Emplacement {
    int tour = 0;
    int table = 0;   // the table of the tour, from 1
    int partie = 0;  // 0: empty
    std::string texte;
    std::string arbitre;
    int arbitreTag = 0;
  };

  // Fixes the parameters (after ValiderParametres) and lists the pool's matches.
  void Fixer(const ParametresPlan& p);
  const ParametresPlan& Parametres() const { return param_; }
  const FormatPlan& Format() const { return format_; }
  const std::vector<std::pair<int, int>>& Rencontres() const { return rencontres_; }

  // The ticked matches, 0-based positions in the list, kept in list order.
  std::vector<int> selection;
  // "0,3," as the parameter table stores it, and back (digit runs; positions out of the list ignored).
  std::string TexteSelection() const;
  void LireSelection(const std::string& texte);

  // Tours, slots, game cards and player cards, then the work rows laid on the board.
  void ConstruirePlateau();
  int Tours() const { return tours_; }
  int Emplacements() const { return static_cast<int>(emplacements_.size()); }
  const Emplacement& Case(int s) const { return emplacements_.at(s - 1); }
  const std::vector<Carte>& Cartes() const { return cartes_; }
  const std::vector<LigneConstruction>& Lignes() const { return lignes_; }
  int Joueurs() const { return param_.n * format_.p; }
  std::string CodeJoueur(int numero) const;  // "C3"

  // A game card dropped on slot s; the refusal's message, or nothing when placed.
  std::optional<std::string> PlacerPartieSurTable(int partie, int s);
  // Slot s dropped back on the game list.
  void RetirerPartie(int s);
  // Placement of every unplaced game, game number first; redessiner after each placed game.
  void PlacementAutomatique(const std::function<void()>& redessiner = {});
  int CompterPartiesNonPlacees() const;

  // The ranks chosen for the doubles (side A a and b, side X c and d) on every double's card.
  void FixerDoubles(int a, int b, int c, int d);

  // A player card dropped on slot s's referee place; false when the player is busy (nothing done).
  bool PlacerArbitreSurTable(int numero, int s);
  void RetirerArbitre(int s);
  // The automatic assignment; its warning when it refuses.
  std::optional<std::string> PlacerArbitres();
  // "B2   3" per player, team by team.
  std::vector<std::string> Bilan() const;

  bool JoueurDansTour(int numero, int tour) const;
  bool JoueurOccupeDansTour(int numero, int tour) const;

  // The work and parameter tables of the data store, both ways (the construction file).
  void EcrireTables(TDATA& d) const;
  // Reads the parameter row and the work rows; false when there is no parameter row.
  bool LireTables(TDATA& d);

  // Writes the construction into the plan tables as their one plan; its id.
  int ConstruirePAPMR(TDATA& d) const;
  // Plan id of the plan tables into the parameter and work tables; false (with a message) when
  // the plan is not there or does not fit a construction.
  static bool ChargerPlan(TDATA& d, int id, std::string& message);

 private:
  std::string TexteCarte(int partie) const;
  std::pair<int, int> RencontreDePartie(int partie) const;  // (home, visiting) of the game's match
  // The players a side's stored text busies ("A1", "A1 A2", "A1A2", "Adbl", "A1 A2 A3").
  std::vector<int> JoueursDuTexte(const std::string& t) const;
  std::vector<int> JoueursDeLaPartie(const std::string& texte, int partie) const;
  std::pair<std::string, std::string> CotesDeLaPartie(const std::string& texte, int partie) const;
  bool Occupe(const std::vector<int>& joueurs, int tour, bool arbitres) const;
  void Inserer(int partie, int s);
  LigneConstruction* LigneDe(int s);

  // Players busy as players, per tour, from the work rows (rebuilt after a row changes).
  const std::vector<std::bitset<73>>& Occupes() const;
  void Changees() { occupesAJour_ = false; }

  ParametresPlan param_;
  FormatPlan format_;
  std::vector<std::pair<int, int>> rencontres_;
  int tours_ = 0;
  std::vector<Carte> cartes_;
  std::vector<Emplacement> emplacements_;
  std::vector<LigneConstruction> lignes_;
  int prochainId_ = 1;
  mutable std::vector<std::bitset<73>> occupes_;
  mutable bool occupesAJour_ = false;
};

}  // namespace talvo
