/*
 * Puts the new-sheet logic of the entry code in touch with the main window. NouvelleFeuille and
 * CartoucheRencontre pass this object as the interface, and that logic calls back here for
 * dialogs, tabs and redraws. Dialogs run with the timer stopped and return their exec code, 0
 * being the starting value. The rest is forwarded to the host.
 */
#include "mainwindow/ui/commandes_nouvelle_feuille.h"

#include <QTimer>

#include "core/tdata.h"
#include "entry/cartouche_rencontre.h"
#include "entry/entete.h"
#include "entry/ui/TFchoixTypeFeuille.h"
#include "entry/ui/TFfeuillesLocales.h"
#include "entry/ui/TFfeuillesNationales.h"
#include "entry/ui/TFsaisieRencontre.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/portes_hyperclasseur.h"
#include "platform/cp1252.h"
#include "platform/ui/qt_messages.h"
#include "platform/ui/texte_ecran.h"

CommandesNouvelleFeuille::CommandesNouvelleFeuille(TDATA& d, HoteCommandes& h)
    : QObject(&h.Fenetre()), d_(d), h_(h) {}

CommandesNouvelleFeuille::~CommandesNouvelleFeuille() = default;

// each window is made at its first use and kept, a child of the main window
TFfeuillesNationales& CommandesNouvelleFeuille::Nationales() {
  if (!nat_) nat_ = new TFfeuillesNationales(d_, &h_.Fenetre());
  return *nat_;
}

TFfeuillesLocales& CommandesNouvelleFeuille::Locales() {
  if (!loc_) loc_ = new TFfeuillesLocales(d_, &h_.Fenetre());
  return *loc_;
}

TFchoixTypeFeuille& CommandesNouvelleFeuille::Choix() {
  // The chooser takes both pickers by reference, so its first use creates them too. All three are
  // children of the main window and are kept as long as it is.
  if (!choix_) choix_ = new TFchoixTypeFeuille(Nationales(), Locales(), &h_.Fenetre());
  return *choix_;
}

TFsaisieRencontre& CommandesNouvelleFeuille::Entete() {
  if (!saisie_) saisie_ = new TFsaisieRencontre(d_, h_.HyperClasseur(), &h_.Fenetre());
  return *saisie_;
}

void CommandesNouvelleFeuille::Enregistrer(RegistreCommandes& c) {
  c.Ajouter("CartoucheRencontre1Click", [this] { CartoucheRencontre(); });
}

bool CommandesNouvelleFeuille::NouvelleFeuille(int tag) {
  return talvo::ChoisirNouvelleFeuille(d_, tag, *this);
}

void CommandesNouvelleFeuille::CartoucheRencontre() { talvo::CartoucheRencontre(d_, *this); }

void CommandesNouvelleFeuille::PreparerApercu() {}  // the preview bounds its zoom itself

int CommandesNouvelleFeuille::SaisirEntete(const std::string& legende) {
  // Declared outside the block because the lambda can only hand the dialog's result back through a
  // captured variable.
  int tag = 0;
  h_.SansTimer([&] {
    TFsaisieRencontre& entete = Entete();
    entete.setWindowTitle(talvo::TexteEcran(legende));
    // The window is reused, so the Tag left by the last showing is cleared before it opens.
    entete.Tag = 0;
    tag = entete.exec();
  });
  return tag;
}

// The national and local pickers follow the same steps: clear the old Tag, run the window, return
// its code to the creation logic.
int CommandesNouvelleFeuille::ChoisirTypeFeuille(bool nationales) {
  int code = 0;
  h_.SansTimer([&] {
    if (nationales) {
      TFfeuillesNationales& f = Nationales();
      f.Tag = 0;
      code = f.exec();
    } else {
      TFfeuillesLocales& f = Locales();
      f.Tag = 0;
      code = f.exec();
    }
  });
  return code;
}

// Reached by command name, so this class does not depend on the one that builds them. Mode 1 picks
// the club command and any other value the pool one.
void CommandesNouvelleFeuille::ConstruireClasseurZuno(int mode) {
  // the server's family builds them
  h_.Executer(mode == 1 ? "ConstruireClasseurZunoClub" : "ConstruireClasseurZunoPoule");
}

void CommandesNouvelleFeuille::AjouterOnglet(const talvo::Onglet& o) {
  BandeOnglets& b = h_.Bande();
  b.Ajouter({talvo::TexteEcran(o.ONGLET), BandeOnglets::CouleurStockee(o.COULEURonglet), o.image});
  // The count is read after the tab is added, so the new last tab becomes active: with 3 tabs
  // before, it is index 3.
  b.DefinirActif(b.Nombre() - 1);
}

void CommandesNouvelleFeuille::VerifierCartoucheRencontre() { h_.VerifierCartoucheRencontre(); }
void CommandesNouvelleFeuille::AfficherFeuilleActive() { h_.AfficherFeuilleActive(); }
void CommandesNouvelleFeuille::DessinerRectoCourant() { h_.DessinerRectoCourant(); }
void CommandesNouvelleFeuille::MettreAJourBarreOutils() { h_.MettreAJourBarreOutils(); }
