/*
 * Serves the print commands of the main window along two routes. A sheet print builds a job on a
 * fresh printer object and hands itself over as the host, so that the editions code calls back
 * here for the progress bar, the cursor and the binder. Composition sheets and lists only set a
 * tag on one kept print window and show it. Both routes run inside SansTimer and start from the
 * same printer choice, which belongs to the run's services.
 */
#include "mainwindow/ui/commandes_impression.h"

#include <QApplication>
#include <QProgressBar>
#include <QTimer>

#include "core/reglages.h"
#include "core/tdata.h"
#include "editions/ui/ImprimanteQt.h"
#include "editions/ui/TFeditions.h"
#include "mainwindow/ui/BandeOnglets.h"
#include "mainwindow/ui/portes_hyperclasseur.h"
#include "mainwindow/ui/services_application.h"
#include "platform/cp1252.h"
#include "platform/ui/qt_messages.h"
#include "platform/ui/texte_ecran.h"

namespace ed = talvo::editions;

// The printer choice is held by reference, so a change made here is seen by whatever else uses the
// run's services. The bar belongs to the main window, which deletes it, and stays hidden until
// AvantImpression.
CommandesImpression::CommandesImpression(TDATA& d, HoteCommandes& h)
    : QObject(&h.Fenetre()), d_(d), h_(h), choix_(h.Services().ChoixImpression()) {
  PB = new QProgressBar(&h.Fenetre());
  PB->setObjectName("PB");
  PB->hide();
}

CommandesImpression::~CommandesImpression() = default;

void CommandesImpression::Enregistrer(RegistreCommandes& commandes) {
  using G = ed::GenreImpression;
  // The map is a temporary that dies with the loop, so each handler copies its kind (g = g)
  // instead of keeping a reference to it.
  for (const auto& [nom, g] : std::map<std::string, G>{
           {"Rectodelafeuille1Click", G::Recto},
           {"Versodelafeuille1Click", G::Verso},
           {"Rectoversodelafeuille1Click", G::RectoVerso},
           {"Feuillesansscores1Click", G::SansScores},
           {"Feuillevierge1Click", G::ViergeRecto},
           {"Feuilleviergeverso1Click", G::ViergeVerso},
           {"FeuilleviergeRectoverso1Click", G::ViergeRectoVerso},
       })
    commandes.Ajouter(nom, [this, g = g] { ImprimerFeuille(g); });
  using M = ed::MenuCompo;
  for (const auto& [nom, m] : std::map<std::string, M>{
           {"AetXsurlammefeuille1Click", M::MemeFeuille},
           {"AetXseparesClick", M::Separes},
           {"AXviergeClick", M::SansNoms},
           {"AetXvierges1Click", M::Vierges},
           {"AetXsparsauformatA51Click", M::SeparesA5},
           {"outeslesrencontres1Click", M::ToutesRencontres},
       })
    commandes.Ajouter(nom, [this, m = m] { FicheComposition(m); });
  commandes.Ajouter("Listedescodesdesfeuilles1Click", [this] { Liste(20); });
  commandes.Ajouter("Listedesarbitresnonjoueurs1Click", [this] { Liste(30); });
  commandes.Ajouter("propritsdelimprimante1Click", [this] { propritsdelimprimante1Click(); });
  // the doubles' game slips are printed from the doubles entry
  commandes.Ajouter("lesfichesdepartiesdesdoublesF41Click",
                    [this] { h_.Executer("Saisiedesdoubles1Click"); });
}

// The print window is built at the first call and then kept as a child of the main window. Its tab
// callbacks query the tab bar when called, so they stay right after another binder is opened.
TFeditions& CommandesImpression::Editions() {
  if (!editions_) {
    editions_ = new TFeditions(d_, choix_, h_.HyperClasseur(), &h_.Fenetre());
    editions_->onglets.nombre = [this] { return h_.Bande().Nombre(); };
    editions_->onglets.actif = [this] { return h_.Bande().Actif(); };
    editions_->onglets.selectionner = [this](int k) { h_.TongletsTabClick(k); };
    editions_->onglets.afficherFeuille = [this] { h_.AfficherFeuilleActive(); };
  }
  // Set at every call, not only at creation, because the window outlives a change of the settings.
  editions_->echelleImprimante = h_.ReglagesCourants().EchelleImprimante;
  return *editions_;
}

