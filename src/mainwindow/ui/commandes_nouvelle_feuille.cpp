#include "mainwindow/ui/commandes_nouvelle_feuille.h"

#include <QInputDialog>
#include <QTimer>

#include "core/tdata.h"
#include "entry/controles_commandes.h"
#include "entry/ui/DialogueClasseurQt.h"
#include "entry/ui/TFchoixTypeFeuille.h"
#include "entry/ui/TFfeuillesLocales.h"
#include "entry/ui/TFfeuillesNationales.h"
#include "entry/ui/TFsaisieRencontre.h"
#include "mainwindow/ui/BandeOnglets.h"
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
      dlg_(new DialogueClasseurQt(&h.Fenetre())),
      saisie_(nullptr) {
  // no hyper-binder strip in this window
  dlg_->NombreClasseurs = [] { return 0; };
  dlg_->NommerOngletVide = [](const std::string&) {};
  saisie_ = new TFsaisieRencontre(d, *dlg_, &h.Fenetre());
}

CommandesNouvelleFeuille::~CommandesNouvelleFeuille() { delete dlg_; }

void CommandesNouvelleFeuille::Enregistrer(RegistreCommandes& c) {
  c.Ajouter("CartoucheRencontre1Click", [this] { CartoucheRencontre(); });
}

bool CommandesNouvelleFeuille::NouvelleFeuille(int tag) {
  return talvo::ChoisirNouvelleFeuille(d_, tag, *this);
}

void CommandesNouvelleFeuille::CartoucheRencontre() {
  if (talvo::ControlerCommande(d_, talvo::CONTROLE_CLASSEUR).refuse) return;
  h_.SansTimer([this] { SaisirEntete(talvo::cp("Saisie de la rencontre")); });
}

void CommandesNouvelleFeuille::PreparerApercu() {}  // the preview bounds its zoom itself

std::optional<std::string> CommandesNouvelleFeuille::DemanderLegende(const std::string& invite,
                                                                     const std::string& defaut) {
  bool ok = false;
  QString s;
  h_.SansTimer([&] {
    s = QInputDialog::getText(&h_.Fenetre(), QString(), talvo::TexteEcran(invite).replace('\r', '\n'),
                              QLineEdit::Normal, talvo::TexteEcran(defaut), &ok);
  });
  if (!ok) return std::nullopt;
  return talvo::Stocke(s);
}

int CommandesNouvelleFeuille::SaisirEntete(const std::string& legende) {
  saisie_->setWindowTitle(talvo::TexteEcran(legende));
  saisie_->Tag = 0;
  return saisie_->exec();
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

void CommandesNouvelleFeuille::ConstruireClasseurZuno(int) { PasEncoreDisponible(d_.Messages); }

void CommandesNouvelleFeuille::AjouterOnglet(const talvo::Onglet& o) {
  BandeOnglets& b = h_.Bande();
  b.Ajouter({talvo::TexteEcran(o.ONGLET), BandeOnglets::CouleurStockee(o.COULEURonglet), o.image});
  b.DefinirActif(b.Nombre() - 1);
}

void CommandesNouvelleFeuille::VerifierCartoucheRencontre() { h_.VerifierCartoucheRencontre(); }
void CommandesNouvelleFeuille::AfficherFeuilleActive() { h_.AfficherFeuilleActive(); }
void CommandesNouvelleFeuille::MettreAJourBarreOutils() { h_.MettreAJourBarreOutils(); }
