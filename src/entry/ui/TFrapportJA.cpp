/*
 * Edits the referee's report as plain text. The constructor loads it into Memo and keeps the shown
 * text in sauve_, NonSauve compares against that copy, and Sauver stores the text and renews the
 * copy. Closing goes through done, which offers to save pending changes first.
 */
#include "entry/ui/TFrapportJA.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "entry/rapport.h"
#include "platform/cp1252.h"
#include "platform/ui/champ_stocke.h"
#include "platform/ui/fermeture_fenetre.h"
#include "platform/ui/texte_ecran.h"

using talvo::Stocke;
using talvo::TexteEcran;
using talvo::VersEcran;

TFrapportJA::TFrapportJA(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  auto* barre = new QToolBar(this);
  BTNsauver = new QPushButton(QString::fromUtf8("Sauver"), this);
  BTNsauver->setToolTip(QString::fromUtf8("sauvegarde de la base"));
  BTNfermer = new QPushButton(QString::fromUtf8("Fermer"), this);
  BTNfermer->setToolTip(QString::fromUtf8("Fermeture de la fenêtre"));
  barre->addWidget(BTNsauver);
  barre->addWidget(BTNfermer);
  Memo = new QPlainTextEdit(this);
  talvo::ChampStocke(*Memo, d_.Messages);  // stored in the code page
  auto* l = new QVBoxLayout(this);
  l->addWidget(barre);
  l->addWidget(Memo);
  resize(800, 500);
  Memo->setPlainText(TexteEcran(ChargerRapportJA(d_)));
  // Read back from Memo, not from the loaded string: the editor turns line breaks into "\n", so
  // comparing with stored CR LF text would report a change at once.
  sauve_ = Memo->toPlainText();
  setObjectName("TFrapportJA");
  setWindowTitle(QString::fromUtf8("Rapport du Juge Arbitre"));
  connect(BTNsauver, &QPushButton::clicked, this, &TFrapportJA::Sauver);
  connect(BTNfermer, &QPushButton::clicked, this, &QDialog::reject);
  talvo::FermerCommeBouton(*this, *BTNfermer);
}

void TFrapportJA::Sauver() {
  std::string texte;
  QStringList lignes = Memo->toPlainText().split('\n');
  // a text ending with a line break has no empty last line
  if (!lignes.isEmpty() && lignes.last().isEmpty()) lignes.removeLast();
  // The last line gets its CR LF too: "a\nb" and "a\nb\n" are both stored as "a\r\nb\r\n", and an
  // empty memo as an empty string.
  for (const QString& ligne : lignes) texte += Stocke(ligne) + "\r\n";
  EnregistrerRapportJA(d_, texte);
  sauve_ = Memo->toPlainText();
}

bool TFrapportJA::NonSauve() const { return Memo->toPlainText() != sauve_; }

void TFrapportJA::done(int r) {
  // A refusal drops the changes and the window still closes.
  if (NonSauve() && d_.Messages.Confirmer(talvo::cp("Voulez-vous effectuer une sauvegarde ?"))) Sauver();
  QDialog::done(r);
}
