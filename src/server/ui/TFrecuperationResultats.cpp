/*
 * Runs the recovery of a division's results and shows its log and progress. The caller sets the
 * organism and the season folder first; the click then asks for a division, builds the three
 * callbacks of HotesRecuperation and hands control to RecupererResultats, which calls back for log
 * lines, progress and the tour. The outcome decides whether the window closes.
 */
#include "server/ui/TFrecuperationResultats.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "platform/ui/texte_ecran.h"
#include "server/ui/TFrecuperationResultatsChoix.h"
#include "server/ui/fenetres_serveur.h"

TFrecuperationResultats::TFrecuperationResultats(TDATA& d, talvo::ClientZuno& client, QWidget* parent)
    : QDialog(parent), d_(d), client_(client) {
  setObjectName("TFrecuperationResultats");
  setWindowTitle(QString::fromUtf8("Récupération des résultats"));
  auto* v = new QVBoxLayout(this);
  auto* barre = new QToolBar(this);
  barre->setObjectName("myToolBar");
  barre->setStyleSheet(
      "QToolBar { background: rgb(0, 105, 155); border: none; } QToolButton { color: white; }");
  BTNrechercheEpreuve =
      talvo::OutilBarre(barre, "BTNrechercheEpreuve", "Epreuve", "Rechercher d'une épreuve");
  BTNfermer = talvo::OutilBarre(barre, "BTNfermer", "Fermer", "Fermeture de la fenêtre");
  v->addWidget(barre);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  v->addWidget(Memo1, 1);
  myPB = new QProgressBar(this);
  myPB->setObjectName("myPB");
  v->addWidget(myPB);
  resize(640, 480);
  // Default tour picker, which a caller may replace after construction. Tag is set to 0 before
  // exec(), so leaving the dialog by Escape reads as an abandon.
  choisirTour = [this] {
    TFrecuperationResultatsChoix choix(d_, this);
    choix.Tag = 0;
    choix.exec();
    return choix.Tag;
  };
  connect(BTNrechercheEpreuve, &QToolButton::clicked, this,
          &TFrecuperationResultats::BTNrechercheEpreuveClick);
  connect(BTNfermer, &QToolButton::clicked, this, &QDialog::reject);
}

void TFrecuperationResultats::BTNrechercheEpreuveClick() {
  // A missing picker counts as a cancelled one. On cancel or an id below 1 the fields of the
  // previous choice stay as they were.
  const std::optional<talvo::ChoixDivision> choix =
      choisirDivision ? choisirDivision(idOrganisme) : std::nullopt;
  if (!choix || choix->idDivision < 1) return;
  idEpreuve = choix->idEpreuve;
  idDivision = choix->idDivision;
  libelleEpreuve = choix->libelleEpreuve;
  libelleDivision = choix->libelleDivision;
  talvo::HotesRecuperation h;
  h.journal = [this](const std::string& t) {
    Memo1->appendPlainText(talvo::VersEcran(t));
    // The recovery holds the event loop, so the log is repainted by hand. User input is excluded,
    // or a second click on the button could start a recovery inside the running one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  h.progression = [this](int p, int m) {
    // A maximum of 0 would turn the bar into Qt's busy indicator, so it is at least 1.
    myPB->setMaximum(std::max(m, 1));
    myPB->setValue(p);
  };
  h.tour = [this] {
    // The log restarts each time a tour is asked for, so it covers one tour.
    Memo1->clear();
    return choisirTour ? choisirTour() : 0;
  };
  const talvo::IssueRecuperation r =
      talvo::RecupererResultats(d_, client_, codeOrganisme, dossierSaison, *choix, h);
  if (r != talvo::IssueRecuperation::Echec) accept();
}
