/*
 * Answers questions on a sheet by building record keys from its id and a slot or game number,
 * reading those records and deriving a yes or no, a number or a text. Nothing is cached here, so
 * an answer reflects the records and the current-sheet state at the time of the call. The searches
 * for a last game share one backward scan, and the match label is put together from the team
 * labels, themselves made from the club names.
 */
#include "core/requetes.h"

#include <charconv>
#include <cstdint>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/lettres.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"

namespace {

// Slots scanned per sheet, 0 to 9 for cards and 0 to 3 for reserves; a record keyed past them is
// not seen by the functions below.
constexpr int kCartons = 10;
constexpr int kReserves = 4;

int Courante(const TDATA& d) { return d.FeuilleCourante.IDFEUILLE; }

const typeEquipe& Equipe(const TDATA& d, int cote) { return d.EquipesCourantes[cote == 0 ? 0 : 1]; }

bool AvecEntente(const typeEquipe& e) { return !Rogner(e.NUMEROENTENTE).empty(); }

bool ReserveDeGenre(TDATA& d, int F, int genre) {
  if (!IdFeuilleValide(F)) return false;
  for (int k = 0; k < kReserves; ++k)
    if (LireReserve(d, CleReserve(F, k)).GENRERESERVE == genre) return true;
  return false;
}

// Games n, n - 1, ..., 1 of the current sheet; the first whose score passes the test, 0 none.
template <class Test>
int DernierePartie(TDATA& d, Test test) {
  // Going down from the last game makes the first hit the highest-numbered one, whatever gaps lie
  // before it: with games 1, 2 and 5 passing, the answer is 5.
  const int F = Courante(d);
  if (!IdFeuilleValide(F)) return 0;
  for (int g = NombreParties(d.FeuilleCourante.GENREFEUILLE); g >= 1; --g)
    if (test(LireScore(d, ClePartie(F, g)))) return g;
  return 0;
}

}  // namespace

// A slot counts as a card once NOMPRENOM is filled; its colour flags are not looked at.
bool FeuilleACartons(TDATA& d, int F) {
  if (!IdFeuilleValide(F)) return false;
  for (int k = 0; k < kCartons; ++k)
    if (!LireCarton(d, CleCarton(F, k)).NOMPRENOM.empty()) return true;
  return false;
}

// Within one card the later tests win, so JAUNE and ROUGE both at 1 give "R". Across slots the
// last matching card with a flag set wins, and one without flags leaves the text found so far.
std::string CartonJoueur(TDATA& d, int F, int cote, int p) {
  std::string texte;
  if (!IdFeuilleValide(F)) return texte;
  for (int k = 0; k < kCartons; ++k) {
    const typeCarton c = LireCarton(d, CleCarton(F, k));
    if (c.NROEQUIPE != cote || c.NROJOUEUR != p) continue;
    if (c.JAUNE == 1) texte = "J";
    if (c.JAUNEROUGE1 == 1) texte = "J+R1";
    if (c.JAUNEROUGE2 == 1) texte = "J+R2";
    if (c.ROUGE == 1) texte = "R";
  }
  return texte;
}

// Ranks count from 1 and players from 0, so rank 1 asks for player 0; a rank of 0 or less skips
// the side. If both sides hold the letter, team X's answer replaces team A's, even when it is
// empty.
int NiveauCartonLettre(TDATA& d, const std::string& lettre) {
  if (lettre.empty()) return 0;
  const int code = d.FeuilleCourante.GENREFEUILLE;
  std::string texte;
  for (int cote = 0; cote < 2; ++cote) {
    const int rang = RangJoueurLettre(cote, code, lettre);
    if (rang > 0) texte = CartonJoueur(d, Courante(d), cote, rang - 1);
  }
  if (texte == "R") return 4;
  if (texte == "J+R2") return 3;
  if (texte == "J+R1") return 2;
  if (texte == "J") return 1;
  return 0;
}

bool FeuilleAReserveGenre1(TDATA& d, int F) { return ReserveDeGenre(d, F, 1); }
bool FeuilleAReserveGenre2(TDATA& d, int F) { return ReserveDeGenre(d, F, 2); }

// Genres 1, 2, 0, 1 give 3: a slot of another genre is not counted.
int NombreReserves(TDATA& d) {
  const int F = Courante(d);
  if (!IdFeuilleValide(F)) return 0;
  int n = 0;
  for (int k = 0; k < kReserves; ++k) {
    const int genre = LireReserve(d, CleReserve(F, k)).GENRERESERVE;
    if (genre == 1 || genre == 2) ++n;
  }
  return n;
}

bool FeuilleARapportJA(TDATA& d, int F) { return !LireVerso(d, F).RAPPORTJA.empty(); }

bool FeuilleAvecJA(TDATA& d) { return !d.FeuilleCourante.NOMJA.empty(); }

bool PartieJouee(TDATA& d, int g) {
  const int F = Courante(d);
  if (!IdFeuilleValide(F) || g < 1 || g > TDATA::NB_PARTIES) return false;
  const typeScore s = LireScore(d, ClePartie(F, g));
  // A blank record, read when the row is absent, has IDSCORE 0 and so counts as not played.
  return s.IDSCORE != 0 && s.PARTIEJOUEE > 0;
}

