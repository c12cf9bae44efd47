/*
 * Moves records between memory and the tables held by TDATA, pairing each record field with the
 * column of the same name. A reader hands its table, key column and list of Champ entries to Lire,
 * which finds the row with Ligne and fills the record with Copier. A writer goes through
 * LigneEcrite, which finds or adds the row, and then Stocker. A column the table lacks is skipped
 * in both directions, so a table with fewer columns still loads and saves the rest. The writers
 * return nothing: when the table has no key column they leave it unchanged.
 */
#include "core/accesseurs.h"

#include <string>

#include "core/tdata.h"
#include "core/texte.h"

namespace {

using talvo::Table;
using talvo::Value;

// One field of a record and the column of the same name.
template <class R>
struct Champ {
  // The type of the member picks the constructor, so exactly one of entier and texte is set and
  // the loops below need only test entier. A member that is neither int nor std::string does not
  // compile here.
  constexpr Champ(const char* n, int R::*e) : nom(n), entier(e) {}
  constexpr Champ(const char* n, std::string R::*t) : nom(n), texte(t) {}
  const char* nom;
  int R::*entier = nullptr;
  std::string R::*texte = nullptr;
};

// The member name becomes the column name, so renaming a record member also changes the column
// that is looked up; a name the table lacks is skipped without an error.
#define CHAMP(R, f) Champ<R>(#f, &R::f)

// Passing the array by reference keeps its length N, and R is deduced from both the record and the
// list, so a list made for another record type is refused by the compiler.
template <class R, size_t N>
using Champs = Champ<R>[N];

// Row of the key, whatever the filter; -1 when absent or when the table has no such column.
int Ligne(const Table& t, const char* cle, int valeur) {
  const int fi = t.FieldIndex(cle);
  if (fi < 0) return -1;
  // A text key column is searched with the decimal form of the key, 1203 as "1203"; any other kind
  // is searched with a 32-bit integer.
  if (t.Fields()[static_cast<size_t>(fi)].kind == talvo::FieldKind::Text)
    return t.FindRow(cle, Value(std::to_string(valeur)));
  return t.FindRow(cle, Value(static_cast<int32_t>(valeur)));
}

// Copies the columns of the row into the record; a column the table lacks leaves its field as it is.
template <class R, size_t N>
void Copier(const Table& t, int ligne, R& r, const Champs<R, N>& champs) {
  for (const auto& c : champs) {
    // Looked up by name at each call, so the order of the table's columns does not matter.
    const int fi = t.FieldIndex(c.nom);
    if (fi < 0) continue;
    const Value& v = t.Get(ligne, fi);
    if (c.entier)
      r.*c.entier = talvo::EntierDe(v);
    else
      r.*c.texte = talvo::TexteDe(v);
  }
}

// True only means that the row was found: fields whose columns are missing still hold what the
// caller had put in r, so the readers below that return a record pass a fresh one.
template <class R, size_t N>
bool Lire(const Table& t, const char* cle, int valeur, R& r, const Champs<R, N>& champs) {
  const int ligne = Ligne(t, cle, valeur);
  if (ligne < 0) return false;
  Copier(t, ligne, r, champs);
  return true;
}

// Row of the key, added when absent, with the key stored; -1 when the table has no key column.
int LigneEcrite(Table& t, const char* cle, int valeur) {
  int ligne = Ligne(t, cle, valeur);
  if (ligne < 0) {
    // Ligne also answers -1 for a table without the key column; testing that before AppendRow
    // keeps each write from adding a row that could never be found again.
    if (t.FieldIndex(cle) < 0) return -1;
    ligne = t.AppendRow();
  }
  // The key is written on a row that was found as well as on a new one, before Stocker fills the
  // other columns.
  t.Set(ligne, cle, Value(static_cast<int32_t>(valeur)));
  return ligne;
}

// Writes the listed fields, except the key, into a row that LigneEcrite has prepared.
template <class R, size_t N>
void Stocker(Table& t, int ligne, const R& r, const char* cle, const Champs<R, N>& champs) {
  for (const auto& c : champs) {
    // The record may carry another key than the one it is saved under, as when a player read from
    // key 1200 is written to key 1210; copying its key field would undo what LigneEcrite stored.
    // The string_view makes this compare characters, not pointers.
    if (std::string_view(c.nom) == cle) continue;
    const int fi = t.FieldIndex(c.nom);
    if (fi < 0) continue;
    if (c.entier)
      t.Set(ligne, fi, Value(static_cast<int32_t>(r.*c.entier)));
    else
      t.Set(ligne, fi, Value(r.*c.texte));
  }
}

// An existing row is overwritten field by field, and columns outside the list keep their values. A
// negative row means there is no key column, and then nothing is stored.
template <class R, size_t N>
void Ecrire(Table& t, const char* cle, int valeur, const R& r, const Champs<R, N>& champs) {
  const int ligne = LigneEcrite(t, cle, valeur);
  if (ligne >= 0) Stocker(t, ligne, r, cle, champs);
}

// ---- the columns of each record, in record order

constexpr Champ<typeFeuille> kFeuille[] = {
    CHAMP(typeFeuille, IDFEUILLE),
    CHAMP(typeFeuille, ONGLET),
    CHAMP(typeFeuille, NUMEROJOURNEE),
    CHAMP(typeFeuille, LETTRECLUBRECEVANT),
    CHAMP(typeFeuille, ARBITRAGEPARTAGE),
    CHAMP(typeFeuille, GENREFEUILLE),
    CHAMP(typeFeuille, BASE_CHARGEE),
    CHAMP(typeFeuille, SCOREACQUIS),
    CHAMP(typeFeuille, PARTIESCOREACQUIS),
    CHAMP(typeFeuille, IDREGLECOMPO),
    CHAMP(typeFeuille, NOMJA),
    CHAMP(typeFeuille, PRENOMJA),
    CHAMP(typeFeuille, EMAILJA),
    CHAMP(typeFeuille, TELDOMJA),
    CHAMP(typeFeuille, TELMOBJA),
    CHAMP(typeFeuille, EXPORTMAILJA),
    CHAMP(typeFeuille, NUMEROLICENCEJA),
    CHAMP(typeFeuille, NUMEROCLUBJA),
    CHAMP(typeFeuille, NOMCLUBJA),
    CHAMP(typeFeuille, LIEURENCONTRE),
    CHAMP(typeFeuille, LIGUERENCONTRE),
    CHAMP(typeFeuille, DATERENCONTRE),
    CHAMP(typeFeuille, HEURERENCONTRE),
    CHAMP(typeFeuille, DIVISIONRENCONTRE),
    CHAMP(typeFeuille, POULERENCONTRE),
    CHAMP(typeFeuille, NIVEAURENCONTRE),
    CHAMP(typeFeuille, GENRERENCONTRE),
    CHAMP(typeFeuille, PHASE),
    CHAMP(typeFeuille, COMPTAGE),
    CHAMP(typeFeuille, POINTSRENCONTRE),
    CHAMP(typeFeuille, TITREGENERAL),
    CHAMP(typeFeuille, PAP),
    CHAMP(typeFeuille, VERROU),
    CHAMP(typeFeuille, MANCHESGAGNANTES),
    CHAMP(typeFeuille, IDrencontre),
    CHAMP(typeFeuille, IDequipe1),
    CHAMP(typeFeuille, IDequipe2),
    CHAMP(typeFeuille, RGjourTour),
    CHAMP(typeFeuille, IDorganisme),
    CHAMP(typeFeuille, IDepreuve),
    CHAMP(typeFeuille, IDdivision),
    CHAMP(typeFeuille, IDpoule),
    CHAMP(typeFeuille, tour),
    CHAMP(typeFeuille, ECRANSECONDAIREG),
    CHAMP(typeFeuille, ECRANSECONDAIRED),
    CHAMP(typeFeuille, PLACEonglet),
    CHAMP(typeFeuille, COULEURonglet),
    CHAMP(typeFeuille, VERSION),
    CHAMP(typeFeuille, LIVE),
    CHAMP(typeFeuille, DATELIVE),
    CHAMP(typeFeuille, HEURELIVE),
    CHAMP(typeFeuille, PASSLIVE),
    CHAMP(typeFeuille, ORGANISME),
    CHAMP(typeFeuille, LANGUE),
    CHAMP(typeFeuille, DIVISIONCOURT),
    CHAMP(typeFeuille, VORK),
    CHAMP(typeFeuille, DATETHEORIQUE),
};

// INDEXLONGCOURT is never read and always stored as -1.
constexpr Champ<typeEquipe> kEquipe[] = {
    CHAMP(typeEquipe, IDEQUIPE),
    CHAMP(typeEquipe, LETTRE),
    CHAMP(typeEquipe, NUMEROCLUB),
    CHAMP(typeEquipe, NOMCLUB),
    CHAMP(typeEquipe, NUMEROENTENTE),
    CHAMP(typeEquipe, NOMENTENTE),
    CHAMP(typeEquipe, NUMEROEQUIPE),
    CHAMP(typeEquipe, TOTALPOINTS),
    CHAMP(typeEquipe, NOMCAPITAINE),
    CHAMP(typeEquipe, PRENOMCAPITAINE),
    CHAMP(typeEquipe, NUMEROLICENCECAPITAINE),
    CHAMP(typeEquipe, DOUBLE1),
    CHAMP(typeEquipe, DOUBLE2),
    CHAMP(typeEquipe, DOUBLE3),
    CHAMP(typeEquipe, SETS),
    CHAMP(typeEquipe, DETAILPOINTS),
    CHAMP(typeEquipe, FORFAIT),
    CHAMP(typeEquipe, NOMCOR),
    CHAMP(typeEquipe, PRENOMCOR),
    CHAMP(typeEquipe, MAILCOR),
    CHAMP(typeEquipe, TELCOR),
    CHAMP(typeEquipe, RESP_ORGA),
    CHAMP(typeEquipe, LIBELLE),
    CHAMP(typeEquipe, AUTRE),
    CHAMP(typeEquipe, CLUBCOURT),
    CHAMP(typeEquipe, ENTENTECOURT),
};

// Rows are keyed by IDJOUEUREQUIPE, not by the first entry IDLICENCIE, which is an ordinary column
// here. The position in the list has no effect on the look-up.
constexpr Champ<typeJoueur> kJoueur[] = {
    CHAMP(typeJoueur, IDLICENCIE),
    CHAMP(typeJoueur, IDJOUEUREQUIPE),
    CHAMP(typeJoueur, NUMEROLICENCE),
    CHAMP(typeJoueur, NOM),
    CHAMP(typeJoueur, PRENOM),
    CHAMP(typeJoueur, POINTSCLASSEMENTS),
    CHAMP(typeJoueur, DATEMUTATION),
    CHAMP(typeJoueur, NATIONALITE),
    CHAMP(typeJoueur, CATEGORIE),
    CHAMP(typeJoueur, CATEGORIEADMINISTRATIVE),
    CHAMP(typeJoueur, DATEVALIDATIONLICENCE),
    CHAMP(typeJoueur, TYPELICENCE),
    CHAMP(typeJoueur, ECHELON),
    CHAMP(typeJoueur, PLACE),
    CHAMP(typeJoueur, SEXE),
    CHAMP(typeJoueur, MENSUELS),
    CHAMP(typeJoueur, CERTIFICAT),
    CHAMP(typeJoueur, NUMEROCLUB),
    CHAMP(typeJoueur, NOMCLUB),
    CHAMP(typeJoueur, NAISSANCE),
    CHAMP(typeJoueur, RANGDANSEQUIPE),
    CHAMP(typeJoueur, MAJ),
    CHAMP(typeJoueur, POINTSPHASE1),
    CHAMP(typeJoueur, ARB),
    CHAMP(typeJoueur, JA),
    CHAMP(typeJoueur, CLUBCOURT),
};

// LirePartie and EcrirePartie share this list, so an entry added here is both read and written.
constexpr Champ<typePartie> kPartie[] = {
    CHAMP(typePartie, IDPARTIE),
    CHAMP(typePartie, IDJOUEURA),
    CHAMP(typePartie, IDREMPLACANTA),
    CHAMP(typePartie, IDJOUEURX),
    CHAMP(typePartie, IDREMPLACANTX),
    CHAMP(typePartie, LETTREA),
    CHAMP(typePartie, LETTREX),
    CHAMP(typePartie, LETTREREMPLACANTA),
    CHAMP(typePartie, LETTREREMPLACANTX),
    CHAMP(typePartie, IDJOUEURDBLA),
    CHAMP(typePartie, IDJOUEURDBLX),
    CHAMP(typePartie, GENRE),
    CHAMP(typePartie, TMA),
    CHAMP(typePartie, TMX),
    CHAMP(typePartie, TABLE),
};

// LireScore depends on two of these: SCORE0, compared as text, and PARTIEJOUEE, compared as a
// number. EcrireScore also tests PARTIEJOUEE before it stores anything but the key.
constexpr Champ<typeScore> kScore[] = {
    CHAMP(typeScore, IDSCORE), CHAMP(typeScore, SCORE0),      CHAMP(typeScore, SCORE1),
    CHAMP(typeScore, SCORE2),  CHAMP(typeScore, SCORE3),      CHAMP(typeScore, SCORE4),
    CHAMP(typeScore, SCORE5),  CHAMP(typeScore, SCORE6),      CHAMP(typeScore, POINTSA),
    CHAMP(typeScore, POINTSX), CHAMP(typeScore, PARTIEJOUEE),
};

// GRADEJA is carried by the record only.
constexpr Champ<typePAP> kPAP[] = {
    CHAMP(typePAP, IDPAP),      CHAMP(typePAP, lettre1), CHAMP(typePAP, Joueur1), CHAMP(typePAP, double1),
    CHAMP(typePAP, points1),    CHAMP(typePAP, place1),  CHAMP(typePAP, lettre2), CHAMP(typePAP, Joueur2),
    CHAMP(typePAP, double2),    CHAMP(typePAP, points2), CHAMP(typePAP, place2),  CHAMP(typePAP, Arbitre),
    CHAMP(typePAP, NUMLICENCE), CHAMP(typePAP, GRADE),   CHAMP(typePAP, VERSO),
};

constexpr Champ<typeCarton> kCarton[] = {
    CHAMP(typeCarton, IDCARTON),  CHAMP(typeCarton, NOMPRENOM),   CHAMP(typeCarton, ASSOCIATION),
    CHAMP(typeCarton, JAUNE),     CHAMP(typeCarton, JAUNEROUGE1), CHAMP(typeCarton, JAUNEROUGE2),
    CHAMP(typeCarton, ROUGE),     CHAMP(typeCarton, MOTIF),       CHAMP(typeCarton, NROEQUIPE),
    CHAMP(typeCarton, NROJOUEUR), CHAMP(typeCarton, NROPARTIE),   CHAMP(typeCarton, NROMANCHE),
    CHAMP(typeCarton, IDJOUEUR),
};

constexpr Champ<typeReserve> kReserve[] = {
    CHAMP(typeReserve, IDRESERVE),    CHAMP(typeReserve, HEURE),  CHAMP(typeReserve, MINUTE),
    CHAMP(typeReserve, SCOREA),       CHAMP(typeReserve, SCOREX), CHAMP(typeReserve, NOTERESERVE),
    CHAMP(typeReserve, GENRERESERVE), CHAMP(typeReserve, DEPOT),  CHAMP(typeReserve, REMARQUE_A),
    CHAMP(typeReserve, REMARQUE_X),
};

// The key is the sheet id itself, not the sheet x 100 + index used for players or games.
constexpr Champ<typeVerso> kVerso[] = {CHAMP(typeVerso, IDVERSO), CHAMP(typeVerso, RAPPORTJA)};

#undef CHAMP

}  // namespace