void CommandesImpression::Montrer(TFeditions& f) {
  h_.SansTimer([&] {
    if (montrerEditions)
      montrerEditions(f);
    else
      f.exec();
  });
}

// An empty answer from CommandeFicheComposition means there is nothing to show, and the print
// window is then not even created.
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

// The job holds references to the local printer and to this object, so it must not outlive the
// block. The result stays in derniere_ for DerniereImpression.
void CommandesImpression::ImprimerFeuille(ed::GenreImpression g) {
  h_.SansTimer([&] {
    ed::ImprimanteQt imprimante(choix_, [this](QPrinter& p) { return ChoisirSortie(p); });
    ed::Impression job{d_, h_.EtatDessin(), imprimante, *this, h_.ReglagesCourants().EchelleImprimante};
    derniere_ = ed::ImprimerFeuille(job, g);
    if (curseur_) ApresImpression();  // a printer error must not leave the hourglass
    // Reported last, once the hourglass is gone, so that the message does not appear under a wait
    // cursor.
    if (ed::ImpressionRefusee(derniere_)) ed::SignalerImpressionRefusee(d_);
  });
}

// The dialog works on a new printer made from the current choice, and a cancel returns before
// anything is written back. The replacement hook has no result, so its settings are kept each
// time.
void CommandesImpression::ReglerImprimante() {
  const std::unique_ptr<QPrinter> p = ed::NouvelleImprimante(choix_);
  if (reglerImprimante) {
    reglerImprimante(*p);
  } else if (!ed::DialogueImpression(*p, &h_.Fenetre())) {
    return;
  }
  ed::RetenirChoix(*p, choix_, false);
}

bool CommandesImpression::ChoisirSortie(QPrinter& p) {
  if (choisirSortie) return choisirSortie(p);
  return ed::DialogueImpression(p, &h_.Fenetre());
}

void CommandesImpression::propritsdelimprimante1Click() {
  const std::unique_ptr<QPrinter> p = ed::NouvelleImprimante(choix_);
  bool ok = false;
  h_.SansTimer([&] {
    if (reglerPage) {
      ok = reglerPage(*p);
    } else {
      // the printer, a PDF file when none is installed, and its page set-up
      ok = ed::DialogueImpression(*p, &h_.Fenetre());
    }
  });
  if (ok) ed::RetenirChoix(*p, choix_, true);
}

void CommandesImpression::AvantImpression() {
  // Qt stacks override cursors, one restore for each set. The flag keeps a second call from
  // pushing another that ApresImpression would not pop.
  if (!curseur_) QApplication::setOverrideCursor(Qt::WaitCursor);
  curseur_ = true;
  const int h = 20;
  PB->setGeometry(0, h_.Fenetre().height() - h, h_.Fenetre().width(), h);
  // A range of 0 to 1 with value 0 shows an empty bar, whereas 0 to 0 would make Qt show its busy
  // animation.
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

// True only when the binder was read again and has at least one tab. The active index is noted
// first because the reopening can change it.
bool CommandesImpression::RouvrirClasseur(TDATA& d) {
  if (d.CheminClasseur.empty()) return false;
  // the sheet printed stays the one shown once its data are read back
  const int actif = h_.Bande().Actif();
  h_.OuvrirClasseur();
  if (d.CheminClasseur.empty() || h_.Bande().Nombre() == 0) return false;
  // The new count is checked because the binder read back may hold fewer sheets: index 4 is
  // dropped if only 3 tabs remain.
  if (actif > 0 && actif < h_.Bande().Nombre()) h_.TongletsTabClick(actif);
  return true;
}

void CommandesImpression::AfficherFeuilleActive() {
  if (h_.Bande().Nombre() > 0) h_.AfficherFeuilleActive();
}
