/*
 * Runs the two tie-break commands: one ranks the teams of the ticked sheets, the other opens a
 * sheet filled in by hand. Both show their window inside SansTimer, through a replaceable function
 * when one is set and exec() otherwise, and both print through the binder's print window with Tag
 * 1.
 */
#include "mainwindow/ui/commandes_departage.h"

#include "core/feuille_courante.h"
#include "core/tdata.h"
#include "displays/ui/TFcsDepartage.h"
#include "displays/ui/TFcsDepartageParties.h"
#include "displays/ui/TFdepartageParties.h"
#include "editions/ui/TFeditions.h"
#include "editions/ui/TFselectionFeuilles.h"
#include "mainwindow/ui/commandes_series.h"

CommandesDepartage::CommandesDepartage(TDATA& d, HoteCommandes& h) : QObject(&h.Fenetre()), d_(d), h_(h) {}

void CommandesDepartage::Enregistrer(RegistreCommandes& c) {
  c.Ajouter(this, {{"RecapitulatifResultatsFeuillesClick",
                    &CommandesDepartage::RecapitulatifResultatsFeuillesClick},
                   {"CSdepartageClick", &CommandesDepartage::CSdepartageClick}});
}

void CommandesDepartage::RecapitulatifResultatsFeuillesClick() {
  // Kept before the picker opens, since picking changes the current sheet; both ways out of this
  // method load it again.
  const int avant = d_.FeuilleCourante.IDFEUILLE;
  const auto feuilles = ChoisirFeuillesCochees(d_, h_, montrerSelection);
  if (!feuilles) {
    // the picker went through the sheets: the former one comes back
    ChargerFeuille(d_, avant);
    return;
  }
  TFdepartageParties f(d_, &h_.Fenetre());
  f.feuilles = *feuilles;
  // The callback holds f by reference, so it may be called only while this method runs; f is a
  // local window.
  f.imprimer = [this, &f](const std::vector<talvo::FeuilleDepartage>& lues,
                          const std::vector<talvo::LigneDepartage>& classement) {
    TFeditions& e = EditionsDuClasseur(h_);
    e.Tag = 1;
    e.EditerDepartage(lues, classement);
    MontrerEditionsDuClasseur(h_, e, &f);  // it stays above the others
  };
  h_.SansTimer([&] {
    if (montrerDepartage)
      montrerDepartage(f);
    else
      f.exec();
  });
  // the picker went through the sheets (the ranking reads them without making them current)
  ChargerFeuille(d_, avant);
}

// Built once with its print callback, then handed back as it is, so a second opening finds the
// same window object.
TFcsDepartage& CommandesDepartage::Saisie() {
  if (saisie_ == nullptr) {
    saisie_ = new TFcsDepartage(d_, &h_.Fenetre());
    saisie_->Resultat().imprimer = [this](const std::string& titre,
                                          const std::vector<talvo::RencontreTapee>& rencontres,
                                          const std::vector<talvo::LigneDepartage>& classement) {
      TFeditions& e = EditionsDuClasseur(h_);
      e.Tag = 1;
      e.EditerDepartageSaisi(titre, rencontres, classement);
      MontrerEditionsDuClasseur(h_, e);
    };
  }
  return *saisie_;
}

void CommandesDepartage::CSdepartageClick() {
  TFcsDepartage& f = Saisie();
  h_.SansTimer([&] {
    if (montrerSaisie)
      montrerSaisie(f);
    else
      f.exec();
  });
}