int DernierePartieJouee(TDATA& d) {
  const int g = DernierePartie(d, [](const typeScore& s) { return s.PARTIEJOUEE > 0; });
  // 0 is passed through before a key is built, so that "none" stays recognisable.
  return g == 0 ? 0 : ClePartie(Courante(d), g);
}

// A score row is enough here, whatever its state, whereas DernierePartieJouee wants PARTIEJOUEE
// above 0.
int NumeroDernierePartieAvecScore(TDATA& d) {
  return DernierePartie(d, [](const typeScore& s) { return s.IDSCORE > 0; });
}

// Each hit overwrites the one before: with "AB", A retiring in game 2 and B in game 5 give "B".
// Within one game the later letter of the text wins. Letters are compared one at a time, so a game
// reference of several letters does not match.
std::string LettreJoueurEtatPartie(TDATA& d, const std::string& lettres) {
  std::string resultat;
  if (lettres.empty()) return resultat;
  const int F = Courante(d);
  const int m = NumeroDernierePartieAvecScore(d);
  for (int g = 1; g <= m; ++g) {
    const typePartie p = LirePartie(d, ClePartie(F, g));
    const int etat = LireScore(d, ClePartie(F, g)).PARTIEJOUEE;
    const bool abandonA = etat == PARTIE_ABANDON_A || etat == PARTIE_ABANDON_DEUX;
    const bool abandonX = etat == PARTIE_ABANDON_X || etat == PARTIE_ABANDON_DEUX;
    for (char c : lettres) {
      const std::string l(1, c);
      if ((abandonA && p.LETTREA == l) || (abandonX && p.LETTREX == l)) resultat = l;
    }
  }
  return resultat;
}

// A state that concerns both sides marks either of them; one that concerns the other side gives no
// mark, so PARTIE_ABANDON_X is empty for side 0.
std::string MarqueEtatPartie(int cote, int etat) {
  const bool a = cote == 0;
  if (etat == PARTIE_FORFAIT_DEUX || etat == (a ? PARTIE_FORFAIT_A : PARTIE_FORFAIT_X)) return "(F)  ";
  if (etat == PARTIE_ABANDON_DEUX || etat == (a ? PARTIE_ABANDON_A : PARTIE_ABANDON_X)) return "(A)  ";
  return {};
}

bool PointsMarques(TDATA& d) {
  return d.EquipesCourantes[0].TOTALPOINTS > 0 || d.EquipesCourantes[1].TOTALPOINTS > 0;
}

namespace {

// A short name; for a team (its number above 0) that has none, its whole name.
std::string NomCourt(const typeEquipe& e, const std::string& court, const std::string& nom) {
  return Rogner(court).empty() && e.NUMEROEQUIPE > 0 ? nom : court;
}

}  // namespace

std::string NomCourtClub(const typeEquipe& e) { return NomCourt(e, e.CLUBCOURT, e.NOMCLUB); }
std::string NomCourtEntente(const typeEquipe& e) { return NomCourt(e, e.ENTENTECOURT, e.NOMENTENTE); }

std::string LibelleEquipe(TDATA& d, int cote) {
  const typeEquipe& e = Equipe(d, cote);
  const std::string n = std::to_string(e.NUMEROEQUIPE);
  std::string libelle;
  // The space before the number matters: team 2 must not accept a label ending in "12".
  if (FinitPar(Rogner(e.LIBELLE), " " + n))
    libelle = e.LIBELLE;
  else if (!e.NUMEROENTENTE.empty())
    libelle = NomCourtClub(e) + " - " + NomCourtEntente(e) + "  " + n;
  else
    libelle = NomCourtClub(e) + "  " + n;
  // A blank team numbered 0 yields "  0", which would otherwise be shown as a label.
  if (Rogner(libelle) == "0") libelle.clear();
  return libelle;
}

std::string LibelleRencontre(TDATA& d) {
  const std::string& recevant = d.FeuilleCourante.LETTRECLUBRECEVANT;
  if (recevant != "A" && recevant != "X") return {};
  const int premier = recevant == "A" ? 0 : 1;
  // 1 - premier is the opposite side: when X receives, sides 1 then 0.
  return LibelleEquipe(d, premier) + " / " + LibelleEquipe(d, 1 - premier);
}

std::string NumerosClubEntente(TDATA& d, int cote) {
  const typeEquipe& e = Equipe(d, cote);
  return AvecEntente(e) ? e.NUMEROCLUB + " / " + e.NUMEROENTENTE : e.NUMEROCLUB;
}

std::string NumerosEquipe(TDATA& d, int cote) { return talvo::cp("N° ") + NumerosClubEntente(d, cote); }

std::string TextePointsJoueur(const std::string& points, const std::string& echelon,
                              const std::string& place) {
  return Rogner(echelon).empty() ? points : points + " / " + echelon + place;
}

// An echelon takes precedence over the points. Otherwise the points must be a whole number and
// nothing else; their hundreds are kept, with 5 as the lowest result: "1234" gives "12", "480"
// gives "5", "12a" gives nothing.
std::string TexteClassementJoueur(const std::string& points, const std::string& echelon,
                                  const std::string& place) {
  if (!Rogner(echelon).empty()) return echelon + place;
  const std::string t = Rogner(points);
  int32_t n = 0;
  const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  if (t.empty() || ec != std::errc() || fin != t.data() + t.size()) return {};
  const int32_t classement = n / 100;
  return std::to_string(classement > 5 ? classement : 5);
}
