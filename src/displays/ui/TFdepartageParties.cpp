/*
 * Carries out one tie-break between the first showing of the dialog and its closing. showEvent
 * starts a single-shot timer, and its slot CalculerDepartage reads the sheets, ranks the teams,
 * plays the steps in the grids, hands the result to imprimer and closes the dialog. The caller
 * therefore sets feuilles, attendre and imprimer before showing it. The flag calcule_ keeps a
 * second showing from starting the work again.
 */
#include "displays/ui/TFdepartageParties.h"

#include <QApplication>
#include <QGridLayout>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "displays/ui/grilles_departage.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/ui/tailles_fenetres.h"

using talvo::cp;

namespace {

// Plain ASCII, so it needs no cp(), unlike the accented texts further down.
constexpr const char* kPause = "Cliquez sur le bouton suite pour continuer\rou attendez la fin des 30s";

}  // namespace

TFdepartageParties::TFdepartageParties(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFdepartageParties");
  setWindowTitle(QString::fromUtf8("Fiche départage"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setStyleSheet("TFdepartageParties { background-color: #CCDDEE; }");
  attendre = [this](const std::string& t) { talvo::AttendreSuite(this, t); };
  // Comes before the panels, because panneau takes its model from grilles_->modeles.
  grilles_ = std::make_unique<talvo::GrillesDepartage>(this);
  auto* g = new QGridLayout(this);
  // The number m ties a view to its model and is the one Modele() takes. It does not follow the
  // reading order of the layout: points (3) sit at bottom left, sets (2) at bottom right.
  auto panneau = [&](int ligne, int colonne, const char* nom, const char* titre, int m) {
    auto* v = new QVBoxLayout;
    g->addLayout(v, ligne, colonne);
    return grilles_->vues[m] = talvo::PanneauGrille(this, v, nom, titre, grilles_->modeles[m]);
  };
  grille = panneau(0, 0, "grille", "   Départage des rencontres", 0);
  grillePartiesG = panneau(0, 1, "grillePartiesG", "   Départage des parties gagnées", 1);
  grilleSets = panneau(1, 1, "grilleSets", "   Départage des manches", 2);
  grilleDetail = panneau(1, 0, "grilleDetail", "   Départage des points", 3);
  // The calculation opens boxes and waits, so it runs from the event loop 100 ms after the showing
  // and not inside showEvent.
  Timer1 = new QTimer(this);
  Timer1->setSingleShot(true);
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, &TFdepartageParties::CalculerDepartage);
  resize(talvo::TailleDansEcran(QSize(4000, 3000), *this));
  setWindowState(Qt::WindowMaximized);
}

// Defined here because GrillesDepartage is only declared in the header, and unique_ptr needs the
// complete type to delete it.
TFdepartageParties::~TFdepartageParties() = default;

// The number is used as an index without a check, so callers keep it within 0 to 3.
talvo::ModeleGrilleDepartage& TFdepartageParties::Modele(int grilleNo) {
  return *grilles_->modeles[grilleNo];
}

void TFdepartageParties::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!calcule_) Timer1->start();
}

// Pending events are handled first so that the grids just filled are painted before the wait. With
// an empty attendre the steps follow one another without a pause.
void TFdepartageParties::Attendre(const std::string& texte) {
  QApplication::processEvents();
  if (attendre) attendre(texte);
}

void TFdepartageParties::CalculerDepartage() {
  if (calcule_) return;
  // Set before any work: the boxes and processEvents let other events in, and a second timeout
  // must not start a nested run.
  calcule_ = true;
  grilles_->Vider();
  const std::vector<talvo::FeuilleDepartage> lues = talvo::LireFeuillesDepartage(d_, feuilles);
  // sheets where no game was played: named first, counted when the user says so
  std::string nonJouees;
  for (const talvo::FeuilleDepartage& f : lues)
    if (f.NonJouee())
      nonJouees += cp("Feuille n° ") + std::to_string(f.id) + " : " + f.equipes[0].NOMCLUB + " - " +
                   f.equipes[1].NOMCLUB + "\r";
  bool avecNonJouees = true;
  if (!nonJouees.empty()) {
    talvo::Message m;
    m.kind = talvo::MsgKind::Confirmation;
    m.text = cp("Aucune partie n'a été jouée sur ces feuilles :\r") + nonJouees +
             cp("Faut-il les compter (2 points de rencontre à chaque équipe) ?");
    m.buttons = {talvo::MsgButton::Yes, talvo::MsgButton::No};
    // Any answer other than Yes leaves the unplayed sheets out.
    avecNonJouees = d_.Messages.Show(m) == talvo::MsgButton::Yes;
  }
  const talvo::DonneesDepartage donnees = talvo::PreparerDepartage(lues, avecNonJouees);
  std::vector<talvo::LigneDepartage> lignes = talvo::LignesDeDepart(donnees.equipes, donnees.points);
  grilles_->MontrerClassement(lignes, true);
  Attendre(kPause);

  resultat_ = talvo::Departager(donnees.equipes, donnees.points, donnees.rencontres);
  for (const talvo::EtapeDepartage& e : resultat_.etapes) {
    // This criterion gets no display and no pause of its own: the starting lines, built from the
    // same points, have already been shown.
    if (e.critere == talvo::Critere::PointsClasseur) continue;
    grilles_->MontrerEtape(lignes, e, donnees.rencontres, true);
    Attendre(kPause);
  }
  // the final ranking, with the clubs' names
  std::vector<talvo::LigneDepartage> fin = resultat_.classement;
  // The shown names go into a copy, so Resultat() keeps the teams as the calculation named them.
  for (talvo::LigneDepartage& l : fin) l.equipe = talvo::NomAfficheDepartage(l.equipe, lues);
  grilles_->MontrerClassement(fin, true);
  if (!resultat_.rencontresIgnorees.empty()) {
    std::string t = cp("Rencontres non comptées (une seule rencontre par paire d'équipes) :\r");
    for (int k : resultat_.rencontresIgnorees) {
      // k indexes both donnees.rencontres and donnees.feuilles, so the two must stay parallel.
      const talvo::RencontreDepartage& r = donnees.rencontres[static_cast<size_t>(k)];
      t += cp("feuille n° ") + std::to_string(donnees.feuilles[static_cast<size_t>(k)]) + " : " + r.equipeA +
           " - " + r.equipeX + "\r";
    }
    d_.Messages.Avertir(t);
  }
  if (resultat_.egaliteParfaite)
    d_.Messages.Avertir(cp("Des équipes sont à égalité parfaite\rtirage au sort"));
  else
    d_.Messages.Informer(cp("Classement terminé\r"));
  // The same choice as in the calculation: after a No, the print receives only the sheets where a
  // game was played.
  std::vector<talvo::FeuilleDepartage> comptees;
  for (const talvo::FeuilleDepartage& f : lues)
    if (avecNonJouees || !f.NonJouee()) comptees.push_back(f);
  if (imprimer) imprimer(comptees, fin);
  accept();
}
