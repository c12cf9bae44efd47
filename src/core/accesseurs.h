#pragma once
// Composite keys of the sheet rows, and the readers and writers of one record per row.
// Readers return the blank record when the row is absent; writers edit the row of the key or add
// one, and always store the key argument in the key column. Look-ups see every row, whatever
// filter a window left on the table.
#include <cstdint>

#include "core/feuille_courante.h"
#include "core/types.h"

class TDATA;

// Keys of sheet F: F x 100 + index. Side s: 0 team A, 1 team X. Worked out on 64 bits, so that an
// id read from a damaged file cannot overflow; such an id is not IdFeuilleValide.
constexpr int CleFeuille(int F, int64_t index) {
  return static_cast<int>(static_cast<int64_t>(F) * 100 + index);
}
constexpr bool IdFeuilleValide(int F) {
  return static_cast<int64_t>(F) * 100 >= INT32_MIN && static_cast<int64_t>(F) * 100 + 99 <= INT32_MAX;
}
constexpr int CleEquipe(int F, int s) { return CleFeuille(F, s); }
constexpr int CleJoueur(int F, int s, int j) {
  return CleFeuille(F, 10 * int64_t{s} + j);
}  // line j + 1, j 0..9
constexpr int ClePartie(int F, int n) {
  return CleFeuille(F, int64_t{n} - 1);
}  // game n (1..50), score, plan
constexpr int CleCarton(int F, int k) { return CleFeuille(F, k); }   // k 0..9
constexpr int CleReserve(int F, int k) { return CleFeuille(F, k); }  // k 0..3
constexpr int CleArbitre(int F, int k) { return CleFeuille(F, k); }  // k 0..99

typeJoueur JoueurVide();
typePartie PartieVide();

// NOM upper-cased, PRENOM capitalised word by word.
typeJoueur LireJoueur(TDATA& d, int idJoueurEquipe);
// Line n (1-based) of side s of sheet F; any side other than 0 and 1 reads key 0.
typeJoueur LireJoueurRang(TDATA& d, int F, int s, int n);
typeEquipe LireEquipe(TDATA& d, int idEquipe);
typePartie LirePartie(TDATA& d, int idPartie);
// A row whose first set is "-1" reads as the blank score unless its state is 2, 7 or -1.
typeScore LireScore(TDATA& d, int idScore);
typePAP LirePAP(TDATA& d, int idPAP);  // GRADEJA stays empty
typeCarton LireCarton(TDATA& d, int idCarton);
typeReserve LireReserve(TDATA& d, int idReserve);
typeVerso LireVerso(TDATA& d, int idFeuille);
int CodeFeuille(TDATA& d, int idFeuille);  // GENREFEUILLE of the sheet, 0 when absent

void EcrireJoueur(TDATA& d, const typeJoueur& j, int idJoueurEquipe);
void EcrireEquipe(TDATA& d, const typeEquipe& e, int idEquipe);
void EcrireEquipeCourante(TDATA& d, int idEquipe, int s);  // entry s of d.EquipesCourantes
void EcrirePartie(TDATA& d, const typePartie& p, int idPartie);
// Stores the sets, points and state only when the state is above 0 or exactly -1; otherwise the row
// gets the key alone and keeps what it held.
void EcrireScore(TDATA& d, const typeScore& s, int idScore);
void EcrirePAP(TDATA& d, const typePAP& p, int idPAP);  // GRADEJA is not stored
void EcrireCarton(TDATA& d, const typeCarton& c, int idCarton);
void EcrireReserve(TDATA& d, const typeReserve& r, int idReserve);
void EcrireVerso(TDATA& d, const typeVerso& v, int idFeuille);
// The row of the key deleted; false when there was none.
bool SupprimerCarton(TDATA& d, int idCarton);
bool SupprimerReserve(TDATA& d, int idReserve);
bool CartonExiste(TDATA& d, int idCarton);

// The sheet header row of F, copied by column name. False (and f untouched) when absent.
bool LireFeuille(TDATA& d, int F, typeFeuille& f);
void EcrireFeuille(TDATA& d, const typeFeuille& f, int F);
// The score row as stored, without the blank-score rule. False (and s untouched) when absent.
bool LireScoreStocke(TDATA& d, int idScore, typeScore& s);
bool EquipeExiste(TDATA& d, int idEquipe);
