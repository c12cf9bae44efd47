/*
 * Turns a choice of pool matches into numbered games, lays those games on slots (one table in one
 * tour) and gives them referees, testing each choice against the players already busy in the tour.
 * Fixer comes first, then the selection, then ConstruirePlateau; placement and refereeing work on
 * the board that this last call builds. A placed game is held in three places that must change
 * together: its card, its slot and its work row. The work rows are what is saved, and the
 * occupancy cache is derived from them. EcrireTables and LireTables carry unfinished work,
 * ConstruirePAPMR writes the plan itself, and ChargerPlan turns a plan back into work rows.
 */
#include "refereeing/papmr_construction.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "core/appariement.h"
#include "core/catalogue.h"
#include "core/lettres.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"

namespace talvo {

namespace {

// With at most 12 teams this bound also keeps player numbers at 12 * 6 = 72 or less, the highest
// bit of the bitset<73> used for occupancy. Raising it means widening that bitset too.
constexpr int kJoueursMaximum = 6;  // one-digit ranks in the stored codes

// The fallback of 0 lies below the lower limit of each number checked in ValiderParametres, so it
// ends in that field's own message.
int NombreSaisi(const std::string& s) { return ExtraireEntierSur(s, 1, 0); }

// Only the fixed French text needs converting by cp; the digits and the ending are plain ASCII and
// can be appended as they are.
std::string Limite(const char* debut, int limite) {
  return cp(debut) + std::to_string(limite) + "\r" + "Abandon" + "\r";
}

}  // namespace

bool FormatPlan::EstDouble(int j) const {
  return std::find(doubles.begin(), doubles.end(), j) != doubles.end();
}

// Unused double positions become -1 so that EstDouble can't match them with a game counted from 1.
// Doubles given as 3, 0, 0 are kept as 3, -1, -1 and d is 1.
FormatPlan FormatDuCode(int code) {
  const typeFormatFeuille f = LireFormatFeuille(code);
  FormatPlan r;
  r.p = f.nbJoueurs;
  r.g = f.nbParties;
  r.doubles = {f.partieDouble1, f.partieDouble2, f.partieDouble3};
  for (int& j : r.doubles)
    if (j <= 0) j = -1;  // never a game number
  r.d = static_cast<int>(std::count_if(r.doubles.begin(), r.doubles.end(), [](int j) { return j > 0; }));
  return r;
}

// The limit moves in steps of two teams: 3 or 4 teams give 2, 5 or 6 give 4, 7 or 8 give 6, and 9
// to 12 all give 8.
int JourneesMaximum(int n) {
  if (n <= 4) return 2;
  if (n <= 6) return 4;
  if (n <= 8) return 6;
  return 8;
}

// A game takes two players at least, so half the players, rounded up, bounds the tables: 3 teams
// of 3 give (9 + 1) / 2 = 5, and 4 teams of 3 give 13 / 2 = 6.
int TablesMaximum(int n, int p) { return (p * n + 1) / 2; }

// The order of this list matters beyond display, because the selection is stored as positions in
// it: another order would make saved selections name other matches. Three teams have a fixed order
// of their own.
std::vector<std::pair<int, int>> RencontresPoule(int n) {
  if (n == 3) return {{1, 3}, {2, 3}, {1, 2}};
  std::vector<std::pair<int, int>> l;
  // An odd pool is paired as if it had one more team, and the pairings naming that extra team are
  // dropped below. With n = 5, np is 6, so 5 rounds of 3 pairings are examined and those with team
  // 6 are left out.
  const int np = n % 2 ? n + 1 : n;
  for (int r = 1; r < np; ++r)
    for (int s = 1; s <= np / 2; ++s) {
      const auto m = RencontrePAPMR(np, r, s);
      if (m.first == 0) continue;
      if (n % 2 && (m.first == np || m.second == np)) continue;
      l.push_back(m);
    }
  return l;
}

std::string TexteRencontre(const std::pair<int, int>& r) {
  return std::to_string(r.first) + " - " + std::to_string(r.second);
}

// 64 is the code just before 'A', so team 1 gives 'A' and team 12, the highest accepted, gives
// 'L'.
char LettreEquipe(int k) { return static_cast<char>(64 + k); }

// The order of the checks is needed as well as visible: the day limit uses the team count, the day
// number uses the accepted number of days, and the table limit uses the players per team read from
// the sheet. On success message is left untouched.
std::optional<ParametresPlan> ValiderParametres(const SaisieParametresPlan& s, std::string& message) {
  ParametresPlan p;
  p.n = NombreSaisi(s.equipes);
  p.code = s.code;
  p.journees = NombreSaisi(s.journees);
  p.journee = NombreSaisi(s.journee);
  p.tables = NombreSaisi(s.tables);
  p.arbitrage = s.arbitrage;
  p.pasArbitreExterieur = s.pasArbitreExterieur;
  p.aide = s.aide.substr(0, 100);
  if (p.n < 3 || p.n > 12) {
    message = cp("Le nombre d'équipes est hors limites.\rAbandon\r");
    return std::nullopt;
  }
  if (p.code == 0) {
    message = cp("La feuille n'a pas été choisie\rAbandon");
    return std::nullopt;
  }
  if (p.journees < 1 || p.journees > JourneesMaximum(p.n)) {
    message = Limite("Le nombre de journées doit être compris entre 1 et ", JourneesMaximum(p.n));
    return std::nullopt;
  }
  if (p.journee < 1 || p.journee > p.journees) {
    message = Limite("Le numéro de journée doit être compris entre 1 et ", p.journees);
    return std::nullopt;
  }
  if (p.arbitrage != 0 && p.arbitrage != 1) {
    message = cp("L'arbitrage n'a pas été choisi");
    return std::nullopt;
  }
  const FormatPlan f = FormatDuCode(p.code);
  // Stored codes hold one-digit ranks: a sheet of more than six players cannot make a plan.
  if (f.p < 1 || f.p > kJoueursMaximum || f.g < 1) {
    message =
        cp("Ce format de feuille n'est pas pris en charge pour un PAPMR (au plus 6 joueurs par "
           "équipe).\rAbandon");
    return std::nullopt;
  }
  if (p.tables < 1 || p.tables > TablesMaximum(p.n, f.p)) {
    message = Limite("Le nombre de tables doit être compris entre 1 et ", TablesMaximum(p.n, f.p));
    return std::nullopt;
  }
  return p;
}

std::string LibelleEquipePlan(int k, int p) {
  std::string t = "Equipe " + std::to_string(k) + " : ";
  for (int r = 1; r <= p; ++r)
    t += (r > 1 ? " - " : "") + std::string(1, LettreEquipe(k)) + std::to_string(r);
  return t;
}

// Ranks limited to 1 to 9 give a text of exactly eight characters, each digit at an even offset,
// which is the layout RangsDoublesPAPMR relies on. Sorting makes the order of ticking irrelevant:
// {3, 1} and {1, 3} give the same text.
std::optional<std::string> ResultatDoublesPAPMR(std::vector<int> rangsA, std::vector<int> rangsX) {
  if (rangsA.size() != 2 || rangsX.size() != 2) return std::nullopt;
  std::sort(rangsA.begin(), rangsA.end());
  std::sort(rangsX.begin(), rangsX.end());
  std::string t;
  for (const auto* cote : {&rangsA, &rangsX})
    for (int r : *cote) {
      if (r < 1 || r > 9) return std::nullopt;
      t += std::to_string(r) + " ";
    }
  return t;
}

std::optional<std::array<int, 4>> RangsDoublesPAPMR(const std::string& resultat) {
  // The last digit is read at offset 6, followed by its blank, so eight characters keep every
  // access in range.
  if (resultat.size() < 8) return std::nullopt;
  std::array<int, 4> r{};
  for (size_t k = 0; k < 4; ++k) {
    const char c = resultat[2 * k];
    if (c < '1' || c > '9') return std::nullopt;
    r[k] = c - '0';
  }
  return r;
}

// The selection, the work rows and the board are not touched here, so ConstruirePlateau has to run
// again before they match the new parameters. The match list must exist before LireSelection,
// which checks positions against its size.
void ConstructionPAPMR::Fixer(const ParametresPlan& p) {
  param_ = p;
  format_ = FormatDuCode(p.code);
  rencontres_ = RencontresPoule(p.n);
}

std::string ConstructionPAPMR::TexteSelection() const {
  std::string t;
  for (int i : selection) t += std::to_string(i) + ",";
  return t;
}

// Sorting and removing duplicates give each match one rank in list order, and game numbers are
// computed from that rank. The text "3,0,3," becomes {0, 3}. The fallback of -1 marks the end of
// the numbers.
void ConstructionPAPMR::LireSelection(const std::string& texte) {
  selection.clear();
  for (int k = 1;; ++k) {
    const int i = ExtraireEntierSur(texte, k, -1);
    if (i < 0) break;
    if (i < static_cast<int>(rencontres_.size())) selection.push_back(i);
  }
  std::sort(selection.begin(), selection.end());
  selection.erase(std::unique(selection.begin(), selection.end()), selection.end());
}

// Inverse of (team - 1) * p + rank. With p = 3, player 7 gives team 6 / 3 + 1 = 3 and rank 6 % 3 +
// 1 = 1, hence "C1". An empty text answers a number below 1 or a format not yet fixed.
std::string ConstructionPAPMR::CodeJoueur(int numero) const {
  if (numero < 1 || format_.p < 1) return {};
  return std::string(1, LettreEquipe((numero - 1) / format_.p + 1)) +
         std::to_string((numero - 1) % format_.p + 1);
}

// Games are numbered through the chosen matches, g for each. With g = 10, game 12 gives m = 1, the
// second chosen match. A game past the last match gives {0, 0}, which TexteCarte detects by its
// zero home team.
std::pair<int, int> ConstructionPAPMR::RencontreDePartie(int partie) const {
  const int m = (partie - 1) / format_.g;  // 0-based among the chosen
  if (m < 0 || m >= static_cast<int>(selection.size())) return {0, 0};
  return rencontres_[selection[m]];
}

// The two sides are separated by one blank, on which CotesDeLaPartie later splits the text. A
// single reads like "A1 C2". A double reads like "A1A2 C1C3" when the sheet names two letters for
// each side, and otherwise "Adbl Cdbl" until FixerDoubles supplies the ranks.
std::string ConstructionPAPMR::TexteCarte(int partie) const {
  const auto [h, v] = RencontreDePartie(partie);
  if (h == 0) return {};
  // Game number within its match, from 1: with g = 10, game 12 is game 2 of the second match.
  const int j = (partie - 1) % format_.g + 1;
  const std::string lh(1, LettreEquipe(h)), lv(1, LettreEquipe(v));
  const std::string a = LettresPartie(0, j, param_.code), x = LettresPartie(1, j, param_.code);
  auto rang = [&](int cote, char l) {
    return std::to_string(RangJoueurLettre(cote, param_.code, std::string(1, l)));
  };
  if (!format_.EstDouble(j))
    return lh + rang(0, a.empty() ? ' ' : a[0]) + " " + lv + rang(1, x.empty() ? ' ' : x[0]);
  if (a.size() == 2 && x.size() == 2)
    return lh + rang(0, a[0]) + lh + rang(0, a[1]) + " " + lv + rang(1, x[0]) + lv + rang(1, x[1]);
  return lh + "dbl " + lv + "dbl";
}

// Words that fit no known form, and codes whose team or rank is outside the plan, add nothing, so
// the numbers returned stay between 1 and n * p. With p = 3 and at least three teams, "C1C3" gives
// 7 and 9, and "Bdbl" gives 4, 5 and 6.
std::vector<int> ConstructionPAPMR::JoueursDuTexte(const std::string& t) const {
  std::vector<int> r;
  const int p = format_.p;
  // Yields 0 for a letter outside the plan's teams, which callers treat as no team. The letter
  // after the last team serves as the exclusive upper bound.
  auto equipe = [&](char l) { return l >= 'A' && l < LettreEquipe(param_.n + 1) ? l - 'A' + 1 : 0; };
  auto code = [&](const std::string& c) {
    if (c.size() != 2) return;
    const int k = equipe(c[0]), rang = c[1] - '0';
    if (k > 0 && rang >= 1 && rang <= p) r.push_back((k - 1) * p + rang);
  };
  for (const std::string& mot : DecouperEnListe(t, " ")) {
    if (mot.size() == 4 && Minuscules(mot.substr(1)) == "dbl") {
      // a double still to be chosen busies its whole team
      if (const int k = equipe(mot[0]))
        for (int rang = 1; rang <= p; ++rang) r.push_back((k - 1) * p + rang);
    } else if (mot.size() == 4) {
      code(mot.substr(0, 2));
      code(mot.substr(2));
    } else {
      code(mot);
    }
  }
  return r;
}

// Produces the per-side form kept in the work rows: "A1A2" becomes "A1 A2", and an undecided
// double becomes its whole team, such as "A1 A2 A3". The team comes from the game's match, not
// from the letter in the text. JoueursDuTexte reads the result back into numbers.
std::pair<std::string, std::string> ConstructionPAPMR::CotesDeLaPartie(const std::string& texte,
                                                                       int partie) const {
  const auto [h, v] = RencontreDePartie(partie);
  const std::string a = TexteAvant(" ", texte), x = TexteApres(" ", texte);
  auto equipe = [&](int k) {
    std::string t;
    for (int r = 1; r <= format_.p; ++r)
      t += (r > 1 ? " " : "") + std::string(1, LettreEquipe(k)) + std::to_string(r);
    return t;
  };
  auto cote = [&](const std::string& s, int k) {
    if (s.size() == 4 && Minuscules(s.substr(1)) == "dbl") return equipe(k);
    if (s.size() == 4) return s.substr(0, 2) + " " + s.substr(2);
    return s;
  };
  return {cote(a, h), cote(x, v)};
}

std::vector<int> ConstructionPAPMR::JoueursDeLaPartie(const std::string& texte, int partie) const {
  const auto [a, x] = CotesDeLaPartie(texte, partie);
  std::vector<int> r = JoueursDuTexte(a);
  const std::vector<int> rx = JoueursDuTexte(x);
  r.insert(r.end(), rx.begin(), rx.end());
  return r;
}

// With arbitres false, only playing counts and refereeing is ignored; game placement calls it that
// way, so referees already set don't stop a game from being placed.
bool ConstructionPAPMR::Occupe(const std::vector<int>& joueurs, int tour, bool arbitres) const {
  for (int j : joueurs)
    if (arbitres ? JoueurOccupeDansTour(j, tour) : JoueurDansTour(j, tour)) return true;
  return false;
}

// Rebuilt on demand after Changees, so a run of changes costs one rebuild. Bit j of entry t says
// that player j plays in tour t; entry 0 stays unused so that tours index directly. The reference
// is good only until the next rebuild.
const std::vector<std::bitset<73>>& ConstructionPAPMR::Occupes() const {
  if (!occupesAJour_) {
    int tours = tours_;
    // Rows just read by LireTables can name tours beyond tours_, which is only recomputed by
    // ConstruirePlateau, so the size follows the highest tour found in the rows.
    for (const LigneConstruction& l : lignes_) tours = std::max(tours, l.tour);
    occupes_.assign(static_cast<size_t>(tours + 1), {});
    for (const LigneConstruction& l : lignes_) {
      if (l.tour < 1) continue;
      for (const std::string* t : {&l.joueurA, &l.joueurX})
        for (int j : JoueursDuTexte(*t)) occupes_[l.tour].set(static_cast<size_t>(j));
    }
    occupesAJour_ = true;
  }
  return occupes_;
}

bool ConstructionPAPMR::JoueurDansTour(int numero, int tour) const {
  const auto& o = Occupes();
  // A tour or player outside the cache counts as not playing, which also keeps both accesses in
  // range.
  return tour >= 1 && tour < static_cast<int>(o.size()) && numero >= 1 && numero < 73 &&
         o[tour].test(static_cast<size_t>(numero));
}

// Referees are looked up in the rows each time and are not part of the cached bits, so setting or
// clearing a referee needs no call to Changees.
bool ConstructionPAPMR::JoueurOccupeDansTour(int numero, int tour) const {
  if (JoueurDansTour(numero, tour)) return true;
  return std::any_of(lignes_.begin(), lignes_.end(),
                     [&](const LigneConstruction& l) { return l.tour == tour && l.arbitreTag == numero; });
}

// Keeps the work rows and rebuilds everything else from the parameters and the selection, so it is
// the call to make after either changes or after LireTables.
void ConstructionPAPMR::ConstruirePlateau() {
  const int c = static_cast<int>(selection.size());
  // The doubles add one tour each to the tours needed to seat the games. With 2 matches of 10
  // games, 1 double per match and 4 tables: 20 / 4 + 2 * 1 = 7 tours, hence 28 slots. Zero tables
  // would divide by zero and gives no tours instead.
  tours_ = param_.tables > 0 ? (c * format_.g) / param_.tables + c * format_.d : 0;
  emplacements_.assign(static_cast<size_t>(tours_ * param_.tables), {});
  // Slots run through the tables of tour 1, then tour 2, and so on. With 4 tables, slot 6 is tour
  // 5 / 4 + 1 = 2 and table 5 % 4 + 1 = 2.
  for (int s = 1; s <= static_cast<int>(emplacements_.size()); ++s) {
    emplacements_[s - 1].tour = (s - 1) / param_.tables + 1;
    emplacements_[s - 1].table = (s - 1) % param_.tables + 1;
  }
  // Card id always sits at index id - 1, which the lookups by game number depend on. Texts are
  // made afresh from the sheet, so ranks given by FixerDoubles don't survive a rebuild on the
  // cards.
  cartes_.clear();
  for (int id = 1; id <= c * format_.g; ++id) cartes_.push_back({id, TexteCarte(id), false});
  // Rows that have no slot on this board (a plan longer than its matches allow) are dropped.
  std::erase_if(lignes_, [&](const LigneConstruction& l) {
    return l.table < 1 || l.table > static_cast<int>(emplacements_.size()) || l.partie < 1 ||
           l.partie > static_cast<int>(cartes_.size());
  });
  // The removal above has checked slot and game numbers, so both can be used as indexes here
  // without another test.
  for (const LigneConstruction& l : lignes_) {
    Emplacement& e = emplacements_[l.table - 1];
    // A row without a players' text leaves its slot free and its card unplaced, yet still passes
    // on its referee.
    if (!l.joueurs.empty()) {
      e.partie = l.partie;
      e.texte = l.joueurs;
      cartes_[l.partie - 1].placee = true;
    }
    e.arbitre = l.arbitre;
    e.arbitreTag = l.arbitreTag;
  }
  // New ids start above the highest one loaded, so games placed from now on sort after the
  // existing rows.
  prochainId_ = 1;
  for (const LigneConstruction& l : lignes_) prochainId_ = std::max(prochainId_, l.id + 1);
  Changees();
}

// The pointer goes into lignes_ and is void once a row is added or erased; use it at once.
LigneConstruction* ConstructionPAPMR::LigneDe(int s) {
  for (LigneConstruction& l : lignes_)
    if (l.table == s) return &l;
  return nullptr;
}

// Does no checking: callers must already know that the slot is empty, the card unplaced and the
// players free in that tour.
void ConstructionPAPMR::Inserer(int partie, int s) {
  Emplacement& e = emplacements_[s - 1];
  Carte& carte = cartes_[partie - 1];
  e.partie = partie;
  e.texte = carte.texte;
  carte.placee = true;
  LigneConstruction l;
  l.id = prochainId_++;
  l.tour = e.tour;
  l.table = s;
  l.partie = partie;
  l.joueurs = carte.texte;
  std::tie(l.joueurA, l.joueurX) = CotesDeLaPartie(carte.texte, partie);
  // A referee may have been put on the slot before any game was; the new row takes it over here.
  l.arbitre = e.arbitre;
  l.arbitreTag = e.arbitreTag;
  // Adding the new players' bits to a current cache spares a full rebuild after each placed game,
  // which matters because automatic placement tests occupancy slot after slot. A stale cache, or a
  // tour it doesn't cover, is left for the next rebuild.
  if (occupesAJour_ && l.tour >= 1 && l.tour < static_cast<int>(occupes_.size())) {
    for (const std::string* t : {&l.joueurA, &l.joueurX})
      for (int j : JoueursDuTexte(*t)) occupes_[l.tour].set(static_cast<size_t>(j));
  } else {
    Changees();
  }
  lignes_.push_back(std::move(l));
}

// Besides success, an empty result covers requests that are ignored: a slot or game out of range,
// or a card already placed. Only an occupied slot or a busy player gives a message.
std::optional<std::string> ConstructionPAPMR::PlacerPartieSurTable(int partie, int s) {
  if (s < 1 || s > Emplacements() || partie < 1 || partie > static_cast<int>(cartes_.size()))
    return std::nullopt;
  const Emplacement& e = emplacements_[s - 1];
  if (e.partie != 0) return cp("Une partie existe déjà sur cette table\rAbandon");
  const Carte& carte = cartes_[partie - 1];
  if (carte.placee) return std::nullopt;
  const auto [a, x] = CotesDeLaPartie(carte.texte, partie);
  const bool ouvert = Contient("dbl", carte.texte);
  // An undecided double counts its two whole teams as playing, so a clash can't be pinned on one
  // player and the message names none. Otherwise the first busy player is named by code.
  if (ouvert) {
    if (Occupe(JoueursDeLaPartie(carte.texte, partie), e.tour, false))
      return cp("Un joueur existe déjà dans ce tour\rabandon");
  } else {
    for (int j : JoueursDeLaPartie(carte.texte, partie))
      if (JoueurDansTour(j, e.tour))
        return "le joueur " + CodeJoueur(j) + cp(" existe déjà dans ce tour") + "\r" + "abandon";
  }
  Inserer(partie, s);
  return std::nullopt;
}

void ConstructionPAPMR::RetirerPartie(int s) {
  if (s < 1 || s > Emplacements()) return;
  Emplacement& e = emplacements_[s - 1];
  if (e.partie == 0) return;
  // The card is freed first because the slot's game number is the index to it and is cleared on
  // the next line. The slot's referee is kept and goes to the next game inserted there.
  cartes_[e.partie - 1].placee = false;
  e.partie = 0;
  e.texte.clear();
  std::erase_if(lignes_, [s](const LigneConstruction& l) { return l.table == s; });
  Changees();
}

int ConstructionPAPMR::CompterPartiesNonPlacees() const {
  return static_cast<int>(
      std::count_if(cartes_.begin(), cartes_.end(), [](const Carte& c) { return !c.placee; }));
}

// Greedy and without backtracking: each game takes the first empty slot where all its players are
// free, hence the earliest tour possible at that moment. Games that fit nowhere stay unplaced and
// show up in CompterPartiesNonPlacees.
void ConstructionPAPMR::PlacementAutomatique(const std::function<void()>& redessiner) {
  const int c = static_cast<int>(selection.size()), total = c * format_.g;
  int placees = 0;
  for (;;) {
    int ceTour = 0;
    for (int j = 1; j <= format_.g; ++j)
      for (int m = 1; m <= c; ++m) {
        // Takes the same game of each match in turn before moving to the next game. With 2 matches
        // of 10 games the order is 1, 11, 2, 12 and so on.
        const int id = (m - 1) * format_.g + j;
        const Carte& carte = cartes_[id - 1];
        if (carte.placee) continue;
        const std::vector<int> joueurs = JoueursDeLaPartie(carte.texte, id);
        for (int s = 1; s <= Emplacements(); ++s) {
          const Emplacement& e = emplacements_[s - 1];
          if (e.partie != 0 || Occupe(joueurs, e.tour, false)) continue;
          Inserer(id, s);
          ++ceTour;
          if (redessiner) redessiner();
          break;
        }
      }
    placees += ceTour;
    // A pass that places nothing ends the loop, without which games that fit no slot would keep it
    // running forever.
    if (!(placees < total && CompterPartiesNonPlacees() > 0 && ceTour > 0)) break;
  }
}

// Only the cards change; slots and rows already laid keep the text they were placed with. Ranks
// must be single digits, since a code is read as exactly two characters.
void ConstructionPAPMR::FixerDoubles(int a, int b, int c, int d) {
  for (Carte& carte : cartes_) {
    // Length tells doubles from singles: "A1 C2" has 5 characters, while "Adbl Cdbl" and "A1A2
    // C1C3" both have 9. Ranks chosen earlier can therefore be replaced.
    if (carte.texte.size() < 6) continue;
    const char lh = carte.texte[0];
    const std::string x = TexteApres(" ", carte.texte);
    const char lv = x.empty() ? ' ' : x[0];
    carte.texte = std::string(1, lh) + std::to_string(a) + lh + std::to_string(b) + " " + lv +
                  std::to_string(c) + lv + std::to_string(d);
  }
}

bool ConstructionPAPMR::PlacerArbitreSurTable(int numero, int s) {
  if (s < 1 || s > Emplacements() || numero < 1 || numero > Joueurs()) return false;
  Emplacement& e = emplacements_[s - 1];
  // Refuses a player who plays or already referees in this tour, including one who referees this
  // very slot.
  if (JoueurOccupeDansTour(numero, e.tour)) return false;
  e.arbitre = CodeJoueur(numero);
  e.arbitreTag = numero;
  // An empty slot has no row; its referee then lives in the slot alone until Inserer copies it.
  if (LigneConstruction* l = LigneDe(s)) {
    l->arbitre = e.arbitre;
    l->arbitreTag = numero;
  }
  return true;
}

void ConstructionPAPMR::RetirerArbitre(int s) {
  if (s < 1 || s > Emplacements()) return;
  Emplacement& e = emplacements_[s - 1];
  e.arbitre.clear();
  e.arbitreTag = 0;
  if (LigneConstruction* l = LigneDe(s)) {
    l->arbitre.clear();
    l->arbitreTag = 0;
  }
}

// Works tour by tour, giving each game a different player who isn't playing and who has had the
// fewest duties so far. Unplaced games stop it before anything is cleared, so earlier assignments
// survive that refusal.
std::optional<std::string> ConstructionPAPMR::PlacerArbitres() {
  if (CompterPartiesNonPlacees() > 0) return cp("Les parties ne sont pas toutes placées");
  for (LigneConstruction& l : lignes_) {
    l.arbitre.clear();
    l.arbitreTag = 0;
  }
  for (Emplacement& e : emplacements_) {
    e.arbitre.clear();
    e.arbitreTag = 0;
  }
  // Tested after the clearing, so a plan without referees also loses those assigned before.
  if (param_.arbitrage == 1) return cp("Sans arbitre a été sélectionné");
  // Only the players of the teams that play this day referee.
  std::vector<int> candidats;
  std::vector<bool> joue(static_cast<size_t>(param_.n + 1), false);
  for (int i : selection) joue[rencontres_[i].first] = joue[rencontres_[i].second] = true;
  for (int k = 1; k <= param_.n; ++k)
    if (joue[k])
      for (int r = 1; r <= format_.p; ++r) candidats.push_back((k - 1) * format_.p + r);
  std::map<int, int> arbitrages;
  std::vector<LigneConstruction*> ordre;
  for (LigneConstruction& l : lignes_) ordre.push_back(&l);
  // Pointers into lignes_ stay valid here because no row is added or removed below. Sorting by id
  // serves games in placing order when free players run short.
  std::stable_sort(ordre.begin(), ordre.end(), [](auto* x, auto* y) { return x->id < y->id; });
  for (int t = 1; t <= tours_; ++t) {
    std::vector<int> libres;
    for (int j : candidats)
      if (!JoueurDansTour(j, t)) libres.push_back(j);
    // Fewest duties first, then lowest number. If 7, 8 and 9 are free in two tours of two games, 7
    // and 8 referee the first; the counts are then 1, 1, 0 and the next order is 9, 7, 8. A player
    // not yet in the map counts as 0.
    std::stable_sort(libres.begin(), libres.end(), [&](int x, int y) {
      return arbitrages[x] != arbitrages[y] ? arbitrages[x] < arbitrages[y] : x < y;
    });
    size_t k = 0;
    for (LigneConstruction* l : ordre) {
      if (l->tour != t) continue;
      // With fewer free players than games, the tour's remaining games keep no referee, and the
      // result is still empty.
      if (k >= libres.size()) break;
      const int j = libres[k++];
      l->arbitre = CodeJoueur(j);
      l->arbitreTag = j;
      emplacements_[l->table - 1].arbitre = l->arbitre;
      emplacements_[l->table - 1].arbitreTag = j;
      ++arbitrages[j];
    }
  }
  return std::nullopt;
}

std::vector<std::string> ConstructionPAPMR::Bilan() const {
  std::vector<std::string> b;
  for (int j = 1; j <= Joueurs(); ++j) {
    const std::string code = CodeJoueur(j);
    const auto n = std::count_if(lignes_.begin(), lignes_.end(), [&](const LigneConstruction& l) {
      // Rows may have been read before the board was built; the size test keeps them from indexing
      // slots that don't exist yet. Only slots with a work row are counted.
      return emplacements_.size() >= static_cast<size_t>(l.table) &&
             emplacements_[l.table - 1].arbitre == code;
    });
    b.push_back(code + "   " + std::to_string(n));
  }
  return b;
}

// Replaces the previous contents of both tables. The id of a row is not written, so rows go out in
// placing order and LireTables can number them by position.
void ConstructionPAPMR::EcrireTables(TDATA& d) const {
  Table& p = d.CDSparametragePAPMR;
  p.EmptyDataSet();
  const int r = p.AppendRow();
  p.Set(r, "NB_EQUIPES", param_.n);
  p.Set(r, "CODE_FEUILLE", param_.code);
  p.Set(r, "NB_JOURNEES", param_.journees);
  p.Set(r, "INDEX_ARBITRAGE", param_.arbitrage);
  p.Set(r, "NB_TABLES", param_.tables);
  p.Set(r, "NRO_JOURNEE", param_.journee);
  p.Set(r, "INDEX_SELECTION", TexteSelection());
  p.Set(r, "PAS_ARBITRE_EXTERIEUR", param_.pasArbitreExterieur);
  p.Set(r, "NOTE", param_.note);
  p.Set(r, "AIDE", param_.aide);
  Table& t = d.CDSconstructionPAPMR;
  t.EmptyDataSet();
  std::vector<const LigneConstruction*> ordre;
  for (const LigneConstruction& l : lignes_) ordre.push_back(&l);
  std::stable_sort(ordre.begin(), ordre.end(), [](auto* x, auto* y) { return x->id < y->id; });
  for (const LigneConstruction* l : ordre) {
    const int k = t.AppendRow();
    t.Set(k, "TOUR", l->tour);
    t.Set(k, "TABLE", l->table);
    t.Set(k, "PARTIE", l->partie);
    t.Set(k, "JOUEUR_A", l->joueurA);
    t.Set(k, "JOUEUR_X", l->joueurX);
    t.Set(k, "JOUEURS", l->joueurs);
    t.Set(k, "ARBITRE", l->arbitre);
    t.Set(k, "ARBITRETAG", l->arbitreTag);
  }
}

// Restores parameters, selection and rows only; slots and cards are those of ConstruirePlateau,
// which must follow and also drops rows that don't fit the board.
bool ConstructionPAPMR::LireTables(TDATA& d) {
  Table& p = d.CDSparametragePAPMR;
  if (p.RowCount() == 0) return false;
  auto ent = [&](const char* c) { return EntierDe(p.Get(0, c)); };
  ParametresPlan pp;
  pp.n = ent("NB_EQUIPES");
  pp.code = ent("CODE_FEUILLE");
  pp.journees = ent("NB_JOURNEES");
  pp.arbitrage = ent("INDEX_ARBITRAGE");
  pp.tables = ent("NB_TABLES");
  pp.journee = ent("NRO_JOURNEE");
  pp.pasArbitreExterieur = ent("PAS_ARBITRE_EXTERIEUR");
  pp.note = TexteDe(p.Get(0, "NOTE"));
  pp.aide = TexteDe(p.Get(0, "AIDE"));
  // Must precede LireSelection, which discards positions beyond the match list and would otherwise
  // judge them against an old or empty one.
  Fixer(pp);
  LireSelection(TexteDe(p.Get(0, "INDEX_SELECTION")));
  lignes_.clear();
  Table& t = d.CDSconstructionPAPMR;
  const int idCol = t.FieldIndex("ID_PAPMR_CONSTRUCTION");
  for (int k = 0; k < t.RowCount(); ++k) {
    LigneConstruction l;
    // Without an id column, the position in the table stands in for the placing order.
    l.id = idCol >= 0 ? EntierDe(t.Get(k, idCol)) : k + 1;
    l.tour = EntierDe(t.Get(k, "TOUR"));
    l.table = EntierDe(t.Get(k, "TABLE"));
    l.partie = EntierDe(t.Get(k, "PARTIE"));
    l.joueurA = TexteDe(t.Get(k, "JOUEUR_A"));
    l.joueurX = TexteDe(t.Get(k, "JOUEUR_X"));
    l.joueurs = TexteDe(t.Get(k, "JOUEURS"));
    l.arbitre = TexteDe(t.Get(k, "ARBITRE"));
    l.arbitreTag = EntierDe(t.Get(k, "ARBITRETAG"));
    lignes_.push_back(std::move(l));
  }
  // Has to come before the removal below, which keeps the first row it meets for each slot.
  std::stable_sort(lignes_.begin(), lignes_.end(), [](const auto& x, const auto& y) { return x.id < y.id; });
  // Two rows on one slot: the first placed keeps it.
  std::vector<int> vus;
  std::erase_if(lignes_, [&](const LigneConstruction& l) {
    if (std::find(vus.begin(), vus.end(), l.table) != vus.end()) return true;
    vus.push_back(l.table);
    return false;
  });
  Changees();
  return true;
}

int ConstructionPAPMR::ConstruirePAPMR(TDATA& d) const {
  Table& plans = d.CDSpapmr;
  Table& ordres = d.CDSpapmrOrdre;
  Table& cases = d.CDSpapmrElem;
  plans.EmptyDataSet();
  ordres.EmptyDataSet();
  cases.EmptyDataSet();
  std::string description;
  for (int i : selection) description += (description.empty() ? "" : " / ") + TexteRencontre(rencontres_[i]);
  const int r = plans.AppendRow();
  plans.Set(r, "DESCRIPTION", description);
  plans.Set(r, "CODE_FEUILLE", param_.code);
  plans.Set(r, "NB_EQUIPES", param_.n);
  plans.Set(r, "DUREE_TOUR", 30);
  plans.Set(r, "NB_TABLES", param_.tables);
  plans.Set(r, "NB_JOURNEES", param_.journees);
  plans.Set(r, "NRO_JOURNEE", param_.journee);
  plans.Set(r, "NB_TOURS", 0);
  plans.Set(r, "JOUEURS_ARB", param_.arbitrage);
  plans.Set(r, "PAS_ARBITRE_EXTERIEUR", param_.pasArbitreExterieur);
  plans.Set(r, "AIDE", Rogner(param_.aide));
  // The plan's id is read back from its row rather than set here, and is needed now because the
  // order rows and cells refer to it.
  int id = 0;
  for (int k = 0; k < plans.RowCount(); ++k) id = std::max(id, EntierDe(plans.Get(k, "ID_PAPMR")));
  // A match-order row is numbered by the rank of its match among the chosen ones, as the cells are;
  // its teams name its line of the pool's list.
  for (size_t m = 0; m < selection.size(); ++m) {
    const auto [h, v] = rencontres_[selection[m]];
    // One-based so that the negated value is never 0, even for the first match of the list.
    const int q = static_cast<int>(selection[m]) + 1;
    const int o = ordres.AppendRow();
    ordres.Set(o, "ID_PAPMR", id);
    ordres.Set(o, "NRO_RENCONTRE", static_cast<int>(m) + 1);
    ordres.Set(o, "EQUIPE_R", h);
    ordres.Set(o, "EQUIPE_D", v);
    ordres.Set(o, "ID_RENCONTRE_ZUNO", -q);
    ordres.Set(o, "ID_EQUIPER_ZUNO", -h);
    ordres.Set(o, "ID_EQUIPED_ZUNO", -v);
    ordres.Set(o, "ID_RECOIT_ZUNO", -h);
  }
  int cadre = 0, tourMax = 0;
  for (const Emplacement& e : emplacements_) {
    // Empty slots are skipped before the frame number advances, so frames are numbered 1, 2, 3
    // without gaps, tour after tour.
    if (e.partie == 0) continue;
    const int c = cases.AppendRow();
    cases.Set(c, "ID_PAPMR", id);
    cases.Set(c, "NRO_CADRE", ++cadre);
    // Splits the game number again: with g = 10, game 13 is match 2, game 3.
    cases.Set(c, "PARTIE_RENCONTRE", (e.partie - 1) / format_.g + 1);
    cases.Set(c, "PARTIE_PARTIE", (e.partie - 1) % format_.g + 1);
    cases.Set(c, "TOUR", e.tour);
    cases.Set(c, "HH", 0);
    cases.Set(c, "MN", 0);
    // The table within the tour is not kept in the plan; ChargerPlan deals tables out again from
    // the frame order.
    cases.Set(c, "TABLE", 0);
    const bool arbitre = param_.arbitrage == 0 && e.arbitreTag > 0;
    // Splits the player number into team and rank: with p = 3, player 7 is team 3, rank 1. Both
    // are 0 when the plan has no referees or the slot has none.
    cases.Set(c, "ARB_EQUIPE", arbitre ? (e.arbitreTag - 1) / format_.p + 1 : 0);
    cases.Set(c, "ARB_RANG", arbitre ? (e.arbitreTag - 1) % format_.p + 1 : 0);
    tourMax = std::max(tourMax, e.tour);
  }
  // Counts up to the last tour that holds a game, so empty tours at the end of the board are left
  // out of the plan.
  plans.Set(r, "NB_TOURS", tourMax);
  return id;
}

// Everything is prepared in a separate construction and written by the last step, so a refusal
// leaves the parameter and work tables as they were. The caller's own object, if any, is unchanged
// until it calls LireTables.
bool ConstructionPAPMR::ChargerPlan(TDATA& d, int id, std::string& message) {
  Table& plans = d.CDSpapmr;
  const int r = plans.FindRow("ID_PAPMR", Value(id));
  if (r < 0) {
    message = cp("Ce PAPMR n'existe pas dans la base chargée.");
    return false;
  }
  ParametresPlan pp;
  pp.n = EntierDe(plans.Get(r, "NB_EQUIPES"));
  pp.code = EntierDe(plans.Get(r, "CODE_FEUILLE"));
  pp.journees = EntierDe(plans.Get(r, "NB_JOURNEES"));
  pp.arbitrage = EntierDe(plans.Get(r, "JOUEURS_ARB"));
  pp.tables = EntierDe(plans.Get(r, "NB_TABLES"));
  pp.journee = EntierDe(plans.Get(r, "NRO_JOURNEE"));
  pp.pasArbitreExterieur = EntierDe(plans.Get(r, "PAS_ARBITRE_EXTERIEUR"));
  pp.note = TexteDe(plans.Get(r, "NOTE"));
  pp.aide = TexteDe(plans.Get(r, "AIDE"));
  const FormatPlan f = FormatDuCode(pp.code);
  // These bounds protect the arithmetic that follows: player numbers must fit the occupancy bits,
  // and players, games and tables must be at least 1 to number players, games and slots.
  if (pp.n < 3 || pp.n > 12 || f.p < 1 || f.p > kJoueursMaximum || f.g < 1 || pp.tables < 1) {
    message = cp("Ce PAPMR ne peut pas être repris dans une construction (paramètres hors limites).");
    return false;
  }
  ConstructionPAPMR c;
  c.Fixer(pp);
  // The selection: each order row's match found in the list by its teams, in match order.
  struct Ordre {
    int numero, position;
  };
  std::vector<Ordre> ordres;
  Table& o = d.CDSpapmrOrdre;
  for (int k = 0; k < o.RowCount(); ++k) {
    if (EntierDe(o.Get(k, "ID_PAPMR")) != id) continue;
    const std::pair<int, int> m{EntierDe(o.Get(k, "EQUIPE_R")), EntierDe(o.Get(k, "EQUIPE_D"))};
    // The pair must match in both teams and their order: 3 - 1 is not found where the list has 1 -
    // 3, and the plan is refused.
    const auto it = std::find(c.rencontres_.begin(), c.rencontres_.end(), m);
    if (it == c.rencontres_.end()) {
      message = cp("Ce PAPMR nomme une rencontre qui n'est pas dans la poule (") + TexteRencontre(m) + ").";
      return false;
    }
    ordres.push_back({EntierDe(o.Get(k, "NRO_RENCONTRE")), static_cast<int>(it - c.rencontres_.begin())});
  }
  std::stable_sort(ordres.begin(), ordres.end(),
                   [](const Ordre& x, const Ordre& y) { return x.numero < y.numero; });
  // Cells name their match by its rank among the plan's matches; the construction ranks the chosen
  // matches in list order: rangs maps the one to the other.
  for (const Ordre& x : ordres) c.selection.push_back(x.position);
  std::sort(c.selection.begin(), c.selection.end());
  // adjacent_find sees only neighbours, so this test depends on the sort just above.
  if (std::adjacent_find(c.selection.begin(), c.selection.end()) != c.selection.end()) {
    message = cp("Ce PAPMR nomme deux fois la même rencontre.");
    return false;
  }
  // If the plan's first match is at position 4 and its second at position 1, the sorted selection
  // is {1, 4} and rangs is {2, 1}: the plan's first match becomes the construction's second.
  std::vector<int> rangs;
  for (const Ordre& x : ordres)
    rangs.push_back(static_cast<int>(std::find(c.selection.begin(), c.selection.end(), x.position) -
                                     c.selection.begin()) +
                    1);
  // Cells in frame order; each tour's cells on its first tables.
  struct Cellule {
    int cadre, tour, rencontre, partie, equipe, rang;
  };
  std::vector<Cellule> cellules;
  Table& e = d.CDSpapmrElem;
  for (int k = 0; k < e.RowCount(); ++k) {
    if (EntierDe(e.Get(k, "ID_PAPMR")) != id) continue;
    cellules.push_back({EntierDe(e.Get(k, "NRO_CADRE")), EntierDe(e.Get(k, "TOUR")),
                        EntierDe(e.Get(k, "PARTIE_RENCONTRE")), EntierDe(e.Get(k, "PARTIE_PARTIE")),
                        EntierDe(e.Get(k, "ARB_EQUIPE")), EntierDe(e.Get(k, "ARB_RANG"))});
  }
  std::stable_sort(cellules.begin(), cellules.end(),
                   [](const Cellule& x, const Cellule& y) { return x.cadre < y.cadre; });
  std::map<int, int> parTour;
  int idLigne = 0;
  // Cells with a match, game or tour out of range are passed over without refusing the plan,
  // before they take a table.
  for (const Cellule& x : cellules) {
    if (x.rencontre < 1 || x.rencontre > static_cast<int>(rangs.size()) || x.partie < 1 || x.partie > f.g ||
        x.tour < 1)
      continue;
    const int k = ++parTour[x.tour];
    if (k > pp.tables) continue;  // more cells than tables in the tour: no slot for it
    LigneConstruction l;
    l.id = ++idLigne;
    l.tour = x.tour;
    // With 4 tables, the second cell of tour 3 gets slot (3 - 1) * 4 + 2 = 10, the numbering
    // ConstruirePlateau uses.
    l.table = (x.tour - 1) * pp.tables + k;
    // Renumbers the game for the sorted selection: with g = 10, game 3 of a match whose rank is 2
    // becomes (2 - 1) * 10 + 3 = 13.
    l.partie = (rangs[x.rencontre - 1] - 1) * f.g + x.partie;
    const std::string texte = c.TexteCarte(l.partie);
    l.joueurA = TexteAvant(" ", texte);
    l.joueurX = TexteApres(" ", texte);
    l.joueurs = l.joueurA + l.joueurX;
    // A referee outside the plan's teams or ranks is dropped while the game itself is kept.
    if (x.equipe > 0 && x.rang > 0 && x.equipe <= pp.n && x.rang <= f.p) {
      l.arbitre = std::string(1, LettreEquipe(x.equipe)) + std::to_string(x.rang);
      l.arbitreTag = (x.equipe - 1) * f.p + x.rang;
    }
    c.lignes_.push_back(std::move(l));
  }
  c.EcrireTables(d);
  return true;
}

}  // namespace talvo
