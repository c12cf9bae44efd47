#include "entry/cartouche_rencontre.h"

#include "core/classeur.h"
#include "core/feuille_courante.h"
#include "core/requetes.h"
#include "core/tdata.h"
#include "entry/controles_commandes.h"
#include "platform/cp1252.h"

namespace talvo {

std::string LegendeEntete(TDATA& d) {
  const std::string libelle = LibelleRencontre(d);
  return libelle.empty() ? std::string("Saisie de la rencontre") : libelle;
}

bool VerifierCartoucheRencontre(TDATA& d, FenetresEntete& ui) {
  if (d.FeuilleCourante.IDFEUILLE <= 0) return true;  // no sheet: nothing to fill
  if (d.CheminClasseur.empty()) {
    d.Messages.Avertir(cp("Vous devez commencer par remplir le cartouche Rencontre.\r"));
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
