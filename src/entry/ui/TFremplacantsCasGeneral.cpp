/*
 * Takes a game number, shows the candidates of both sides for it and stores the ticked
 * substitutes. Enter in the number field runs ValiderPartieRemplacants, whose result becomes s_
 * and is drawn in the two frames; a tick comes back into s_ through the coche signal. The save
 * reads s_ and not the widgets, so both have to stay in step.
 */
#include "entry/ui/TFremplacantsCasGeneral.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "entry/ui/TFsaisieDoubles.h"
#include "platform/ui/fermeture_fenetre.h"
#include "platform/ui/texte_ecran.h"

using talvo::Stocke;
using talvo::TexteEcran;

TFremplacantsCasGeneral::TFremplacantsCasGeneral(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFremplacantsCasGeneral");
  setWindowTitle(QString::fromUtf8("Gestion des remplaçants - Cas général"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* v = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout;
  haut->addWidget(new QLabel(QString::fromUtf8("n° de la partie"), this));
  EnumeroPartie = new QLineEdit(this);
  EnumeroPartie->setObjectName("EnumeroPartie");
  EnumeroPartie->installEventFilter(this);
  haut->addWidget(EnumeroPartie);
  v->addLayout(haut);
  auto* cotes = new QHBoxLayout;
  for (int cote = 0; cote < 2; ++cote) {
    auto* colonne = new QVBoxLayout;
    // A reference to the member pointer, so that one loop body sets PNAtitre on the first pass and
    // PNXtitre on the second.
    QLabel*& titre = cote == 0 ? PNAtitre : PNXtitre;
    titre = new QLabel(this);
    titre->setObjectName(cote == 0 ? "PNAtitre" : "PNXtitre");
    titre->setFrameShape(QFrame::Panel);
    colonne->addWidget(titre);
    auto* boite = new QGroupBox(QString::fromUtf8("  choix du remplaçant  "), this);
    auto* b = new QVBoxLayout(boite);
    cadres[size_t(cote)] = new TFcadreSaisieDoubles(boite);
    b->addWidget(cadres[size_t(cote)]);
    colonne->addWidget(boite);
    cotes->addLayout(colonne);
    connect(cadres[size_t(cote)], &TFcadreSaisieDoubles::coche, this, [this, cote](int ligne, bool etat) {
      s_.cadres[size_t(cote)].lignes[size_t(ligne)].coche = etat;
    });
  }
  v->addLayout(cotes);
  auto* bas = new QHBoxLayout;
  BTNsauvegardeJoueurs = new QPushButton("sauvegarde", this);
  BTNsauvegardeJoueurs->setObjectName("BTNsauvegardeJoueurs");
  BTNabandonJoueurs = new QPushButton("   abandon", this);
  BTNabandonJoueurs->setObjectName("BTNabandonJoueurs");
  for (QPushButton* p : {BTNsauvegardeJoueurs, BTNabandonJoueurs}) {
    // Push buttons in a dialog are auto-default; with that off, Enter pressed elsewhere in the
    // window does not trigger a save or an abandon.
    p->setAutoDefault(false);
    bas->addWidget(p);
  }
  v->addLayout(bas);
  connect(BTNsauvegardeJoueurs, &QPushButton::clicked, this,
          &TFremplacantsCasGeneral::BTNsauvegardeJoueursClick);
  connect(BTNabandonJoueurs, &QPushButton::clicked, this, &TFremplacantsCasGeneral::BTNabandonJoueursClick);
  talvo::FermerCommeBouton(*this, *BTNabandonJoueurs);
}

void TFremplacantsCasGeneral::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

void TFremplacantsCasGeneral::FormShow() {
  // The state and the frames are emptied together; otherwise ticks from an earlier showing could
  // be saved without being seen.
  s_ = SaisieRemplacantsGeneral{};
  EnumeroPartie->clear();
  PNAtitre->clear();
  PNXtitre->clear();
  for (TFcadreSaisieDoubles* c : cadres) c->Vider();
  EnumeroPartie->setFocus();
}

bool TFremplacantsCasGeneral::eventFilter(QObject* o, QEvent* e) {
  if (o == EnumeroPartie && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      EnumeroPartieEntree();
      // Returning true consumes the key, so Enter validates the number and does not travel on to
      // the dialog.
      return true;
    }
    // Arrow keys carry no text and Backspace gives a control character, so both pass the test
    // below; "7" and "-" pass, while "a" is swallowed.
    const QString t = k->text();
    // of the printable characters only digits and "-" reach the field (Échap still abandons)
    if (!t.isEmpty() && t[0].isPrint() && !(t[0].isDigit() || t[0] == '-')) return true;
  }
  return QDialog::eventFilter(o, e);
}

void TFremplacantsCasGeneral::EnumeroPartieEntree() {
  // Validation works on a copy: a refused number leaves s_, the titles and the ticks of the
  // previous game as they were.
  SaisieRemplacantsGeneral s = s_;
  if (!ValiderPartieRemplacants(d_, s, Stocke(EnumeroPartie->text()))) return;
  s_ = s;
  PNAtitre->setText(TexteEcran(s_.titreA));
  PNXtitre->setText(TexteEcran(s_.titreX));
  for (int cote = 0; cote < 2; ++cote) cadres[size_t(cote)]->Afficher(s_.cadres[size_t(cote)]);
}

void TFremplacantsCasGeneral::BTNsauvegardeJoueursClick() {
  // A refused save keeps the window open with its ticks.
  if (EnregistrerRemplacantsGeneral(d_, s_)) accept();
}

// The qualified call is needed: this class's own reject() is empty, so an unqualified call would
// leave the window open.
void TFremplacantsCasGeneral::BTNabandonJoueursClick() { QDialog::reject(); }
