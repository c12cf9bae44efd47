/*
 * Draws the side of the sheet that carries the chosen signature, runs its checks, opens the
 * signature pad, then draws that side again.
 */
#include "mainwindow/ui/commandes_signatures.h"

#include <string>

#include "core/tdata.h"
#include "mainwindow/ui/Apercu.h"
#include "refereeing/saisie_signature.h"
#include "refereeing/ui/TFsignature.h"

CommandesSignatures::CommandesSignatures(TDATA& d, HoteCommandes& h) : QObject(&h.Fenetre()), d_(d), h_(h) {}

void CommandesSignatures::Enregistrer(RegistreCommandes& c) {
  for (int code = 1; code <= 6; ++code)
    c.Ajouter("EntreeSignaturesClick" + std::to_string(code), [this, code] { EntreeSignaturesClick(code); });
}

void CommandesSignatures::Page(int code) {
  if (code <= 3)
    h_.DessinerRectoCourant();
  else
    h_.DessinerVersoCourant();
}

void CommandesSignatures::EntreeSignaturesClick(int code) {
  // Without an open binder and a current sheet there is no page to draw, but the checks still run.
  const bool feuille = !d_.CheminClasseur.empty() && d_.FeuilleCourante.IDFEUILLE > 0;
  if (feuille) Page(code);
  if (talvo::ControlerSignature(d_, code))
    h_.SansTimer([&] { SaisirSignature(d_, &h_.ApercuFeuille(), d_.FeuilleCourante.IDFEUILLE, code); });
  // Redrawn even when the checks refused.
  if (feuille) Page(code);
}