typeJoueur JoueurVide() { return typeJoueur{}; }

typePartie PartieVide() { return typePartie{}; }

// The key is the bare sheet id. CodeFeuille relies on f keeping its preset value when the row is
// absent.
bool LireFeuille(TDATA& d, int F, typeFeuille& f) { return Lire(d.CDSfeuilles, "IDFEUILLE", F, f, kFeuille); }

void EcrireFeuille(TDATA& d, const typeFeuille& f, int F) {
  Ecrire(d.CDSfeuilles, "IDFEUILLE", F, f, kFeuille);
}

// Only the returned copy has its names recased; the row keeps its spelling until the record is
// passed to EcrireJoueur, which stores the recased form.
typeJoueur LireJoueur(TDATA& d, int idJoueurEquipe) {
  typeJoueur j;
  if (Lire(d.CDSjoueurEquipe, "IDJOUEUREQUIPE", idJoueurEquipe, j, kJoueur)) {
    j.NOM = Majuscules(j.NOM);
    j.PRENOM = CapitaliserMots(j.PRENOM);
  }
  return j;
}

typeJoueur LireJoueurRang(TDATA& d, int F, int s, int n) {
  int cle = 0;
  // Both sides land on the keys of CleJoueur with j = n - 1: for F = 12 and n = 3, side 0 gives
  // 1200 + 2 = 1202 and side 1 gives 1200 + 12 = 1212. Widening n to 64 bits first keeps n - 1 and
  // n + 9 from overflowing.
  if (s == 0) cle = CleFeuille(F, int64_t{n} - 1);
  if (s == 1) cle = CleFeuille(F, int64_t{n} + 9);
  return LireJoueur(d, cle);
}

