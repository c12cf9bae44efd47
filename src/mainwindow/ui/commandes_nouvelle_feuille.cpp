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
    : QObject(&h.Fenetre()),
      d_(d),
      h_(h),
      nat_(new TFfeuillesNationales(d, &h.Fenetre())),
      loc_(new TFfeuillesLocales(d, &h.Fenetre())),
      choix_(new TFchoixTypeFeuille(*nat_, *loc_, &h.Fenetre())),
      saisie_(new TFsaisieRencontre(d, h.HyperClasseur(), &h.Fenetre())) {}

CommandesNouvelleFeuille::~CommandesNouvelleFeuille() = default;

void CommandesNouvelleFeuille::Enregistrer(RegistreCommandes& c) {
  c.Ajouter("CartoucheRencontre1Click", [this] { CartoucheRencontre(); });
}

bool CommandesNouvelleFeuille::NouvelleFeuille(int tag) {
  return talvo::ChoisirNouvelleFeuille(d_, tag, *this);
}

void CommandesNouvelleFeuille::CartoucheRencontre() { talvo::CartoucheRencontre(d_, *this); }

void CommandesNouvelleFeuille::PreparerApercu() {}  // the preview bounds its zoom itself

int CommandesNouvelleFeuille::SaisirEntete(const std::string& legende) {
  int tag = 0;
  h_.SansTimer([&] {
    saisie_->setWindowTitle(talvo::TexteEcran(legende));
    saisie_->Tag = 0;
    tag = saisie_->exec();
  });
  return tag;
}

int CommandesNouvelleFeuille::ChoisirTypeFeuille(bool nationales) {
  int code = 0;
  h_.SansTimer([&] {
    if (nationales) {
      nat_->Tag = 0;
      code = nat_->exec();
    } else {
      loc_->Tag = 0;
      code = loc_->exec();
    }
  });
  return code;
}

void CommandesNouvelleFeuille::ConstruireClasseurZuno(int mode) {
  // the server's family builds them
  h_.Executer(mode == 1 ? "ConstruireClasseurZunoClub" : "ConstruireClasseurZunoPoule");
}

void CommandesNouvelleFeuille::AjouterOnglet(const talvo::Onglet& o) {
  BandeOnglets& b = h_.Bande();
  b.Ajouter({talvo::TexteEcran(o.ONGLET), BandeOnglets::CouleurStockee(o.COULEURonglet), o.image});
  b.DefinirActif(b.Nombre() - 1);
}

void CommandesNouvelleFeuille::VerifierCartoucheRencontre() { h_.VerifierCartoucheRencontre(); }
void CommandesNouvelleFeuille::AfficherFeuilleActive() { h_.AfficherFeuilleActive(); }
void CommandesNouvelleFeuille::DessinerRectoCourant() { h_.DessinerRectoCourant(); }
void CommandesNouvelleFeuille::MettreAJourBarreOutils() { h_.MettreAJourBarreOutils(); }
