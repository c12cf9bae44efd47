#include "mainwindow/ui/commandes_blocs.h"

#include "core/feuille_courante.h"
#include "core/signatures_feuille.h"
#include "core/tdata.h"
#include "entry/controles_commandes.h"
#include "entry/reserves.h"
#include "entry/ui/TFcartons.h"
#include "entry/ui/TFrapportJA.h"
#include "entry/ui/TFreserves.h"

CommandesBlocs::CommandesBlocs(TDATA& d, HoteCommandes& h) : QObject(&h.Fenetre()), d_(d), h_(h) {}

void CommandesBlocs::Enregistrer(RegistreCommandes& c) {
  c.AVenir("CartoucheJugeArbitre1Click", [this] { return RefusCartoucheJugeArbitre(); });
  c.Ajouter(this, {{"Saisiecartons1Click", &CommandesBlocs::Saisiecartons1Click},
                   {"Rclamationsrserves1Click", &CommandesBlocs::Rclamationsrserves1Click},
                   {"RapportJA1Click", &CommandesBlocs::RapportJA1Click}});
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

void CommandesBlocs::Saisiecartons1Click() {
  if (RefusVerso()) return;
  h_.DessinerVersoCourant();
  h_.SansTimer([this] {
    TFcartons f(d_, &h_.Fenetre());
    f.exec();
  });
  h_.DessinerVersoCourant();
}

void CommandesBlocs::Rclamationsrserves1Click() {
  if (RefusVerso()) return;
  h_.DessinerVersoCourant();
  if (!RefusNombreReserves(d_))
    h_.SansTimer([this] {
      TFreserves f(d_, &h_.Fenetre());
      f.exec();
    });
  h_.DessinerVersoCourant();
}

void CommandesBlocs::RapportJA1Click() {
  if (RefusVerso()) return;
  d_.SignaturesManquantes.clear();
  h_.SansTimer([this] {
    TFrapportJA f(d_, &h_.Fenetre());
    f.Tag = 1;
    h_.DessinerVersoCourant();
    f.exec();
  });
  h_.DessinerVersoCourant();
}
