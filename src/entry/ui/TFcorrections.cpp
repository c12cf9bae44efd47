/*
 * Provides three dialogs that correct the current sheet held in d_. The results window checks each
 * request through the functions of the corrections module, then runs callbacks supplied by its
 * owner for the actual work. The date and inversion windows apply their change directly and close
 * with Tag as result, 1 when it was made and 0 when given up. A change that is refused leaves its
 * window open.
 */
#include "entry/ui/TFcorrections.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/feuille_courante.h"
#include "core/tdata.h"
#include "entry/corrections.h"
#include "platform/ui/champ_date.h"
#include "platform/ui/tailles_fenetres.h"
#include "platform/ui/texte_ecran.h"

using talvo::Stocke;
using talvo::TexteEcran;

TFmodificationResultatsOrganisme::TFmodificationResultatsOrganisme(TDATA& d, QWidget* parent)
    : QDialog(parent), d_(d) {
  setObjectName("TFmodificationResultatsOrganisme");
  setWindowTitle("Responsable");
  auto* v = new QVBoxLayout(this);
  BTNeffacer = new QPushButton(QString::fromUtf8("Effacer la dernière partie"), this);
  BTNeffacer->setObjectName("BTNeffacer");
  v->addWidget(BTNeffacer);
  auto* h = new QHBoxLayout;
  BTNmodifier = new QPushButton(QString::fromUtf8("Modifier la  partie n°"), this);
  BTNmodifier->setObjectName("BTNmodifier");
  Enropartie = new QLineEdit(this);
  Enropartie->setObjectName("Enropartie");
  // Lets through digits and hyphens, and also an empty box; whether the text names a game that can
  // be corrected is settled by PartieACorriger.
  Enropartie->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9-]*"), Enropartie));
  h->addWidget(BTNmodifier);
  h->addWidget(Enropartie);
  v->addLayout(h);
  BTNscoreAcquis = new QPushButton(QString::fromUtf8("gestion score acquis"), this);
  BTNscoreAcquis->setObjectName("BTNscoreAcquis");
  v->addWidget(BTNscoreAcquis);
  BTNterminer = new QPushButton("Terminer", this);
  BTNterminer->setObjectName("BTNterminer");
  v->addWidget(BTNterminer);
  // Push buttons in a QDialog are auto-default, so Enter typed in the game number box could
  // otherwise press one of them, the erase button included.
  for (QPushButton* b : {BTNeffacer, BTNmodifier, BTNscoreAcquis, BTNterminer}) b->setAutoDefault(false);
  connect(BTNeffacer, &QPushButton::clicked, this, &TFmodificationResultatsOrganisme::BTNeffacerClick);
  connect(BTNmodifier, &QPushButton::clicked, this, &TFmodificationResultatsOrganisme::BTNmodifierClick);
  connect(BTNscoreAcquis, &QPushButton::clicked, this,
          &TFmodificationResultatsOrganisme::BTNscoreAcquisClick);
  connect(BTNterminer, &QPushButton::clicked, this, &QDialog::accept);
}

// The question comes first and the callback runs only on a yes; an unset callback makes the button
// end there.
void TFmodificationResultatsOrganisme::BTNeffacerClick() {
  if (ConfirmerEffacementDernierScore(d_) && effacerDernierScore) effacerDernierScore();
}

void TFmodificationResultatsOrganisme::BTNmodifierClick() {
  const int n = PartieACorriger(d_, Stocke(Enropartie->text()));
  // Zero or less means no game to correct, so neither the entry nor the reload takes place.
  if (n <= 0) return;
  if (saisirPartie) saisirPartie(n);
  // The sheet is loaded again after the entry and before the redraw, so that afficherFeuille works
  // from the stored sheet and not from the copy in memory before it.
  ChargerFeuille(d_, d_.FeuilleCourante.IDFEUILLE);
  if (afficherFeuille) afficherFeuille();
}

void TFmodificationResultatsOrganisme::BTNscoreAcquisClick() {
  if (gestionScoreAcquis) gestionScoreAcquis();
}

