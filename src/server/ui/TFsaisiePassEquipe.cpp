/*
 * Edits one team's pass and its replacement, and tells the caller what to do with them; it stores
 * nothing itself. The caller fills the boxes and sets Tag before exec(), since showEvent reads it
 * to lock or open the team id. The buttons then overwrite Tag with the outcome, so it must be set
 * again before the dialog is reused.
 */
#include "server/ui/TFsaisiePassEquipe.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/tdata.h"
#include "platform/ui/texte_ecran.h"
#include "server/pass_equipes.h"
#include "server/ui/fenetres_serveur.h"

using talvo::Stocke;

namespace {

// Read-only and not disabled, so the text of a grey box can still be selected and copied.
void Gris(QLineEdit* e, bool gris) {
  e->setReadOnly(gris);
  e->setStyleSheet(gris ? "background: #C0C0C0;" : "background: white;");
}

}  // namespace

TFsaisiePassEquipe::TFsaisiePassEquipe(TDATA& d, QWidget* parent) : QDialog(parent), d_(d) {
  setObjectName("TFsaisiePassEquipe");
  setWindowTitle(QString::fromUtf8("Saisie du pass équipe de remplacement"));
  // With these hints the title bar has no close button, so the mouse leaves the window through the
  // three buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  talvo::Fond(this, 0xCCDDEE);
  EidDivision = talvo::Saisie(this, "EidDivision");
  EidPoule = talvo::Saisie(this, "EidPoule");
  ElibelleEquipe = talvo::Saisie(this, "ElibelleEquipe");
  EidEquipe = talvo::Saisie(this, "EidEquipe");
  EpassEquipe = talvo::Saisie(this, "EpassEquipe");
  EnewPassEquipe = talvo::Saisie(this, "EnewPassEquipe");
  // EidEquipe is in neither list because its state depends on Tag, which isn't known until the
  // window is shown.
  for (QLineEdit* e : {EidDivision, EidPoule, ElibelleEquipe}) Gris(e, true);
  for (QLineEdit* e : {EpassEquipe, EnewPassEquipe}) Gris(e, false);
  auto* v = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  f->addRow("ID division", EidDivision);
  f->addRow("ID poule", EidPoule);
  f->addRow("Equipe", ElibelleEquipe);
  f->addRow(QString::fromUtf8("ID équipe"), EidEquipe);
  f->addRow("Pass Equipe", EpassEquipe);
  f->addRow(QString::fromUtf8("Nouveau Pass Equipe\n(peut être commun à\nplusieurs équipes)"),
            EnewPassEquipe);
  v->addLayout(f);
  BTNsauvegarder = talvo::BoutonServeur(this, "BTNsauvegarder", "Enregistrer");
  BTNdetruire = talvo::BoutonServeur(this, "BTNdetruire", "Détruire");
  BTNabandon = talvo::BoutonServeur(this, "BTNabandon", "Abandon");
  auto* h = new QHBoxLayout;
  for (QPushButton* b : {BTNsauvegarder, BTNdetruire, BTNabandon}) h->addWidget(b);
  v->addLayout(h);
  connect(BTNsauvegarder, &QPushButton::clicked, this, [this] { BTNsauvegarderClick(); });
  // Destroying skips ControlerSaisiePass, so it works whatever the boxes hold.
  connect(BTNdetruire, &QPushButton::clicked, this, [this] {
    Tag = -1;
    done(-1);
  });
  // Escape also returns 0 from exec() but doesn't touch Tag, so the return value is the one that
  // covers both ways out.
  connect(BTNabandon, &QPushButton::clicked, this, [this] {
    Tag = 0;
    done(0);
  });
}

void TFsaisiePassEquipe::showEvent(QShowEvent* e) {
  Gris(EidEquipe, Tag != 2);
  QDialog::showEvent(e);
}

// An empty text from ControlerSaisiePass means the entry is accepted. Otherwise that text is shown
// and the window stays open with what was typed.
void TFsaisiePassEquipe::BTNsauvegarderClick() {
  const std::string refus = talvo::ControlerSaisiePass(Stocke(EidEquipe->text()), Stocke(EpassEquipe->text()),
                                                       Stocke(EnewPassEquipe->text()));
  if (!refus.empty()) {
    d_.Messages.Avertir(refus);
    return;
  }
  Tag = 1;
  done(1);
}
