/*
 * Answers questions about the open hyper-binder from the binder tabs in TDATA and from the model,
 * which is rebuilt from them before its sheets are listed or a member is looked up. With no
 * hyper-binder open, the public screens see the single binder as number 0. Changes of member go
 * through the host. A screen that reads other members takes a position with Memoriser and gives it
 * back to Restaurer.
 */
#include "mainwindow/ui/portes_hyperclasseur.h"

#include <algorithm>

#include "core/feuille_courante.h"
#include "core/fichiers.h"
#include "core/hyperclasseur.h"
#include "core/tdata.h"
#include "displays/reglages_ecrans.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/hote_commandes.h"

namespace {

bool Ouvert(const TDATA& d) { return talvo::HyperClasseurOuvert::Ouvert(d); }

}  // namespace

std::vector<typeFeuilleHyper>* PortesHyperClasseur::Feuilles() {
  return Ouvert(d_) ? &modele_.Feuilles() : nullptr;
}

int PortesHyperClasseur::OngletActif() const { return Ouvert(d_) ? std::max(0, d_.OngletClasseurActif) : 0; }

bool PortesHyperClasseur::SelectionnerMembre(const std::filesystem::path& classeur) {
  if (!Ouvert(d_)) return false;
  // The index found below is used as a tab index, so the model must match the present tabs.
  Actualiser();
  const int i = modele_.MembreDuFichier(TexteChemin(classeur.filename()));
  // The active tab is selected again when no binder is loaded; a file that is no member changes
  // nothing.
  if (i >= 0 && (i != d_.OngletClasseurActif || d_.CheminClasseur.empty())) h_.SelectionnerOngletClasseur(i);
  return true;
}

int PortesHyperClasseur::NombreClasseursHyper() {
  return Ouvert(d_) ? static_cast<int>(d_.ListeOngletsClasseurs.size()) : 0;
}

void PortesHyperClasseur::NommerOngletClasseurVide(const std::string& nomFichier) {
  const int i = d_.OngletClasseurActif;
  if (!Ouvert(d_) || i < 0 || i >= static_cast<int>(d_.ListeOngletsClasseurs.size())) return;
  typeOngletClasseur& o = d_.ListeOngletsClasseurs[static_cast<size_t>(i)];
  // Only an empty tab takes the name; one that already has a binder keeps its own.
  if (!talvo::EstOngletVide(o) || nomFichier.empty()) return;
  o.legende = o.fichier = nomFichier;
  h_.ReconstruireOngletsClasseurs();
}

std::vector<talvo::FeuilleListee> PortesHyperClasseur::FeuillesListees(TDATA& d) {
  if (!Ouvert(d)) return talvo::FeuillesDuClasseur(d);
  Actualiser();
  return talvo::FeuillesDeLHyperClasseur(modele_.Feuilles());
}

int PortesHyperClasseur::ClasseurCourant(const TDATA& d) const {
  return Ouvert(d) ? std::max(0, d.OngletClasseurActif) : 0;
}

bool PortesHyperClasseur::SelectionnerFeuille(TDATA& d, int idClasseur, int place) {
  if (Ouvert(d)) {
    if (idClasseur < 0 || idClasseur >= static_cast<int>(d.ListeOngletsClasseurs.size())) return false;
    if (idClasseur != d.OngletClasseurActif || d.CheminClasseur.empty()) h_.LireOngletClasseur(idClasseur);
    // The host's call returns nothing, so the tab and path tell whether the member was really
    // opened.
    if (d.OngletClasseurActif != idClasseur || d.CheminClasseur.empty()) return false;
  } else if (idClasseur != 0) {
    return false;
  }
  const int F = IdFeuilleOnglet(d, place);
  if (F <= 0) return false;
  // The sheet already current is not loaded again.
  if (d.FeuilleCourante.IDFEUILLE != F) ChargerFeuille(d, F);
  return true;
}

talvo::PorteEcrans::Position PortesHyperClasseur::Memoriser(const TDATA& d) const {
  return {ClasseurCourant(d), h_.Bande().Actif(), d.FeuilleCourante.IDFEUILLE};
}

void PortesHyperClasseur::Restaurer(TDATA& d, const Position& p) {
  if (Ouvert(d) && p.classeur != d.OngletClasseurActif && p.classeur >= 0 &&
      p.classeur < static_cast<int>(d.ListeOngletsClasseurs.size())) {
    // Another member is active: its binder is read back first, then the tab click brings the
    // sheet, so `p.feuille` is not needed here.
    h_.LireOngletClasseur(p.classeur);
    if (p.onglet >= 0 && p.onglet < h_.Bande().Nombre()) h_.TongletsTabClick(p.onglet);
    return;
  }
  if (p.feuille > 0) ChargerFeuille(d, p.feuille);
  // The strip may have changed meanwhile: with 3 tabs, a remembered index 3 is skipped.
  if (p.onglet >= 0 && p.onglet < h_.Bande().Nombre()) h_.TongletsTabClick(p.onglet);
}

// Counts from 1: tab 0 gives 1, and 0 stands for no hyper-binder or no active tab.
int PortesHyperClasseur::ClasseurHyper() const {
  return Ouvert(d_) && d_.OngletClasseurActif >= 0 ? d_.OngletClasseurActif + 1 : 0;
}
