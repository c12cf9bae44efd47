/*
 * Answers questions about a match from two sources: the current sheet held in memory, and table
 * rows read through keys built from a sheet id. The id is tested before those keys are built; when
 * it is invalid, the table part is skipped. Most answers are small codes in which team A adds 1
 * and team X adds 2, while NomsJoueurs5et6 stores its result in four fields of the data store.
 */
#include "core/etat_rencontre.h"

#include <array>
#include <cstdint>

#include "core/accesseurs.h"
#include "core/catalogue.h"
#include "core/requetes.h"
#include "core/tdata.h"

namespace {

// Lines 1 .. n - 2 of the side hold a name.
bool EquipeSaisie(TDATA& d, int F, int cote, int n) {
  for (int j = 0; j < n - 2; ++j)
    if (LireJoueur(d, CleJoueur(F, cote, j)).NOM.empty()) return false;
  return true;
}

int EtatDouble(TDATA& d, int F, int partie) {
  if (partie <= 0 || partie > TDATA::NB_PARTIES) return 0;
  const typePartie p = LirePartie(d, ClePartie(F, partie));
  return (p.IDJOUEURDBLA != 0 ? 1 : 0) + (p.IDJOUEURDBLX != 0 ? 2 : 0);
}

// The winner's score depends on the counting mode: 1 point in mode 0, 2 points in mode 1. In any
// other mode no game counts as won.
bool Gagnee(int points, int comptage) {
  return (comptage == 0 && points == 1) || (comptage == 1 && points == 2);
}

}  // namespace

int EtatCompositionEquipes(TDATA& d, int F) {
  if (!IdFeuilleValide(F)) return 0;
  const int n = JoueursParEquipe(CodeFeuille(d, F));
  return (EquipeSaisie(d, F, 0, n) ? 1 : 0) + (EquipeSaisie(d, F, 1, n) ? 2 : 0);
}

// A forfeit ends the match at once. Unless SCOREACQUIS is 1, every game must be played, and the
// first one missing gives 1. With SCOREACQUIS at 1, a majority of won games is enough, and
// unplayed games no longer give 1.
int EtatRencontre(TDATA& d) {
  const typeFeuille& f = d.FeuilleCourante;
  if (d.EquipesCourantes[0].FORFAIT > 0 || d.EquipesCourantes[1].FORFAIT > 0) return 3;
  const int n = NombreParties(f.GENREFEUILLE);
  if (f.SCOREACQUIS != 1) {
    for (int g = 1; g <= n; ++g)
      if (!PartieJouee(d, g)) return 1;
    return 3;
  }
  if (IdFeuilleValide(f.IDFEUILLE)) {
    // More than half of the games: 8 out of 14.
    const int majorite = n / 2 + 1;
    int gagneesA = 0, gagneesX = 0;
    for (int g = 1; g <= n; ++g) {
      const typeScore s = LireScore(d, ClePartie(f.IDFEUILLE, g));
      if (Gagnee(s.POINTSA, f.COMPTAGE)) ++gagneesA;
      if (Gagnee(s.POINTSX, f.COMPTAGE)) ++gagneesX;
    }
    if (gagneesA >= majorite || gagneesX >= majorite) return 3;
  }
  const int64_t a = d.EquipesCourantes[0].TOTALPOINTS, x = d.EquipesCourantes[1].TOTALPOINTS;
  // A draw is final only once all the points of the match are shared out: with POINTSRENCONTRE at
  // 14, 7-7 gives 3 but 6-6 gives 2.
  return a == x && a != 0 && a + x == f.POINTSRENCONTRE ? 3 : 2;
}

std::string EtatDoubles(TDATA& d) {
  const int code = d.FeuilleCourante.GENREFEUILLE;
  const int F = d.FeuilleCourante.IDFEUILLE;
  const int c = NombreDoubles(code);
  std::string texte = std::to_string(c);
  // Three states are written whatever the code. With two doubles, the first complete and the
  // second with only A's partner, the text is '2/3/1/0'.
  for (int k = 1; k <= 3; ++k)
    texte += "/" + std::to_string(k <= c && IdFeuilleValide(F) ? EtatDouble(d, F, PartieDouble(code, k)) : 0);
  if (c == 3) texte += "/";
  return texte;
}

bool PartiesAvecJoueurs(TDATA& d, int cote) {
  const int F = d.FeuilleCourante.IDFEUILLE;
  if (!IdFeuilleValide(F)) return false;
  for (int g = 1; g <= NombreParties(d.FeuilleCourante.GENREFEUILLE); ++g) {
    const typePartie p = LirePartie(d, ClePartie(F, g));
    if ((cote == 0 ? p.IDJOUEURA : p.IDJOUEURX) != 0) return true;
  }
  return false;
}

int NombreArbitresVerso(TDATA& d) {
  const int F = d.FeuilleCourante.IDFEUILLE;
  const talvo::Table& t = d.CDSarbitres;
  const int verso = t.FieldIndex("VERSO");
  if (!IdFeuilleValide(F) || verso < 0 || t.FieldIndex("IDARBITRE") < 0) return 0;
  const int id = t.FieldIndex("IDARBITRE");
  // one pass over the rows; the first row of each key of the sheet counts
  std::array<bool, 100> vu{};
  int n = 0;
  for (int r = 0; r < t.RowCount(); ++r) {
    if (t.IsNull(r, id)) continue;
    // Offset of the row within the sheet's 100 referee keys; rows of other sheets fall outside
    // 0..99. The 64-bit subtraction cannot overflow.
    const int64_t k = int64_t{talvo::EntierDe(t.Get(r, id))} - int64_t{CleArbitre(F, 0)};
    if (k < 0 || k > 99 || vu[static_cast<size_t>(k)]) continue;
    // Marked before VERSO is read, so a second row with the same key is ignored even when the
    // first did not count.
    vu[static_cast<size_t>(k)] = true;
    const talvo::Value vv = t.Get(r, verso);
    const auto* v = std::get_if<int32_t>(&vv);
    if (v && *v == 1) ++n;
  }
  return n;
}

void NomsJoueurs5et6(TDATA& d) {
  const auto nom = [&d](int entree) {
    const typeJoueur& j = d.JoueursCourants[static_cast<size_t>(entree)];
    return j.NOM + " " + j.PRENOM;
  };
  // Any letter other than 'A' makes X the receiving team. Its fifth and sixth lines are then
  // entries 14 and 15, and the visitors' are 4 and 5.
  const int recevant = d.FeuilleCourante.LETTRECLUBRECEVANT == "A" ? 0 : 10;
  const int visiteur = 10 - recevant;
  d.NomJoueur5Recevant = nom(recevant + 4);
  d.NomJoueur6Recevant = nom(recevant + 5);
  d.NomJoueur5Visiteur = nom(visiteur + 4);
  d.NomJoueur6Visiteur = nom(visiteur + 5);
}
