/*
 * Reads the text codes of a game's sets and derives winners, totals and game points from them.
 * NombreCodeSet gives the number and the two zero tests supply the side a zero cannot carry; the
 * set counts, the last-set check and the totals rest on these. A table ties counting modes to
 * their winner's points and serves the automatic points as well as the refusals, forfeits and
 * retirements. Typed fields enter through NormaliserSet, while ScoreForfait writes codes directly.
 * Apart from the running totals of DecompteSets, nothing is kept between calls.
 */
#include "entry/codes_manche.h"

#include <algorithm>
#include <cstdlib>

#include "core/catalogue.h"
#include "core/texte.h"
#include "platform/cp1252.h"

namespace {

bool AChiffre(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// As integers "00" and "-00" are both 0, so the winner of an 11-0 set can only be told from the
// text. Another spelling such as "000" matches neither test and has no winner.
bool ZeroDeA(const std::string& s) { return s == "00" || s == "0" || s == "+00" || s == "+0"; }
bool ZeroDeX(const std::string& s) { return s == "-00" || s == "-0"; }

// The mode's allowed game points, the winner's points and the refusal texts.
struct RegleMode {
  int mode;
  int gagnant;          // also the only pair refused besides 1 - 1
  const char* valeurs;  // "0 ou 1", as the messages write them
  const char* suffixe;  // after the pair refusal: "abandon" or "Abandon"
  bool refuseUnUn;      // "1 - 1" refused with its own message
  bool avecUn;          // 1 is an allowed value
};

// Modes 2 and 6 have no entry: the first has no automatic points, the second shares 5 points
// according to the sets.
constexpr RegleMode kRegles[] = {
    {0, 1, "0 ou 1 ", "abandon", false, true},  {1, 2, "0, 1 ou 2", "Abandon", true, true},
    {3, 6, "0, 1 ou 6", "Abandon", true, true}, {4, 5, "0, 1 ou 5", "Abandon", true, true},
    {5, 4, "0, 1 ou 4", "Abandon", true, true},
};
// Chosen by game through PartieDeuxZero, not by mode; its -1 is not a mode to look up.
constexpr RegleMode kRegleDeuxZero = {-1, 2, "0 ou 2 ", "abandon", false, false};

// Null for a mode outside the table, so a caller tests the result unless its own case already
// limits the mode.
const RegleMode* RegleDuMode(int mode) {
  for (const RegleMode& r : kRegles)
    if (r.mode == mode) return &r;
  return nullptr;
}

}  // namespace

std::optional<int> NombreCodeSet(const std::string& code) {
  if (!AChiffre(code)) return std::nullopt;
  constexpr int32_t kHors = INT32_MIN;  // beyond the range, or a value too large to negate
  const int32_t n = ExtraireEntierSur(code, 1, kHors);
  if (n == kHors) return std::nullopt;
  return n;
}

int SensSet(const std::string& code) {
  // Compared as text before any number is read: "-01" also reads as -1 but is a set X won 11-1.
  if (code == "-1") return 0;
  const std::optional<int> n = NombreCodeSet(code);
  if (!n) return 0;
  if (*n != 0) return *n > 0 ? 1 : -1;
  if (ZeroDeX(code)) return -1;
  if (ZeroDeA(code)) return 1;
  return 0;
}

// The two branches meet at 9: a loser on 9 gives 11, on 10 gives 12. In 64 bits the addition
// cannot overflow for a 32-bit code.
int64_t PointsGagnant(int64_t perdant) { return perdant <= 9 ? 11 : perdant + 2; }

SetsPartie SetsDuScore(const typeScore& s) {
  return {s.SCORE0, s.SCORE1, s.SCORE2, s.SCORE3, s.SCORE4, s.SCORE5, s.SCORE6};
}

void EcrireSets(typeScore& s, const SetsPartie& sets) {
  // Same field order as SetsDuScore, so that reading and writing back leaves each set in its
  // place.
  std::string* champs[NB_SETS] = {&s.SCORE0, &s.SCORE1, &s.SCORE2, &s.SCORE3,
                                  &s.SCORE4, &s.SCORE5, &s.SCORE6};
  for (int i = 0; i < NB_SETS; ++i) *champs[i] = sets[static_cast<size_t>(i)];
}

int SetsGagnes(const SetsPartie& sets, int sens) {
  return static_cast<int>(
      std::count_if(sets.begin(), sets.end(), [sens](const std::string& c) { return SensSet(c) == sens; }));
}

int SensDernierSet(const SetsPartie& sets) {
  // "-1" is not empty: it ends the search and gives 0.
  for (auto it = sets.rbegin(); it != sets.rend(); ++it)
    if (!it->empty()) return SensSet(*it);
  return 0;
}

void DecompteSets::Ajouter(const SetsPartie& sets) {
  for (const std::string& code : sets) {
    if (code == "-1") continue;
    const std::optional<int> n = NombreCodeSet(code);
    if (!n) continue;
    // "05" adds 11 points to A and 5 to X; "-12" adds 12 to A and 14 to X.
    if (*n > 0) {
      ++setsA;
      pointsX += *n;
      pointsA += PointsGagnant(*n);
    } else if (*n < 0) {
      const int64_t m = -static_cast<int64_t>(*n);
      ++setsX;
      pointsA += m;
      pointsX += PointsGagnant(m);
    } else if (ZeroDeA(code)) {
      ++setsA;
      pointsA += 11;
    } else if (ZeroDeX(code)) {
      ++setsX;
      pointsX += 11;
    }
  }
}

std::optional<int> LireEntierSaisi(const std::string& texte) {
  size_t i = 0;
  bool negatif = false;
  if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) negatif = texte[i++] == '-';
  // Refuses an empty text and a sign standing alone.
  if (i == texte.size()) return std::nullopt;
  int64_t v = 0;
  for (; i < texte.size(); ++i) {
    if (texte[i] < '0' || texte[i] > '9') return std::nullopt;
    v = v * 10 + (texte[i] - '0');
    // Checked after each digit, so v stays small enough for the next multiplication by ten. The
    // same limit applies to negatives, which means the result can be negated without overflow.
    if (v > INT32_MAX) return std::nullopt;
  }
  return static_cast<int>(negatif ? -v : v);
}

