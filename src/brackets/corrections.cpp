// Day-of-competition corrections of the teams and the labels of the bracket.
#include <algorithm>

#include "brackets/tableau.h"
#include "core/classeur.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"

namespace talvo::tableaux {

bool Tableau::PeutCorriger() {
  // Without an hyperclasseur there is nothing to take apart first, so corrections are allowed
  // silently.
  if (porte_.HyperClasseur() == nullptr) return true;
  d_.Messages.Avertir(
      cp("Hyperclasseur incompatible avec la modification d'un classeur/tableau\r\r1 - il faut commencer par "
         "décomposer l'hyperclasseur\r2 - modifier le classeur/tableau concerné\r3 - recomposer "
         "l'hyperclasseur\r"));
  return false;
}

bool Tableau::ValiderCorrections(const GrilleEquipes& corrigee) {
  if (!PeutCorriger() || corrigee.Lignes() < 1) return false;
  talvo::Table& t = d_.CDStableauParties;
  t.SetFiltered(false);
  bool resultats = false;
  // One game in state 2 that has a sheet is enough to ask the question, so the scan stops there. A
  // refusal leaves the grid and the games as they were.
  for (int r = 0; r < t.RowCount() && !resultats; ++r)
    resultats = EntierDe(t.Get(r, "ETAT_PARTIE")) == 2 && FeuilleDeLaPartie(r) != 0;
  if (resultats &&
      !d_.Messages.Confirmer(cp("Des résultats ont déjà été saisis sur les feuilles du tableau.\r"
                                "Les résultats déjà saisis seront perdus.\rVoulez-vous continuer?")))
    return false;
  // Row 0 holds the headings: it is rewritten and not counted, so 9 rows make 8 teams. The grid
  // and the count must be in place before the calls below save, sort and set up the games again.
  grille.lignes = corrigee.lignes;
  grille.lignes[0] = EntetesGrille();
  p.NB_EQUIPES = grille.Lignes() - 1;
  EnregistrerTableau();
  TrierGrilleEquipes();
  InitialiserParties();
  JouerLesPremiersTours();
  return true;
}

std::optional<LibellesTableau> Tableau::Libelles() const {
  if (p.NRO_TABLEAU == 0) return std::nullopt;
  LibellesTableau l;
  l.titre = p.TITRE;
  // Starts at 1 to skip the headings, and stops at the shorter of the team count and the grid.
  for (int n = 1; n <= p.NB_EQUIPES && n < grille.Lignes(); ++n)
    l.lignes.push_back({grille(n, COL_ID), grille(n, COL_NOM_CLUB), grille(n, COL_NOM_ENTENTE),
                        grille(n, COL_NUMERO_EQUIPE)});
  return l;
}

void Tableau::AppliquerLibelles(const LibellesTableau& l) {
  if (p.NRO_TABLEAU == 0) return;
  p.TITRE = l.titre;
  // Labels go back by position, entry 0 to grid row 1. Surplus labels are dropped, and rows
  // without a label keep their text.
  for (size_t k = 0; k < l.lignes.size() && k + 1 < grille.lignes.size(); ++k) {
    auto& g = grille.lignes[k + 1];
    g[COL_NOM_CLUB] = l.lignes[k].nomClub;
    g[COL_NOM_ENTENTE] = l.lignes[k].nomEntente;
    g[COL_NUMERO_EQUIPE] = l.lignes[k].numeroEquipe;
  }
  EnregistrerTableau();
}

}  // namespace talvo::tableaux
