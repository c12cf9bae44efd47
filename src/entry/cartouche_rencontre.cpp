/*
 * Runs the header dialog for the current sheet and settles what follows from its answer. A saved
 * header leads to the binder check and write, an abandoned one to a reload of the sheet. The
 * windows are reached through FenetresEntete.
 */
#include "entry/cartouche_rencontre.h"

#include <algorithm>

#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "entry/controles_commandes.h"
#include "platform/cp1252.h"

namespace talvo {

std::string LegendeEntete(TDATA& d) {
  // a team without a club name reads as its number alone ("2 / 2"): the plain caption then
  const auto nommee = [&](int cote) {
    const std::string l = LibelleEquipe(d, cote);
    // Each side is tested on its own label, because the slash of "2 / 2" would count as a name.
    return std::any_of(l.begin(), l.end(), [](char c) { return c != ' ' && (c < '0' || c > '9'); });
  };
  const std::string libelle = LibelleRencontre(d);
  if (libelle.empty() || !nommee(0) || !nommee(1)) return "Saisie de la rencontre";
  return libelle;
}

bool VerifierCartoucheRencontre(TDATA& d, FenetresEntete& ui) {
  if (d.FeuilleCourante.IDFEUILLE <= 0) return true;  // no sheet: nothing to fill
  if (d.CheminClasseur.empty()) {
    d.Messages.Avertir(cp("Vous devez commencer par remplir le cartouche Rencontre.\r"));
    // The caption is built again on each turn, as the dialog may have changed the teams.
    while (ui.SaisirEntete(LegendeEntete(d)) == 0) {
    }
  }
  return EnregistrerClasseur(d, 0);
}

IssueCartouche CartoucheRencontre(TDATA& d, FenetresEntete& ui) {
  d.SignaturesManquantes.clear();
  const IssueControles controles =
      ControlerCommande(d, CONTROLE_CLASSEUR | CONTROLE_VERROU | CONTROLE_CAPITAINES_RECTO);
  if (controles.refuse) return IssueCartouche::Refuse;
  if (controles.rectoDebloque) ui.DessinerRectoCourant();
  // Taken before the dialog opens, so the reload targets this sheet.
  const int F = d.FeuilleCourante.IDFEUILLE;
  const bool enregistre = ui.SaisirEntete(LegendeEntete(d)) != 0;
  if (enregistre)
    VerifierCartoucheRencontre(d, ui);
  else
    ChargerFeuille(d, F);  // the values the dialog computed while filling are dropped
  ui.DessinerRectoCourant();
  return enregistre ? IssueCartouche::Enregistre : IssueCartouche::Abandonne;
}

}  // namespace talvo