// IDEQUIPE is taken from the argument only when the row was found, so an absent team comes back
// with the default id of a blank record. INDEXLONGCOURT is -1 in both cases.
typeEquipe LireEquipe(TDATA& d, int idEquipe) {
  typeEquipe e;
  if (Lire(d.CDSequipes, "IDEQUIPE", idEquipe, e, kEquipe)) e.IDEQUIPE = idEquipe;
  e.INDEXLONGCOURT = -1;
  return e;
}

// Also false when the table has no IDEQUIPE column.
bool EquipeExiste(TDATA& d, int idEquipe) { return Ligne(d.CDSequipes, "IDEQUIPE", idEquipe) >= 0; }

// As in the readers of PAP, cards, reserves and versos below, the id comes from the argument
// rather than from the column, and an absent row leaves it at its default.
typePartie LirePartie(TDATA& d, int idPartie) {
  typePartie p;
  if (Lire(d.CDSpartie, "IDPARTIE", idPartie, p, kPartie)) p.IDPARTIE = idPartie;
  return p;
}

bool LireScoreStocke(TDATA& d, int idScore, typeScore& s) {
  // Reading straight into s would leave the caller's old values in the fields whose columns the
  // table lacks; the fresh record gives those fields their defaults instead.
  typeScore lu;
  if (!Lire(d.CDSscores, "IDSCORE", idScore, lu, kScore)) return false;
  lu.IDSCORE = idScore;
  s = lu;
  return true;
}