SetSaisi NormaliserSet(const std::string& saisie) {
  SetSaisi r;
  r.texte = SansEspaces(saisie);
  if (r.texte.empty()) return r;
  // Must come before the integer reading, which would turn "-0" into 0 and so into "00", a set won
  // by A.
  if (r.texte == "-0" || r.texte == "-00") {
    r.etat = SetSaisi::Nombre;
    r.texte = "-00";
    return r;
  }
  const std::optional<int> v = LireEntierSaisi(r.texte);
  if (!v) {
    r.etat = SetSaisi::Refuse;
    return r;
  }
  const int64_t absolu = std::llabs(static_cast<long long>(*v));
  std::string chiffres = std::to_string(absolu);
  // "5" becomes "05" and "+7" becomes "07". A typed "-1" becomes "-01", a set won by X, and not
  // the mark of an unplayed one.
  if (chiffres.size() < 2) chiffres.insert(0, 2 - chiffres.size(), '0');
  r.etat = SetSaisi::Nombre;
  r.texte = (*v < 0 ? "-" : "") + chiffres;
  r.eleve = absolu > 21;
  return r;
}

bool PartieDeuxZero(int code, int partie) {
  return Traits(code).doubleDeuxPoints && partie == PartieDouble(code, 1);
}

int ModeComptage(int code, int partie, int comptage) {
  const TraitsFeuille t = Traits(code);
  if (t.comptageImpose >= 0) return t.comptageImpose;
  // Without blocks, or past game 27, the sheet's own mode holds. Otherwise, with two blocks, game
  // 9 gives mode 3, game 10 mode 4, and game 19 still mode 4.
  if (t.blocs == 0 || partie > 27) return comptage;
  // mode 3 for the first block of nine games, 4 for the second, 5 for the third; the last block goes on
  return 3 + std::min((std::max(partie, 1) - 1) / 9, t.blocs - 1);
}

int PointsForfait(int mode) {
  switch (mode) {
    case 0:
      return 1;
    // The winner's share for 3 sets to 0 in this mode.
    case 6:
      return 5;
    default: {
      const RegleMode* r = RegleDuMode(mode);
      return r ? r->gagnant : -1;
    }
  }
}

