/*
 * Resolves plan matches, team players and referees to data of the open binder. The chain runs from
 * a plan row to its server match id, from there to the sheet carrying that id, then to a player
 * key built from sheet, side and rank. A missing link ends in 0 or the empty player rather than an
 * error.
 */
#include "core/journee_papmr.h"

#include <climits>

#include "core/accesseurs.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "core/texte_affiche.h"

namespace talvo {

namespace {

// The sheet whose IDrencontre is `idRencontre`, 0 when none (0 itself names no match).
int FeuilleDeRencontre(TDATA& d, int idRencontre) {
  if (idRencontre == 0) return 0;
  const int r = d.CDSfeuilles.FindRow("IDrencontre", Value(idRencontre));
  return r < 0 ? 0 : EntierDe(d.CDSfeuilles.Get(r, "IDFEUILLE"));
}

// The row of the plan's match order with the smallest NRO_RENCONTRE whose `champ` is `valeur`.
int PremiereRencontre(TDATA& d, const char* champ, int valeur) {
  const Table& o = d.CDSpapmrOrdre;
  int meilleure = -1, plusPetit = INT_MAX;
  for (int r = 0; r < o.RowCount(); ++r) {
    if (EntierDe(o.Get(r, "ID_PAPMR")) != d.IdPAPMRCourant || EntierDe(o.Get(r, champ)) != valeur) continue;
    const int n = EntierDe(o.Get(r, "NRO_RENCONTRE"));
    // Strictly smaller, so the first row wins when two have the same number; -1 remains when no
    // row fits.
    if (n < plusPetit) plusPetit = n, meilleure = r;
  }
  return meilleure;
}

}  // namespace

int FeuilleRencontrePAPMR(TDATA& d, int nroRencontre) {
  const int r = PremiereRencontre(d, "NRO_RENCONTRE", nroRencontre);
  return r < 0 ? 0 : FeuilleDeRencontre(d, EntierDe(d.CDSpapmrOrdre.Get(r, "ID_RENCONTRE_ZUNO")));
}

typeJoueur LireJoueurEquipePAPMR(TDATA& d, int equipe, int rang) {
  const Table& e = d.CDSpapmrEquipes;
  int idEquipe = 0;
  for (int r = 0; r < e.RowCount(); ++r)
    if (EntierDe(e.Get(r, "ID_PAPMR")) == d.IdPAPMRCourant && EntierDe(e.Get(r, "NRO_EQUIPE")) == equipe) {
      idEquipe = EntierDe(e.Get(r, "ID_EQUIPE"));
      break;
    }
  // Ranks stop at 10 because each side has ten key positions; a higher rank on side 0 would fall
  // among the players of side 1.
  if (idEquipe == 0 || rang < 1 || rang > 10) return LireJoueur(d, 0);
  // A match where the team receives is preferred even if an earlier one has it visiting; the
  // second search runs only when the first finds nothing.
  int cote = 0, r = PremiereRencontre(d, "ID_EQUIPER_ZUNO", idEquipe);
  if (r < 0) cote = 1, r = PremiereRencontre(d, "ID_EQUIPED_ZUNO", idEquipe);
  if (r < 0) return LireJoueur(d, 0);
  const int F = FeuilleDeRencontre(d, EntierDe(d.CDSpapmrOrdre.Get(r, "ID_RENCONTRE_ZUNO")));
  if (F == 0) return LireJoueur(d, 0);
  // Positions count from 0, with side 1 after the ten of side 0: rank 3 gives 2 on side 0 and 12
  // on side 1.
  return LireJoueur(d, CleFeuille(F, rang - 1 + 10 * cote));
}

std::string LibelleArbitrePAPMR(TDATA& d, int arbEquipe, int arbRang, const std::string& extNom,
                                const std::string& extPrenom) {
  if (arbEquipe < 1) return NomPrenomAffiches(extNom, extPrenom);
  const typeJoueur j = LireJoueurEquipePAPMR(d, arbEquipe, arbRang);
  // Without a name the team and rank are shown: team 2, rank 3 gives "Eq2 J3".
  if (Rogner(j.NOM).empty()) return "Eq" + std::to_string(arbEquipe) + " J" + std::to_string(arbRang);
  return NomPrenomAffiches(j.NOM, j.PRENOM);
}

}  // namespace talvo
