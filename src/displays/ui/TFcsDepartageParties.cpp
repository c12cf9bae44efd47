/*
 * Calculates a tie-break from the title, teams and encounters its caller has set, and plays it
 * back step by step in four grids. Showing the window starts a short timer, and the timer runs
 * CalculerDepartageSaisi. The whole result is worked out first; the steps are then displayed one
 * after the other with a wait between them. Printing is disabled until the final ranking is
 * displayed.
 */
#include "displays/ui/TFcsDepartageParties.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "displays/ui/grilles_departage.h"
#include "platform/cp1252.h"
#include "platform/ui/boutons_outils.h"
#include "platform/ui/tailles_fenetres.h"
#include "platform/ui/texte_ecran.h"

namespace {

// Puts the outcome of a step, a blank line, then the two-line instruction. The 30s is only text
// here; the waiting itself is done by attendre.
std::string Pause(const std::string& issue) {
  return issue + "\r\r" + "Cliquez sur le bouton suite pour continuer" + "\r" + "ou attendez la fin des 30s";
}

}  // namespace

TFcsDepartageParties::TFcsDepartageParties(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFcsDepartageParties");
  setWindowTitle(QString::fromUtf8("Départage"));
  // A default that can be replaced; if it is emptied, the steps follow one another without
  // waiting.
  attendre = [this](const std::string& t) { talvo::AttendreSuite(this, t); };
  // Must exist before the panels below, which are built on its models.
  grilles_ = std::make_unique<talvo::GrillesDepartage>(this);
  auto* h = new QHBoxLayout(this);
  auto* gauche = new QVBoxLayout;
  auto* droite = new QVBoxLayout;
  h->addLayout(gauche, 1);
  h->addLayout(droite, 1);
  auto* barre = new QWidget(this);
  auto* rangee = new QHBoxLayout(barre);
  BTNedition = talvo::BoutonOutil(barre, "BTNedition", "Edition", "édition");
  BTNfermer = talvo::BoutonOutil(barre, "BTNfermer", "Fermer", "Fermer la fenêtre");
  rangee->addWidget(BTNedition);
  rangee->addWidget(BTNfermer);
  rangee->addStretch();
  gauche->addWidget(barre);
  auto* t = new QHBoxLayout;
  t->addWidget(new QLabel("  Titre :  ", this));
  Etitre = new QLineEdit(this);
  Etitre->setObjectName("Etitre");
  Etitre->setReadOnly(true);
  t->addWidget(Etitre);
  gauche->addLayout(t);
  grille = talvo::PanneauGrille(this, gauche, "grille", "   Départage des rencontres", grilles_->modeles[0]);
  grilleParties =
      talvo::PanneauGrille(this, droite, "grilleParties", "   Départage des parties", grilles_->modeles[1]);
  grilleSets =
      talvo::PanneauGrille(this, droite, "grilleSets", "   Départage des manches", grilles_->modeles[2]);
  grilleDetail =
      talvo::PanneauGrille(this, droite, "grilleDetail", "   Départage des points", grilles_->modeles[3]);
  // View and model share an index: 0 encounters, 1 games, 2 sets, 3 points.
  grilles_->vues[0] = grille;
  grilles_->vues[1] = grilleParties;
  grilles_->vues[2] = grilleSets;
  grilles_->vues[3] = grilleDetail;
  connect(BTNedition, &QToolButton::clicked, this, &TFcsDepartageParties::BTNeditionClick);
  connect(BTNfermer, &QToolButton::clicked, this, &QDialog::accept);
  Timer1 = new QTimer(this);
  Timer1->setSingleShot(true);
  // Gives the window time to appear before the first wait begins.
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, &TFcsDepartageParties::CalculerDepartageSaisi);
  resize(talvo::TailleDansEcran(QSize(4000, 3000), *this));
  setWindowState(Qt::WindowMaximized);
}

TFcsDepartageParties::~TFcsDepartageParties() = default;

// grilleNo must be 0 to 3; it is not checked here.
talvo::ModeleGrilleDepartage& TFcsDepartageParties::Modele(int grilleNo) {
  return *grilles_->modeles[grilleNo];
}

void TFcsDepartageParties::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Etitre->setText(talvo::VersEcran(titre));
  Timer1->start();
}

void TFcsDepartageParties::CalculerDepartageSaisi() {
  // The window is reused, so the grids may still hold the previous run.
  grilles_->Vider();
  BTNedition->setEnabled(false);
  const std::vector<talvo::RencontreDepartage> renc = talvo::RencontresTapees(rencontres);
  // The starting order, shown first and then handed on from step to step.
  std::vector<talvo::LigneDepartage> lignes = talvo::LignesDeDepart(equipes, {});
  grilles_->MontrerClassement(lignes, false);
  resultat_ = talvo::Departager(equipes, {}, renc);
  for (const talvo::EtapeDepartage& e : resultat_.etapes) {
    grilles_->MontrerEtape(lignes, e, renc, false);
    // Lets the grids repaint before the wait. Clicks are delivered here too, which is why
    // BTNedition has to be off during the loop.
    QApplication::processEvents();
    if (attendre) attendre(Pause(talvo::IssueEtape(e)));
  }
  // The final ranking replaces the working lines, so the screen shows the same ranking that
  // BTNeditionClick passes on.
  grilles_->MontrerClassement(resultat_.classement, false);
  BTNedition->setEnabled(true);
  if (attendre) attendre(talvo::cp("Classement terminé"));
}

void TFcsDepartageParties::BTNeditionClick() {
  // Does nothing when no print function has been set.
  if (imprimer) imprimer(titre, rencontres, resultat_.classement);
}
