/*
 * Moves one sheet between the binder tables and the current-sheet state in TDATA, and answers
 * look-ups on the sheet list. A load resets the whole state first, then reads the header, and goes
 * on to teams, player lines and scores only when that read succeeds, so a failed load leaves a
 * blank sheet and not a mix of two. Saving writes the header alone.
 */
#include "core/feuille_courante.h"

#include <algorithm>

#include "core/accesseurs.h"
#include "core/tdata.h"

void InitialiserFeuilleCourante(TDATA& d) {
  d.FeuilleCourante = typeFeuille{};
  // Each team is rebuilt from a fresh record, so a field added to typeEquipe is reset without a
  // change here; only the id and letter are carried over.
  for (typeEquipe& e : d.EquipesCourantes) {
    typeEquipe vide;
    vide.IDEQUIPE = e.IDEQUIPE;
    vide.LETTRE = e.LETTRE;
    e = vide;
  }
  d.JoueursCourants.fill(JoueurVide());
  for (typeScore& s : d.ScoresCourants) {
    typeScore vide;
    vide.IDSCORE = s.IDSCORE;
    s = vide;
  }
}

void ChargerFeuille(TDATA& d, int F) {
  InitialiserFeuilleCourante(d);
  if (!IdFeuilleValide(F) || !LireFeuille(d, F, d.FeuilleCourante)) return;
  ChargerEquipesCourantes(d, F);
  ChargerScoresCourants(d, F);
}

void EnregistrerFeuille(TDATA& d, int F) {
  EcrireFeuille(d, d.FeuilleCourante, F);
  // The index is looked up before it is selected, so a table without it keeps its present order.
  const auto& index = d.CDSfeuilles.IndexDefs();
  if (std::any_of(index.begin(), index.end(),
                  [](const talvo::IndexDef& i) { return i.name == "idxPlaceFeuille"; }))
    d.CDSfeuilles.SetIndexName("idxPlaceFeuille");
}

void ChargerEquipesCourantes(TDATA& d, int F) {
  if (!IdFeuilleValide(F)) return;
  static constexpr const char* kLettres[] = {"A", "X"};
  for (int s = 0; s < TDATA::NB_EQUIPES; ++s) {
    const int cle = CleEquipe(F, s);
    // An absent team is skipped and its slots keep what they held, which is blank after the reset
    // in ChargerFeuille.
    if (!EquipeExiste(d, cle)) continue;
    typeEquipe& e = d.EquipesCourantes[static_cast<size_t>(s)];
    e = LireEquipe(d, cle);
    e.LETTRE = kLettres[s];
    for (int j = 0; j < 10; ++j)
      d.JoueursCourants[static_cast<size_t>(10 * s + j)] = LireJoueur(d, CleJoueur(F, s, j));
  }
}

void ChargerScoresCourants(TDATA& d, int F) {
  if (!IdFeuilleValide(F)) return;
  for (int i = 0; i < TDATA::NB_PARTIES; ++i)
    LireScoreStocke(d, CleFeuille(F, i), d.ScoresCourants[static_cast<size_t>(i)]);
}

int NombreFeuilles(TDATA& d) { return d.CDSfeuilles.RowCount(); }

int IdFeuilleMax(TDATA& d) {
  const talvo::Table& t = d.CDSfeuilles;
  const int fi = t.FieldIndex("IDFEUILLE");
  // Ids are compared with 0, so an empty table gives 0 and cells that hold no integer are passed
  // over.
  int max = 0;
  if (fi < 0) return 0;
  for (int r = 0; r < t.RowCount(); ++r)
    if (const talvo::Value c = t.Get(r, fi); auto v = std::get_if<int32_t>(&c))
      max = std::max(max, static_cast<int>(*v));
  return max;
}

int IdFeuilleOnglet(TDATA& d, int place) {
  const talvo::Table& t = d.CDSfeuilles;
  const int fiPlace = t.FieldIndex("PLACEonglet");
  const int fiId = t.FieldIndex("IDFEUILLE");
  int id = 0;
  if (fiPlace < 0 || fiId < 0) return 0;
  for (int r = 0; r < t.RowCount(); ++r) {
    const talvo::Value cellPlace = t.Get(r, fiPlace), cellId = t.Get(r, fiId);
    auto p = std::get_if<int32_t>(&cellPlace);
    auto v = std::get_if<int32_t>(&cellId);
    // The scan goes on after a match: when two rows share a tab place the last one wins, and a
    // match without an integer id gives 0.
    if (p && *p == place) id = v ? *v : 0;
  }
  return id;
}
