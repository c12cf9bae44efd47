/*
 * Connects the commands that change a whole sheet to the functions that do the work, and gives
 * those functions the window side they need. The swap and the change of type receive this object
 * as their FenetreChangements and call back into it for the redraw, the match block check and the
 * type picker. Locking receives a callback that shows the check list instead.
 */
#include "mainwindow/ui/commandes_feuille.h"

#include <QLabel>

#include "core/tdata.h"
#include "entry/blocage_feuille.h"
#include "entry/ui/TFblocageFeuille.h"
#include "entry/ui/TFchoixTypeFeuille.h"
#include "mainwindow/ui/commandes_nouvelle_feuille.h"

CommandesFeuille::CommandesFeuille(TDATA& d, HoteCommandes& h) : QObject(&h.Fenetre()), d_(d), h_(h) {}

void CommandesFeuille::Enregistrer(RegistreCommandes& c) {
  c.Ajouter(this, {{"Inverserles2quipes1Click", &CommandesFeuille::Inverserles2quipes1Click},
                   {"BTNinverserClick", &CommandesFeuille::Inverserles2quipes1Click},
                   {"Bloquerlafeuille1Click", &CommandesFeuille::Bloquerlafeuille1Click},
                   {"BTNbloquerFeuilleClick", &CommandesFeuille::Bloquerlafeuille1Click},
                   {"ChangerTypeFeuilleClick", &CommandesFeuille::ChangerTypeFeuilleClick}});
}

void CommandesFeuille::Inverserles2quipes1Click() { talvo::InverserEquipes(d_, *this); }

void CommandesFeuille::Bloquerlafeuille1Click() {
  // BloquerLaFeuille decides whether the check list is shown, through the callback. A negative
  // result leaves the toolbar and the page as they are; zero or more redraws the side on display.
  if (talvo::BloquerLaFeuille(d_, [this] { return ControleBlocage(); }) < 0) return;
  h_.MettreAJourBarreOutils();
  if (h_.VersoAffiche())
    h_.DessinerVersoCourant();
  else
    h_.DessinerRectoCourant();
}

int CommandesFeuille::ControleBlocage() {
  TFblocageFeuille f(d_, &h_.Fenetre());
  // the referee block's own command, the team choice of the lock kept through it
  f.ModifierJA = [this] {
    const int a = d_.EquipesCourantes[0].FORFAIT, x = d_.EquipesCourantes[1].FORFAIT;
    h_.Executer("CartoucheJugeArbitre1Click");
    d_.EquipesCourantes[0].FORFAIT = a;
    d_.EquipesCourantes[1].FORFAIT = x;
  };
  f.ModifierArbitres = [this] { h_.Executer("Fichesdeparties1Click"); };
  f.Tag = 0;
  int tag = 0;
  h_.SansTimer([&] { tag = f.exec(); });
  return tag;
}

void CommandesFeuille::ChangerTypeFeuilleClick() { talvo::ChangerTypeFeuille(d_, *this); }

void CommandesFeuille::DessinerRectoCourant() { h_.DessinerRectoCourant(); }
void CommandesFeuille::VerifierCartoucheRencontre() { h_.VerifierCartoucheRencontre(); }

int CommandesFeuille::ChoisirTypeFeuille() {
  // the picker of the new-sheet commands
  auto* nouvelle = h_.Fenetre().findChild<CommandesNouvelleFeuille*>();
  // The picker belongs to the new-sheet object, looked up among the children of the main window.
  // Without that object no picker opens and the code is 0.
  if (!nouvelle) return 0;
  TFchoixTypeFeuille* choix = &nouvelle->Choix();
  // The picker is shared with the new-sheet commands, so its heading and Tag are set again before
  // it is shown here.
  choix->PNrencontre->setText(QString::fromUtf8("Changement de type de feuille"));
  choix->Tag = 0;
  int code = 0;
  h_.SansTimer([&] { code = choix->exec(); });
  return code;
}