typeScore LireScore(TDATA& d, int idScore) {
  typeScore s;
  if (!LireScoreStocke(d, idScore, s)) return typeScore{};
  const bool sansResultat = s.PARTIEJOUEE != PARTIE_FORFAIT_DEUX && s.PARTIEJOUEE != PARTIE_ABANDON_DEUX &&
                            s.PARTIEJOUEE != PARTIE_NON_JOUEE;
  // With "-1" in SCORE0, state 1 returns the blank score while state -1 returns the record as
  // stored. An absent row gives the same blank, so a caller that must tell the two apart needs
  // LireScoreStocke.
  if (s.SCORE0 == "-1" && sansResultat) return typeScore{};
  return s;
}

typePAP LirePAP(TDATA& d, int idPAP) {
  typePAP p;
  if (Lire(d.CDSpap, "IDPAP", idPAP, p, kPAP)) p.IDPAP = idPAP;
  return p;
}

typeCarton LireCarton(TDATA& d, int idCarton) {
  typeCarton c;
  if (Lire(d.CDScartons, "IDCARTON", idCarton, c, kCarton)) c.IDCARTON = idCarton;
  return c;
}

typeReserve LireReserve(TDATA& d, int idReserve) {
  typeReserve r;
  if (Lire(d.CDSreserves, "IDRESERVE", idReserve, r, kReserve)) r.IDRESERVE = idReserve;
  return r;
}

