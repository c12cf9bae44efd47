/*
 * Runs the binder steps on a TDATA alone through the core functions, and puts a hyper-binder's
 * list in order, sorting it before sharing colours because the first entry of a tab gives the
 * colour.
 */
#include "brackets/porte_classeur.h"

#include <algorithm>

#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/onglets.h"
#include "core/tdata.h"
#include "core/texte.h"

namespace talvo::tableaux {

void PorteClasseur::ActiverFeuille(TDATA& d, int F) { ChargerFeuille(d, F); }

void PorteClasseur::ViderClasseur(TDATA& d) {
  ViderTablesClasseur(d);
  d.CheminClasseur.clear();
  InitialiserFeuilleCourante(d);
}

void PorteClasseur::RouvrirClasseur(TDATA& d) { OuvrirClasseurTables(d); }

void OrdonnerHyperClasseur(std::vector<EntreeHyperClasseur>& liste) {
  auto cle = [](const EntreeHyperClasseur& e) {
    // Numbers compare as text here: tab 1 sheet 10 comes before tab 1 sheet 2, since "|1|10|"
    // sorts under "|1|2|".
    return Minuscules("|" + std::to_string(e.ongletClasseur) + "|" + std::to_string(e.IDFEUILLE) + "|" +
                      e.ONGLET + "|" + std::to_string(e.couleur) + "|" + std::to_string(e.manches) + "|" +
                      std::to_string(e.parties) + "|");
  };
  std::stable_sort(liste.begin(), liste.end(), [&](const auto& a, const auto& b) { return cle(a) < cle(b); });
  // each binder tab takes the colour of its first entry
  for (size_t i = 0; i < liste.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (liste[j].ongletClasseur == liste[i].ongletClasseur) {
        // Entry j is the first of its tab, so it still has its own colour.
        liste[i].couleur = liste[j].couleur;
        break;
      }
}

}  // namespace talvo::tableaux
