#include "mainwindow/ui/commandes_blocs.h"

#include "core/feuille_courante.h"
#include "core/signatures_feuille.h"
#include "core/tdata.h"
#include "entry/controles_commandes.h"

CommandesBlocs::CommandesBlocs(TDATA& d, HoteCommandes& h) : QObject(&h.Fenetre()), d_(d), h_(h) {}

void CommandesBlocs::Enregistrer(RegistreCommandes& c) {
  c.AVenir("CartoucheJugeArbitre1Click", [this] { return RefusCartoucheJugeArbitre(); });
  for (const char* nom : {"Rclamationsrserves1Click", "Saisiecartons1Click", "RapportJA1Click"})
    c.AVenir(nom, [this] { return RefusVerso(); });
}

bool CommandesBlocs::RefusCartoucheJugeArbitre() {
  if (talvo::ControlerCommande(d_, talvo::CONTROLE_CLASSEUR | talvo::CONTROLE_VERROU).refuse) return true;
  if (SignatureExiste(d_, d_.FeuilleCourante.IDFEUILLE, SIGNATURE_JA_RECTO) && !DebloquerSignaturesJA(d_)) {
    ChargerFeuille(d_, d_.FeuilleCourante.IDFEUILLE);
    h_.DessinerRectoCourant();
    return true;
  }
  return false;
}

bool CommandesBlocs::RefusVerso() {
  return talvo::ControlerCommande(
             d_, talvo::CONTROLE_CLASSEUR | talvo::CONTROLE_VERROU | talvo::CONTROLE_CAPITAINES_VERSO)
      .refuse;
}
