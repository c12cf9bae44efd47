/*
 * Loads the JA's report from the current sheet's back row, and stores it there before writing the
 * binder.
 */
#include "entry/rapport.h"

#include "core/accesseurs.h"
#include "core/classeur.h"
#include "core/tdata.h"

std::string ChargerRapportJA(TDATA& d) { return LireVerso(d, d.FeuilleCourante.IDFEUILLE).RAPPORTJA; }

bool EnregistrerRapportJA(TDATA& d, const std::string& lignes) {
  const int F = d.FeuilleCourante.IDFEUILLE;
  typeVerso v;
  v.IDVERSO = F;
  v.RAPPORTJA = lignes;
  EcrireVerso(d, v, F);
  return EnregistrerClasseur(d, 0);
}
