/*
 * Turns a set of check bits into a go or stop answer for a command on the current sheet. The first
 * refusal ends the run, and the binder and lock tests come before the signature ones, so a sheet
 * they refuse keeps its signatures. The team variant reuses this run, then tests the opposing
 * team's exemption.
 */
#include "entry/controles_commandes.h"

#include "core/signatures_feuille.h"
#include "core/tdata.h"
#include "core/texte.h"
#include "platform/cp1252.h"

namespace talvo {

IssueControles ControlerCommande(TDATA& d, unsigned controles) {
  if ((controles & CONTROLE_CLASSEUR) && (d.CheminClasseur.empty() || d.FeuilleCourante.IDFEUILLE <= 0)) {
    d.Messages.Avertir(cp("Aucune feuille chargée.\rAbandon\r"));
    return {true, false};
  }
  if ((controles & CONTROLE_VERROU) && d.FeuilleCourante.VERROU == 1) {
    MessageFeuilleBloquee(d.Messages);
    return {true, false};
  }
  IssueControles issue;
  if ((controles & CONTROLE_CAPITAINES_RECTO) && CapitainesOntSigneRecto(d)) {
    if (!DebloquerRecto(d)) return {true, false};
    issue.rectoDebloque = true;
  }
  if (controles & CONTROLE_RECTO_COMPLET) {
    d.SignaturesManquantes.clear();
    if (SignaturesRectoCompletes(d)) {
      if (!DebloquerRecto(d)) return {true, false};
      issue.rectoDebloque = true;
    }
  }
  // The refusal is set on `issue` instead of returned afresh, so a front unlocked above is still
  // reported for redrawing.
  if ((controles & CONTROLE_CAPITAINES_VERSO) && CapitainesOntSigneVerso(d) && !DebloquerVerso(d))
    issue.refuse = true;
  return issue;
}

IssueControles ControlerSaisieEquipe(TDATA& d, int cote) {
  IssueControles issue =
      ControlerCommande(d, CONTROLE_CLASSEUR | CONTROLE_VERROU | CONTROLE_CAPITAINES_RECTO);
  if (issue.refuse) return issue;
  // the other team exempt: nothing to enter on this side
  if (d.EquipesCourantes[cote == 0 ? 1 : 0].FORFAIT == 2) {
    // Side 0 tested team 1, hence the message about X; `rectoDebloque` survives this refusal too.
    d.Messages.Avertir(cote == 0 ? cp("L'équipe X bénéficie d'une exemption.\rAbandon\r")
                                 : cp("L'équipe A bénéficie d'une exemption.\rAbandon\r"));
    issue.refuse = true;
  }
  return issue;
}

}  // namespace talvo
