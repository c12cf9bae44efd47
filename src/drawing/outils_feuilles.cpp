/*
 * Completes the data of a sheet's front with its matches and their players, and returns it without
 * them when the sheet id is not valid.
 */
#include "drawing/outils_feuilles.h"

#include "core/accesseurs.h"
#include "core/tdata.h"

namespace talvo::dessin::outils {

DonneesRecto LireDonneesPortrait(TDATA& d) {
  DonneesRecto s = LireDonneesRecto(d);
  const int id = s.feuille.IDFEUILLE;
  if (!IdFeuilleValide(id)) return s;
  for (size_t i = 0; i < s.parties.size(); ++i) {
    PartieRecto& pr = s.parties[i];
    // Match numbers in the key start at 1, array indexes at 0.
    pr.partie = LirePartie(d, ClePartie(id, static_cast<int>(i) + 1));
    const typePartie& p = pr.partie;
    // A substitute with an id of 1 or more takes the place of the player first named.
    pr.joueurA = LireJoueur(d, p.IDREMPLACANTA >= 1 ? p.IDREMPLACANTA : p.IDJOUEURA);
    pr.joueurX = LireJoueur(d, p.IDREMPLACANTX >= 1 ? p.IDREMPLACANTX : p.IDJOUEURX);
    pr.partenaireA = LireJoueur(d, p.IDJOUEURDBLA);
    pr.partenaireX = LireJoueur(d, p.IDJOUEURDBLX);
  }
  return s;
}

}  // namespace talvo::dessin::outils