typeVerso LireVerso(TDATA& d, int idFeuille) {
  typeVerso v;
  if (Lire(d.CDSverso, "IDVERSO", idFeuille, v, kVerso)) v.IDVERSO = idFeuille;
  return v;
}

int CodeFeuille(TDATA& d, int idFeuille) {
  typeFeuille f;
  // Set before the read because LireFeuille leaves it alone when the sheet, or its GENREFEUILLE
  // column, is absent.
  f.GENREFEUILLE = 0;
  LireFeuille(d, idFeuille, f);
  return f.GENREFEUILLE;
}

void EcrireJoueur(TDATA& d, const typeJoueur& j, int idJoueurEquipe) {
  Ecrire(d.CDSjoueurEquipe, "IDJOUEUREQUIPE", idJoueurEquipe, j, kJoueur);
}

// Takes the steps of Ecrire one by one because the row is needed again for INDEXLONGCOURT, which
// kEquipe does not list. The value that e holds for it is ignored.
void EcrireEquipe(TDATA& d, const typeEquipe& e, int idEquipe) {
  Table& t = d.CDSequipes;
  const int ligne = LigneEcrite(t, "IDEQUIPE", idEquipe);
  if (ligne < 0) return;
  Stocker(t, ligne, e, "IDEQUIPE", kEquipe);
  if (t.FieldIndex("INDEXLONGCOURT") >= 0) t.Set(ligne, "INDEXLONGCOURT", Value(int32_t{-1}));
}

