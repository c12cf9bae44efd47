#include "mainwindow/ui/commandes_nouvelle_feuille.h"

#include <QInputDialog>
#include <QTimer>

#include "core/tdata.h"
#include "entry/ui/DialogueClasseurQt.h"
#include "entry/ui/TFchoixTypeFeuille.h"
#include "entry/ui/TFfeuillesLocales.h"
#include "entry/ui/TFfeuillesNationales.h"
#include "entry/ui/TFsaisieRencontre.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFprincipale.h"
#include "platform/cp1252.h"
#include "platform/ui/qt_messages.h"
#include "platform/ui/texte_ecran.h"

CommandesNouvelleFeuille::CommandesNouvelleFeuille(TDATA& d, TFprincipale& w, QTimer& timer)
    : QObject(&w),
      d_(d),
      w_(w),
      timer_(timer),
      nat_(new TFfeuillesNationales(d, &w)),
      loc_(new TFfeuillesLocales(d, &w)),
      choix_(new TFchoixTypeFeuille(*nat_, *loc_, &w)),
      dlg_(new DialogueClasseurQt(&w)),
      saisie_(nullptr) {
  // no hyper-binder strip in this window
  dlg_->NombreClasseurs = [] { return 0; };
  dlg_->NommerOngletVide = [](const std::string&) {};
  saisie_ = new TFsaisieRencontre(d, *dlg_, &w);
}

CommandesNouvelleFeuille::~CommandesNouvelleFeuille() { delete dlg_; }

bool CommandesNouvelleFeuille::NouvelleFeuille(int tag) {
  return talvo::ChoisirNouvelleFeuille(d_, tag, *this);
}

void CommandesNouvelleFeuille::CartoucheRencontre() {
  if (d_.CheminClasseur.empty() || d_.FeuilleCourante.IDFEUILLE <= 0) {
    d_.Messages.Avertir(talvo::cp("Aucune feuille chargée.\rAbandon\r"));
    return;
  }
  const bool actif = timer_.isActive();
  timer_.stop();
  SaisirEntete(talvo::cp("Saisie de la rencontre"));
  if (actif) timer_.start();
}

void CommandesNouvelleFeuille::PreparerApercu() {}  // the preview bounds its zoom itself

std::optional<std::string> CommandesNouvelleFeuille::DemanderLegende(const std::string& invite,
                                                                     const std::string& defaut) {
  bool ok = false;
  const bool actif = timer_.isActive();
  timer_.stop();
  const QString s = QInputDialog::getText(&w_, QString(), talvo::TexteEcran(invite).replace('\r', '\n'),
                                          QLineEdit::Normal, talvo::TexteEcran(defaut), &ok);
  if (actif) timer_.start();
  if (!ok) return std::nullopt;
  return talvo::Stocke(s);
}

int CommandesNouvelleFeuille::SaisirEntete(const std::string& legende) {
  saisie_->setWindowTitle(talvo::TexteEcran(legende));
  saisie_->Tag = 0;
  return saisie_->exec();
}

int CommandesNouvelleFeuille::ChoisirTypeFeuille(bool nationales) {
  const bool actif = timer_.isActive();
  timer_.stop();
  int code = 0;
  if (nationales) {
    nat_->Tag = 0;
    code = nat_->exec();
  } else {
    loc_->Tag = 0;
    code = loc_->exec();
  }
  if (actif) timer_.start();
  return code;
}

void CommandesNouvelleFeuille::ConstruireClasseurZuno(int) {
  d_.Messages.Informer(talvo::cp("Cette fonction n'est pas encore disponible."));
}

void CommandesNouvelleFeuille::AjouterOnglet(const talvo::Onglet& o) {
  BandeOnglets& b = *w_.Onglets();
  b.Ajouter({talvo::TexteEcran(o.ONGLET), BandeOnglets::CouleurStockee(o.COULEURonglet), o.image});
  b.DefinirActif(b.Nombre() - 1);
}

void CommandesNouvelleFeuille::VerifierCartoucheRencontre() { w_.VerifierCartoucheRencontre(); }
void CommandesNouvelleFeuille::AfficherFeuilleActive() { w_.AfficherFeuilleActive(); }
void CommandesNouvelleFeuille::MettreAJourBarreOutils() { w_.MettreAJourBarreOutils(); }