TFmodifDateRencontre::TFmodifDateRencontre(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFmodifDateRencontre");
  setWindowTitle(QString::fromUtf8("Modification de la date de la rencontre par l'organisme responsable"));
  setMinimumWidth(talvo::LargeurLegende(*this));
  auto* v = new QVBoxLayout(this);
  LBdateActuelle = new QLabel(this);
  LBdateActuelle->setObjectName("LBdateActuelle");
  v->addWidget(LBdateActuelle);
  v->addWidget(new QLabel("Nouvelle date", this));
  v->addWidget(new QLabel("Format jj/mm/aaa obligatoirement ", this));
  champDateRencontre = new talvo::ChampDate(d_.Messages, this);
  champDateRencontre->setObjectName("champDateRencontre");
  v->addWidget(champDateRencontre);
  auto* h = new QHBoxLayout;
  BTNsauvegarderRencontre = new QPushButton("Enregistrer", this);
  BTNsauvegarderRencontre->setObjectName("BTNsauvegarderRencontre");
  BTNabandonRencontre = new QPushButton("   abandonner", this);
  BTNabandonRencontre->setObjectName("BTNabandonRencontre");
  h->addWidget(BTNsauvegarderRencontre);
  h->addWidget(BTNabandonRencontre);
  v->addLayout(h);
  connect(BTNsauvegarderRencontre, &QPushButton::clicked, this,
          &TFmodifDateRencontre::BTNsauvegarderRencontreClick);
  connect(BTNabandonRencontre, &QPushButton::clicked, this, &TFmodifDateRencontre::BTNabandonRencontreClick);
}

void TFmodifDateRencontre::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

// Runs at each showing, so the field and the label follow the sheet that is current at that
// moment. The pattern needs capital MM, as mm would mean minutes to Qt, and must match the one
// used when saving.
void TFmodifDateRencontre::FormShow() {
  champDateRencontre->setDate(QDate::fromString(QString::fromStdString(DateAAfficher(d_)), "dd/MM/yyyy"));
  LBdateActuelle->setText("Date actuelle : " + TexteEcran(d_.FeuilleCourante.DATERENCONTRE).trimmed());
}

// Two checks stand before closing: the field's own Verifier, then the save itself. If either
// fails, the window stays open and Tag is not set to 1.
void TFmodifDateRencontre::BTNsauvegarderRencontreClick() {
  if (!champDateRencontre->Verifier()) return;
  const QDate date = champDateRencontre->date();
  if (!EnregistrerDateRencontre(d_,
                                date.isValid() ? date.toString("dd/MM/yyyy").toStdString() : std::string()))
    return;
  Tag = 1;
  done(Tag);
}

void TFmodifDateRencontre::BTNabandonRencontreClick() {
  // Set again so that a 1 left by an earlier save in the same dialog is not taken for a new one.
  Tag = 0;
  done(Tag);
}

TFinversionEquipes::TFinversionEquipes(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFinversionEquipes");
  setWindowTitle(QString::fromUtf8("Inversion de l'équipe qui reçoit"));
  auto* v = new QVBoxLayout(this);
  auto* barre = new QToolBar(this);
  BTNedition = new QToolButton(this);
  BTNedition->setObjectName("BTNedition");
  BTNedition->setText("Enregistrer");
  BTNedition->setToolTip(QString::fromUtf8("enregistrer l'inversion"));
  BTNfermer = new QToolButton(this);
  BTNfermer->setObjectName("BTNfermer");
  BTNfermer->setText("Fermer");
  BTNfermer->setToolTip(QString::fromUtf8("Fermer la fenêtre"));
  barre->addWidget(BTNedition);
  barre->addWidget(BTNfermer);
  v->addWidget(barre);
  auto* consigne = new QLabel(
      QString::fromUtf8("L'équipe qui reçoit devient l'équipe qui se déplace, et inversement.\n"
                        "Les équipes restent à leur place sur la feuille (A à gauche, X à droite)."),
      this);
  v->addWidget(consigne);
  connect(BTNedition, &QToolButton::clicked, this, &TFinversionEquipes::BTNeditionClick);
  connect(BTNfermer, &QToolButton::clicked, this, &TFinversionEquipes::BTNfermerClick);
}

// Swaps which team receives and closes with 1. On a false result the window stays open, and Fermer
// remains the way out with 0.
void TFinversionEquipes::BTNeditionClick() {
  if (!InverserEquipeQuiRecoit(d_)) return;
  Tag = 1;
  done(Tag);
}

void TFinversionEquipes::BTNfermerClick() {
  Tag = 0;
  done(Tag);
}