std::optional<PointsPartie> PointsAutomatiques(int mode, int code, int partie, int setsA, int setsX,
                                               bool sansA, bool sansX) {
  const auto parSets = [&](int gagnant, int perdant) -> PointsPartie {
    if (setsA > setsX) return {gagnant, perdant};
    if (setsA < setsX) return {perdant, gagnant};
    return {0, 0};
  };
  // Decided before the mode is looked at, so this double gets 2 - 0 even in mode 2, where other
  // games get no automatic points.
  if (PartieDeuxZero(code, partie)) return parSets(2, 0);
  switch (mode) {
    case 0:
      return parSets(1, 0);
    case 1:
    case 3:
    case 4:
    case 5: {
      // No null test needed: these four modes are in the table.
      const int w = RegleDuMode(mode)->gagnant;
      // A side without a player gets 0, not the 1 that a beaten side earns, so this comes before
      // the sets are compared.
      if (sansA && sansX) return PointsPartie{0, 0};
      if (sansA) return PointsPartie{0, w};
      if (sansX) return PointsPartie{w, 0};
      return parSets(w, 1);
    }
    case 6:
      // The two shares add up to 5: 3 sets to 1 gives 4 - 1, and 3 to 2 gives 3 - 2.
      if (setsA == 3 && setsX >= 0 && setsX <= 2) return PointsPartie{5 - setsX, setsX};
      if (setsX == 3 && setsA >= 0 && setsA <= 2) return PointsPartie{setsA, 5 - setsA};
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::optional<std::string> RefusPointsParties(int mode, int code, int partie, int pointsA, int pointsX) {
  // Leaves before the rule of the two-point double is considered. Mode 6 also passes, for want of
  // a table entry.
  if (mode == 2) return std::nullopt;
  const RegleMode* r = PartieDeuxZero(code, partie) ? &kRegleDeuxZero : RegleDuMode(mode);
  if (!r) return std::nullopt;
  const auto permis = [r](int v) { return v == 0 || v == r->gagnant || (r->avecUn && v == 1); };
  const auto valeurs = [r](const char* equipe) {
    return talvo::cp(std::string("Vous devez entrer ") + r->valeurs + " pour le point de l'équipe " + equipe +
                     ".\rRecommencez");
  };
  if (!permis(pointsA)) return valeurs("A");
  if (!permis(pointsX)) return valeurs("X");
  if (pointsA == r->gagnant && pointsX == r->gagnant) {
    const std::string w = std::to_string(r->gagnant);
    return w + " - " + w + " impossible\r" + r->suffixe;
  }
  // Mode 0 has no need of this: 1 is its winner's value, so the test above has already refused 1 -
  // 1.
  if (pointsA == 1 && pointsX == 1 && r->refuseUnUn)
    return std::string("On ne peut pas avoir 1 - 1 pour les points des parties !\r");
  return std::nullopt;
}

bool AbandonCoherent(int mode, int abandon, int pointsA, int pointsX) {
  if (abandon != CHOIX_JOUEUR_A && abandon != CHOIX_JOUEUR_X) return true;
  const RegleMode* r = RegleDuMode(mode);
  if (!r) return true;
  // The beaten side keeps 1 point except in mode 0, where 1 is the winner's. In mode 3, a
  // retirement of A must read 1 - 6.
  const int perdant = mode == 0 ? 0 : 1;
  const PointsPartie attendu =
      abandon == CHOIX_JOUEUR_A ? PointsPartie{perdant, r->gagnant} : PointsPartie{r->gagnant, perdant};
  return attendu == PointsPartie{pointsA, pointsX};
}

int EtatPartieChoisie(int forfait, int abandon) {
  // A forfeit takes precedence: the retirement choice is read only when no side is marked as
  // forfeiting.
  switch (forfait) {
    case CHOIX_JOUEUR_A:
      return PARTIE_FORFAIT_A;
    case CHOIX_JOUEUR_X:
      return PARTIE_FORFAIT_X;
    case CHOIX_LES_DEUX:
      return PARTIE_FORFAIT_DEUX;
    default:
      break;
  }
  switch (abandon) {
    case CHOIX_JOUEUR_A:
      return PARTIE_ABANDON_A;
    case CHOIX_JOUEUR_X:
      return PARTIE_ABANDON_X;
    case CHOIX_LES_DEUX:
      return PARTIE_ABANDON_DEUX;
    default:
      return PARTIE_JOUEE;
  }
}

void ChoixDeLEtat(int etat, int& forfait, int& abandon) {
  // Both are reset first, so one at most is set afterwards and a game played normally shows
  // neither.
  forfait = abandon = CHOIX_NEANT;
  switch (etat) {
    case PARTIE_FORFAIT_DEUX:
      forfait = CHOIX_LES_DEUX;
      break;
    case PARTIE_FORFAIT_A:
      forfait = CHOIX_JOUEUR_A;
      break;
    case PARTIE_FORFAIT_X:
      forfait = CHOIX_JOUEUR_X;
      break;
    case PARTIE_ABANDON_A:
      abandon = CHOIX_JOUEUR_A;
      break;
    case PARTIE_ABANDON_X:
      abandon = CHOIX_JOUEUR_X;
      break;
    case PARTIE_ABANDON_DEUX:
      abandon = CHOIX_LES_DEUX;
      break;
    default:
      break;
  }
}

typeScore ScoreForfait(int forfait, int manchesGagnantes, int mode) {
  typeScore s;  // every set "-1"
  SetsPartie sets;
  sets.fill("-1");
  // Four sets at most, which fits the seven fields.
  const int g = std::clamp(manchesGagnantes, 0, 4);
  const int present = PointsForfait(mode);
  switch (forfait) {
    case CHOIX_JOUEUR_A:
    case CHOIX_JOUEUR_X: {
      const bool deA = forfait == CHOIX_JOUEUR_A;
      // If A forfeits in mode 1 with 3 winning sets, the first three codes are "-00", the other
      // four stay "-1" and the points are 0 - 2.
      for (int i = 0; i < g; ++i) sets[static_cast<size_t>(i)] = deA ? "-00" : "00";
      s.POINTSA = present < 0 ? -1 : (deA ? 0 : present);
      s.POINTSX = present < 0 ? -1 : (deA ? present : 0);
      s.PARTIEJOUEE = deA ? PARTIE_FORFAIT_A : PARTIE_FORFAIT_X;
      break;
    }
    case CHOIX_LES_DEUX:
      s.POINTSA = s.POINTSX = 0;
      s.PARTIEJOUEE = PARTIE_FORFAIT_DEUX;
      break;
    default:
      break;
  }
  EcrireSets(s, sets);
  return s;
}

ControleSets ControlerSets(const SetsPartie& sets, int nbChampsSets, int pointsA, int pointsX) {
  const int a = SetsGagnes(sets, 1), x = SetsGagnes(sets, -1), d = SensDernierSet(sets);
  const auto refus = [](std::string texte) { return ControleSets{ControleSets::Refus, talvo::cp(texte)}; };
  // Equality at 0 - 0 passes, as no set has a winner yet.
  if (a == x && x > 0) return refus("Egalite de sets.\rImpossible");
  // The set that decides a game is its last, so it must belong to the side in front: "05", "08",
  // "-09" is refused, A leading 2 - 1 with the last set to X.
  if (a > x && d == -1) return refus("Le dernier set devrait être positif\rImpossible");
  if (a < x && d == 1) return refus("Le dernier set devrait être négatif\rImpossible");
  if (a > nbChampsSets || x > nbChampsSets)
    return refus("nombre de sets gagnants > " + std::to_string(nbChampsSets) + "\rImpossible");
  if (pointsA == 0 && pointsX == 0) return {};
  // Points that contradict the sets raise a question and not a refusal, leaving the decision to
  // the user.
  if (a > x && pointsA < pointsX)
    return {ControleSets::QuestionA, talvo::cp("L'équipe A devrait avoir le point\rEtes-vous certain?")};
  if (a < x && pointsA > pointsX)
    return {ControleSets::QuestionX, talvo::cp("L'équipe X devrait avoir le point\rEtes-vous certain?")};
  return {};
}

// 3 winning sets can take 5 to play, hence 5 fields; 0 still shows one, and 4 or more show seven.
int NombreChampsSets(int manchesGagnantes) { return std::clamp(2 * manchesGagnantes - 1, 1, NB_SETS); }
