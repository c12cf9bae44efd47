/*
 * Provides the frame of six tickable players, which the general substitutes window uses too, and
 * the doubles window that holds four such frames, two per side. The window's state is s_: a tick
 * goes to CocherDouble, then Rafraichir redraws the four frames from s_. Both save buttons pass
 * through Enregistrer, and Tag gives the outcome, 1 after a save and -1 after an abandon.
 */
#include "entry/ui/TFsaisieDoubles.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "platform/ui/fermeture_fenetre.h"
#include "platform/ui/texte_ecran.h"

using talvo::TexteEcran;

TFcadreSaisieDoubles::TFcadreSaisieDoubles(QWidget* parent) : QWidget(parent) {
  auto* g = new QGridLayout(this);
  g->setContentsMargins(4, 4, 4, 4);
  for (int k = 0; k < 6; ++k) {
    cac[size_t(k)] = new QCheckBox(this);
    cac[size_t(k)]->setObjectName(QString("cac%1").arg(k + 1));
    j[size_t(k)] = new QLineEdit(this);
    j[size_t(k)]->setObjectName(QString("j%1").arg(k + 1));
    j[size_t(k)]->setReadOnly(true);
    j[size_t(k)]->setStyleSheet("QLineEdit { background: silver; }");
    j[size_t(k)]->setMinimumWidth(260);
    g->addWidget(cac[size_t(k)], k, 0);
    g->addWidget(j[size_t(k)], k, 1);
    // The signal carries the line from 0 while the object names start at 1: ticking "cac3" emits
    // coche(2, true).
    connect(cac[size_t(k)], &QCheckBox::toggled, this, [this, k](bool etat) { emit coche(k, etat); });
  }
  Vider();
}

void TFcadreSaisieDoubles::Afficher(const CadreDouble& c) {
  for (int k = 0; k < 6; ++k) {
    const LigneDouble& l = c.lignes[size_t(k)];
    // Without the block, setChecked would emit toggled and then coche, and a redraw would be taken
    // for a user's tick and lead back into Afficher.
    cac[size_t(k)]->blockSignals(true);
    cac[size_t(k)]->setChecked(l.coche);
    cac[size_t(k)]->blockSignals(false);
    cac[size_t(k)]->setVisible(l.visible);
    j[size_t(k)]->setText(TexteEcran(l.texte));
    j[size_t(k)]->setVisible(l.visible);
  }
}

// Clearing takes the same path as showing, so it emits no coche either.
void TFcadreSaisieDoubles::Vider() { Afficher(CadreDouble{}); }

TFsaisieDoubles::TFsaisieDoubles(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFsaisieDoubles");
  setWindowTitle("  Saisie des doubles");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* principal = new QVBoxLayout(this);
  auto* equipes = new QHBoxLayout;
  const char* nomsCadres[] = {"cadreSaisieDoublesA1", "cadreSaisieDoublesA2", "cadreSaisieDoublesX1",
                              "cadreSaisieDoublesX2"};
  for (int cote = 0; cote < 2; ++cote) {
    auto* equipe = new QGroupBox(cote == 0 ? "   Equipe A   " : "   Equipe X   ", this);
    auto* v = new QVBoxLayout(equipe);
    for (int dbl = 0; dbl < 2; ++dbl) {
      // Frames 0 and 1 are the doubles of A, 2 and 3 those of X; cote = 1 with dbl = 0 gives 2.
      // nomsCadres, boites, cadres and s_.cadres share this order.
      const int k = cote * 2 + dbl;
      boites[size_t(k)] = new QGroupBox(dbl == 0 ? "   Double 1   " : "   Double 2   ", equipe);
      auto* b = new QVBoxLayout(boites[size_t(k)]);
      cadres[size_t(k)] = new TFcadreSaisieDoubles(boites[size_t(k)]);
      cadres[size_t(k)]->setObjectName(nomsCadres[k]);
      b->addWidget(cadres[size_t(k)]);
      v->addWidget(boites[size_t(k)]);
      connect(cadres[size_t(k)], &TFcadreSaisieDoubles::coche, this, [this, k](int ligne, bool etat) {
        CocherDouble(d_, s_, k, ligne, etat);
        // Redraws the four frames, as CocherDouble receives the whole of s_. If it leaves the line
        // unticked there, the redraw also takes the tick off the box.
        Rafraichir();
      });
    }
    equipes->addWidget(equipe);
  }
  principal->addLayout(equipes);
  auto* bas = new QHBoxLayout;
  auto* format = new QGroupBox("", this);
  format->setObjectName("RGformat");
  auto* f = new QHBoxLayout(format);
  A4 = new QRadioButton("A4", format);
  A6 = new QRadioButton("A6", format);
  A4->setChecked(true);
  f->addWidget(A4);
  f->addWidget(A6);
  bas->addWidget(format);
  BTNJAenregistrer = new QPushButton("enregistrer ", this);
  BTNJAenregistrer->setObjectName("BTNJAenregistrer");
  BTNimprimer = new QPushButton("enregistrer et imprimer ", this);
  BTNimprimer->setObjectName("BTNimprimer");
  BTNabandonJA = new QPushButton("   abandon", this);
  BTNabandonJA->setObjectName("BTNabandonJA");
  for (QPushButton* b : {BTNJAenregistrer, BTNimprimer, BTNabandonJA}) {
    b->setAutoDefault(false);
    bas->addWidget(b);
  }
  principal->addLayout(bas);
  connect(BTNJAenregistrer, &QPushButton::clicked, this, &TFsaisieDoubles::BTNJAenregistrerClick);
  connect(BTNimprimer, &QPushButton::clicked, this, &TFsaisieDoubles::BTNimprimerClick);
  connect(BTNabandonJA, &QPushButton::clicked, this, &TFsaisieDoubles::BTNabandonJAClick);
  talvo::FermerCommeBouton(*this, *BTNabandonJA);
}

void TFsaisieDoubles::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

void TFsaisieDoubles::FormShow() {
  for (TFcadreSaisieDoubles* c : cadres) c->Vider();
  // The frames are emptied before s_ is rebuilt, so no earlier entry stays in view;
  // DemanderChoixDouble works on s_ and therefore has to follow PreparerSaisieDoubles.
  s_ = PreparerSaisieDoubles(d_);
  DemanderChoixDouble(d_, s_);
  Rafraichir();
}

void TFsaisieDoubles::Rafraichir() {
  for (int k = 0; k < 4; ++k) {
    cadres[size_t(k)]->Afficher(s_.cadres[size_t(k)]);
    boites[size_t(k)]->setVisible(s_.cadres[size_t(k)].visible);
  }
}

bool TFsaisieDoubles::Enregistrer() {
  // On a refusal Tag keeps its value and both callers leave the window open for correction.
  if (!EnregistrerDoubles(d_, s_)) return false;
  Tag = 1;
  return true;
}

void TFsaisieDoubles::BTNJAenregistrerClick() {
  if (Enregistrer()) done(Tag);
}

void TFsaisieDoubles::BTNimprimerClick() {
  if (!Enregistrer()) return;
  // Printing comes after a successful save and before the window closes. The argument is 1 for A6
  // and 0 for A4; with imprimer unset the save stands and the window still closes.
  if (imprimer) imprimer(A6->isChecked() ? 1 : 0);
  done(Tag);
}

void TFsaisieDoubles::BTNabandonJAClick() {
  // The dialog result is 0, the value of an ordinary rejection; Tag = -1 is what singles out the
  // abandon button.
  Tag = -1;
  done(0);
}
