/*
 * Opens two modal windows over the bases and imports pool results from a workbook into the active
 * sheet. The three commands run their windows inside SansTimer. The import goes through checks, a
 * confirmation, the file choice, the import itself and the redraw, and a step that fails or is
 * declined ends it there.
 */
#include "mainwindow/ui/commandes_excel.h"

#include "bases/lecture_excel.h"
#include "bases/ui/TFcontacts.h"
#include "bases/ui/TFsaisieJoueursExcelNL.h"
#include "core/tdata.h"
#include "entry/controles_commandes.h"
#include "mainwindow/import_poule_excel.h"
#include "mainwindow/ui/commandes_serveur.h"
#include "mainwindow/ui/services_application.h"
#include "platform/cp1252.h"
#include "server/services_serveur.h"

using talvo::cp;

CommandesExcel::CommandesExcel(TDATA& d, HoteCommandes& h) : QObject(&h.Fenetre()), d_(d), h_(h) {}

CommandesExcel::~CommandesExcel() = default;

void CommandesExcel::Enregistrer(RegistreCommandes& c) {
  c.Ajouter(this, {{"Contacts1Click", &CommandesExcel::Contacts1Click},
                   {"GestionNLClick", &CommandesExcel::GestionNLClick},
                   {"IDFexcel2talvoClick", &CommandesExcel::IDFexcel2talvoClick}});
}

void CommandesExcel::Contacts1Click() {
  TFcontacts f(d_, h_.Serveur(), &h_.Fenetre());
  f.Tag = 0;
  h_.SansTimer([&] { f.exec(); });
}

void CommandesExcel::GestionNLClick() {
  TFsaisieJoueursExcelNL f(d_, &h_.Fenetre());
  f.Tag = 0;
  h_.SansTimer([&] { f.exec(); });
}

void CommandesExcel::IDFexcel2talvoClick() {
  // The whole body is one lambda: each return leaves only the lambda, so SansTimer gets control
  // back wherever the import stops.
  h_.SansTimer([&] {
    // a binder and an unlocked sheet first: the import writes into the active sheet
    if (talvo::ControlerCommande(d_, talvo::CONTROLE_CLASSEUR | talvo::CONTROLE_VERROU).refuse) return;
    if (!d_.Messages.Confirmer(
            cp("Championnat JEUNES ZIV - poule de 3\rcharger les résultats à partir du fichier Excel?")))
      return;
    const auto f = d_.Messages.ChoisirFichier(talvo::ModeFichier::Ouvrir, "recherche du fichier Excel",
                                              DossierExcel(d_), "Excel |*.xlsx; *.xls; *.xlsm");
    if (!f) {
      d_.Messages.Avertir(cp("Le fichier n'a pas été trouvé.\rAbandon"));
      return;
    }
    // Swaps the teams for the importer and tells it whether they really changed places. The
    // command returns nothing, so team 0 is copied by value first and its club and team numbers
    // are compared afterwards: club 12 team 1 turned into club 12 team 2 counts as a swap.
    auto inverser = [this] {
      const typeEquipe avant = d_.EquipesCourantes[0];
      h_.Executer("Inverserles2quipes1Click");
      const typeEquipe& apres = d_.EquipesCourantes[0];
      return apres.NUMEROCLUB != avant.NUMEROCLUB || apres.NUMEROEQUIPE != avant.NUMEROEQUIPE;
    };
    if (!ImporterPouleExcel(d_, *f, inverser, RechercheServeur(h_))) return;
    h_.AfficherFeuilleActive();
    d_.Messages.Informer(cp("Terminé"));
  });
}
