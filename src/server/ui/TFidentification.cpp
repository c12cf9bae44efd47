/*
 * Collects a login and password, or a team pass, and hands them with the shared connection state
 * to IdentifierServeur. The answer becomes both Tag and the dialog's result, except 0, which keeps
 * the dialog open. Each showing empties the boxes and resets Tag, so nothing typed carries over to
 * the next one. The abandon button and reject() end in the same method, so leaving with Escape
 * also gives -1.
 */
#include "server/ui/TFidentification.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/cp1252.h"
#include "platform/ui/texte_ecran.h"
#include "server/identification.h"
#include "server/ui/fenetres_serveur.h"

using talvo::cp;
using talvo::Stocke;
using talvo::VersEcran;

TFidentification::TFidentification(TDATA& d, talvo::ClientZuno& client, talvo::EtatConnexion& etat,
                                   QWidget* parent)
    : QDialog(parent), d_(d), client_(client), etat_(etat) {
  setObjectName("TFidentification");
  setWindowTitle("Identification");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  talvo::Fond(this, 0xD7E4F2);
  auto* v = new QVBoxLayout(this);
  v->addWidget(talvo::Bandeau(this, "Veuillez vous identifier", 0xFFCC00));
  auto* note =
      new QLabel(VersEcran(cp("Un responsable national, régional ou départemental ayant les droits de saisie "
                              "des résultats sur le domaine de la rencontre peut s'identifier avec son "
                              "identifiant et son mot de passe.")),
                 this);
  note->setWordWrap(true);
  v->addWidget(note);
  Eidentifiant = talvo::Saisie(this, "Eidentifiant");
  Epassword = talvo::Saisie(this, "Epassword");
  EpassEquipe = talvo::Saisie(this, "EpassEquipe");
  auto* f = new QFormLayout;
  f->addRow("identifiant", Eidentifiant);
  f->addRow("Mot de passe ZUNO v2", Epassword);
  f->addRow(VersEcran(cp("ou pass équipe")), EpassEquipe);
  v->addLayout(f);
  CBmdp = new QCheckBox("mot de passe en clair", this);
  CBmdp->setObjectName("CBmdp");
  v->addWidget(CBmdp);
  BTNidentification = talvo::BoutonServeur(this, "BTNidentification", "Identification");
  BTNabandon = talvo::BoutonServeur(this, "BTNabandon", "Abandon");
  auto* h = new QHBoxLayout;
  h->addWidget(BTNidentification);
  h->addWidget(BTNabandon);
  v->addLayout(h);
  connect(CBmdp, &QCheckBox::toggled, this, [this] { Masquer(); });
  connect(BTNidentification, &QPushButton::clicked, this, [this] { BTNidentificationClick(); });
  connect(BTNabandon, &QPushButton::clicked, this, [this] { BTNabandonClick(); });
  // The check box starts unticked and has sent no toggled signal yet, so the two secret boxes get
  // their masked mode from this call.
  Masquer();
}

void TFidentification::Masquer() {
  const auto mode = CBmdp->isChecked() ? QLineEdit::Normal : QLineEdit::Password;
  Epassword->setEchoMode(mode);
  EpassEquipe->setEchoMode(mode);
}

void TFidentification::showEvent(QShowEvent* e) {
  Eidentifiant->clear();
  Epassword->clear();
  EpassEquipe->clear();
  CBmdp->setChecked(false);
  // Unticking sends toggled only if the box was ticked; the direct call sets the mask in either
  // case.
  Masquer();
  Tag = 0;
  Eidentifiant->setFocus();
  QDialog::showEvent(e);
}

void TFidentification::BTNidentificationClick() {
  Masquer();
  const int tag = talvo::IdentifierServeur(d_, client_, etat_, Stocke(Eidentifiant->text()),
                                           Stocke(Epassword->text()), Stocke(EpassEquipe->text()), limiteMs);
  // On 0 nothing is closed or emptied, so the person can correct the text and try again; Tag keeps
  // the 0 set at showing.
  if (tag == 0) return;
  Tag = tag;
  done(tag);
}

void TFidentification::BTNabandonClick() {
  Tag = -1;
  done(-1);
}