void EcrireEquipeCourante(TDATA& d, int idEquipe, int s) {
  // Checked before the cast, which would turn a negative s into a huge index. Outside the range no
  // row is added or changed.
  if (s < 0 || s >= TDATA::NB_EQUIPES) return;
  EcrireEquipe(d, d.EquipesCourantes[static_cast<size_t>(s)], idEquipe);
}

void EcrirePartie(TDATA& d, const typePartie& p, int idPartie) {
  Ecrire(d.CDSpartie, "IDPARTIE", idPartie, p, kPartie);
}

void EcrireScore(TDATA& d, const typeScore& s, int idScore) {
  Table& t = d.CDSscores;
  const int ligne = LigneEcrite(t, "IDSCORE", idScore);
  if (ligne < 0) return;
  // LigneEcrite has already run, so a score in state 0 still creates its row. On an existing row
  // it changes none of the sets: writing state 0 does not clear a stored score.
  if (s.PARTIEJOUEE > 0 || s.PARTIEJOUEE == PARTIE_NON_JOUEE) Stocker(t, ligne, s, "IDSCORE", kScore);
}

void EcrirePAP(TDATA& d, const typePAP& p, int idPAP) { Ecrire(d.CDSpap, "IDPAP", idPAP, p, kPAP); }

void EcrireCarton(TDATA& d, const typeCarton& c, int idCarton) {
  Ecrire(d.CDScartons, "IDCARTON", idCarton, c, kCarton);
}

void EcrireReserve(TDATA& d, const typeReserve& r, int idReserve) {
  Ecrire(d.CDSreserves, "IDRESERVE", idReserve, r, kReserve);
}

void EcrireVerso(TDATA& d, const typeVerso& v, int idFeuille) {
  Ecrire(d.CDSverso, "IDVERSO", idFeuille, v, kVerso);
}

// Removes at most one row per call; the answer comes from the index found before the deletion.
bool SupprimerCarton(TDATA& d, int idCarton) {
  const int r = Ligne(d.CDScartons, "IDCARTON", idCarton);
  if (r >= 0) d.CDScartons.DeleteRow(r);
  return r >= 0;
}

// The rows that remain are not renumbered here: after 1201 is deleted, 1202 is still found under
// 1202.
bool SupprimerReserve(TDATA& d, int idReserve) {
  const int r = Ligne(d.CDSreserves, "IDRESERVE", idReserve);
  if (r >= 0) d.CDSreserves.DeleteRow(r);
  return r >= 0;
}

// Row 0 is a valid row, hence the test for >= 0.
bool CartonExiste(TDATA& d, int idCarton) { return Ligne(d.CDScartons, "IDCARTON", idCarton) >= 0; }
