#include "mainwindow/ui/commandes_impression.h"

#include <QApplication>
#include <QInputDialog>
#include <QPrintDialog>
#include <QProgressBar>
#include <QTimer>

#include "core/reglages.h"
#include "core/tdata.h"
#include "editions/ui/ImprimanteQt.h"
#include "editions/ui/TFeditions.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/TFprincipale.h"
#include "platform/cp1252.h"
#include "platform/ui/qt_messages.h"
#include "platform/ui/texte_ecran.h"

namespace ed = talvo::editions;

CommandesImpression::CommandesImpression(TDATA& d, TFprincipale& w, QTimer& timer,
                                         talvo::dessin::EtatDessin& etat, const talvo::Reglages& reglages)
    : QObject(&w), d_(d), w_(w), timer_(timer), etat_(etat), reglages_(reglages) {
  PB = new QProgressBar(&w);
  PB->setObjectName("PB");
  PB->hide();
}

CommandesImpression::~CommandesImpression() = default;

void CommandesImpression::Enregistrer(std::map<std::string, std::function<void()>>& commandes) {
  using G = ed::GenreImpression;
  for (const auto& [nom, g] : std::map<std::string, G>{
           {"Rectodelafeuille1Click", G::Recto},
           {"Versodelafeuille1Click", G::Verso},
           {"Rectoversodelafeuille1Click", G::RectoVerso},
           {"Feuillesansscores1Click", G::SansScores},
           {"Feuillevierge1Click", G::ViergeRecto},
           {"Feuilleviergeverso1Click", G::ViergeVerso},
           {"FeuilleviergeRectoverso1Click", G::ViergeRectoVerso},
       })
    commandes[nom] = [this, g = g] { ImprimerFeuille(g); };
  using M = ed::MenuCompo;
  for (const auto& [nom, m] : std::map<std::string, M>{
           {"AetXsurlammefeuille1Click", M::MemeFeuille},
           {"AetXseparesClick", M::Separes},
           {"AXviergeClick", M::SansNoms},
           {"AetXvierges1Click", M::Vierges},
           {"AetXsparsauformatA51Click", M::SeparesA5},
           {"outeslesrencontres1Click", M::ToutesRencontres},
       })
    commandes[nom] = [this, m = m] { FicheComposition(m); };
  commandes["Listedescodesdesfeuilles1Click"] = [this] { Liste(20); };
  commandes["Listedesarbitresnonjoueurs1Click"] = [this] { Liste(30); };
}

TFeditions& CommandesImpression::Editions() {
  if (!editions_) {
    editions_ = new TFeditions(d_, &w_);
    editions_->onglets.nombre = [this] { return w_.Onglets()->Nombre(); };
    editions_->onglets.actif = [this] { return w_.Onglets()->Actif(); };
    editions_->onglets.selectionner = [this](int k) { w_.TongletsTabClick(k); };
    editions_->onglets.afficherFeuille = [this] { w_.AfficherFeuilleActive(); };
    editions_->onglets.classeurHyper = [] { return 0; };  // hyper-binders are not opened here
  }
  editions_->echelleImprimante = reglages_.EchelleImprimante;
  return *editions_;
}

void CommandesImpression::Montrer(TFeditions& f) {
  const bool actif = timer_.isActive();
  timer_.stop();
  if (montrerEditions)
    montrerEditions(f);
  else
    f.exec();
  if (actif) timer_.start();
}

void CommandesImpression::FicheComposition(ed::MenuCompo m) {
  const auto c = ed::CommandeFicheComposition(d_, m);
  if (!c) return;
  TFeditions& f = Editions();
  f.Tag = c->tag;
  f.modeCompo = c->mode;
  Montrer(f);
}

void CommandesImpression::Liste(int tag) {
  TFeditions& f = Editions();
  f.Tag = tag;
  Montrer(f);
}

void CommandesImpression::ImprimerFeuille(ed::GenreImpression g) {
  const bool actif = timer_.isActive();
  timer_.stop();
  ed::ImprimanteQt imprimante(imprimante_);
  ed::Impression job{d_, etat_, imprimante, *this, reglages_.EchelleImprimante};
  derniere_ = ed::ImprimerFeuille(job, g);
  if (curseur_) ApresImpression();  // a printer error must not leave the hourglass
  // copies asked but no page went out: the printer refused the job
  if (derniere_.copies > 0 && derniere_.pages == 0)
    d_.Messages.Avertir(
        talvo::cp("L'impression n'a pas pu être lancée : l'imprimante est indisponible.\rAbandon\r"));
  if (actif) timer_.start();
}

std::optional<std::string> CommandesImpression::Demander(const std::string& titre, const std::string& invite,
                                                         const std::string& defaut) {
  if (demander) return demander(titre, invite, defaut);
  bool ok = false;
  const QString s =
      QInputDialog::getText(&w_, talvo::TexteEcran(titre), talvo::TexteEcran(invite).replace('\r', '\n'),
                            QLineEdit::Normal, talvo::TexteEcran(defaut), &ok);
  if (!ok) return std::nullopt;
  return talvo::Stocke(s);
}

void CommandesImpression::ReglerImprimante() {
  if (reglerImprimante) {
    reglerImprimante(imprimante_);
    return;
  }
  QPrintDialog dialogue(&imprimante_, &w_);
  dialogue.exec();
}

void CommandesImpression::AvantImpression() {
  if (!curseur_) QApplication::setOverrideCursor(Qt::WaitCursor);
  curseur_ = true;
  const int h = 20;
  PB->setGeometry(0, w_.height() - h, w_.width(), h);
  PB->setRange(0, 1);
  PB->setValue(0);
  PB->show();
  PB->raise();
}

void CommandesImpression::Progression(int imprimees, int total) {
  PB->setMaximum(total);
  PB->setValue(imprimees);
}

void CommandesImpression::ApresImpression() {
  PB->hide();
  if (curseur_) QApplication::restoreOverrideCursor();
  curseur_ = false;
}

bool CommandesImpression::RouvrirClasseur(TDATA& d) {
  if (d.CheminClasseur.empty()) return false;
  // the sheet printed stays the one shown once its data are read back
  const int actif = w_.Onglets()->Actif();
  w_.OuvrirClasseur();
  if (d.CheminClasseur.empty() || w_.Onglets()->Nombre() == 0) return false;
  if (actif > 0 && actif < w_.Onglets()->Nombre()) w_.TongletsTabClick(actif);
  return true;
}

void CommandesImpression::AfficherFeuilleActive() {
  if (w_.Onglets()->Nombre() > 0) w_.AfficherFeuilleActive();
}
