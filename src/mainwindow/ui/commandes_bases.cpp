/*
 * Opens the licensee bases window after a dialog of instructions, then reloads the current sheet
 * and draws its front. The bases window is made once and reused.
 */
#include "mainwindow/ui/commandes_bases.h"

#include "bases/ui/TFbases.h"
#include "core/feuille_courante.h"
#include "core/tdata.h"
#include "mainwindow/ui/TFconsignesBases.h"
#include "mainwindow/ui/commandes_serveur.h"
#include "server/services_serveur.h"

CommandesBases::CommandesBases(TDATA& d, HoteCommandes& h) : QObject(&h.Fenetre()), d_(d), h_(h) {}

CommandesBases::~CommandesBases() = default;

void CommandesBases::Enregistrer(RegistreCommandes& c) {
  c.Ajouter(this, {{"BTNbasesClick", &CommandesBases::BTNbasesClick}});
}

TFbases& CommandesBases::Bases() {
  if (!bases_) bases_ = new TFbases(d_, RechercheServeur(h_), &h_.Fenetre());
  return *bases_;
}

void CommandesBases::BTNbasesClick() {
  h_.SansTimer([&] {
    {
      // The inner block destroys the instructions dialog before the bases window opens.
      std::string site;
      site = h_.Serveur().Reglages().siteWeb;
      TFconsignesBases consignes(site, &h_.Fenetre());
      consignes.exec();
    }
    TFbases& f = Bases();
    // Renewed at each opening: the window is kept, and would otherwise go on with the search it
    // got when made.
    f.recherche = RechercheServeur(h_);
    f.exec();
    // the current sheet as the bases left it
    if (!d_.CheminClasseur.empty() && d_.FeuilleCourante.IDFEUILLE > 0) {
      ChargerFeuille(d_, d_.FeuilleCourante.IDFEUILLE);
      h_.DessinerRectoCourant();
    }
  });
}
